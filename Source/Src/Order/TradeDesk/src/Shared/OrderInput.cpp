/*
 * Reads typed volume and price text, and formats prices for the ma records' 12-character price
 * field.
 */
#include "OrderInput.h"

#include <cstdint>
#include <cstdio>

#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/NumberText.h"

namespace tradedesk {
namespace {

constexpr int kOrderPriceWidth = 12;  // szOrderPrice holds 12 characters and its terminator

}  // namespace

bool ParseVolume(const CString& text, int& volume) {
  std::uint64_t value = 0;
  // Zero is refused here; the upper bound comes from the parser's limit.
  if (!number_text::ParseDigits(text.str(), kMaxTypedVolume, value) || value == 0) return false;
  volume = static_cast<int>(value);
  return true;
}

bool ParsePrice(const CString& text, PriceInput& price) {
  if (text == kMarketPriceText) {
    price = {true, 0.0};
    return true;
  }
  const std::string& chars = text.str();
  double value = 0;
  // Text longer than 32 characters is refused before parsing, and !(value > 0.0) also refuses NaN.
  if (chars.size() > 32 || !number_text::ParsePlainDecimal(chars, value) || !(value > 0.0)) return false;
  price = {false, value};
  return true;
}

bool FormatOrderPrice(double price, int decimals, CString& text) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, price);
  // With decimals 3, 12.5 gives "12.500" and is kept; 123456789.5 gives 13 characters and is
  // refused.
  if (length < 0 || length > kOrderPriceWidth) return false;
  text = buffer;
  return true;
}

}  // namespace tradedesk
