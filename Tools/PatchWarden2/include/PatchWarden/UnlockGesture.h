#pragma once
// What a click on the tray icon asks of the updater, and the hidden gesture that alone makes
// its main window visible: a right double-click, a left double-click that counts (only once a
// download was accepted or is done) and another right double-click.
#include "PatchWarden/UpdateDecision.h"
#include "Win32/Input.h"

namespace patchwarden {

enum class TrayAction { kNothing, kRunInstallers, kAskDownload, kShowMenu };

class CUnlockGesture {
 public:
  // The tray notification `mouseMessage` (WM_LBUTTONDOWN, ...) at install state `state`.
  TrayAction OnTrayNotify(UINT mouseMessage, InstallState state);
  bool Visible() const { return m_visible; }
  // The system close: hidden again until the next gesture.
  void Lock() { m_visible = false; }
  // Takes the show flag out of a position change while locked, adds it once unlocked.
  void ApplyTo(WINDOWPOS* position) const;
  int LeftCount() const { return m_left; }
  int RightCount() const { return m_right; }

 private:
  void OnRightDoubleClick();

  bool m_visible = false;
  int m_left = 0;
  int m_right = 0;
};

}  // namespace patchwarden
