// Up-down (spin) controls: an arrow asks the parent with UDN_DELTAPOS (which may refuse), moves
// the position within the range, writes it into the buddy (UDS_SETBUDDYINT) and sends
// WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION. The up arrow moves toward the
// upper end of the range, which by default is 0 (lower 100), as on Windows.
#include <QBoxLayout>
#include <QToolButton>
#include <QWidget>

#include <cstdio>

#include "Afx/Controls.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

// Per-control state kept in core.data. lower and upper may come in either order, and every reader
// takes their min and max. So the default 100 and 0 hold positions 0 to 100.
struct SpinData final : ClassData {
  int lower = 100;
  int upper = 0;
  int position = 0;
  // Window that receives the position as text. It is set at creation by UDS_AUTOBUDDY or later by
  // UDM_SETBUDDY.
  HWND buddy = nullptr;
};

// Moves one step toward the arrow's end of the range. For example, with lower 100 and upper 0,
// upper >= lower is false, so up gives -1 and 50 becomes 49.
void Step(HWND hwnd, bool up) {
  WindowCore* core = CoreOf(hwnd);
  if (!core) return;
  auto* data = core->Data<SpinData>();
  NMUPDOWN change{};
  change.iPos = data->position;
  change.iDelta = (up == (data->upper >= data->lower)) ? 1 : -1;
  // iDelta is read back from this structure after the notification, not worked out again.
  if (core->NotifyParent(change.hdr, UDN_DELTAPOS) != 0) return;  // the parent refused
  // The parent's handler ran arbitrary code that may have destroyed the control, so it is looked
  // up again and the data pointer is refreshed.
  if (!(core = CoreOf(hwnd))) return;
  data = core->Data<SpinData>();
  const int low = std::min(data->lower, data->upper);
  const int high = std::max(data->lower, data->upper);
  int next = data->position + change.iDelta;
  // Range 0..10 at 10 with delta +1 gives 11. With UDS_WRAP it goes to 0; otherwise it stays at
  // 10.
  if (next < low || next > high) {
    next = (core->style & UDS_WRAP) ? (next < low ? high : low) : std::clamp(next, low, high);
  }
  data->position = next;
  if (data->buddy && (core->style & UDS_SETBUDDYINT)) {
    // Sixteen bytes hold any int in decimal plus the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", next);
    SendMessageA(data->buddy, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
  // Looked up again because the buddy's WM_SETTEXT handling also runs other code.
  if (!(core = CoreOf(hwnd)) || !core->parent) return;
  const UINT message = (core->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  const HWND parent = core->parent;
  // Only the low 16 bits of next travel in wParam's high word. lParam names this control so the
  // parent can tell which spin moved, and SB_ENDSCROLL follows.
  SendMessageA(parent, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)), reinterpret_cast<LPARAM>(hwnd));
  SendMessageA(parent, message, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(next)), reinterpret_cast<LPARAM>(hwnd));
}

class SpinClass final : public WindowClass {
 public:
  const char* Name() const override { return UPDOWN_CLASS; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    const HWND hwnd = core.hwnd;
    auto data = std::make_unique<SpinData>();
    // With fewer than two children there is no earlier sibling, and the buddy stays null.
    if ((core.style & UDS_AUTOBUDDY) && core.parent) {
      const std::vector<HWND> siblings = ChildrenOf(core.parent);
      if (siblings.size() >= 2) data->buddy = siblings[siblings.size() - 2];  // the control made just before
    }
    // The data is attached before any arrow exists, so Step always finds SpinData.
    core.data = std::move(data);
    auto* widget = new QWidget(parent);
    widget->setFocusPolicy(Qt::NoFocus);
    const bool horizontal = core.style & UDS_HORZ;
    // RightToLeft puts the first-added up arrow on the right, where its RightArrow points.
    // TopToBottom puts it above the down arrow.
    auto* layout = new QBoxLayout(horizontal ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom, widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (bool up : {true, false}) {
      auto* arrow = new QToolButton(widget);
      arrow->setObjectName(up ? QStringLiteral("up") : QStringLiteral("down"));
      arrow->setArrowType(horizontal ? (up ? Qt::RightArrow : Qt::LeftArrow) : (up ? Qt::UpArrow : Qt::DownArrow));
      // Holding an arrow repeats clicked, and each repeat calls Step once.
      arrow->setAutoRepeat(true);
      arrow->setFocusPolicy(Qt::NoFocus);
      arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      // The lambda captures the handle, not the core, so a click after the control is gone does
      // nothing.
      QObject::connect(arrow, &QToolButton::clicked, [hwnd, up] { Step(hwnd, up); });
      layout->addWidget(arrow);
    }
    return widget;
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* data = core.Data<SpinData>();
    // Pulls the position back into the current range. For example, a position of 50 with a new
    // range of 0..10 becomes 10.
    auto clampPosition = [&] {
      data->position = std::clamp(data->position, std::min(data->lower, data->upper), std::max(data->lower, data->upper));
    };
    switch (message) {
      case UDM_SETRANGE:
        // The upper end is in the low word and the lower end in the high word. Both are signed
        // shorts, so 0xFFFF reads as -1.
        data->upper = static_cast<short>(LOWORD(lParam));
        data->lower = static_cast<short>(HIWORD(lParam));
        clampPosition();
        return 0;
      case UDM_GETRANGE:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(data->upper), static_cast<WORD>(data->lower)));
      case UDM_SETRANGE32:
        data->lower = static_cast<int>(static_cast<INT_PTR>(wParam));
        data->upper = static_cast<int>(lParam);
        clampPosition();
        return 0;
      case UDM_GETRANGE32:
        // Either out pointer may be null and is then skipped.
        if (wParam) *reinterpret_cast<int*>(wParam) = data->lower;
        if (lParam) *reinterpret_cast<int*>(lParam) = data->upper;
        return 0;
      case UDM_SETPOS:
      case UDM_SETPOS32: {
        const int previous = data->position;
        // UDM_SETPOS reads a signed 16-bit value; the 32-bit form takes the whole lParam. Both
        // return the position before the change.
        data->position = message == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
        clampPosition();
        return previous;
      }
      case UDM_GETPOS:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(data->position), 0));
      case UDM_GETPOS32:
        // Always reports success through the optional BOOL.
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = FALSE;
        return data->position;
      case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(std::exchange(data->buddy, reinterpret_cast<HWND>(wParam)));
      case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(data->buddy);
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CSpinButtonCtrl>(); }
};

const SpinClass g_spinClass;
const WindowClassRegistration g_spinRegistration(g_spinClass);

}  // namespace
}  // namespace afx::detail
