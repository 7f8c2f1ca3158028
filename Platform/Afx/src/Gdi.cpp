/*
 * Emulates GDI fonts, brushes, pens and device contexts on top of Qt. Fonts, brushes and pens are
 * entries in a process-wide table keyed by their handles; the wrapper classes create entries and
 * keep the handles, and DeleteObject removes them. CDC wraps a QPainter and keeps its own selected
 * font, brush and pen, colours and pen position, applying them to the painter at each drawing
 * call; its handle is its own address, checked against a set of live contexts. SaveDC and
 * RestoreDC stack that state together with the painter's, and text extents are cached per thread.
 */
#include "Afx/Gdi.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Afx/CWnd.h"
#include "Win32/CodePage.h"
#include "Win32/FixedText.h"
#include "Afx/src/drawing/GdiObjects.h"
#include "WindowCore.h"

namespace {

// The CJK font that Windows' Chinese faces fall back to here.
const char* const kCjkFamily = "WenQuanYi Micro Hei";

using afx::detail::GdiEntry;
using afx::detail::GdiKind;

HGDIOBJ Add(GdiEntry entry) { return afx::detail::AddGdiObject(std::move(entry)); }
GdiEntry* Find(HGDIOBJ handle) { return afx::detail::FindGdiObject(handle); }

// The face is followed by kCjkFamily as a fallback; the height's sign is ignored and both signs
// become a pixel size, with 0 giving 12 pixels.
QFont MakeFont(const LOGFONT& lf) {
  QFont font;
  const QString face = afx::detail::ToQt(std::string(fixed_text::Text(lf.lfFaceName)));
  QStringList families;
  if (!face.isEmpty()) families << face;
  families << QString::fromLatin1(kCjkFamily);
  font.setFamilies(families);
  const int height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  font.setPixelSize(height > 0 ? height : 12);
  // A weight is clamped to 100..900 and used directly as the Qt weight; 0 gives normal.
  font.setWeight(lf.lfWeight > 0 ? static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 100, 900)) : QFont::Normal);
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  // A width asks for characters of that average width: the font is stretched to it.
  if (lf.lfWidth > 0) {
    const int natural = QFontMetrics(font).averageCharWidth();
    // Stretch is the percentage that turns the natural width into the requested one: lfWidth 8
    // over a natural 6 gives MulDiv(100, 8, 6) = 133.
    if (natural > 0) font.setStretch(std::clamp(MulDiv(100, lf.lfWidth, natural), 1, 4000));
  }
  return font;
}

template <typename T>
T* Wrapper(HGDIOBJ handle, GdiKind kind) {
  return afx::detail::GdiWrapper<T>(handle, kind);
}

// Addresses of the CDC objects now alive; allocated once and never deleted.
std::set<const CDC*>& LiveContexts() {
  static auto* contexts = new std::set<const CDC*>;
  return *contexts;
}

// A 12-pixel normal font whose face name is converted from UTF-8 to the local code page.
LOGFONT DefaultLogFont() {
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  const std::string face = win32::FromUtf8("宋体");
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return lf;
}

}  // namespace

namespace afx::detail {

GdiTable& GdiObjects() {
  static GdiTable* table = new GdiTable;
  return *table;
}

HGDIOBJ AddGdiObject(GdiEntry entry) { return GdiObjects().Add(std::move(entry)); }
// A null handle gives nullptr without a lookup.
GdiEntry* FindGdiObject(HGDIOBJ handle) { return handle ? GdiObjects().Find(handle) : nullptr; }
GdiEntry* FindGdiObject(HGDIOBJ handle, GdiKind kind) {
  GdiEntry* entry = FindGdiObject(handle);
  return entry && entry->kind == kind ? entry : nullptr;
}

// An unknown or non-font handle gives the default font, built again on each call.
QFont FontOf(HFONT font) {
  if (const GdiEntry* entry = font ? Find(font) : nullptr; entry && entry->kind == GdiKind::Font) return entry->font;
  return MakeFont(DefaultLogFont());
}

// False for unknown, non-brush and hollow brushes, leaving `colour` untouched.
bool BrushColour(HBRUSH brush, QColor* colour) {
  const GdiEntry* entry = brush ? Find(brush) : nullptr;
  if (!entry || entry->kind != GdiKind::Brush || entry->hollow) return false;
  *colour = ToQColor(entry->colour);
  return true;
}

}  // namespace afx::detail

using afx::detail::ToQColor;
using afx::detail::ToQt;

// ---- objects ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

// m_hObject is cleared before the global DeleteObject, so the object no longer refers to the
// handle whatever the outcome; FALSE when nothing is attached.
BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  const HGDIOBJ handle = m_hObject;
  m_hObject = nullptr;
  return ::DeleteObject(handle);
}

// Refuses a null handle or a second one.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (m_hObject || !hObject) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

// Gives up the handle, so the destructor no longer deletes it.
HGDIOBJ CGdiObject::Detach() {
  const HGDIOBJ handle = m_hObject;
  m_hObject = nullptr;
  return handle;
}

// Stock objects and unknown handles are refused; the wrapper is moved out before the entry is
// erased, and Detach keeps its destructor, which calls DeleteObject, from deleting the handle
// again.
BOOL DeleteObject(HGDIOBJ object) {
  GdiEntry* entry = Find(object);
  if (entry == nullptr || entry->stock) return FALSE;
  std::unique_ptr<CGdiObject> wrapper = std::move(entry->wrapper);
  afx::detail::GdiObjects().Erase(object);
  if (wrapper) wrapper->Detach();  // the wrapper never owned the object
  return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  // The LOGFONT is filled in field order with an empty face; at most LF_FACESIZE - 1 characters
  // are copied, so a terminator remains.
  LOGFONT lf{nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut, nCharSet,
             nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, {}};
  if (lpszFacename) std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// Fails when the object already holds a handle; the face is terminated even if the caller's was
// not.
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (m_hObject || !lpLogFont) return FALSE;
  GdiEntry entry(GdiKind::Font);
  entry.logFont = *lpLogFont;
  entry.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  entry.font = MakeFont(entry.logFont);
  m_hObject = Add(std::move(entry));
  return TRUE;
}

// The size is in tenths of a point: 90 at 96 dpi gives -MulDiv(90, 96, 720) = -12.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : kScreenDpi;
  LOGFONT lf{};
  lf.lfHeight = -MulDiv(nPointSize, dpi, 720);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  if (lpszFaceName) std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// Returns the LOGFONT's size on success and 0 for a missing handle or output.
int CFont::GetLogFont(LOGFONT* pLogFont) const {
  const GdiEntry* entry = m_hObject ? Find(m_hObject) : nullptr;
  if (!entry || !pLogFont) return 0;
  *pLogFont = entry->logFont;
  return static_cast<int>(sizeof(LOGFONT));
}

CFont* CFont::FromHandle(HFONT hFont) { return Wrapper<CFont>(hFont, GdiKind::Font); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
  if (m_hObject) return FALSE;
  GdiEntry entry(GdiKind::Brush);
  entry.colour = crColor;
  m_hObject = Add(std::move(entry));
  return TRUE;
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return Wrapper<CBrush>(hBrush, GdiKind::Brush); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  if (m_hObject) return FALSE;
  GdiEntry entry(GdiKind::Pen);
  entry.colour = crColor;
  entry.penStyle = nPenStyle;
  entry.penWidth = nWidth;
  m_hObject = Add(std::move(entry));
  return TRUE;
}

CPen* CPen::FromHandle(HPEN hPen) { return Wrapper<CPen>(hPen, GdiKind::Pen); }

// Each stock object is created on first request and the same handle returned afterwards; marked
// stock so DeleteObject refuses it, while an unknown index gives nullptr and is not cached.
HGDIOBJ GetStockObject(int index) {
  static std::map<int, HGDIOBJ>* stock = new std::map<int, HGDIOBJ>;
  if (auto it = stock->find(index); it != stock->end()) return it->second;
  GdiEntry entry(GdiKind::Brush);
  entry.stock = true;
  switch (index) {
    case WHITE_BRUSH: entry.colour = RGB(255, 255, 255); break;
    case LTGRAY_BRUSH: entry.colour = RGB(192, 192, 192); break;
    case GRAY_BRUSH: entry.colour = RGB(128, 128, 128); break;
    case BLACK_BRUSH: entry.colour = RGB(0, 0, 0); break;
    case NULL_BRUSH: entry.hollow = true; break;
    case WHITE_PEN: entry.kind = GdiKind::Pen; entry.colour = RGB(255, 255, 255); break;
    case BLACK_PEN: entry.kind = GdiKind::Pen; entry.colour = RGB(0, 0, 0); break;
    case NULL_PEN: entry.kind = GdiKind::Pen; entry.penStyle = PS_NULL; break;
    case DEFAULT_GUI_FONT:
      entry.kind = GdiKind::Font;
      entry.logFont = DefaultLogFont();
      entry.font = MakeFont(entry.logFont);
      break;
    default: return nullptr;
  }
  const HGDIOBJ handle = Add(std::move(entry));
  stock->emplace(index, handle);
  return handle;
}

// The system colour is read once, on the first request for each index, and the brush keeps it.
HBRUSH GetSysColorBrush(int index) {
  static std::map<int, HBRUSH>* brushes = new std::map<int, HBRUSH>;
  if (auto it = brushes->find(index); it != brushes->end()) return it->second;
  GdiEntry entry(GdiKind::Brush);
  entry.stock = true;
  entry.colour = GetSysColor(index);
  const HBRUSH handle = Add(std::move(entry));
  brushes->emplace(index, handle);
  return handle;
}

// ---- device contexts -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

// Complete before the constructors, which build and destroy the vector of saved states.
struct CDC::SavedState {
  COLORREF textColor;
  COLORREF bkColor;
  int bkMode;
  CFont* font;
  CBrush* brush;
  CPen* pen;
  CPoint position;
  // Whether painter->save() was called, so RestoreDC calls restore only for states that saved.
  bool painterSaved;
};

// The handle is the object's own address, registered as live until the destructor.
CDC::CDC() : m_hDC(reinterpret_cast<HDC>(this)) { LiveContexts().insert(this); }
CDC::CDC(QPainter* painter) : CDC() { painter_ = painter; }
CDC::~CDC() { LiveContexts().erase(this); }

// A handle whose CDC is no longer alive gives nullptr instead of a dangling pointer.
CDC* CDC::FromHandle(HDC hDC) {
  auto* dc = reinterpret_cast<CDC*>(hDC);
  return LiveContexts().count(dc) ? dc : nullptr;
}

// Only the pixels-per-inch indices are answered; every other index gives 0.
int CDC::GetDeviceCaps(int nIndex) const {
  return nIndex == LOGPIXELSX || nIndex == LOGPIXELSY ? kScreenDpi : 0;
}

// Each setter returns the previous value so callers can put it back.
COLORREF CDC::SetTextColor(COLORREF crColor) { return std::exchange(textColor_, crColor); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return std::exchange(bkColor_, crColor); }
int CDC::SetBkMode(int nBkMode) { return std::exchange(bkMode_, nBkMode); }
// Only the pointer is stored; the selected object must outlive its selection.
CFont* CDC::SelectObject(CFont* pFont) { return std::exchange(font_, pFont); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return std::exchange(brush_, pBrush); }
CPen* CDC::SelectObject(CPen* pPen) { return std::exchange(pen_, pPen); }

// Selects the stock object through the wrapper that matches its kind; regions and unknown indices
// give nullptr.
CGdiObject* CDC::SelectStockObject(int nIndex) {
  const HGDIOBJ handle = GetStockObject(nIndex);
  const GdiEntry* entry = handle ? Find(handle) : nullptr;
  if (!entry) return nullptr;
  switch (entry->kind) {
    case GdiKind::Font: return SelectObject(CFont::FromHandle(handle));
    case GdiKind::Brush: return SelectObject(CBrush::FromHandle(handle));
    case GdiKind::Pen: return SelectObject(CPen::FromHandle(handle));
    case GdiKind::Bitmap: return SelectObject(CBitmap::FromHandle(handle));
    case GdiKind::Region: return nullptr;
  }
  return nullptr;
}

namespace {

// The selected font first, then the painter's current font, then the default font.
QFont ContextFont(CFont* font, QPainter* painter) {
  if (font && font->m_hObject) return afx::detail::FontOf(font->m_hObject);
  return painter ? painter->font() : afx::detail::FontOf(nullptr);
}

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Centre wins over right; vertical alignment counts only with DT_SINGLELINE, and multi-line text
// is always top-aligned; '&' marks a mnemonic unless DT_NOPREFIX is given.
int TextFlags(UINT format) {
  int flags = 0;
  if (format & DT_CENTER) {
    flags |= Qt::AlignHCenter;
  } else if (format & DT_RIGHT) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignLeft;
  }
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    if (format & DT_VCENTER) {
      flags |= Qt::AlignVCenter;
    } else if (format & DT_BOTTOM) {
      flags |= Qt::AlignBottom;
    } else {
      flags |= Qt::AlignTop;
    }
  } else {
    flags |= Qt::AlignTop;
  }
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  return flags;
}

}  // namespace

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  // The background colour is left at clr, which later opaque text uses.
  SetBkColor(clr);
  if (painter_ && lpRect) painter_->fillRect(ToQRect(*lpRect), ToQColor(clr));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}

// A hollow or unknown brush draws nothing.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  QColor colour;
  if (painter_ && lpRect && pBrush && afx::detail::BrushColour(pBrush->m_hObject, &colour)) {
    painter_->fillRect(ToQRect(*lpRect), colour);
  }
}

// y is the top of the text, so the baseline is y plus the ascent; a negative count means the
// string runs to its terminator.
BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
  if (!painter_ || !lpszString) return FALSE;
  const QString text = ToQt(std::string(lpszString, static_cast<std::size_t>(nCount < 0 ? std::strlen(lpszString) : nCount)));
  const QFont font = ContextFont(font_, painter_);
  const QFontMetrics metrics(font);
  if (bkMode_ == OPAQUE) {
    painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), ToQColor(bkColor_));
  }
  painter_->setFont(font);
  painter_->setPen(ToQColor(textColor_));
  painter_->drawText(x, y + metrics.ascent(), text);
  return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  if (!lpszString || !lpRect) return 0;
  QString text = ToQt(std::string(lpszString, static_cast<std::size_t>(nCount < 0 ? std::strlen(lpszString) : nCount)));
  const QFont font = ContextFont(font_, painter_);
  const QFontMetrics metrics(font);
  const int flags = TextFlags(nFormat);
  QRect area = ToQRect(*lpRect);
  // Ellipsis applies only to single-line text.
  if ((nFormat & DT_END_ELLIPSIS) && (nFormat & DT_SINGLELINE)) {
    text = metrics.elidedText(text, Qt::ElideRight, area.width());
  }
  // Transparent drawing needs no bounds beforehand, so the text is laid out once and its drawn
  // height returned.
  if (painter_ && !(nFormat & DT_CALCRECT) && bkMode_ != OPAQUE) {
    // Nothing to fill behind the text: the drawing lays the text out once and tells its bounds.
    painter_->setFont(font);
    painter_->setPen(ToQColor(textColor_));
    QRect drawn;
    painter_->drawText(area, flags, text, &drawn);
    return drawn.height();
  }
  // DT_CALCRECT measures in a huge box, wide only as the rectangle when word-breaking, so single
  // lines are never wrapped; the rectangle then grows or shrinks to the measured size.
  const QRect bounds = metrics.boundingRect(nFormat & DT_CALCRECT ? QRect(area.topLeft(), QSize(area.width() > 0 && (nFormat & DT_WORDBREAK) ? area.width() : 100000, 100000)) : area, flags, text);
  if (nFormat & DT_CALCRECT) {
    lpRect->right = lpRect->left + bounds.width();
    lpRect->bottom = lpRect->top + bounds.height();
    return bounds.height();
  }
  // Without a painter only the height is returned.
  if (!painter_) return bounds.height();
  // Opaque mode fills only the part of the text's bounds inside the rectangle.
  if (bkMode_ == OPAQUE) painter_->fillRect(bounds.intersected(area), ToQColor(bkColor_));
  painter_->setFont(font);
  painter_->setPen(ToQColor(textColor_));
  painter_->drawText(area, flags, text);
  return bounds.height();
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
  return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

namespace {

// Text extents measured before, by font and text: a window that paints the same captions and
// figures again (a bar on every quote) measures each once. Per thread, as painting is; emptied
// when it grows large.
class ExtentCache {
 public:
  static ExtentCache& ForThread() {
    thread_local ExtentCache cache;
    return cache;
  }
  // The lookup uses a string_view through transparent hash and equality, so a hit copies no text;
  // when the cache is full it is emptied completely before adding.
  CSize Measure(const QFont& font, std::string_view text) {
    const Key key{font, text};
    const auto found = extents_.find(key);
    if (found != extents_.end()) return found->second;
    if (extents_.size() >= kMaxEntries) extents_.clear();
    const QFontMetrics metrics(font);
    const CSize extent(metrics.horizontalAdvance(ToQt(std::string(text))), metrics.height());
    extents_.emplace(Stored{font, std::string(text)}, extent);
    return extent;
  }

 private:
  static constexpr std::size_t kMaxEntries = 4096;
  template <class Text>
  struct KeyOf {
    QFont font;
    Text text;
  };
  using Key = KeyOf<std::string_view>;
  using Stored = KeyOf<std::string>;
  struct Hash {
    using is_transparent = void;
    template <class Text>
    std::size_t operator()(const KeyOf<Text>& key) const {
      // Key and Stored hash alike for the same text and font, which the transparent lookup relies
      // on.
      return std::hash<std::string_view>()(key.text) ^ (qHash(key.font) * 31u);
    }
  };
  struct Equal {
    using is_transparent = void;
    template <class Left, class Right>
    bool operator()(const KeyOf<Left>& left, const KeyOf<Right>& right) const {
      return std::string_view(left.text) == std::string_view(right.text) && left.font == right.font;
    }
  };
  std::unordered_map<Stored, CSize, Hash, Equal> extents_;
};

}  // namespace

// A negative count measures up to the terminator; a null string gives an empty size.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  if (!lpszString) return CSize();
  const std::string_view text(lpszString, static_cast<std::size_t>(nCount < 0 ? std::strlen(lpszString) : nCount));
  return ExtentCache::ForThread().Measure(ContextFont(font_, painter_), text);
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }

CPoint CDC::MoveTo(int x, int y) { return std::exchange(position_, CPoint(x, y)); }

namespace {

// No pen gives black 1-pixel lines, widths below 1 become 1, and styles other than dash, dot and
// dash-dot draw solid.
QPen MakePen(CPen* pen) {
  const GdiEntry* entry = pen && pen->m_hObject ? Find(pen->m_hObject) : nullptr;
  if (!entry) return QPen(Qt::black, 1);
  if (entry->penStyle == PS_NULL) return QPen(Qt::NoPen);
  QPen qpen(ToQColor(entry->colour), std::max(entry->penWidth, 1));
  switch (entry->penStyle) {
    case PS_DASH: qpen.setStyle(Qt::DashLine); break;
    case PS_DOT: qpen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: qpen.setStyle(Qt::DashDotLine); break;
    default: break;
  }
  return qpen;
}

}  // namespace

// The position moves even without a painter, though FALSE is then returned.
BOOL CDC::LineTo(int x, int y) {
  if (painter_) {
    painter_->setPen(MakePen(pen_));
    painter_->drawLine(position_.x, position_.y, x, y);
  }
  position_ = CPoint(x, y);
  return painter_ ? TRUE : FALSE;
}

// Right and bottom are exclusive: (0, 0, 10, 10) draws QRect(0, 0, 9, 9), whose outline covers
// pixels 0 through 9; no brush fills white and a hollow brush leaves the inside unfilled.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
  if (!painter_) return FALSE;
  QColor fill(Qt::white);
  const bool filled = !brush_ || afx::detail::BrushColour(brush_->m_hObject, &fill);
  painter_->setPen(MakePen(pen_));
  painter_->setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
  painter_->drawRect(QRect(x1, y1, std::max(x2 - x1 - 1, 0), std::max(y2 - y1 - 1, 0)));
  painter_->setBrush(Qt::NoBrush);
  return TRUE;
}

// Top and left edges stop one short so the bottom-right colour owns those corners: for (0, 0, 10,
// 10) the top row covers x 0 to 8 and the right column all of y 0 to 9.
void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  const int x = lpRect->left, y = lpRect->top, cx = lpRect->right - x, cy = lpRect->bottom - y;
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

// Paints with the window's current painter, and the paint area is the whole client area.
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
  if (afx::detail::WindowCore* core = afx::detail::CoreOf(m_hWnd)) SetPainter(core->painter);
  if (pWnd) pWnd->GetClientRect(&m_ps.rcPaint);
}

// ---- polygons, saved states, clipping --------------------------------------------------------

namespace {

QPolygon ToQPolygon(const POINT* points, int count) {
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  return polygon;
}

}  // namespace

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
  if (!painter_ || !lpPoints || nCount < 2) return FALSE;
  QColor fill(Qt::white);
  const bool filled = !brush_ || afx::detail::BrushColour(brush_->m_hObject, &fill);
  painter_->setPen(MakePen(pen_));
  painter_->setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
  // Odd-even filling matches GDI's alternate mode.
  painter_->drawPolygon(ToQPolygon(lpPoints, nCount), Qt::OddEvenFill);  // the default fill mode
  painter_->setBrush(Qt::NoBrush);
  return TRUE;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
  if (!painter_ || !lpPoints || nCount < 2) return FALSE;
  painter_->setPen(MakePen(pen_));
  painter_->drawPolyline(ToQPolygon(lpPoints, nCount));
  return TRUE;
}

// Returns the new depth, counted from 1, which RestoreDC accepts.
int CDC::SaveDC() {
  saved_.push_back(SavedState{textColor_, bkColor_, bkMode_, font_, brush_, pen_, position_, painter_ != nullptr});
  if (painter_) painter_->save();
  return static_cast<int>(saved_.size());
}

BOOL CDC::RestoreDC(int nSavedDC) {
  const int count = static_cast<int>(saved_.size());
  // A negative value counts back from the top: with 3 saved, -1 gives 3 and pops one state, while
  // 1 pops all three.
  const int target = nSavedDC < 0 ? count + 1 + nSavedDC : nSavedDC;
  if (target < 1 || target > count) return FALSE;
  while (static_cast<int>(saved_.size()) >= target) {
    const SavedState state = saved_.back();
    saved_.pop_back();
    if (state.painterSaved && painter_) painter_->restore();
    textColor_ = state.textColor;
    bkColor_ = state.bkColor;
    bkMode_ = state.bkMode;
    font_ = state.font;
    brush_ = state.brush;
    pen_ = state.pen;
    position_ = state.position;
  }
  return TRUE;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  if (!painter_) return ERROR;
  painter_->setClipRect(QRect(x1, y1, std::max(x2 - x1, 0), std::max(y2 - y1, 0)), Qt::IntersectClip);
  // The result reflects only the given rectangle, not its intersection with the earlier clip.
  return x2 > x1 && y2 > y1 ? SIMPLEREGION : NULLREGION;
}
