#pragma once
// Reading the counter's instrument ids as the money bar does: combination legs, the legs a short
// combination position covers and an option's call/put letter.
// Every substring is cut within the id: a range that is empty or inverted gives an empty text,
// which the callers take as "skip this order or position".
#include <string>
#include <string_view>

namespace account_core {

// The text of [first, last) of `text`, empty when the range is empty, inverted or outside.
std::string_view Cut(std::string_view text, std::size_t first, std::size_t last);
std::string_view TrimLeftBlanks(std::string_view text);

// A combination order's id read against the prefixes "SPD", "SPC", "SP", "STD", "STG" (tested in
// that order, anywhere in the id).
struct CombinationLegs {
  std::string leg1;       // between the prefix and the first "&", leading blanks removed
  std::string leg2;       // after the first "&"
  bool option = false;    // "STD" or "STG": both legs in the order's direction
  const char* buyCode = "";
  const char* sellCode = "";
  bool Valid() const { return !leg1.empty() && !leg2.empty(); }
};
CombinationLegs ParseCombination(std::string_view id);

// The legs a combination position stands on, for the own-rate margin: "PRT" gives the text after
// "&"; "STD" or "STG" (short only) that and the text from the fourth character up to "&". A
// position with an empty leg gives none.
struct CoveredLegs {
  std::string first;
  std::string second;
};
CoveredLegs ParsePositionLegs(std::string_view id, bool shortPosition);

// The call/put letter of an option id: the id trimmed right, trailing characters of the strike
// text removed, trailing "-" removed, then its last character; 0 when nothing is left.
char OptionTypeOf(std::string_view instrumentID, std::string_view strike);

}  // namespace account_core
