/*
 * Cuts the counter's instrument ids into the pieces the money figures need: a combination order's
 * two legs, the legs a combination position stands on, and an option's call/put letter. Every
 * piece comes through Cut, which clamps the range to the text, so a badly formed id gives empty
 * legs, and the callers' checks turn those away.
 */
#include "CounterIds.h"

#include "TradeDesk/CommonKeyDefs.h"

namespace account_core {

// The end is clamped before the test, so substr never starts past the text; e.g. Cut("AB&C", 2,
// 10) clamps 10 to 4 and gives "&C", and Cut("AB", 3, 1) gives empty.
std::string_view Cut(std::string_view text, std::size_t first, std::size_t last) {
  if (last > text.size()) last = text.size();
  if (first >= last) return {};
  return text.substr(first, last - first);
}

std::string_view TrimLeftBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// The first prefix found anywhere in the id wins, which is why "SPD" and "SPC" come before "SP".
// leg1 starts at the prefix's length, not at where it was found: "SPD a&b" gives "a" and "b".
CombinationLegs ParseCombination(std::string_view id) {
  struct Prefix {
    const char* text;
    bool option;
    const char* buyCode;
    const char* sellCode;
  };
  static constexpr Prefix kPrefixes[] = {{"SPD", false, "", ""}, {"SPC", false, "", ""}, {"SP", false, "", ""},
                                         {"STD", true, "07", "08"}, {"STG", true, "09", "10"}};
  CombinationLegs legs;
  const std::size_t amp = id.find('&');
  if (amp == std::string_view::npos) return legs;
  for (const Prefix& prefix : kPrefixes) {
    if (id.find(prefix.text) == std::string_view::npos) continue;
    const std::size_t length = std::string_view(prefix.text).size();
    legs.leg1 = std::string(TrimLeftBlanks(Cut(id, length, amp)));
    legs.leg2 = std::string(Cut(id, amp + 1, id.size()));
    legs.option = prefix.option;
    legs.buyCode = prefix.buyCode;
    legs.sellCode = prefix.sellCode;
    break;
  }
  return legs;
}

CoveredLegs ParsePositionLegs(std::string_view id, bool shortPosition) {
  CoveredLegs legs;
  const std::size_t amp = id.find('&');
  if (amp == std::string_view::npos) return legs;
  if (id.find("PRT") != std::string_view::npos) {
    legs.first = std::string(Cut(id, amp + 1, id.size()));
  } else if ((id.find("STD") != std::string_view::npos || id.find("STG") != std::string_view::npos) &&
             shortPosition) {
    legs.first = std::string(Cut(id, amp + 1, id.size()));
    legs.second = std::string(TrimLeftBlanks(Cut(id, 3, amp)));
    if (legs.first.empty() || legs.second.empty()) return {};
  }
  return legs;
}

char OptionTypeOf(std::string_view instrumentID, std::string_view strike) {
  while (!strike.empty() && strike.front() == ' ') strike.remove_prefix(1);
  while (!strike.empty() && strike.back() == ' ') strike.remove_suffix(1);
  while (!instrumentID.empty() && instrumentID.back() == ' ') instrumentID.remove_suffix(1);
  // Drops each trailing character that occurs anywhere in the strike: with strike "2800",
  // "m2405-C-2800" loses "2800", stops at "-", then loses the dash and ends on 'C'.
  while (!instrumentID.empty() && strike.find(instrumentID.back()) != std::string_view::npos) {
    instrumentID.remove_suffix(1);
  }
  while (!instrumentID.empty() && instrumentID.back() == '-') instrumentID.remove_suffix(1);
  return instrumentID.empty() ? '\0' : instrumentID.back();
}

}  // namespace account_core
