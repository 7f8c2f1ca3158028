#pragma once
// The password-change dialog as its tests type into it: its three fields found by id.
#include "Afx/AfxWin.h"

namespace tradedesk_testing {

// Types the old password, the new one and its confirmation into the change-password dialog as
// the user does, each field emptied first.
void TypePasswordChange(CWnd& dialog, const char* oldPassword, const char* newPassword, const char* confirmation);

}  // namespace tradedesk_testing
