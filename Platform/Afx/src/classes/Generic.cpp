// Plain windows (frames, views, windows made with no class name) and dialog windows: they paint
// their background, hand WM_PAINT to their CWnd and report resizes and closes as messages.
#include <QCloseEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QWidget>

#include "Afx/Gdi.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

class GenericWidget final : public QWidget {
 public:
  GenericWidget(HWND hwnd, bool dialog, QWidget* parent) : QWidget(parent), hwnd_(hwnd), dialog_(dialog) {
    // A view takes the focus when clicked, so its key messages reach it; a dialog passes it on.
    setFocusPolicy(dialog ? Qt::NoFocus : Qt::ClickFocus);
  }

 protected:
  // The picture lives in the window's backing image: WM_PAINT redraws it when the window was
  // invalidated or resized, and otherwise the image drawn so far (also outside painting) is shown.
  void paintEvent(QPaintEvent*) override {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    const QSize size = this->size();
    const bool resized = !core->backing || core->backing->size() != size;
    if (resized) {
      core->backing = std::make_unique<QImage>(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
      core->invalid = true;
    }
    if (core->invalid) {
      core->invalid = false;
      QPainter painter(core->backing.get());
      QColor background = ToQColor(GetSysColor(dialog_ ? COLOR_BTNFACE : COLOR_WINDOW));
      if (dialog_) {
        CDC dc(&painter);
        QColor chosen;
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
            hwnd_, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(hwnd_)));
        if (BrushColour(brush, &chosen)) background = chosen;
      }
      painter.fillRect(QRect(QPoint(0, 0), size), background);
      painter.setFont(font());
      core->painter = &painter;
      SendMessageA(hwnd_, WM_PAINT, 0, 0);
      if (WindowCore* still = CoreOf(hwnd_)) still->painter = nullptr;
    }
    if (WindowCore* still = CoreOf(hwnd_); still && still->backing) {
      QPainter screen(this);
      screen.drawImage(0, 0, *still->backing);
    }
  }

  void resizeEvent(QResizeEvent*) override {
    WindowCore* core = CoreOf(hwnd_);
    if (!core || core->lastSize == size()) return;
    core->lastSize = size();
    SendMessageA(hwnd_, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(width()), static_cast<WORD>(height())));
  }

  // Mouse events were delivered to the window as messages; none goes on to the parent widget.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
  void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
  void wheelEvent(QWheelEvent* event) override { event->accept(); }

  void closeEvent(QCloseEvent* event) override {
    event->ignore();  // the window decides: WM_CLOSE destroys it, or a dialog cancels
    SendMessageA(hwnd_, WM_CLOSE, 0, 0);
  }

 private:
  HWND hwnd_;
  bool dialog_;
};

class GenericClass final : public WindowClass {
 public:
  const char* Name() const override { return "AfxWnd"; }
  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    return new GenericWidget(core.hwnd, false, parent);
  }
};

class DialogClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_DIALOG; }
  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    return new GenericWidget(core.hwnd, true, parent);
  }
  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    if (message == WM_CLOSE) {  // closing a dialog is pressing Cancel
      SendMessageA(core.hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return 0;
    }
    return WindowClass::Procedure(core, message, wParam, lParam);
  }
};

const GenericClass g_generic;
const DialogClass g_dialog;
const WindowClassRegistration g_registerGeneric(g_generic);
const WindowClassRegistration g_registerDialog(g_dialog);

}  // namespace
}  // namespace afx::detail
