/*
 * Turns codes and numbers from order, trade and position records into the cell texts the lists
 * show. Each code text comes from a small table of code and text pairs that one linear search
 * reads. A code missing from a table gives an empty cell rather than the raw character. Prices
 * pass through the trimming step before they appear, either alone or inside a trigger text.
 */
#include "RowTexts.h"

#include <algorithm>
#include <cstring>

#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/Gdi.h"

namespace tradedesk {
namespace {

// One table row: a record's one-character code and the text shown for it.
struct CodeText {
  char code;
  const char* text;
};

constexpr CodeText kOffsets[] = {{'0', "开仓"}, {'1', "平仓"}, {'2', "强平"},    {'3', "平今"},
                                 {'4', "平昨"}, {'5', "强减"}, {'6', "本地强平"}};
constexpr CodeText kHedges[] = {{'1', "投机"}, {'2', "套利"}, {'3', "套保"}, {'4', "备兑"}, {'5', "非备兑"}};
// %s is the trimmed trigger price.
constexpr CodeText kTriggers[] = {
    {'2', "止损价为%s"},          {'3', "止盈价为%s"},          {'5', "当最新价>%s时触发"},
    {'6', "当最新价>=%s时触发"},  {'7', "当最新价<%s时触发"},   {'8', "当最新价<=%s时触发"},
    {'9', "当卖一价>%s时触发"},   {'A', "当卖一价>=%s时触发"},  {'B', "当卖一价<%s时触发"},
    {'C', "当卖一价<=%s时触发"},  {'D', "当买一价>%s时触发"},   {'E', "当买一价>=%s时触发"},
    {'F', "当买一价<%s时触发"},   {'H', "当买一价<=%s时触发"},
};

// Scans the table in order and returns the first entry whose code matches; null when none does,
// which every caller turns into an empty text.
template <std::size_t kCount>
const char* Find(const CodeText (&table)[kCount], char code) {
  for (const CodeText& entry : table) {
    if (entry.code == code) return entry.text;
  }
  return nullptr;
}

}  // namespace

CString VolumeText(long long value, long long most) {
  CString text;
  text.Format("%d", ClampedVolume(value, most));
  return text;
}

CString DirectionText(char direction) {
  if (direction == '0') return "买";
  if (direction == '1') return "卖";
  return "";
}

COLORREF DirectionColor(char direction) { return direction == '0' ? RGB(255, 20, 20) : RGB(30, 155, 30); }

CString OffsetText(char offset) {
  const char* text = Find(kOffsets, offset);
  return text != nullptr ? text : "";
}

CString HedgeFlagText(char hedge) {
  const char* text = Find(kHedges, hedge);
  return text != nullptr ? text : "";
}

// Trimming runs only when the formatted text has a point, so a text without one keeps its zeros.
// For example, 3.0 formats as "3.0000", loses its zeros to give "3.", then loses the point to give
// "3".
CString TrimmedPriceText(double price) {
  CString text;
  text.Format("%.4f", price);
  std::string digits = text.str();
  if (digits.find('.') != std::string::npos) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
  }
  return CString(digits.c_str());
}

CString TriggerConditionText(char contingentCondition, double stopPrice) {
  const char* format = Find(kTriggers, contingentCondition);
  if (format == nullptr) return "";
  CString text;
  // The trimmed price fills the table text's single %s, so a stop price of 3000.5 shows as
  // "3000.5" in the text.
  text.Format(format, TrimmedPriceText(stopPrice).GetString());
  return text;
}

CString RowInstrumentText(const char* instrumentID, const char* productID, const char* deliveryMonth,
                          char optionsType, double strikePrice) {
  // instrumentID must not be null, because its first byte is read before any other check.
  if (*instrumentID != '\0') return instrumentID;
  const std::size_t monthLength = std::strlen(deliveryMonth);
  // A six-character month starts reading at offset 2 and keeps its last four characters; a month
  // of four characters or fewer is kept whole.
  const char* month = deliveryMonth + (monthLength > 4 ? monthLength - 4 : 0);
  CString text;
  if ((optionsType == 'C' || optionsType == 'P') && strikePrice > 0) {
    // %.0f rounds the strike to a whole number: product "m", month "2409", 'C' and 3000 give
    // "m2409-C-3000".
    text.Format("%s%s-%c-%.0f", productID, month, optionsType, strikePrice);
  } else {
    text.Format("%s%s", productID, month);
  }
  return text;
}

}  // namespace tradedesk
