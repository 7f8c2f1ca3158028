#pragma once
// The updater's main dialog. So far it holds what the rest of the updater works with: the
// configuration (tray texts and update sources), the event list and the event log. Until it has
// its window it runs as a hidden loop that serves the command channel and ends on a close message.
#include <pugixml.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PatchWarden/Config.h"
#include "PatchWarden/EventList.h"
#include "PatchWarden/LogFile.h"
#include "PatchWarden/PasswordProtector.h"
#include "PatchWarden/UpdateEngine.h"
#include "Win32/Window.h"

namespace patchwarden {

inline constexpr char kUpdaterVersion[] = "1.0.0R17 2010/12/13";
inline constexpr char kMaskedPassword[] = "******";

class CPatchWardenDlg : public UpdateEngineHost {
 public:
  CPatchWardenDlg();
  ~CPatchWardenDlg() override;
  CPatchWardenDlg(const CPatchWardenDlg&) = delete;
  CPatchWardenDlg& operator=(const CPatchWardenDlg&) = delete;

  // Runs until a close message arrives; the configuration is loaded first.
  int DoModal();

  // Records an event in the log file and the event list; callable from any thread.
  void AddEvent(const std::string& text) override;
  void AddEventFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void LoadConfig();
  void ParseVersionCheck(pugi::xml_node node);
  void ParseTray(pugi::xml_node node);
  // Writes the whole configuration; the old file stays whole when this fails.
  bool SaveConfig() override;

  // The notices and the progress window belong to the tray; until it exists they record what
  // they were asked, one line each ("NoticeDownloadDone ask=1", ...).
  void NoticeAskDownload() override;
  void NoticeDownloading() override;
  void NoticeDownloadDone(bool askInstall) override;
  void ShowBalloon(const std::string& title, const std::string& text) override;
  void RemoveTrayIcon() override;
  void ShowVersions(const std::string& product, const std::string& current, const std::string& target) override;
  void PrepareProgress() override;
  void StartProgressTimer() override;
  void BringToForeground() override;
  std::vector<std::string> NoticesAsked();

  // The update engine over the loaded entries; made by DoModal after the configuration is read.
  CUpdateEngine* Engine() { return m_engine.get(); }
  void StartEngine();

  HWND GetSafeHwnd() const { return m_hWnd; }

  bool m_installOnStart = false;
  int m_installDelay = 0;
  TrayTexts m_trayTexts;
  std::vector<VersionCheckEntry> m_entries;
  CLogFile m_log;
  CEventList m_eventList;  // touched on the UI thread only

 private:
  struct Procedure final : win32::WindowProcedure {
    CPatchWardenDlg* owner = nullptr;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  };
  void TakePendingRows();
  void Record(const std::string& notice);
  std::string BuildConfigText() const;

  Procedure m_procedure;
  HWND m_hWnd = nullptr;
  PasswordProtector m_protector;
  std::mutex m_pendingMutex;
  std::vector<EventRow> m_pendingRows;  // rows from other threads, not yet in the list
  std::mutex m_noticeMutex;
  std::vector<std::string> m_noticesAsked;
  std::unique_ptr<CUpdateEngine> m_engine;
  bool m_ended = false;
};

}  // namespace patchwarden
