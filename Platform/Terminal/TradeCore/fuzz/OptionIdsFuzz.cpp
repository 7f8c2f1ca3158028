// Option instrument ids as counters send them, split as the order panel splits them: the parts
// are pieces of the id in their places.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TradeCore/OptionIds.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string_view View(const CString& text) { return {text.GetString(), static_cast<std::size_t>(text.GetLength())}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CString id(text);
  const std::string_view held = View(id);  // a NUL ends the id as the record's field ends it

  const int letter = option_ids::LetterIndex(held);
  Check(letter == -1 || (letter > 0 && static_cast<std::size_t>(letter) < held.size()));

  option_ids::OptionParts parts;
  if (option_ids::SplitFuturesOption(id, parts)) {
    Check(parts.letter == 'C' || parts.letter == 'P' || held.find('-') == std::string_view::npos);
    Check(held.starts_with(View(parts.key)) && !parts.key.IsEmpty());
    Check(held.ends_with(View(parts.strike)) && !parts.strike.IsEmpty());
  }
  char suffix = 0;
  if (option_ids::SplitStockOption(id, parts, suffix)) {
    Check(parts.key.GetLength() >= 3 && held.starts_with(View(parts.key)));
    Check(parts.month.GetLength() == 4);
    Check(held.substr(static_cast<std::size_t>(parts.key.GetLength()) + 1, 4) == View(parts.month));
  }
  return 0;
}
