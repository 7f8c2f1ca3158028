#pragma once
// Bounded text helpers for the fixed-width fields of the records.
#include <cstring>

#include "Afx/CString.h"

namespace tradecore {

// Clears the field and copies at most its width less one bytes, so it stays terminated.
template <std::size_t Width>
void CopyField(char (&field)[Width], const char* text) {
  std::memset(field, 0, Width);
  if (text != nullptr) std::memcpy(field, text, strnlen(text, Width - 1));
}

// The field's text up to its terminator or its width.
template <std::size_t Width>
CString FieldText(const char (&field)[Width]) {
  return CString(field, static_cast<int>(strnlen(field, Width)));
}

template <std::size_t Width>
bool FieldEmpty(const char (&field)[Width]) {
  return field[0] == '\0';
}

// Copies `source` into `field` when `field` is empty.
template <std::size_t Width, std::size_t SourceWidth>
void FillIfEmpty(char (&field)[Width], const char (&source)[SourceWidth]) {
  if (FieldEmpty(field)) CopyField(field, FieldText(source).GetString());
}

// Same text in both fields (each read up to its terminator or width).
template <std::size_t A, std::size_t B>
bool SameField(const char (&a)[A], const char (&b)[B]) {
  return FieldText(a) == FieldText(b);
}

}  // namespace tradecore
