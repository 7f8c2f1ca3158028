#pragma once
// Work for the UI thread from any thread: run at once when given there, else queued on the one
// UI-thread queue (`win32::UiWorkQueue`) and run by the message loop. Before each piece queued from
// another thread, `before` runs (the event rows waiting are shown first); nothing runs once the
// queue is closed. The giver never waits for the work.
#include <functional>

#include "Win32/UiWorkQueue.h"

namespace patchwarden {

class CWorkQueue {
 public:
  explicit CWorkQueue(std::function<void()> before) : m_before(std::move(before)) {}
  CWorkQueue(const CWorkQueue&) = delete;
  CWorkQueue& operator=(const CWorkQueue&) = delete;

  // With the dialog's window, on the UI thread.
  void Start() { m_queue.EnsureCreated(); }
  // From now on queued work is dropped, not run.
  void Close() { m_closed = true; }
  // With the dialog's window: work still queued goes with it.
  void Stop() { m_queue.Destroy(); }

  void OnUiThread(std::function<void()> work);

 private:
  std::function<void()> m_before;
  bool m_closed = false;  // read and written on the UI thread only
  win32::UiWorkQueue m_queue;
};

}  // namespace patchwarden
