// Progress bars: range 0 to 100 and step 10 unless set; stepping past the upper end starts again
// from the lower end.
#include <QProgressBar>

#include "Afx/Controls.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

// Lower and upper may arrive in either order; every clamp and the widget range use their min and
// max, so position always stays inside the span.
struct ProgressData final : ClassData {
  int lower = 0;
  int upper = 100;
  int position = 0;
  int step = 10;
};

class ProgressClass final : public WindowClass {
 public:
  const char* Name() const override { return PROGRESS_CLASS; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    core.data = std::make_unique<ProgressData>();
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setOrientation((core.style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* data = core.Data<ProgressData>();
    const int previous = data->position;
    auto setPosition = [&](int position) {
      // For example, lower 100, upper 0 and a request of 150: the position becomes 100 and the bar
      // shows range 0 to 100.
      data->position = std::clamp(position, std::min(data->lower, data->upper), std::max(data->lower, data->upper));
      if (auto* bar = qobject_cast<QProgressBar*>(core.widget.data())) {
        bar->setRange(std::min(data->lower, data->upper), std::max(data->lower, data->upper));
        bar->setValue(data->position);
      }
    };
    switch (message) {
      case PBM_SETRANGE:
      case PBM_SETRANGE32: {
        // The old range is packed as two 16-bit words, lower in the low word and upper in the high
        // word, keeping only the low 16 bits of each.
        const LRESULT old = static_cast<LRESULT>(MAKELONG(static_cast<WORD>(data->lower), static_cast<WORD>(data->upper)));
        if (message == PBM_SETRANGE) {
          // PBM_SETRANGE reads both ends as unsigned 16-bit words, so neither can be negative;
          // PBM_SETRANGE32 takes signed ints from wParam and lParam.
          data->lower = LOWORD(lParam);
          data->upper = HIWORD(lParam);
        } else {
          data->lower = static_cast<int>(static_cast<INT_PTR>(wParam));
          data->upper = static_cast<int>(lParam);
        }
        // Re-clamps the current position into the new range and pushes range and value to the
        // widget.
        setPosition(data->position);
        return old;
      }
      case PBM_GETRANGE:
        if (lParam) *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{data->lower, data->upper};
        // A nonzero wParam asks for the lower end, zero for the upper.
        return wParam ? data->lower : data->upper;
      case PBM_SETPOS:
        setPosition(static_cast<int>(static_cast<INT_PTR>(wParam)));
        // previous was read before the switch, so PBM_SETPOS, PBM_DELTAPOS and PBM_STEPIT all
        // return the position before the change.
        return previous;
      case PBM_GETPOS:
        return data->position;
      case PBM_DELTAPOS:
        setPosition(data->position + static_cast<int>(static_cast<INT_PTR>(wParam)));
        return previous;
      case PBM_SETSTEP:
        // The step is not range-checked; a negative step moves backwards and is stopped at the
        // lower end by the clamp, never wrapped.
        return std::exchange(data->step, static_cast<int>(static_cast<INT_PTR>(wParam)));
      case PBM_STEPIT: {
        int next = data->position + data->step;
        const int span = data->upper - data->lower;
        // Example: range 0 to 100, step 10, position 95 gives 105, which wraps to 0 + 105 % 100 =
        // 5; landing exactly on upper does not wrap. With span 0 or below, setPosition just
        // clamps.
        if (span > 0 && next > data->upper) next = data->lower + (next - data->lower) % span;
        setPosition(next);
        return previous;
      }
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CProgressCtrl>(); }
};

const ProgressClass g_progressClass;
const WindowClassRegistration g_progressRegistration(g_progressClass);

}  // namespace
}  // namespace afx::detail
