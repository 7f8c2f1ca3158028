#pragma once
// The updater's main dialog: never visible in normal use. It runs the update engine and its
// worker, answers the tray, the registered messages of other instances and the progress window,
// asks the download question, and ends the program when told to close. Its window, tray icon,
// configuration file, event log, work queue and download progress are parts of their own
// (PatchWarden/DialogParts.h).
#include <memory>
#include <string>
#include <vector>

#include "Afx/CDialog.h"
#include "PatchWarden/DownloadProgressDlg.h"
#include "PatchWarden/UpdateEngine.h"

namespace win32 {
class CommandChannelServer;
}

namespace patchwarden {

struct DialogParts;

class CPatchWardenDlg : public CDialog, public UpdateEngineHost {
 public:
  static constexpr UINT kDelayCloseMs = 900000;
  static constexpr DWORD kNoticeBeepHz = 200;
  static constexpr DWORD kNoticeBeepMs = 200;

  // The command line's "install": the installers run at the start, after `delayMs`.
  struct InstallRequest {
    bool atStart = false;
    int delayMs = 0;
  };

  CPatchWardenDlg();
  ~CPatchWardenDlg() override;

  // Runs the dialog, kept hidden until the gesture, until a close; serves the command channel
  // meanwhile.
  INT_PTR DoModal() override;
  // Makes the window (hidden) and runs the start sequence; the modal loop is the caller's.
  BOOL CreateHidden();
  void InstallAtStart(int delayMs);
  InstallRequest InstallAtStart() const { return m_install; }

  // Records an event in the log file and the event list; callable from any thread.
  void AddEvent(const std::string& text) override;
  // Writes the whole configuration; the old file stays whole when this fails.
  bool SaveConfig() override;

  // Engine notices, from any thread: carried out on the dialog's thread. The download question
  // goes to the tray, or to a window of its own where the desktop shows no tray icons.
  bool NoticeAskDownload(const std::string& version) override;
  void NoticeDownloading() override;
  void NoticeDownloadDone(bool askInstall) override;
  void ShowBalloon(const std::string& title, const std::string& text) override;
  void RemoveTrayIcon() override;
  void ShowVersions(const std::string& product, const std::string& current, const std::string& target) override;
  void PrepareProgress() override;
  void StartProgressTimer() override;
  void BringToForeground() override;
  // Looks once a second, on the dialog thread, whether the application an installer waits for has ended.
  void AwaitApplicationEnd() override;
  // The tray updates asked for so far, one line each ("NoticeDownloadDone ask=1", ...).
  std::vector<std::string> NoticesAsked();

  // The download question from the tray; does nothing while another question or an installer
  // start is open.
  void AskDownload();
  // Stops and joins the worker, destroys the progress window and ends the dialog.
  void StopAndClose();
  bool Closed() const { return m_closed; }
  // The start found a configuration it could not use (and told the user so).
  bool SetupFailed() const { return m_setupFailed; }

  bool TrayIconShown() const;
  HICON TrayIcon() const;

  CUpdateEngine* Engine() { return m_engine.get(); }
  CDownloadProgressDlg& ProgressWindow();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}      // Enter does nothing
  void OnCancel() override {}  // nor does Escape
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnWindowPosChanging(WINDOWPOS* position);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg void OnShowProgress();
  afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInstallRequest(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCloseMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDelayCloseMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInstallMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnEventRows(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  static constexpr UINT kDelayCloseTimer = 1;
  static constexpr UINT kInstallDelayTimer = 3;
  static constexpr UINT kAwaitEndTimer = 5;  // 2 and 4 are the progress's and the tray's
  static constexpr UINT kAwaitEndMs = 1000;

  // The run's first steps (BeginRun); false when the run ends at once.
  bool StartRun();
  void StartEngine();
  void RunInstallers(bool confirm);
  // The download question in its own window, for a desktop without a tray.
  void AskDownloadInWindow();
  void ShowTrayMenu();
  // Each notice begins with the short beep, on the thread that gives it (the worker's, as a
  // rule), so the dialog's thread is not held for it.
  void NoticeBeep();

  std::unique_ptr<DialogParts> m_parts;
  InstallRequest m_install;
  std::unique_ptr<CUpdateEngine> m_engine;
  bool m_serveChannel = false;  // set by DoModal: the command channel serves the window
  std::unique_ptr<win32::CommandChannelServer> m_channel;
  CDialog* m_question = nullptr;  // the question window while it is open
  bool m_closed = false;
  bool m_setupFailed = false;
};

}  // namespace patchwarden
