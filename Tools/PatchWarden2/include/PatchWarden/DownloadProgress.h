#pragma once
// The download's progress as the user sees it: the progress window, hidden until the tray menu
// asks for it, and the timer that shows the engine's percent each second until it reaches 100.
#include <string>

#include "PatchWarden/DownloadProgressDlg.h"
#include "PatchWarden/UpdateEngine.h"

namespace patchwarden {

class CDownloadProgress {
 public:
  static constexpr UINT kTimer = 2;  // a timer of the owner's
  static constexpr UINT kTimerMs = 1000;

  explicit CDownloadProgress(CWnd& owner) : m_owner(owner) {}
  CDownloadProgress(const CDownloadProgress&) = delete;
  CDownloadProgress& operator=(const CDownloadProgress&) = delete;

  // Makes the window, hidden.
  void Create() { m_window.CreateHidden(&m_owner); }
  // Before a download: install button off, percent 0, percent text empty.
  void Prepare();
  void StartTimer();
  // The timer's tick: the engine's percent shown; the timer ends once the download is done.
  void OnTimer(CUpdateEngine& engine);
  // Brings the window up, on top.
  void Show();
  void Destroy();
  CDownloadProgressDlg& Window() { return m_window; }

 private:
  CWnd& m_owner;
  CDownloadProgressDlg m_window;
  std::string m_percentText;
};

}  // namespace patchwarden
