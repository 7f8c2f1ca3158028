// Static text: draws its text in the colours its parent gives in WM_CTLCOLORSTATIC.
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "Afx/Controls.h"
#include "Afx/Gdi.h"
#include "WindowCore.h"

namespace afx::detail {
namespace {

class StaticWidget final : public QWidget {
 public:
  StaticWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) { setFocusPolicy(Qt::NoFocus); }

 protected:
  void paintEvent(QPaintEvent*) override {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    QPainter painter(this);
    CDC dc(&painter);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    QColor background;
    if (BrushColour(core->AskParentColours(WM_CTLCOLORSTATIC, dc), &background)) painter.fillRect(rect(), background);
    if (!(core = CoreOf(hwnd_))) return;
    const DWORD type = core->style & SS_TYPEMASK;
    int flags = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (core->style & SS_CENTERIMAGE) ? Qt::AlignVCenter | Qt::TextSingleLine : Qt::AlignTop | Qt::TextWordWrap;
    flags |= Qt::TextShowMnemonic;
    painter.setFont(font());
    painter.setPen(isEnabled() ? ToQColor(dc.GetTextColor()) : ToQColor(GetSysColor(COLOR_GRAYTEXT)));
    painter.drawText(rect(), flags, ToQt(core->text));
    if (core->style & (SS_SUNKEN | WS_BORDER)) {
      painter.setPen(QColor(128, 128, 128));
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    WindowCore* core = CoreOf(hwnd_);
    if (core && (core->style & SS_NOTIFY)) core->NotifyCommand(STN_CLICKED);
    event->accept();
  }

 private:
  HWND hwnd_;
};

class StaticClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_STATIC; }
  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    return new StaticWidget(core.hwnd, parent);
  }
  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CStatic>(); }
};

const StaticClass g_class;
const WindowClassRegistration g_registration(g_class);

}  // namespace
}  // namespace afx::detail
