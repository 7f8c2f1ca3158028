#pragma once
// Window handles, the message queue of the UI thread, window timers and registered messages.
//
// A window handle is a number handed out once and never reused, so a handle stays comparable
// (and IsWindow answers FALSE) after its window is gone. Whoever makes windows registers a
// procedure for each handle; messages reach the procedure through SendMessageA (at once, on the
// UI thread) or PostMessageA (queued from any thread, delivered by the UI thread's pump).
// Timers are read from the one clock, so a test that installs the manual clock and advances it
// gets the due WM_TIMER messages from the pump in due order.
#include <cassert>
#include <cstdint>
#include <functional>
#include <optional>

#include "Win32/Messages.h"

namespace win32 {

class WindowProcedure {
 public:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~WindowProcedure() = default;
};

// A new handle for `procedure`. The first call binds the UI thread: the thread that receives
// posted messages and timers.
HWND RegisterWindowHandle(WindowProcedure& procedure);
// The window is gone: IsWindow turns FALSE, posts to it fail, its queued messages are dropped
// and its timers killed.
void UnregisterWindowHandle(HWND window);
WindowProcedure* FindWindowProcedure(HWND window);
bool IsUiThread();
// Stops a debug build when a function that must run on the UI thread is called from another.
#define ASSERT_ON_UI_THREAD() assert(win32::IsUiThread() && "called off the UI thread")

// Called, from whichever thread queued something, after a message was posted; the window layer
// uses it to wake its event loop. Returns the previous one.
std::function<void()> SetMessageQueueWakeup(std::function<void()> wakeup);

// When the earliest window timer falls due, on the steady scale of the one clock.
std::optional<std::int64_t> NextTimerDueNanos();
// Messages posted and not yet taken.
std::size_t PostedMessageCount();
// Test face: while set, SetTimer sets no timer and returns 0, as it does when the system has no
// room for another.
void SetTimersRefused(bool refused);

}  // namespace win32

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

BOOL IsWindow(HWND window);
// Thread-safe. FALSE, and nothing queued, when the window does not exist: the sender still owns
// whatever lParam points to.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure and returns its result; 0 when the window does not exist. From
// another thread the call is carried out by the UI thread while the caller waits.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessage(HWND w, UINT m, WPARAM wp, LPARAM lp) { return PostMessageA(w, m, wp, lp); }
inline LRESULT SendMessage(HWND w, UINT m, WPARAM wp, LPARAM lp) { return SendMessageA(w, m, wp, lp); }

// The same text (compared without case) gives the same number, from 0xC000 up; 0 for a null or
// empty text. Safe to call while static data is being initialised.
UINT RegisterWindowMessageA(LPCSTR name);
inline UINT RegisterWindowMessage(LPCSTR name) { return RegisterWindowMessageA(name); }

// Starts or restarts timer `id` of `window` (elapse below 10 ms counts as 10 ms). Returns the id,
// or 0 when the window does not exist or no timer can be set. With no window a new id is made and
// `proc` is called.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

// Takes (PM_REMOVE) or looks at the next message for the UI thread: posted messages first, in
// posting order, then one WM_TIMER for the earliest due timer. Calls that other threads send
// are carried out here. `window` filters by window when not null; (HWND)-1 takes only the
// timers of no window, the thread's own.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
LRESULT DispatchMessageA(const MSG* msg);
inline BOOL PeekMessage(MSG* m, HWND w, UINT a, UINT b, UINT r) { return PeekMessageA(m, w, a, b, r); }
inline LRESULT DispatchMessage(const MSG* m) { return DispatchMessageA(m); }
