// The window layer's hooks into Qt's event loop: posted messages and window timers are drained
// from Qt's loop (so Qt's own nested loops keep delivering them), and key presses go through
// PreTranslateMessage before Qt sees them. Other threads wake the loop through an eventfd, so a
// post from another thread touches nothing of Qt's.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "Afx/AfxUi.h"
#include "Win32/Clock.h"
#include "WindowCore.h"

namespace afx::detail {
namespace {

std::atomic<bool> g_wakePending{false};
std::uint64_t g_dispatched = 0;
Qt::KeyboardModifiers g_lastModifiers;

UINT VirtualKey(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    default: break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return static_cast<UINT>(key);
  return 0;
}

class UiHooks final : public QObject {
 public:
  UiHooks() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), wakeNotifier_(wakeFd_, QSocketNotifier::Read) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Drain(); });
    QObject::connect(&wakeNotifier_, &QSocketNotifier::activated, [this] {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t got = read(wakeFd_, &count, sizeof count);
      g_wakePending = false;
      Drain();
    });
  }

  // Any thread: makes the UI thread's loop drain the queue soon.
  void Wake() {
    if (g_wakePending.exchange(true)) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t put = write(wakeFd_, &one, sizeof one);
  }

  void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchWithPreTranslate(msg);
    ArmTimer();
  }

  // Wakes Qt's loop when the earliest window timer falls due (read from the one clock; a manual
  // clock is looked at again each time this fires).
  void ArmTimer() {
    const auto due = win32::NextTimerDueNanos();
    if (!due) {
      timer_.stop();
      return;
    }
    const std::int64_t wait = (*due - win32::CurrentClock().SteadyNanoseconds()) / 1'000'000;
    timer_.start(static_cast<int>(std::clamp<std::int64_t>(wait + 1, 1, 60'000)));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (!watched->isWidgetType() || QApplication::activePopupWidget()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != widget) return false;  // only where the key is first delivered
    WindowCore* core = CoreOfWidget(widget);
    if (!core) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const UINT vk = VirtualKey(*key);
    if (!vk) return false;
    g_lastModifiers = key->modifiers();
    MSG msg{core->hwnd, event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP, vk,
            event->type() == QEvent::KeyPress ? 1 : static_cast<LPARAM>(0xC0000001u), 0, {0, 0}};
    return CWnd::WalkPreTranslateTree(&msg) != FALSE;
  }

 private:
  int wakeFd_;
  QSocketNotifier wakeNotifier_;
  QTimer timer_;
};

UiHooks* g_hooks = nullptr;

}  // namespace

bool EnsureUi() {
  if (g_hooks) return true;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return false;
  g_hooks = new UiHooks;  // lives as long as the process: posters on other threads may still wake it
  app->installEventFilter(g_hooks);
  win32::SetMessageQueueWakeup([] { g_hooks->Wake(); });
  g_hooks->ArmTimer();
  return true;
}

void CountDispatched() { ++g_dispatched; }

void DispatchWithPreTranslate(MSG& msg) {
  CountDispatched();
  if (msg.message != WM_TIMER && CWnd::WalkPreTranslateTree(&msg)) return;
  DispatchMessageA(&msg);
  if (g_hooks && msg.message == WM_TIMER) g_hooks->ArmTimer();
}

}  // namespace afx::detail

namespace afx {

bool PumpMessage() {
  const std::uint64_t before = detail::g_dispatched;
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  MSG msg;
  if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) detail::DispatchWithPreTranslate(msg);
  return detail::g_dispatched != before;
}

int PumpUntilIdle(int limit) {
  const std::uint64_t before = detail::g_dispatched;
  while (static_cast<int>(detail::g_dispatched - before) < limit && PumpMessage()) {
  }
  return static_cast<int>(detail::g_dispatched - before);
}

std::vector<HWND> TopLevelWindows() { return detail::TopLevels(); }

}  // namespace afx

SHORT GetKeyState(int nVirtKey) {
  using afx::detail::g_lastModifiers;
  bool down = false;
  switch (nVirtKey) {
    case VK_SHIFT: down = g_lastModifiers & Qt::ShiftModifier; break;
    case VK_CONTROL: down = g_lastModifiers & Qt::ControlModifier; break;
    case VK_MENU: down = g_lastModifiers & Qt::AltModifier; break;
    default: break;
  }
  return down ? static_cast<SHORT>(0x8000) : 0;
}
