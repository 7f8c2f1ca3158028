#pragma once
// The updater's main dialog: never visible in normal use. It holds the configuration (tray texts
// and update sources), the event list and log, the update engine and its worker, the progress
// window and the tray state; it answers the tray, the registered messages of other instances and
// the progress window, asks the download question, and ends the program when told to close.
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Afx/CDialog.h"
#include "Afx/CListCtrl.h"
#include "Afx/TrayIcon.h"
#include "PatchWarden/Config.h"
#include "PatchWarden/DownloadProgressDlg.h"
#include "PatchWarden/EventList.h"
#include "PatchWarden/LogFile.h"
#include "PatchWarden/PasswordProtector.h"
#include "PatchWarden/UnlockGesture.h"
#include "PatchWarden/UpdateEngine.h"
#include "Win32/Mutex.h"
#include "Win32/UiWorkQueue.h"

namespace win32 {
class CommandChannelServer;
}

namespace patchwarden {

inline constexpr char kUpdaterVersion[] = "1.0.0R17 2010/12/13";
inline constexpr char kMaskedPassword[] = "******";

class CPatchWardenDlg : public CDialog, public UpdateEngineHost {
 public:
  static constexpr UINT kDelayCloseTimer = 1;
  static constexpr UINT kProgressTimer = 2;
  static constexpr UINT kInstallDelayTimer = 3;
  static constexpr UINT kTrayRetryTimer = 4;
  static constexpr UINT kTrayRetryMs = 20000;
  static constexpr int kTrayRetries = 6;
  static constexpr UINT kDelayCloseMs = 900000;
  static constexpr UINT kProgressMs = 1000;
  static constexpr DWORD kNoticeBeepHz = 200;
  static constexpr DWORD kNoticeBeepMs = 200;

  CPatchWardenDlg();
  ~CPatchWardenDlg() override;

  // Runs the dialog, kept hidden until the gesture, until a close; serves the command channel
  // meanwhile.
  INT_PTR DoModal() override;
  // Makes the window (hidden) and runs the start sequence; the modal loop is the caller's.
  BOOL CreateHidden();

  // Records an event in the log file and the event list; callable from any thread.
  void AddEvent(const std::string& text) override;
  void AddEventFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void LoadConfig();
  void ParseVersionCheck(pugi::xml_node node);
  void ParseTray(pugi::xml_node node);
  // Writes the whole configuration; the old file stays whole when this fails.
  bool SaveConfig() override;

  // Engine notices, from any thread: carried out on the dialog's thread.
  void NoticeAskDownload() override;
  void NoticeDownloading() override;
  void NoticeDownloadDone(bool askInstall) override;
  void ShowBalloon(const std::string& title, const std::string& text) override;
  void RemoveTrayIcon() override;
  void ShowVersions(const std::string& product, const std::string& current, const std::string& target) override;
  void PrepareProgress() override;
  void StartProgressTimer() override;
  void BringToForeground() override;
  // The tray updates asked for so far, one line each ("NoticeDownloadDone ask=1", ...).
  std::vector<std::string> NoticesAsked();

  // The download question; does nothing while another question or an installer start is open.
  void AskDownload();
  // Stops and joins the worker, destroys the progress window and ends the dialog.
  void StopAndClose();
  bool Closed() const { return m_closed; }

  bool TrayIconShown() const { return m_trayShown; }
  HICON TrayIcon() const { return m_trayIcon.icon; }

  CUpdateEngine* Engine() { return m_engine.get(); }
  CDownloadProgressDlg& ProgressWindow() { return m_progress; }
  const CUnlockGesture& Gesture() const { return m_gesture; }

  bool m_installOnStart = false;
  int m_installDelay = 0;
  TrayTexts m_trayTexts;
  std::vector<VersionCheckEntry> m_entries;  // as loaded; handed to the engine when it starts
  CLogFile m_log;
  CEventList m_eventList;  // touched on the UI thread only
  std::string m_percentText;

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
  void SetUpLists();
  void AddAboutToSystemMenu();
  void StartEngine();
  void RunInstallers(bool confirm);
  void ShowTrayMenu();
  // Adds the icon on first use; the flag is set at the first try, refused tries go on by timer.
  void AddTrayIcon();
  void RetryTrayIcon();
  // The notification record of the icon with `flags`.
  NOTIFYICONDATAW TrayRecord(UINT flags) const;
  // A balloon, and with `tip` a new tip; the icon is added first when it is not shown.
  void UpdateTray(const std::string* tip, const std::string& balloonTitle, const std::string& balloonText);
  void OnProgressTimer();
  // Runs `work` on the dialog's thread: now when called there, else posted. The caller never
  // waits for it.
  void OnUiThread(std::function<void()> work);
  void TakePendingRows();
  void InsertEventRow(EventRow row);
  void Record(const std::string& notice);
  void NoticeBeep();
  std::string BuildConfigText(const std::vector<VersionCheckEntry>& entries) const;

  CListCtrl m_infoList;
  CListCtrl m_eventListCtrl;
  CDownloadProgressDlg m_progress;
  CUnlockGesture m_gesture;
  // "Sys_Main_Icon.ico" of the sys folder (owned), else the program's own icon 128 (shared).
  struct LoadedIcon {
    HICON icon = nullptr;
    bool owned = false;
    ~LoadedIcon();
  };
  LoadedIcon m_trayIcon;
  HICON m_programIcon = nullptr;
  bool m_trayShown = false;
  int m_trayRetriesLeft = 0;
  PasswordProtector m_protector;
  win32::Mutex m_pendingMutex;
  // Rows from other threads, not yet taken on the UI thread.
  std::vector<EventRow> m_pendingRows GUARDED_BY(m_pendingMutex);
  // Work from other threads for the UI thread (OnUiThread); made with the window, ended with it.
  win32::UiWorkQueue m_uiWork;
  win32::Mutex m_noticeMutex;
  std::vector<std::string> m_noticesAsked GUARDED_BY(m_noticeMutex);
  std::unique_ptr<CUpdateEngine> m_engine;
  bool m_serveChannel = false;  // set by DoModal: the command channel serves the window
  std::unique_ptr<win32::CommandChannelServer> m_channel;
  bool m_closed = false;
};

}  // namespace patchwarden
