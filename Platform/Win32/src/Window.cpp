/*
 * Emulates Win32 windows, posted and sent messages, and timers for a single UI thread, which is
 * the first thread to register a window. All shared state lives in one WindowState behind one
 * mutex: a handle-to-procedure map, one message queue, and timers keyed by window and id.
 * PostMessageA and SendMessageA from other threads append to the queue and call the installed
 * wakeup hook. The UI thread drains the queue in PeekMessageA, which runs cross-thread sends on
 * the spot and hands posted messages and due timers to DispatchMessageA.
 */
#include "Win32/Window.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Win32/Clock.h"
#include "Win32/Mutex.h"

namespace win32 {
namespace {

// A SendMessageA from another thread, waiting for the UI thread to carry it out.
struct CrossThreadCall {
  MSG msg{};
  Mutex mutex;
  std::condition_variable_any done;
  // Set under `mutex` once the UI thread has run or dropped the call; the sender waits on `done`
  // until then.
  bool finished GUARDED_BY(mutex) = false;
  LRESULT result GUARDED_BY(mutex) = 0;
};

struct QueuedItem {
  MSG msg{};
  std::shared_ptr<CrossThreadCall> call;  // set for a cross-thread send
};

// Ordered by window and then id, so each window's timers sit together in the map.
struct TimerKey {
  std::uintptr_t window;
  UINT_PTR id;
  bool operator<(const TimerKey& o) const { return window != o.window ? window < o.window : id < o.id; }
};

struct Timer {
  // The period and the next due time, both in steady-clock nanoseconds.
  std::int64_t elapseNanos = 0;
  std::int64_t dueNanos = 0;
  std::uint64_t order = 0;  // breaks ties between timers due at the same time
  TIMERPROC proc = nullptr;
};

// Everything about windows that several threads touch. Built on first use and never destroyed,
// so windows made or posted to during static initialisation or at exit find it.
struct WindowState {
  Mutex mutex;
  std::unordered_map<std::uintptr_t, WindowProcedure*> windows GUARDED_BY(mutex);
  // Handles count up from here in steps of 4 and are never reused, so a stale handle finds no
  // procedure.
  std::uintptr_t nextHandle GUARDED_BY(mutex) = 0x10000;
  std::deque<QueuedItem> queue GUARDED_BY(mutex);
  std::map<TimerKey, Timer> timers GUARDED_BY(mutex);
  std::uint64_t nextTimerOrder GUARDED_BY(mutex) = 0;
  // Ids for windowless timers are drawn from here; window timers keep the ids their callers
  // choose.
  UINT_PTR nextThreadTimerId GUARDED_BY(mutex) = 0x7F00;
  bool timersRefused GUARDED_BY(mutex) = false;
  // Called after anything is queued or a timer is set, to rouse the UI thread's loop.
  std::function<void()> wakeup GUARDED_BY(mutex);
  std::atomic<bool> uiBound{false};
  // Written once, under the mutex, before uiBound is set; read after uiBound without it.
  std::thread::id uiThread;
};

WindowState& State() {
  static WindowState* state = new WindowState;
  return *state;
}

std::uintptr_t Key(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// The hook is copied out and called without the mutex held, so it may itself post or take the
// lock.
void Wake(WindowState& s) {
  std::function<void()> wakeup;
  {
    MutexLock lock(s.mutex);
    wakeup = s.wakeup;
  }
  if (wakeup) wakeup();
}

std::int64_t Now() { return CurrentClock().SteadyNanoseconds(); }

// Runs on the UI thread; a window that is gone by now gives 0. The result is published under the
// call's mutex before the sender is notified.
void RunCall(CrossThreadCall& call) {
  WindowProcedure* procedure = FindWindowProcedure(call.msg.hwnd);
  const LRESULT result =
      procedure ? procedure->HandleMessage(call.msg.hwnd, call.msg.message, call.msg.wParam, call.msg.lParam) : 0;
  MutexLock lock(call.mutex);
  call.result = result;
  call.finished = true;
  call.done.notify_all();
}

}  // namespace

HWND RegisterWindowHandle(WindowProcedure& procedure) {
  WindowState& s = State();
  MutexLock lock(s.mutex);
  // The first thread to register a window stays the UI thread for the life of the process.
  if (!s.uiBound.load()) {
    s.uiThread = std::this_thread::get_id();
    s.uiBound.store(true);
  }
  assert(s.uiThread == std::this_thread::get_id() && "window created off the UI thread");
  const std::uintptr_t handle = s.nextHandle;
  s.nextHandle += 4;
  s.windows.emplace(handle, &procedure);
  return reinterpret_cast<HWND>(handle);
}

void UnregisterWindowHandle(HWND window) {
  ASSERT_ON_UI_THREAD();
  WindowState& s = State();
  std::vector<std::shared_ptr<CrossThreadCall>> abandoned;
  {
    MutexLock lock(s.mutex);
    // Drops the window, its timers and every queued item for it. The abandoned sends are finished
    // only after the state lock is released, so the state mutex is never held while a call mutex
    // is taken.
    s.windows.erase(Key(window));
    for (auto it = s.timers.begin(); it != s.timers.end();) {
      it = it->first.window == Key(window) ? s.timers.erase(it) : std::next(it);
    }
    auto gone = [&](const QueuedItem& item) {
      if (item.msg.hwnd != window) return false;
      if (item.call) abandoned.push_back(item.call);
      return true;
    };
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(), gone), s.queue.end());
  }
  for (auto& call : abandoned) {  // their senders get 0, as for a window that is gone
    MutexLock lock(call->mutex);
    call->finished = true;
    call->done.notify_all();
  }
}

WindowProcedure* FindWindowProcedure(HWND window) {
  WindowState& s = State();
  MutexLock lock(s.mutex);
  auto it = s.windows.find(Key(window));
  return it == s.windows.end() ? nullptr : it->second;
}

// Before any window exists, every thread counts as the UI thread.
bool IsUiThread() {
  WindowState& s = State();
  return !s.uiBound.load() || s.uiThread == std::this_thread::get_id();
}

// Returns the previous hook, so a caller can restore it later.
std::function<void()> SetMessageQueueWakeup(std::function<void()> wakeup) {
  WindowState& s = State();
  MutexLock lock(s.mutex);
  std::swap(s.wakeup, wakeup);
  return wakeup;
}

void SetTimersRefused(bool refused) {
  WindowState& s = State();
  MutexLock lock(s.mutex);
  s.timersRefused = refused;
}

// Returns nullopt when there are no timers; otherwise a loop can sleep until this time.
std::optional<std::int64_t> NextTimerDueNanos() {
  WindowState& s = State();
  MutexLock lock(s.mutex);
  std::optional<std::int64_t> earliest;
  for (const auto& [key, timer] : s.timers) {
    if (!earliest || timer.dueNanos < *earliest) earliest = timer.dueNanos;
  }
  return earliest;
}

std::size_t PostedMessageCount() {
  WindowState& s = State();
  MutexLock lock(s.mutex);
  return s.queue.size();
}

}  // namespace win32

using win32::State;

BOOL IsWindow(HWND window) { return window && win32::FindWindowProcedure(window) ? TRUE : FALSE; }

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& s = State();
  {
    win32::MutexLock lock(s.mutex);
    // Posting to an unknown window fails without queueing anything.
    if (!window || !s.windows.count(win32::Key(window))) return FALSE;
    MSG msg{window, message, wParam, lParam, GetTickCount(), {0, 0}};
    s.queue.push_back({msg, nullptr});
  }
  win32::Wake(s);
  return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // On the UI thread the procedure runs directly; waiting here would never end, because only this
  // thread drains the queue.
  if (win32::IsUiThread()) {
    win32::WindowProcedure* procedure = win32::FindWindowProcedure(window);
    return procedure ? procedure->HandleMessage(window, message, wParam, lParam) : 0;
  }
  auto& s = State();
  auto call = std::make_shared<win32::CrossThreadCall>();
  call->msg = MSG{window, message, wParam, lParam, 0, {0, 0}};
  {
    win32::MutexLock lock(s.mutex);
    // An unknown window gives 0 at once, without queueing.
    if (!window || !s.windows.count(win32::Key(window))) return 0;
    s.queue.push_back({call->msg, call});
  }
  win32::Wake(s);
  win32::MutexLock lock(call->mutex);
  while (!call->finished) call->done.wait(call->mutex);
  return call->result;
}

UINT RegisterWindowMessageA(LPCSTR name) {
  // Names match without regard to case, and each new name gets the next id from 0xC000 up, so the
  // second name gets 0xC001. Once 0x4000 names exist, a new name gets 0.
  if (!name || !*name) return 0;
  // Function-local, so a registration from another file's static initialiser finds it built.
  struct Registry {
    win32::Mutex mutex;
    std::vector<std::string> names GUARDED_BY(mutex);
  };
  static Registry* registry = new Registry;
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  win32::MutexLock lock(registry->mutex);
  auto it = std::find(registry->names.begin(), registry->names.end(), key);
  if (it != registry->names.end()) return 0xC000u + static_cast<UINT>(it - registry->names.begin());
  if (registry->names.size() >= 0x4000u) return 0;
  registry->names.push_back(std::move(key));
  return 0xC000u + static_cast<UINT>(registry->names.size() - 1);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (window) ASSERT_ON_UI_THREAD();  // a window's timers belong to the thread that owns it
  auto& s = State();
  // Periods under 10 ms are raised to 10, so an elapse of 0 fires every 10 ms.
  const std::int64_t elapseNanos = static_cast<std::int64_t>(std::max<UINT>(elapse, 10)) * 1'000'000;
  {
    win32::MutexLock lock(s.mutex);
    if (s.timersRefused) return 0;
    // A window timer keeps the caller's id and replaces any timer with the same window and id. A
    // windowless timer needs a proc and gets a fresh id.
    if (window) {
      if (!s.windows.count(win32::Key(window))) return 0;
    } else {
      if (!proc) return 0;
      id = ++s.nextThreadTimerId;
    }
    win32::Timer& timer = s.timers[{win32::Key(window), id}];
    timer.elapseNanos = elapseNanos;
    timer.dueNanos = win32::Now() + elapseNanos;
    // Each set takes a fresh order, so timers due at the same time fire in the order they were
    // set.
    timer.order = ++s.nextTimerOrder;
    timer.proc = proc;
  }
  win32::Wake(s);
  return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto& s = State();
  win32::MutexLock lock(s.mutex);
  return s.timers.erase({win32::Key(window), id}) ? TRUE : FALSE;
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  ASSERT_ON_UI_THREAD();  // only the UI thread takes from its queue
  auto& s = State();
  // (HWND)-1: only what belongs to no window, the thread's own timers.
  const bool threadOnly = window == reinterpret_cast<HWND>(-1);
  // Filter bounds of 0 and 0 accept every message.
  auto matches = [&](const MSG& m) {
    if (threadOnly) return false;  // nothing is posted to the thread itself
    if (window && m.hwnd != window) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return m.message >= filterMin && m.message <= filterMax;
  };
  for (;;) {
    std::shared_ptr<win32::CrossThreadCall> call;
    {
      win32::MutexLock lock(s.mutex);
      auto it = std::find_if(s.queue.begin(), s.queue.end(),
                             [&](const win32::QueuedItem& item) { return item.call || matches(item.msg); });
      if (it != s.queue.end()) {
        if (it->call) {
          call = it->call;
          s.queue.erase(it);
        } else {
          *msg = it->msg;
          if (remove & PM_REMOVE) s.queue.erase(it);
          return TRUE;
        }
      }
    }
    // After each run call, the scan repeats, so the items queued behind it are also found.
    if (!call) break;
    win32::RunCall(*call);  // sent calls are carried out here and not returned
  }
  win32::MutexLock lock(s.mutex);
  // Timers count only if WM_TIMER falls within the filter, when one is given.
  if (filterMin || filterMax) {
    if (WM_TIMER < filterMin || WM_TIMER > filterMax) return FALSE;
  }
  const std::int64_t now = win32::Now();
  auto due = s.timers.end();
  for (auto it = s.timers.begin(); it != s.timers.end(); ++it) {
    if (it->second.dueNanos > now) continue;
    if (threadOnly && it->first.window != 0) continue;
    if (!threadOnly && window && it->first.window != win32::Key(window)) continue;
    // The earliest due timer wins, and a tie goes to the one set first.
    if (due == s.timers.end() || it->second.dueNanos < due->second.dueNanos ||
        (it->second.dueNanos == due->second.dueNanos && it->second.order < due->second.order)) {
      due = it;
    }
  }
  if (due == s.timers.end()) return FALSE;
  *msg = MSG{reinterpret_cast<HWND>(due->first.window), WM_TIMER, due->first.id,
             reinterpret_cast<LPARAM>(due->second.proc), GetTickCount(), {0, 0}};
  // One WM_TIMER however many periods have passed; the next falls one period after this one.
  if (remove & PM_REMOVE) due->second.dueNanos = now + due->second.elapseNanos;
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  ASSERT_ON_UI_THREAD();
  if (!msg) return 0;
  // A timer with a proc calls the proc instead of the window procedure, passing the current tick
  // count.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  win32::WindowProcedure* procedure = win32::FindWindowProcedure(msg->hwnd);
  return procedure ? procedure->HandleMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}
