/*
 * Turns tray mouse messages into actions and tracks a click pattern that unlocks the hidden
 * window. m_left counts left double-clicks that ran installers, and m_right counts right
 * double-clicks that matched m_left. The second matching right double-click sets m_visible, and
 * ApplyTo then forces the show flag on, or off while it is unset.
 */
#include "PatchWarden/UnlockGesture.h"

#include "Win32/Messages.h"
#include "PatchWarden/Resource.h"

namespace patchwarden {

TrayAction CUnlockGesture::OnTrayNotify(UINT mouseMessage, InstallState state) {
  const bool ready = state >= kInstallAccepted;
  switch (mouseMessage) {
    case WM_LBUTTONDOWN:
    case WM_TRAY_BALLOON_CLICK:
      return ready ? TrayAction::kRunInstallers : TrayAction::kAskDownload;
    case WM_LBUTTONDBLCLK:
      if (!ready) return TrayAction::kAskDownload;
      ++m_left;
      return TrayAction::kRunInstallers;
    case WM_RBUTTONDOWN:
      return TrayAction::kShowMenu;
    case WM_RBUTTONDBLCLK:
      // Example: a right double-click makes m_right 1, a left double-click while ready makes
      // m_left 1, and another right double-click makes m_right 2, which unlocks. Two right
      // double-clicks in a row find 1 != 0 and reset both counts.
      if (m_right == m_left) {
        OnRightDoubleClick();
      } else {
        m_left = m_right = 0;
      }
      return TrayAction::kNothing;
    default:
      return TrayAction::kNothing;
  }
}

void CUnlockGesture::OnRightDoubleClick() {
  if (m_right >= 2) {
    m_left = m_right = 0;
    return;
  }
  if (++m_right == 2) m_visible = true;
}

void CUnlockGesture::ApplyTo(WINDOWPOS* position) const {
  if (m_visible) {
    position->flags |= SWP_SHOWWINDOW;
  } else {
    position->flags &= ~SWP_SHOWWINDOW;
  }
}

}  // namespace patchwarden
