/*
 * Splits option instrument ids into an underlying key, the call or put letter, and a strike or a
 * month. LetterIndex finds the first 'C' or 'P' after the first digit; the futures split prefers a
 * dashed id, and the stock split reads a four-character month after the letter.
 */
#include "TradeCore/OptionIds.h"

namespace option_ids {

// For "IO2409C3800" the first digit is at index 2 and 'C' at index 6, so 6 is returned. It returns
// -1 when there is no digit, or no 'C' or 'P' after one.
int LetterIndex(std::string_view id) {
  const auto firstDigit = id.find_first_of("0123456789");
  if (firstDigit == std::string_view::npos) return -1;
  const auto letter = id.find_first_of("CP", firstDigit + 1);
  return letter == std::string_view::npos ? -1 : static_cast<int>(letter);
}

bool SplitFuturesOption(const CString& id, OptionParts& parts) {
  parts = OptionParts{};
  const int dash = id.Find('-');
  // Dashed form: for "m2409-C-3000" the key is "m2409", the letter is 'C' and the strike "3000". A
  // leading dash at index 0 falls through to the undashed form.
  if (dash >= 1) {
    const int lastDash = id.ReverseFind('-');
    if (dash + 1 >= id.GetLength() || lastDash + 1 >= id.GetLength()) return false;
    parts.key = id.Left(dash);
    parts.letter = id.GetAt(dash + 1);
    parts.strike = id.Mid(lastDash + 1);
    return parts.letter == 'C' || parts.letter == 'P';
  }
  const int letter = LetterIndex(id.str());
  if (letter < 1 || letter + 1 >= id.GetLength()) return false;
  parts.key = id.Left(letter);
  parts.letter = id.GetAt(letter);
  parts.strike = id.Mid(letter + 1);
  return true;
}

bool SplitStockOption(const CString& id, OptionParts& parts, char& strikeSuffix) {
  parts = OptionParts{};
  strikeSuffix = 0;
  const int letter = LetterIndex(id.str());
  // At least three characters must come before the letter and four after it. For
  // "510050C2409M03000" the key is "510050" and the month "2409"; the 'M' at letter+5 leaves the
  // suffix at 0.
  if (letter < 3 || letter + 4 >= id.GetLength()) return false;
  parts.key = id.Left(letter);
  parts.letter = id.GetAt(letter);
  parts.month = id.Mid(letter + 1, 4);
  if (letter + 5 < id.GetLength() && id.GetAt(letter + 5) != 'M') strikeSuffix = id.GetAt(letter + 5);
  return true;
}

}  // namespace option_ids
