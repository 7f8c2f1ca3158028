// The window layer's hooks into Qt's event loop: posted messages and window timers are drained
// from Qt's loop (so Qt's own nested loops keep delivering them), and input events become window
// messages (keys through PreTranslateMessage) before Qt sees them. Other threads wake the loop through an eventfd, so a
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
#include "Afx/src/input/InputEvents.h"

namespace afx::detail {
namespace {

std::atomic<bool> g_wakePending{false};
std::uint64_t g_dispatched = 0;
int g_depth = 0;           // how many levels of work the UI thread is in, one inside another (RunLevel)
int g_timersHeldAt = -1;   // the depth whose pumps leave the windows' timers due; -1: none

// Takes the next message to run: any, or at the depth that holds the windows' timers, any but those.
bool TakeMessage(MSG& msg) {
  if (g_timersHeldAt != g_depth) return PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
  return PeekMessageA(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
         PeekMessageA(&msg, nullptr, WM_TIMER + 1, ~0u, PM_REMOVE) ||
         PeekMessageA(&msg, reinterpret_cast<HWND>(-1), WM_TIMER, WM_TIMER, PM_REMOVE);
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
    while (TakeMessage(msg)) DispatchWithPreTranslate(msg);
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
    RunLevel level;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      return DeliverKeyEvent(watched, event);
    }
    return DeliverPointerOrFocusEvent(watched, event);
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

RunLevel::RunLevel() { ++g_depth; }

RunLevel::~RunLevel() { --g_depth; }

void CountDispatched() { ++g_dispatched; }

void DispatchWithPreTranslate(MSG& msg) {
  CountDispatched();
  RunLevel level;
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
  if (detail::TakeMessage(msg)) detail::DispatchWithPreTranslate(msg);
  return detail::g_dispatched != before;
}

int PumpUntilIdle(int limit) {
  const std::uint64_t before = detail::g_dispatched;
  while (static_cast<int>(detail::g_dispatched - before) < limit && PumpMessage()) {
  }
  return static_cast<int>(detail::g_dispatched - before);
}

WindowTimersHeld::WindowTimersHeld() : before_(detail::g_timersHeldAt) { detail::g_timersHeldAt = detail::g_depth; }

WindowTimersHeld::~WindowTimersHeld() { detail::g_timersHeldAt = before_; }

std::vector<HWND> TopLevelWindows() { return detail::TopLevels(); }

}  // namespace afx

SHORT GetKeyState(int nVirtKey) {
  const Qt::KeyboardModifiers modifiers = afx::detail::LastInputModifiers();
  bool down = false;
  switch (nVirtKey) {
    case VK_SHIFT: down = modifiers & Qt::ShiftModifier; break;
    case VK_CONTROL: down = modifiers & Qt::ControlModifier; break;
    case VK_MENU: down = modifiers & Qt::AltModifier; break;
    default: break;
  }
  return down ? static_cast<SHORT>(0x8000) : 0;
}
