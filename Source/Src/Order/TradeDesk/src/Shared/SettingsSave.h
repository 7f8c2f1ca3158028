#pragma once
// The box that tells the user a settings file was not written, and why: the one way every dialog
// that stores settings reports a refused save, so that nothing shows as saved that was not.
#include "Afx/AfxWin.h"

namespace tradedesk {

// The box's text for the reason the profile writer left (GetLastError after its refusal).
CString SettingsNotSavedText(DWORD error);
// Shows that box over `owner`, or as the program's own box when there is none.
void TellSettingsNotSaved(CWnd* owner, DWORD error);

}  // namespace tradedesk
