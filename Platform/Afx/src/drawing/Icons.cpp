// Icons behind HICON handles, and images loaded from resources or files.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QStyle>

#include <map>
#include <string_view>

#include "Afx/Images.h"
#include "Afx/AfxModule.h"
#include "Afx/ResourceData.h"
#include "Afx/src/HandleTable.h"
#include "Afx/src/WindowCore.h"
#include "GdiObjects.h"
#include "Win32/Mutex.h"

namespace {

// Icons loaded by LoadIconA, and those loaded with LR_DEFAULTSIZE, are decoded and scaled to this
// size.
constexpr int kIconSize = 32;  // the system's icon size at 96 dots per inch

struct IconEntry {
  QImage image;
  bool shared = false;  // loaded by LoadIcon or with LR_SHARED: never destroyed
};

// Allocated once and never freed, so the table is still there for calls made during static
// destruction.
afx::detail::HandleTable<HICON, IconEntry>& Icons() {
  static auto* icons = new afx::detail::HandleTable<HICON, IconEntry>;
  return *icons;
}

// Shared icons by module and id, so LoadIcon gives one handle for one icon.
struct SharedIcons {
  win32::Mutex mutex;
  // Key: the module (null for the system's icons) and the id. Failed loads are not stored, so they
  // are tried again on the next call.
  std::map<std::pair<HMODULE, std::uintptr_t>, HICON> handles GUARDED_BY(mutex);
};
SharedIcons& Shared() {
  static auto* shared = new SharedIcons;
  return *shared;
}

// The image of the file's (or resource's) pictures nearest to `wanted` (0: the first one).
QImage Decode(QIODevice& device, int wanted) {
  QImageReader reader(&device);
  QImage best;
  // At least one read is tried, even when the reader reports no image count.
  const int count = std::max(reader.imageCount(), 1);
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage image = reader.read();
    if (image.isNull()) continue;
    // Keeps the picture whose width is closest to `wanted`; on a tie the earlier picture stays.
    // For example, widths 16, 32 and 48 with wanted 40 give 32.
    if (best.isNull() || (wanted > 0 && std::abs(image.width() - wanted) < std::abs(best.width() - wanted))) best = image;
    if (wanted == 0) break;
  }
  return best;
}

QImage DecodeBytes(std::string_view bytes, int wanted) {
  // fromRawData does not copy, so `bytes` must stay alive while it is decoded; it does, within
  // this call.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return Decode(buffer, wanted);
}

// A resource name: MAKEINTRESOURCE(id) or "#<id>"; false for a name that is not a number.
bool ResourceId(LPCSTR name, UINT* id) {
  if (!name) return false;
  if (IS_INTRESOURCE(name)) {
    *id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    return true;
  }
  if (name[0] != '#' || name[1] == '\0') return false;
  UINT value = 0;
  for (const char* c = name + 1; *c; ++c) {
    // The check comes before multiplying, so the value never overflows. For example, "#70000"
    // reaches 70000 and then fails the final check.
    if (*c < '0' || *c > '9' || value > 0xFFFF) return false;
    value = value * 10 + static_cast<UINT>(*c - '0');
  }
  *id = value;
  return value <= 0xFFFF;
}

QImage SystemIcon(UINT id) {
  QStyle::StandardPixmap kind;
  switch (id) {
    case 32513: kind = QStyle::SP_MessageBoxCritical; break;
    case 32514: kind = QStyle::SP_MessageBoxQuestion; break;
    case 32515: kind = QStyle::SP_MessageBoxWarning; break;
    case 32516: kind = QStyle::SP_MessageBoxInformation; break;
    case 32512: kind = QStyle::SP_DesktopIcon; break;
    default: return QImage();
  }
  // Returns no picture without a QApplication, because the style that draws these icons needs one.
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!application) return QImage();
  return QApplication::style()->standardIcon(kind).pixmap(kIconSize, kIconSize).toImage();
}

QImage Sized(QImage image, int cx, int cy) {
  // A dimension of zero or less keeps the image's own size in that direction; the aspect ratio is
  // not kept. For example, 64x48 with cx 32 and cy 0 becomes 32x48.
  if (image.isNull() || (cx <= 0 && cy <= 0)) return image;
  return image.scaled(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height(), Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
}

HICON AddIconEntry(QImage image, bool shared) {
  IconEntry entry;
  entry.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  entry.shared = shared;
  return Icons().Add(std::move(entry));
}

}  // namespace

namespace afx::detail {

QImage IconImage(HICON icon) {
  const IconEntry* entry = icon ? Icons().Find(icon) : nullptr;
  return entry ? entry->image : QImage();
}

HICON AddIcon(QImage image) { return image.isNull() ? nullptr : AddIconEntry(std::move(image), false); }

}  // namespace afx::detail

// The lock is held through decoding, so two threads loading the same icon still get one handle.
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  UINT id = 0;
  if (!ResourceId(lpIconName, &id)) return nullptr;
  SharedIcons& shared = Shared();
  win32::MutexLock lock(shared.mutex);
  const auto key = std::pair{hInstance, static_cast<std::uintptr_t>(id)};
  if (auto it = shared.handles.find(key); it != shared.handles.end()) return it->second;
  QImage image;
  std::string_view bytes;
  if (hInstance == nullptr) {
    image = SystemIcon(id);
  } else if (afx::FindResourceData(afx::ResourceType::Icon, id, hInstance, &bytes)) {
    // A resource icon takes the picture nearest 32 wide and is then forced to 32x32.
    image = Sized(DecodeBytes(bytes, kIconSize), kIconSize, kIconSize);
  }
  if (image.isNull()) return nullptr;
  const HICON icon = AddIconEntry(image, true);
  shared.handles.emplace(key, icon);
  return icon;
}

HANDLE LoadImageA(HINSTANCE hInstance, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (type != IMAGE_BITMAP && type != IMAGE_ICON) return nullptr;
  // LR_DEFAULTSIZE fills in only zero dimensions, and only for icons. A bitmap asked with 0 keeps
  // its own size.
  if (type == IMAGE_ICON && (fuLoad & LR_DEFAULTSIZE)) {
    if (cx == 0) cx = kIconSize;
    if (cy == 0) cy = kIconSize;
  }
  QImage image;
  if (fuLoad & LR_LOADFROMFILE) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    QFile file(afx::detail::ToQt(name));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    image = Decode(file, cx);
  } else {
    UINT id = 0;
    std::string_view bytes;
    const afx::ResourceType kind = type == IMAGE_ICON ? afx::ResourceType::Icon : afx::ResourceType::Bitmap;
    if (!ResourceId(name, &id)) return nullptr;
    if (hInstance == nullptr && type == IMAGE_ICON) {
      image = SystemIcon(id);
    } else if (afx::FindResourceData(kind, id, hInstance, &bytes)) {
      image = DecodeBytes(bytes, cx);
    }
  }
  image = Sized(image, cx, cy);
  if (image.isNull()) return nullptr;
  if (type == IMAGE_BITMAP) return afx::detail::AddBitmap(std::move(image));
  // Icons made here are never put in the LoadIconA map, so each call gives a new handle even with
  // LR_SHARED; that flag only keeps the icon from being destroyed.
  return AddIconEntry(std::move(image), (fuLoad & LR_SHARED) != 0);
}

HICON afx::IconFromFileBytes(std::string_view bytes, int cx, int cy) {
  return detail::AddIcon(Sized(DecodeBytes(bytes, cx), cx, cy));
}

BOOL DestroyIcon(HICON hIcon) {
  const IconEntry* entry = hIcon ? Icons().Find(hIcon) : nullptr;
  if (!entry) return FALSE;
  // A shared icon stays in the table, yet the call still reports success.
  if (!entry->shared) Icons().Erase(hIcon);
  return TRUE;
}

// The copy is never shared. An unknown handle gives a null image, and therefore a null handle.
HICON CopyIcon(HICON hIcon) { return afx::detail::AddIcon(afx::detail::IconImage(hIcon)); }

BOOL DrawIconEx(HDC hDC, int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw,
                UINT diFlags) {
  (void)istepIfAniCur;
  (void)hbrFlickerFreeDraw;
  (void)diFlags;
  CDC* dc = CDC::FromHandle(hDC);
  const QImage image = afx::detail::IconImage(hIcon);
  if (!dc || !dc->painter() || image.isNull()) return FALSE;
  // A size of zero or less means the icon's own size in that direction. The picture is drawn with
  // the context's current painter settings.
  const QRect target(x, y, cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height());
  dc->painter()->drawImage(target, image);
  return TRUE;
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon) { return DrawIconEx(hDC, x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
