#include "PatchWarden/WorkQueue.h"

#include <utility>

#include "Win32/Window.h"

namespace patchwarden {

void CWorkQueue::OnUiThread(std::function<void()> work) {
  if (win32::IsUiThread()) {
    work();
    return;
  }
  {
    win32::MutexLock lock(m_mutex);
    m_work.push_back(std::move(work));
  }
  m_owner.PostMessage(kWorkMessage);
}

void CWorkQueue::RunPending(const std::function<bool()>& open) {
  std::vector<std::function<void()>> work;
  {
    win32::MutexLock lock(m_mutex);
    work.swap(m_work);
  }
  for (auto& each : work) {
    if (open()) each();
  }
}

}  // namespace patchwarden
