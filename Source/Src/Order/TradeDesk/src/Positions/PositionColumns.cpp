/*
 * Builds the positions page's three default column tables and answers the per-kind questions about
 * them: alignment letters, columns the combination list hides, and settings groups with their
 * names. The tables are made once from seed arrays, on first use, as function-local statics. The
 * chosen titles live in "O_PosiInfoColumn.ini" in the back-end's system folder. ReadTitles lists a
 * section's numeric keys through NumberedKeys and keeps those from 1 to the stored count in
 * numeric order. WriteTitles writes the count and keys 1 to n in a single WritePrivateProfileKeys
 * call. ColumnChoice loads, saves and applies these.
 */
#include "PositionColumns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TradeBackend/BKOrderInterface.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/Profile.h"
#include "Win32/ProfileKeys.h"
#include "Win32/NumberText.h"

namespace positions {
namespace {

struct ColumnSeed {
  std::int32_t id;
  const char* title;
  std::int32_t width;
  std::int32_t format;
};

template <std::size_t N>
std::array<ListColumnDef, N> MakeTable(const ColumnSeed (&seeds)[N]) {
  std::array<ListColumnDef, N> table{};
  for (std::size_t i = 0; i < N; ++i) {
    table[i].nColumnID = seeds[i].id;
    // The table is value-initialised and at most size - 1 bytes are copied, so each title stays
    // NUL-terminated and a longer title is cut.
    std::strncpy(table[i].szTitle, seeds[i].title, sizeof(table[i].szTitle) - 1);
    table[i].nWidth = seeds[i].width;
    table[i].nFormat = seeds[i].format;
  }
  return table;
}

// ColumnChoice::Apply maps format 1 to right alignment and any other value to left.
constexpr int L = 0;
constexpr int R = 1;

// Each seed's position is its column index. IsHiddenInCombination and the alignment letters depend
// on this order: 1 is moneyness, 9 and 10 are profits, 13 is the average price and 16 to 20 are
// the Greeks.
const ColumnSeed kSummarySeeds[kSummaryColumns] = {
    {2001, "合约", 90, L},      {2016, "实值/虚值", 75, L},  {2002, "买卖", 60, L},     {2003, "总持仓", 60, R},
    {2004, "昨仓", 60, R},      {2005, "今仓", 60, R},       {2006, "可平量", 60, R},   {2007, "行权量", 60, R},
    {2008, "策略单量", 80, R},  {2009, "开仓盈亏", 80, R},   {2010, "持仓盈亏", 80, R}, {2011, "占用保证金", 100, R},
    {2012, "投保", 80, L},      {2013, "持仓均价", 80, R},   {2014, "投资者帐号", 80, L}, {2015, "交易所", 80, L},
    {2017, "Delta", 80, R},     {2018, "Gamma", 80, R},      {2019, "Vega", 80, R},     {2020, "Theta", 80, R},
    {2021, "Rho", 80, R},
};

const ColumnSeed kDetailSeeds[kDetailColumns] = {
    {3001, "成交编号", 70, L}, {3002, "合约", 90, L},     {3003, "买卖", 50, L},     {3004, "手数", 50, R},
    {3005, "开仓价", 70, R},   {3006, "占用保证金", 77, L}, {3007, "持仓类型", 70, L}, {3008, "投保", 60, L},
    {3009, "开仓盈亏", 80, R}, {3010, "持仓盈亏", 70, R}, {3011, "交易所", 70, L},   {3012, "成交日期", 90, L},
    {3013, "昨结算价", 90, R}, {3014, "投资者帐号", 80, L},
};

const ColumnSeed kStrategySeeds[kStrategyColumns] = {
    {7001, "策略单编号", 90, L}, {7002, "合约", 90, L},     {7003, "买卖", 60, L},     {7004, "开平", 60, R},
    {7005, "开仓价", 60, R},     {7006, "委托状态", 80, L}, {7007, "持仓手数", 80, R}, {7008, "持仓类型", 70, L},
    {7009, "平仓价", 60, R},     {7010, "开仓盈亏", 80, R}, {7011, "平仓状态", 80, R}, {7012, "交易所", 60, L},
    {7013, "投保", 60, L},
};

// The order matches GroupOfKind: 0 summary, 1 detail, 2 combination.
const char* const kGroupNames[kGroupCount] = {"HZ", "MX", "ZH"};

// The keys of a section with a number as their whole name, by that number.
std::map<long, std::string> NumberedKeys(const CString& path, const CString& section) {
  std::map<long, std::string> keys;
  std::string names(64 * 1024, '\0');
  DWORD length = 0;
  for (;;) {
    // A null key name returns every key name in the section, each NUL-terminated, with an extra
    // NUL at the end.
    length = GetPrivateProfileStringA(section, nullptr, "", names.data(), static_cast<DWORD>(names.size()), path);
    // A full buffer may have been truncated, so it grows fourfold and the read is repeated until
    // it fits or reaches 16 MiB. For example, a 65536-byte buffer that returns 65534 grows to
    // 262144.
    if (length + 2 < names.size() || names.size() >= (1u << 24)) break;
    names.assign(names.size() * 4, '\0');
  }
  for (std::size_t at = 0; at < length && names[at] != '\0';) {
    const std::string name(names.c_str() + at);
    at += name.size() + 1;
    // At most 9 digits, so the number always fits in a long.
    const bool digits =
        !name.empty() && name.size() <= 9 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) continue;
    const long number = number_text::LeadingInteger<long>(name);
    // Only the form "%d" writes ("1", not "01"): that is the key a reader of number n asks for.
    if (std::to_string(number) == name) keys.emplace(number, name);
  }
  return keys;
}

}  // namespace

const SummaryTable& DefaultSummaryColumns() {
  // Built on the first call; C++11 makes initialising a function-local static safe across threads.
  static const SummaryTable table = MakeTable(kSummarySeeds);
  return table;
}

const DetailTable& DefaultDetailColumns() {
  static const DetailTable table = MakeTable(kDetailSeeds);
  return table;
}

const StrategyTable& DefaultStrategyColumns() {
  static const StrategyTable table = MakeTable(kStrategySeeds);
  return table;
}

const char* AlignmentText(int kind) {
  switch (kind) {
    case PLK_DETAIL:
      // The letters are in column order.
      return "LLLRRRLLRRLLR";
    case PLK_STRATEGY:
      return "LLLRRLRLLRRLL";
    default:
      // The summary and combination lists, and any other kind, take the summary letters.
      return "LLLRRRRRRRRRLRLLRRRRR";
  }
}

bool IsHiddenInCombination(int column) {
  return column == 1 || column == 9 || column == 10 || column == 13 || (column >= 16 && column <= 20);
}

// The strategy kind and unknown kinds have no group.
int GroupOfKind(int kind) {
  switch (kind) {
    case PLK_SUMMARY:
      return 0;
    case PLK_DETAIL:
      return 1;
    case PLK_COMBINATION:
      return 2;
    default:
      return -1;
  }
}

// A group out of range gives an empty name.
const char* GroupName(int group) { return group >= 0 && group < kGroupCount ? kGroupNames[group] : ""; }

CString ColumnSettingsPath() {
  CString path;
  path.Format("%s\\O_PosiInfoColumn.ini", BKOrderInterface::GetBKInterface().PathGetSysPath(0).GetString());
  return path;
}

void ReadTitles(const CString& path, const CString& section, const char* countKey, CStringArray& titles) {
  // A count of zero or less reads nothing and leaves titles untouched. Titles are appended, so the
  // caller empties the array first.
  const long count = static_cast<int>(GetPrivateProfileIntA(section, countKey, 0, path));
  if (count <= 0) return;
  // Only the numbered keys the section holds are visited: a corrupt count costs nothing.
  for (const auto& [number, name] : NumberedKeys(path, section)) {
    // For example, a count of 3 with keys 1, 2 and 5 reads only 1 and 2, which also ignores keys
    // left above n by a shorter earlier write.
    if (number < 1 || number > count) continue;
    // Values longer than the 260-byte buffer come back truncated.
    char value[260] = {};
    GetPrivateProfileStringA(section, name.c_str(), "", value, sizeof(value), path);
    if (value[0] != '\0') titles.Add(value);
  }
}

bool WriteTitles(const CString& path, const CString& section, const char* countKey, const CStringArray& titles) {
  // The count and the titles in one replace of the file: a refused save leaves the old choice whole.
  std::vector<std::pair<std::string, std::string>> keys;
  // The count goes first, then the titles under keys "1" to n in array order.
  keys.emplace_back(countKey, std::to_string(titles.GetSize()));
  for (int i = 0; i < titles.GetSize(); ++i) keys.emplace_back(std::to_string(i + 1), titles[i].GetString());
  return WritePrivateProfileKeys(section, keys, path) != FALSE;
}

bool IsColumnChosen(const CStringArray& titles, const char* title) {
  for (int i = 0; i < titles.GetSize(); ++i) {
    // The comparison is case-sensitive and exact.
    if (std::strcmp(titles[i].GetString(), title) == 0) return true;
  }
  return false;
}

}  // namespace positions
