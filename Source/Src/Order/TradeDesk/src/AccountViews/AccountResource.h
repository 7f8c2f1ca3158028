#pragma once
// Templates and control ids of the account views and their dialogs.
#include "Win32/Types.h"

namespace account_ids {

// The account information tab dialog.
inline constexpr UINT kInfoTemplate = 19625;
inline constexpr UINT kTab = 2036;
inline constexpr UINT kOrderList = 2039;
inline constexpr UINT kTradeList = 2040;
inline constexpr UINT kCombo1 = 2041;
inline constexpr UINT kStartPicker = 2044;
inline constexpr UINT kEndPicker = 2045;
inline constexpr UINT kOrderQuery = 2046;
inline constexpr UINT kTradeQuery = 2047;
inline constexpr UINT kStartLabel = 2048;
inline constexpr UINT kEndLabel = 2049;
inline constexpr UINT kCombo2 = 2050;
inline constexpr UINT kQuoteList = 2051;
inline constexpr UINT kQuoteQuery = 2052;
// The payoff chart's icons: strike marks and break-even marks.
inline constexpr UINT kStrikeIcon = 2019;
inline constexpr UINT kBreakEvenIcon = 2020;

// The option exercise and delivery statement page.
inline constexpr UINT kOptStatementTemplate = 2030;
inline constexpr UINT kOptStatementList = 2153;
inline constexpr UINT kOptStatementStart = 2154;
inline constexpr UINT kOptStatementEnd = 2155;
inline constexpr UINT kOptStatementFromLabel = 2156;
inline constexpr UINT kOptStatementToLabel = 2157;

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
