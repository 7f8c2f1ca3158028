// Static text: draws its text in the colours its parent gives in WM_CTLCOLORSTATIC. An SS_ICON
// or SS_BITMAP static shows a picture instead: the one set by message, or the resource its text
// names ("#<id>", as a template gives it), which the static then owns.
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "Afx/Controls.h"
#include "Afx/Gdi.h"
#include "Afx/Images.h"
#include "Afx/ResourceData.h"
#include "Afx/src/drawing/GdiObjects.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

// Only ownBitmap is deleted here. Handles given by STM_SETICON or STM_SETIMAGE stay the caller's.
struct StaticPicture final : ClassData {
  HICON icon = nullptr;
  HBITMAP bitmap = nullptr;
  HBITMAP ownBitmap = nullptr;  // loaded from the template's resource name
  ~StaticPicture() override {
    if (ownBitmap) DeleteObject(ownBitmap);
  }
};

// The SS_ types are values within the mask, not separate bits, so they are compared with ==.
DWORD StaticType(const WindowCore& core) { return core.style & SS_TYPEMASK; }

class StaticWidget final : public QWidget {
 public:
  StaticWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) { setFocusPolicy(Qt::NoFocus); }

 protected:
  void paintEvent(QPaintEvent*) override {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    QPainter painter(this);
    CDC dc(&painter);
    // The default text colour is set before the parent is asked, so a SetTextColor in its
    // WM_CTLCOLORSTATIC answer overrides it.
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    QColor background;
    // The background is filled only when BrushColour can read a colour from the returned brush.
    if (BrushColour(core->AskParentColours(WM_CTLCOLORSTATIC, dc), &background)) painter.fillRect(rect(), background);
    // Looked up again because the parent's colour handler ran in between.
    if (!(core = CoreOf(hwnd_))) return;
    const DWORD type = StaticType(*core);
    if (type == SS_ICON || type == SS_BITMAP) {
      const auto* picture = core->Data<StaticPicture>();
      // A bitmap static with no bitmap gets a null image and draws nothing.
      const QImage image = type == SS_ICON ? IconImage(picture->icon)
                                           : picture->bitmap ? *BitmapImage(picture->bitmap) : QImage();
      if (image.isNull()) return;
      // The picture is drawn unscaled, at the top left or centred with SS_CENTERIMAGE.
      QRect area(QPoint(0, 0), image.size());
      if (core->style & SS_CENTERIMAGE) area.moveCenter(rect().center());
      painter.drawImage(area, image);
      return;
    }
    int flags = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    // For text, SS_CENTERIMAGE means one vertically centred line; otherwise the text wraps from
    // the top.
    flags |= (core->style & SS_CENTERIMAGE) ? Qt::AlignVCenter | Qt::TextSingleLine : Qt::AlignTop | Qt::TextWordWrap;
    // An '&' underlines the character after it.
    flags |= Qt::TextShowMnemonic;
    painter.setFont(font());
    // A disabled static uses COLOR_GRAYTEXT whatever colour the parent chose.
    painter.setPen(isEnabled() ? ToQColor(dc.GetTextColor()) : ToQColor(GetSysColor(COLOR_GRAYTEXT)));
    painter.drawText(rect(), flags, ToQt(core->text));
    if (core->style & (SS_SUNKEN | WS_BORDER)) {
      painter.setPen(QColor(128, 128, 128));
      // Shrunk by one pixel so the right and bottom edges of the outline fall inside the widget.
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    WindowCore* core = CoreOf(hwnd_);
    if (core && (core->style & SS_NOTIFY)) core->NotifyCommand(STN_CLICKED);
    // Accepted even without SS_NOTIFY, so the press does not reach the parent widget.
    event->accept();
  }

 private:
  HWND hwnd_;
};

class StaticClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_STATIC; }
  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    // Every static gets StaticPicture whatever its type, so Procedure's picture pointer is never
    // null.
    core.data = std::make_unique<StaticPicture>();
    return new StaticWidget(core.hwnd, parent);
  }

  void ShowText(WindowCore& core) const override {
    const DWORD type = StaticType(core);
    auto* picture = core.Data<StaticPicture>();
    // Resolves a "#<id>" text such as "#128" into id 128 before the base class shows the text. A
    // lone "#" is skipped by the size check.
    if (picture && core.text.size() > 1 && core.text[0] == '#' && (type == SS_ICON || type == SS_BITMAP)) {
      if (type == SS_ICON) {
        HMODULE module = nullptr;
        std::string_view bytes;
        const UINT id = static_cast<UINT>(std::strtoul(core.text.c_str() + 1, nullptr, 10));
        if (FindResourceData(afx::ResourceType::Icon, id, nullptr, &bytes, &module)) {
          // FindResourceData only confirms that the icon exists and finds its module. LoadIconA is
          // then given the whole "#<id>" text.
          picture->icon = LoadIconA(module, core.text.c_str());
        }
      } else if (!picture->ownBitmap) {
        CBitmap loaded;
        if (loaded.LoadBitmap(static_cast<UINT>(std::strtoul(core.text.c_str() + 1, nullptr, 10)))) {
          // Detach takes the handle out of the CBitmap, so it is not freed here; StaticPicture
          // deletes it instead.
          picture->ownBitmap = picture->bitmap = static_cast<HBITMAP>(loaded.Detach());
        }
      }
    }
    WindowClass::ShowText(core);
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* picture = core.Data<StaticPicture>();
    switch (message) {
      case STM_SETICON:
        // update only schedules the repaint, which runs after the new handle is stored below. The
        // previous icon is returned.
        if (core.widget) core.widget->update();
        return reinterpret_cast<LRESULT>(std::exchange(picture->icon, reinterpret_cast<HICON>(wParam)));
      case STM_GETICON:
        return reinterpret_cast<LRESULT>(picture->icon);
      case STM_SETIMAGE:
        if (wParam == IMAGE_ICON) return Procedure(core, STM_SETICON, static_cast<WPARAM>(lParam), 0);
        if (wParam != IMAGE_BITMAP) return 0;
        if (core.widget) core.widget->update();
        // Replacing the shown bitmap leaves ownBitmap alone, so a loaded one is still deleted with
        // the control.
        return reinterpret_cast<LRESULT>(std::exchange(picture->bitmap, reinterpret_cast<HBITMAP>(lParam)));
      case STM_GETIMAGE:
        return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(picture->icon)
               : wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(picture->bitmap)
                                        : 0;
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }
  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CStatic>(); }
};

const StaticClass g_staticClass;
const WindowClassRegistration g_staticRegistration(g_staticClass);

}  // namespace
}  // namespace afx::detail
