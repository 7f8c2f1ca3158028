/*
 * Writes an unsigned 64-bit value as decimal digits and counts those digits; 20 digits cover the
 * largest value.
 */
#include "DecimalText.h"

namespace eventtally {

void AppendDecimal(std::string& out, std::uint64_t value) {
  char digits[20];
  std::size_t count = 0;
  do {
    // Digits come out lowest first and are appended in reverse; because the loop is do-while, zero
    // still gives "0".
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value);
  while (count) out.push_back(digits[--count]);
}

std::size_t DecimalDigits(std::uint64_t value) {
  std::size_t count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

}  // namespace eventtally
