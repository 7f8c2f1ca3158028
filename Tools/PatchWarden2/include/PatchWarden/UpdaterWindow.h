#pragma once
// The main window's own face: its icons, the about item of its system menu, the information list,
// and its visibility, which only the hidden gesture on the tray icon unlocks.
#include <string>

#include "Afx/CDialog.h"
#include "Afx/CListCtrl.h"
#include "PatchWarden/UnlockGesture.h"

namespace patchwarden {

class CUpdaterWindow {
 public:
  explicit CUpdaterWindow(CDialog& window);
  CUpdaterWindow(const CUpdaterWindow&) = delete;
  CUpdaterWindow& operator=(const CUpdaterWindow&) = delete;

  // The program's own icon (shared).
  HICON ProgramIcon() const { return m_programIcon; }
  // When the window is made: its icons, the about item and the information list.
  void SetUp();
  // The information list's product, current version and target version.
  void ShowVersions(const std::string& product, const std::string& current, const std::string& target);

  // A tray click at install state `state`: what it asks of the updater.
  TrayAction OnTrayClick(UINT mouseMessage, InstallState state);
  // Shows the window once the gesture unlocked it.
  void ShowIfUnlocked();
  // The system close: hidden, and locked until the next gesture.
  void HideAndLock();
  // Takes the show flag out of a position change while locked.
  void ApplyTo(WINDOWPOS* position) const { m_gesture.ApplyTo(position); }
  void BringToForeground();

 private:
  void AddAboutToSystemMenu();

  CDialog& m_window;
  HICON m_programIcon;
  CUnlockGesture m_gesture;
  CListCtrl m_infoList;
};

}  // namespace patchwarden
