#pragma once
// Templates and control ids of the exported account dialogs: the settlement statement and the
// password change.
#include "Win32/Types.h"

namespace account_ids {

// The settlement statement dialog.
inline constexpr UINT kSettleTemplate = 19631;
inline constexpr UINT kSettleText = 2101;
inline constexpr UINT kSettleDaily = 2126;
inline constexpr UINT kSettlePicker = 2127;
inline constexpr UINT kSettleMonthly = 2128;
inline constexpr UINT kSettleSave = 2131;

// The password change dialog.
inline constexpr UINT kPwdTemplate = 19626;
inline constexpr UINT kPwdOld = 2092;
inline constexpr UINT kPwdNew = 2093;
inline constexpr UINT kPwdConfirm = 2094;
inline constexpr UINT kPwdOk = 2095;
inline constexpr UINT kPwdCancel = 2096;
inline constexpr UINT kPwdTrading = 2102;
inline constexpr UINT kPwdFund = 2103;
inline constexpr UINT kPwdOldLabel = 2104;
inline constexpr UINT kPwdNewLabel = 2105;
inline constexpr UINT kPwdConfirmLabel = 2106;

}  // namespace account_ids
