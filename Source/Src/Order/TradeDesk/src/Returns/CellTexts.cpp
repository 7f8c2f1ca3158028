#include "CellTexts.h"

#include <cstdio>
#include <string>

#include "Win32/Gdi.h"

namespace tradedesk::returns {
namespace {

struct Coded {
  char code;
  const char* text;
};

constexpr Coded kOffsetTexts[] = {{'0', "开仓"}, {'1', "平仓"}, {'2', "强平"},    {'3', "平今"},
                                  {'4', "平昨"}, {'5', "强减"}, {'6', "本地强平"}};
constexpr Coded kHedgeTexts[] = {{'1', "投机"}, {'2', "套利"}, {'3', "套保"}, {'4', "备兑"}, {'5', "非备兑"}};
constexpr Coded kTriggerFormats[] = {
    {'2', "止损价为%s"},         {'3', "止盈价为%s"},         {'5', "当最新价>%s时触发"},
    {'6', "当最新价>=%s时触发"}, {'7', "当最新价<%s时触发"},  {'8', "当最新价<=%s时触发"},
    {'9', "当卖一价>%s时触发"},  {'A', "当卖一价>=%s时触发"}, {'B', "当卖一价<%s时触发"},
    {'C', "当卖一价<=%s时触发"}, {'D', "当买一价>%s时触发"},  {'E', "当买一价>=%s时触发"},
    {'F', "当买一价<%s时触发"},  {'H', "当买一价<=%s时触发"},
};

template <std::size_t N>
CString TextOf(const Coded (&table)[N], char code) {
  for (const Coded& entry : table) {
    if (entry.code == code) return entry.text;
  }
  return "";
}

std::string LastFour(std::string_view month) {
  return std::string(month.size() > 4 ? month.substr(month.size() - 4) : month);
}

// The price of a trigger: four decimals, then no trailing zeros and no trailing point.
std::string TriggerPrice(double price) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", price);
  std::string digits(text);
  if (digits.find('.') != std::string::npos) {
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return digits;
}

}  // namespace

CString DirectionText(char direction) {
  if (direction == '0') return "买";
  if (direction == '1') return "卖";
  return "";
}

COLORREF DirectionColor(char direction) { return direction == '0' ? RGB(255, 20, 20) : RGB(30, 155, 30); }

CString OffsetText(char offset) { return TextOf(kOffsetTexts, offset); }

CString HedgeText(char hedge) { return TextOf(kHedgeTexts, hedge); }

COLORREF StatusColor(char status) {
  switch (status) {
    case '0': return RGB(0, 0, 150);
    case '1': return RGB(120, 120, 250);
    case '2': return RGB(120, 250, 120);
    case '3': return RGB(200, 128, 128);
    case '5': return RGB(30, 155, 30);
    case '6':
    case '7': return RGB(128, 128, 128);
    default: return RGB(0, 0, 0);
  }
}

CString TriggerText(char contingentCondition, double stopPrice) {
  // The table's text with its price put in place of "%s": the table is never read as a format.
  const std::string pattern(TextOf(kTriggerFormats, contingentCondition).GetString());
  const std::size_t slot = pattern.find("%s");
  if (slot == std::string::npos) return "";
  return CString((pattern.substr(0, slot) + TriggerPrice(stopPrice) + pattern.substr(slot + 2)).c_str());
}

CString InstrumentText(std::string_view instrumentID, std::string_view productID, std::string_view month,
                       char optionsType, double strike) {
  if (!instrumentID.empty()) return CString(std::string(instrumentID).c_str());
  const std::string product(productID);
  CString text;
  if ((optionsType == 'C' || optionsType == 'P') && strike > 0) {
    text.Format("%s%s-%c-%.0f", product.c_str(), LastFour(month).c_str(), optionsType, strike);
  } else {
    text.Format("%s%s", product.c_str(), LastFour(month).c_str());
  }
  return text;
}

CString OptionNameTruncated(std::string_view productID, std::string_view month, char optionsType, double strike) {
  CString text;
  text.Format("%s%s-%c-%d", std::string(productID).c_str(), LastFour(month).c_str(), optionsType,
              static_cast<int>(strike));
  return text;
}

CString OptionNameRounded(std::string_view productID, std::string_view month, char optionsType, double strike) {
  CString text;
  text.Format("%s%s-%c-%.0lf", std::string(productID).c_str(), LastFour(month).c_str(), optionsType, strike);
  return text;
}

}  // namespace tradedesk::returns
