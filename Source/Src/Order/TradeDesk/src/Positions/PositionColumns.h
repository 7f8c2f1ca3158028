#pragma once
// The positions page's column tables, the alignment texts of its lists and the column choice
// kept in "O_PosiInfoColumn.ini".
#include <array>
#include <cstdint>
#include <vector>

#include "Afx/CString.h"
#include "TradeDesk/src/Shared/ListSetup.h"

using ListColumnDef = tradedesk::ListColumnDef;

enum PositionListKind : std::int32_t {
  PLK_SUMMARY = 0,
  PLK_DETAIL = 1,
  PLK_STRATEGY = 2,
  PLK_COMBINATION = 3,
};

namespace positions {

inline constexpr int kSummaryColumns = 21;
inline constexpr int kDetailColumns = 14;
inline constexpr int kStrategyColumns = 13;
using SummaryTable = std::array<ListColumnDef, kSummaryColumns>;
using DetailTable = std::array<ListColumnDef, kDetailColumns>;
using StrategyTable = std::array<ListColumnDef, kStrategyColumns>;

const SummaryTable& DefaultSummaryColumns();
const DetailTable& DefaultDetailColumns();
const StrategyTable& DefaultStrategyColumns();

// The cell alignment letters of a list kind ('L' left, 'R' right).
const char* AlignmentText(int kind);
// Summary columns the combination list never shows (moneyness, profits, average, Greeks).
bool IsHiddenInCombination(int column);

// The settings groups: 0 "HZ" summary, 1 "MX" detail, 2 "ZH" combination; -1 for a kind
// without one (the strategy list).
inline constexpr int kGroupCount = 3;
int GroupOfKind(int kind);
const char* GroupName(int group);

// The settings file in the system folder.
CString ColumnSettingsPath();

// Reads the titles of one section: keys "1" .. n (n from `countKey`) in key order, only those
// the section holds; empty values are skipped. A count beyond the keys present costs nothing.
void ReadTitles(const CString& path, const CString& section, const char* countKey, CStringArray& titles);
// Writes `countKey` = the number of titles and keys "1" .. n; keys above n stay as they are. False
// when a key was refused, with the first refusal's reason for GetLastError.
bool WriteTitles(const CString& path, const CString& section, const char* countKey, const CStringArray& titles);

// TRUE when `title` equals an element of `titles`, byte for byte.
bool IsColumnChosen(const CStringArray& titles, const char* title);

}  // namespace positions
