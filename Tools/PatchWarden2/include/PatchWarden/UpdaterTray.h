#pragma once
// The updater's tray icon: added at the first notice (tried again on a timer while the shell
// refuses it), its tip and balloons cut to what the notification record holds, taken away on
// request and at the end. It keeps a line for each tray update asked of it.
#include <string>
#include <vector>

#include "Afx/CWnd.h"
#include "Afx/TrayIcon.h"
#include "PatchWarden/Config.h"
#include "Win32/Mutex.h"

namespace patchwarden {

class CUpdaterTray {
 public:
  static constexpr UINT kRetryTimer = 4;  // a timer of the owner's
  static constexpr UINT kRetryMs = 20000;
  static constexpr int kRetries = 6;

  // `texts` give the normal tip; `programIcon` is the icon when the sys folder has none.
  CUpdaterTray(CWnd& owner, const TrayTexts& texts, HICON programIcon);
  CUpdaterTray(const CUpdaterTray&) = delete;
  CUpdaterTray& operator=(const CUpdaterTray&) = delete;

  // A balloon, and with `tip` a new tip; the icon is added first when it is not shown.
  void Update(const std::string* tip, const std::string& balloonTitle, const std::string& balloonText);
  // The retry timer's tick: another try at adding the icon.
  void Retry();
  // Takes the icon away and ends the retries; the next notice adds it again.
  void Remove();
  // Set at the first try at adding the icon, refused or not.
  bool Shown() const { return m_shown; }
  HICON Icon() const { return m_icon.icon; }

  // Keeps one line for a tray update asked ("NoticeDownloadDone ask=1", ...); any thread.
  void Record(const std::string& notice);
  std::vector<std::string> NoticesAsked();

 private:
  // Adds the icon on first use; the flag is set at the first try, refused tries go on by timer.
  void Add();
  // The notification record of the icon with `flags`.
  NOTIFYICONDATAW Notification(UINT flags) const;

  // "Sys_Main_Icon.ico" of the sys folder, a file of the user's own (owned), else the program's
  // own icon (shared).
  struct LoadedIcon {
    HICON icon = nullptr;
    bool owned = false;
    LoadedIcon() = default;
    LoadedIcon(const LoadedIcon&) = delete;
    LoadedIcon& operator=(const LoadedIcon&) = delete;
    ~LoadedIcon();
  };

  CWnd& m_owner;
  const TrayTexts& m_texts;
  HICON m_programIcon;
  LoadedIcon m_icon;
  bool m_shown = false;
  int m_retriesLeft = 0;
  win32::Mutex m_noticeMutex;
  std::vector<std::string> m_noticesAsked GUARDED_BY(m_noticeMutex);
};

}  // namespace patchwarden
