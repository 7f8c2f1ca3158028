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

}  // namespace account_ids
