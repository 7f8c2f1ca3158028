/*
 * Runs work at once on the UI thread; otherwise queues it, skipped once m_closed is set.
 */
#include "PatchWarden/WorkQueue.h"

#include <utility>

#include "Win32/Window.h"

namespace patchwarden {

void CWorkQueue::OnUiThread(std::function<void()> work) {
  if (win32::IsUiThread()) {
    work();
    return;
  }
  m_queue.Run([this, work = std::move(work)] {
    m_before();
    if (!m_closed) work();
  });
}

}  // namespace patchwarden
