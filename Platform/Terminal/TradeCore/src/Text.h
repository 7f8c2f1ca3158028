#pragma once
// Bounded text helpers for the fixed-width fields of the records.
#include <string_view>

#include "Afx/CString.h"
#include "Win32/FixedText.h"

namespace tradecore {

// Writes a text into a field, cut to its width less one (null: empty).
using fixed_text::SetText;

template <std::size_t Width>
bool FieldEmpty(const char (&field)[Width]) {
  return field[0] == '\0';
}

// Copies `source` into `field` when `field` is empty.
template <std::size_t Width, std::size_t SourceWidth>
void FillIfEmpty(char (&field)[Width], const char (&source)[SourceWidth]) {
  if (FieldEmpty(field)) SetText(field, fixed_text::Text(source));
}

// Same text in both fields (each read up to its terminator or width).
template <std::size_t A, std::size_t B>
bool SameField(const char (&a)[A], const char (&b)[B]) {
  return fixed_text::Text(a) == fixed_text::Text(b);
}

}  // namespace tradecore
