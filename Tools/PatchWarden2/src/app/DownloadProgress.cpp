#include "PatchWarden/DownloadProgress.h"

#include "PatchWarden/ProgressView.h"

namespace patchwarden {

void CDownloadProgress::Prepare() {
  m_percentText.clear();
  if (m_window.GetSafeHwnd()) m_window.Prepare();
}

void CDownloadProgress::StartTimer() {
  if (m_owner.GetSafeHwnd()) m_owner.SetTimer(kTimer, kTimerMs);
}

void CDownloadProgress::OnTimer(CUpdateEngine& engine) {
  const CUpdateEngine::Progress progress = engine.DownloadProgress();
  const ProgressView view = FormatProgress(progress.percent, progress.waitingForConnection);
  m_percentText = view.percentText;
  if (view.finished) m_owner.KillTimer(kTimer);
  if (m_window.GetSafeHwnd()) m_window.Show(view);
}

void CDownloadProgress::Show() {
  if (!m_window.GetSafeHwnd()) return;
  m_window.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  m_window.ShowWindow(SW_SHOW);
}

void CDownloadProgress::Destroy() {
  if (m_window.GetSafeHwnd()) m_window.DestroyWindow();
}

}  // namespace patchwarden
