#include "OrderInput.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int kOrderPriceWidth = 12;  // szOrderPrice holds 12 characters and its terminator

}  // namespace

bool ParseVolume(const CString& text, int& volume) {
  const std::string& digits = text.str();
  if (digits.empty() || digits.size() > 10) return false;
  for (const char c : digits) {
    if (!IsDigit(c)) return false;
  }
  const long long value = std::strtoll(digits.c_str(), nullptr, 10);
  if (value <= 0 || value > kMaxTypedVolume) return false;
  volume = static_cast<int>(value);
  return true;
}

bool ParsePrice(const CString& text, PriceInput& price) {
  if (text == kMarketPriceText) {
    price = {true, 0.0};
    return true;
  }
  const std::string& chars = text.str();
  int digits = 0;
  int points = 0;
  for (const char c : chars) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  if (digits == 0 || points > 1 || chars.size() > 32) return false;
  errno = 0;
  const double value = std::strtod(chars.c_str(), nullptr);
  if (errno == ERANGE || !(value > 0.0)) return false;
  price = {false, value};
  return true;
}

bool FormatOrderPrice(double price, int decimals, CString& text) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, price);
  if (length < 0 || length > kOrderPriceWidth) return false;
  text = buffer;
  return true;
}

}  // namespace tradedesk
