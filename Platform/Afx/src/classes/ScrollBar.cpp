// Scroll bar controls: a user's action is told to the parent as WM_VSCROLL or WM_HSCROLL with the
// scroll bar as lParam; the position moves only when the application sets it, as on Windows.
#include <QScrollBar>

#include "Afx/Controls.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

// The range and position live here, and the widget only mirrors them; minimum and maximum may be
// reversed, and clamps use their min and max.
struct ScrollData final : ClassData {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
};

UINT CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    // Any other action code, such as no action, is reported as SB_ENDSCROLL.
    default: return SB_ENDSCROLL;
  }
}

class ScrollBarClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_SCROLLBAR; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    const HWND hwnd = core.hwnd;
    core.data = std::make_unique<ScrollData>();
    auto* bar = new QScrollBar((core.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    bar->setRange(0, 100);
    bar->setFocusPolicy(Qt::NoFocus);
    // The lambda looks the window up by handle on each action and does nothing if there is no core
    // or no parent.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [hwnd, bar](int action) {
      WindowCore* c = CoreOf(hwnd);
      if (!c || !c->parent) return;
      const auto* data = c->Data<ScrollData>();
      // Qt has already moved the slider. Putting it back to the stored position, except while the
      // thumb is dragged, means the bar moves only when the application sends SBM_SETPOS.
      bar->setSliderPosition(action == QAbstractSlider::SliderMove ? bar->sliderPosition() : data->position);
      const UINT message = (c->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
      const UINT code = CodeOf(action);
      // Dragging reports the slider's live position; every other code reports the stored position,
      // packed into wParam's high 16 bits.
      const int position = code == SB_THUMBTRACK ? bar->sliderPosition() : data->position;
      const HWND parentWindow = c->parent;
      SendMessageA(parentWindow, message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                   reinterpret_cast<LPARAM>(hwnd));
      // A non-drag action is followed by SB_ENDSCROLL, but only if the scroll bar still exists
      // after the parent handled the first message.
      if (code != SB_THUMBTRACK && IsWindow(hwnd)) {
        SendMessageA(parentWindow, message, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(hwnd));
      }
    });
    return bar;
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* data = core.Data<ScrollData>();
    auto* bar = qobject_cast<QScrollBar*>(core.widget.data());
    auto show = [&] {
      if (!bar) return;
      // Blocks the widget's signals while range and value are set in code.
      const QSignalBlocker quiet(bar);
      bar->setRange(std::min(data->minimum, data->maximum), std::max(data->minimum, data->maximum));
      bar->setValue(data->position);
    };
    switch (message) {
      case SBM_SETPOS: {
        const int previous = data->position;
        // For example, with range 0 to 100, a request of 150 stores 100, and the old position is
        // returned.
        data->position = std::clamp(static_cast<int>(static_cast<INT_PTR>(wParam)), std::min(data->minimum, data->maximum),
                                    std::max(data->minimum, data->maximum));
        show();
        return previous;
      }
      case SBM_GETPOS:
        return data->position;
      case SBM_SETRANGE:
        data->minimum = static_cast<int>(static_cast<INT_PTR>(wParam));
        data->maximum = static_cast<int>(lParam);
        data->position = std::clamp(data->position, std::min(data->minimum, data->maximum), std::max(data->minimum, data->maximum));
        show();
        return TRUE;
      case SBM_GETRANGE:
        // Either output pointer may be null and is then skipped.
        if (wParam) *reinterpret_cast<int*>(wParam) = data->minimum;
        if (lParam) *reinterpret_cast<int*>(lParam) = data->maximum;
        return TRUE;
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CScrollBar>(); }
};

const ScrollBarClass g_scrollBarClass;
const WindowClassRegistration g_scrollBarRegistration(g_scrollBarClass);

}  // namespace
}  // namespace afx::detail
