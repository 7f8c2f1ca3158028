#pragma once
// Splitting option instrument ids into their parts: futures options ("m1707-C-2500",
// "SR707C6000") and stock-option contract codes ("510050C1906M02500"). The call/put letter is the
// first 'C' or 'P' after the first digit, so product codes that hold those letters ("AP", "CF",
// "PP") never split inside the product.
#include <string_view>

#include "Afx/CString.h"

namespace option_ids {

// Index of the call/put letter in `id`; -1 when there is none.
int LetterIndex(std::string_view id);

struct OptionParts {
  CString key;     // the underlying: text before the letter (or before the first "-")
  char letter = 0; // 'C' or 'P'
  CString strike;  // text after the letter (or after the last "-"); stock codes: see below
  CString month;   // stock-option codes only: the four characters after the letter
};

// A futures option id: "-"-separated ("m1707-C-2500") or run together ("SR707C6000").
bool SplitFuturesOption(const CString& id, OptionParts& parts);
// A stock-option contract code: letter at index 3 or later, four month characters after it. The
// strike is left empty (it comes from the instrument record); `strikeSuffix` gets the character
// five places after the letter when it is there and not 'M' (an adjusted contract), else 0.
bool SplitStockOption(const CString& id, OptionParts& parts, char& strikeSuffix);

}  // namespace option_ids
