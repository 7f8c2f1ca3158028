#pragma once
// Bounded reads and writes of the fixed-width, zero-terminated text fields that the records of
// the trader libraries, the adapters and the data layer carry.
#include <cstddef>
#include <cstring>
#include <string_view>

namespace fixed_text {

// Writes `text` into the field, cut to its width less one, and terminates it; the rest of the
// field is cleared.
template <std::size_t N>
void SetText(char (&field)[N], std::string_view text) {
  static_assert(N > 0);
  const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
  if (length > 0) std::memcpy(field, text.data(), length);  // an empty view may hold no pointer
  std::memset(field + length, 0, N - length);
}

// The same for a C string; null writes an empty text.
template <std::size_t N>
void SetText(char (&field)[N], const char* text) {
  SetText(field, text != nullptr ? std::string_view(text) : std::string_view());
}

// Clears the field, then copies at most `limit` bytes of `text`, and never more than the field
// holds: with `limit` equal to the width a full field keeps no terminator, as some records hold
// their ids. A null text leaves the field cleared.
template <std::size_t N>
void CopyBounded(char (&field)[N], const char* text, std::size_t limit) {
  std::memset(field, 0, N);
  if (text) std::memcpy(field, text, strnlen(text, limit < N ? limit : N));
}

// The text of a field, up to its terminator or its width, whichever comes first.
template <std::size_t N>
std::string_view Text(const char (&field)[N]) {
  const void* end = std::memchr(field, '\0', N);
  return std::string_view(field, end ? static_cast<const char*>(end) - field : N);
}

}  // namespace fixed_text
