#include "CounterBridge/Ma/OptionCodeSplit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CounterBridge/Ma/FieldFormat.h"
#include "CounterCommon/InstrumentText.h"
#include "Win32/NumberText.h"

namespace {

constexpr std::size_t kShortestSplit = 5;  // texts of this many characters or fewer are not split
constexpr std::size_t kWholeCode = 49;
constexpr std::size_t kProductIdMax = 30;
constexpr std::size_t kStrikeMax = 8;

// The character at `position`, or NUL (a non-digit) past the end.
char At(std::string_view text, std::size_t position) { return position < text.size() ? text[position] : '\0'; }

// Two characters read as a decimal number: 0 when the first is not a digit.
int TwoDigits(char first, char second) {
  const char pair[2] = {first, second};
  return number_text::LeadingDigits<int>(std::string_view(pair, 2));
}

}  // namespace

OptionCodeParts SplitOptionCode(std::string_view instrument, std::string_view code) {
  OptionCodeParts parts;
  if (instrument.size() <= kShortestSplit) return parts;
  parts.written = true;

  std::string_view whole = code.substr(0, std::min(code.size(), kWholeCode));
  char type = ' ';
  std::string_view strike;
  const auto split = [&](std::size_t i) {
    whole = code.substr(0, std::min(code.size(), i + 5));
    type = At(code, i);
    strike = i + 5 < code.size() ? code.substr(i + 5, std::min(code.size() - (i + 5), kStrikeMax)) : std::string_view();
  };
  if (instrument.find_first_of("PC") != std::string_view::npos) {
    const std::size_t lastP = instrument.rfind('P');
    if (lastP != std::string_view::npos && lastP >= kShortestSplit) {
      if (lastP > kShortestSplit) split(lastP);
    } else {
      const std::size_t lastC = instrument.rfind('C');
      if (lastC != std::string_view::npos && lastC > kShortestSplit) split(lastC);
    }
  }

  const std::size_t productLength = whole.size() > 6 ? std::min(whole.size() - 6, kProductIdMax) : 0;
  std::memcpy(parts.productId, whole.data(), productLength);
  const std::size_t u = productLength;
  // The month from the last two characters read; one before the start does not exist (a non-digit).
  const std::size_t n = whole.size();
  const int year = TwoDigits(At(whole, u + 1), At(whole, u + 2));
  const int month = TwoDigits(n >= 2 ? whole[n - 2] : '\0', n >= 1 ? whole[n - 1] : '\0');
  jzfmt::FormatField(parts.expireMonth, "20%02d%02d", year, month);

  if (!strike.empty()) {
    parts.strikePrice = number_text::LeadingReal(strike);
  }
  parts.optionsType = type == ' ' ? 'N' : type;
  return parts;
}
