#pragma once
// Work for the UI thread from any thread: run at once when given there, else kept and the owner's
// window told; its handler runs what waits. The giver never waits for the work.
#include <functional>
#include <vector>

#include "Afx/CWnd.h"
#include "Win32/Mutex.h"

namespace patchwarden {

class CWorkQueue {
 public:
  static constexpr UINT kWorkMessage = WM_APP + 2;  // posted to the owner: work is waiting

  explicit CWorkQueue(CWnd& owner) : m_owner(owner) {}
  CWorkQueue(const CWorkQueue&) = delete;
  CWorkQueue& operator=(const CWorkQueue&) = delete;

  void OnUiThread(std::function<void()> work);
  // On the UI thread: runs what waits in the order given, each only while `open()` holds.
  void RunPending(const std::function<bool()>& open);

 private:
  CWnd& m_owner;
  win32::Mutex m_mutex;
  std::vector<std::function<void()>> m_work GUARDED_BY(m_mutex);
};

}  // namespace patchwarden
