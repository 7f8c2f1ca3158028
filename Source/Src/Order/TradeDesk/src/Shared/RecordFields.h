#pragma once
// Whole texts into the fixed-width fields of an order record: a text that does not fit is refused,
// never cut, so no half-written field goes out.
#include <cstddef>
#include <cstring>

#include "Afx/CString.h"
#include "Win32/FixedText.h"

namespace tradedesk {

// Copies a whole text into a field; false when it would not fit with its terminator.
template <std::size_t N>
bool CopyWhole(char (&field)[N], const CString& text) {
  if (text.GetLength() >= static_cast<int>(N)) return false;
  fixed_text::SetText(field, text.str());
  return true;
}

// Copies a text into a field that may be filled to its last byte without a terminator (readers
// read it bounded); false when it is longer than the field.
template <std::size_t N>
bool FillFullWidth(char (&field)[N], const CString& text) {
  if (text.GetLength() > static_cast<int>(N)) return false;
  std::memset(field, 0, N);
  std::memcpy(field, text.GetString(), static_cast<std::size_t>(text.GetLength()));
  return true;
}

}  // namespace tradedesk
