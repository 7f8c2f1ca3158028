/*
 * Implements CString as edits on its std::string s_ and CStringArray as edits on its vector
 * items_. Indexes and counts pass through Clamp, so out-of-range values are cut to the string or
 * array rather than faulting, and null character pointers are read as empty strings. Searches
 * return -1 for no match. Case changes step over double-byte characters whole. GetBuffer hands out
 * s_'s own storage, and ReleaseBuffer sets the length afterwards.
 */
#include "Afx/CString.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The default set for the Trim family: space, tab, carriage return, line feed, vertical tab and
// form feed.
constexpr const char* kWhitespace = " \t\r\n\v\f";

// Negative values become 0, and the rest are capped at limit; for example Clamp(-3, 5) is 0 and
// Clamp(9, 5) is 5.
std::size_t Clamp(int value, std::size_t limit) {
  if (value < 0) return 0;
  return std::min(static_cast<std::size_t>(value), limit);
}

// Applies `change` to every single-byte character, skipping double-byte ones whole.
template <typename Change>
void ForEachSingleByte(std::string& s, Change change) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto ch = static_cast<unsigned char>(s[i]);
    // A lead byte that has a byte after it is skipped together with that byte. A lead byte in the
    // last position has no partner, so it is changed like any single byte.
    if (IsGbkLeadByte(ch) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    s[i] = static_cast<char>(change(ch));
  }
}

}  // namespace

CString::CString(const char* text, int length) {
  // Exactly length bytes are copied, so embedded NULs are kept. A null text or a length of 0 or
  // less leaves the string empty.
  if (text && length > 0) s_.assign(text, static_cast<std::size_t>(length));
}

char CString::GetAt(int index) const {
  // An index outside the string reads as '\0' instead of faulting.
  return index >= 0 && static_cast<std::size_t>(index) < s_.size() ? s_[static_cast<std::size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch) {
  if (index >= 0 && static_cast<std::size_t>(index) < s_.size()) s_[static_cast<std::size_t>(index)] = ch;
}

void CString::FormatV(const char* format, va_list args) {
  char small[256];
  va_list copy;
  // vsnprintf consumes the va_list it is given, so the measuring pass uses a copy, which leaves
  // args intact for the second pass.
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, format ? format : "", copy);
  va_end(copy);
  // A negative count means vsnprintf failed to format, and the string is left empty.
  if (n < 0) {
    s_.clear();
    return;
  }
  // One pass is enough when the text fits with its terminator. For example, 300 characters give n
  // = 300, so big is sized 301, filled, and then cut back to 300. A null format formats "" and
  // always ends here.
  if (static_cast<std::size_t>(n) < sizeof small) {
    s_.assign(small, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(big.data(), big.size(), format, args);
  big.resize(static_cast<std::size_t>(n));
  s_ = std::move(big);
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
  // FormatV replaces the whole of its own string, so the new text is formatted into a temporary
  // and then appended.
  CString tail;
  va_list args;
  va_start(args, format);
  tail.FormatV(format, args);
  va_end(args);
  s_ += tail.s_;
}

CString CString::Left(int count) const { return CString(s_.substr(0, Clamp(count, s_.size()))); }

CString CString::Mid(int first) const {
  const std::size_t start = Clamp(first, s_.size());
  return CString(s_.substr(start));
}

CString CString::Mid(int first, int count) const {
  const std::size_t start = Clamp(first, s_.size());
  // The count is capped at what follows start; for example "hello".Mid(3, 10) gives "lo", and
  // Mid(9) gives "".
  return CString(s_.substr(start, Clamp(count, s_.size() - start)));
}

CString CString::Right(int count) const {
  const std::size_t n = Clamp(count, s_.size());
  // n is capped at the length, so Right(10) of "abc" is "abc" and Right(-1) is "".
  return CString(s_.substr(s_.size() - n));
}

CString CString::SpanIncluding(const char* charSet) const {
  // npos, meaning every character is in the set, yields the whole string. A null set yields "" for
  // any text.
  const std::size_t n = s_.find_first_not_of(charSet ? charSet : "");
  return CString(s_.substr(0, n));
}

CString CString::SpanExcluding(const char* charSet) const {
  // With a null set nothing matches, so the whole string is returned.
  const std::size_t n = s_.find_first_of(charSet ? charSet : "");
  return CString(s_.substr(0, n));
}

int CString::Find(char ch, int start) const {
  // A start equal to the length is allowed and simply finds nothing.
  if (start < 0 || static_cast<std::size_t>(start) > s_.size()) return -1;
  const std::size_t pos = s_.find(ch, static_cast<std::size_t>(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const {
  if (!sub || start < 0 || static_cast<std::size_t>(start) > s_.size()) return -1;
  const std::size_t pos = s_.find(sub, static_cast<std::size_t>(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
  const std::size_t pos = s_.rfind(ch);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* charSet) const {
  const std::size_t pos = s_.find_first_of(charSet ? charSet : "");
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString& CString::TrimLeft(const char* charSet) {
  // When every character is in the set, find_first_not_of gives npos, which min turns into "erase
  // all". A null set erases nothing.
  s_.erase(0, std::min(s_.find_first_not_of(charSet ? charSet : ""), s_.size()));
  return *this;
}

CString& CString::TrimRight(const char* charSet) {
  const std::size_t last = s_.find_last_not_of(charSet ? charSet : "");
  // npos here means the string is empty or made only of set characters, so it is cleared.
  s_.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

CString& CString::TrimLeft(char ch) {
  const char set[2] = {ch, '\0'};
  return TrimLeft(set);
}
CString& CString::TrimRight(char ch) {
  const char set[2] = {ch, '\0'};
  return TrimRight(set);
}
CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString& CString::TrimRight() { return TrimRight(kWhitespace); }
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* charSet) { return TrimRight(charSet).TrimLeft(charSet); }

CString& CString::MakeUpper() {
  // Only ASCII letters change; other bytes and double-byte characters are left as they are.
  ForEachSingleByte(s_, [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
  return *this;
}

CString& CString::MakeLower() {
  ForEachSingleByte(s_, [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(s_.begin(), s_.end());
  return *this;
}

// The comparison runs on c_str(), so it stops at the first embedded NUL. A null other compares as
// "".
int CString::Compare(const char* other) const { return std::strcmp(s_.c_str(), other ? other : ""); }

int CString::CompareNoCase(const char* other) const {
  return strcasecmp(s_.c_str(), other ? other : "");
}

int CString::Replace(char from, char to) {
  int count = 0;
  for (char& c : s_) {
    if (c == from) {
      c = to;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const char* from, const char* to) {
  // An empty pattern is refused because find would match it at every position without advancing,
  // and the loop would never end.
  if (!from || !*from) return 0;
  const std::string_view f(from);
  const std::string_view t(to ? to : "");
  std::string out;
  int count = 0;
  std::size_t pos = 0;
  // Matches are taken left to right without overlap; for example "aaa" with "aa" replaced by "b"
  // gives "ba" and returns 1.
  for (std::size_t hit; (hit = s_.find(f, pos)) != std::string::npos; pos = hit + f.size()) {
    out.append(s_, pos, hit - pos).append(t);
    ++count;
  }
  // When nothing matched, s_ is left as it was and the copy is dropped.
  if (count) {
    out.append(s_, pos);
    s_ = std::move(out);
  }
  return count;
}

int CString::Remove(char ch) {
  const auto before = s_.size();
  s_.erase(std::remove(s_.begin(), s_.end(), ch), s_.end());
  return static_cast<int>(before - s_.size());
}

int CString::Insert(int index, char ch) {
  // An index past the end appends and a negative one inserts at the front; the new length is
  // returned.
  s_.insert(Clamp(index, s_.size()), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const char* text) {
  s_.insert(Clamp(index, s_.size()), text ? text : "");
  return GetLength();
}

int CString::Delete(int index, int count) {
  const std::size_t start = Clamp(index, s_.size());
  s_.erase(start, Clamp(count, s_.size() - start));
  return GetLength();
}

char* CString::GetBuffer(int minLength) {
  // The buffer grows, filled with NULs, up to minLength and never shrinks. The pointer is s_'s
  // storage, usable until the string next changes.
  if (minLength > 0 && static_cast<std::size_t>(minLength) > s_.size()) {
    s_.resize(static_cast<std::size_t>(minLength), '\0');
  }
  return s_.data();
}

char* CString::GetBufferSetLength(int length) {
  s_.resize(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  return s_.data();
}

void CString::ReleaseBuffer(int newLength) {
  // -1 cuts at the first NUL; for example GetBuffer(10) on "ab", then writing "xyz" and a NUL,
  // then ReleaseBuffer() leaves "xyz". A given length can only shorten the string.
  if (newLength < 0) {
    s_.resize(std::strlen(s_.c_str()));
  } else {
    s_.resize(std::min(static_cast<std::size_t>(newLength), s_.size()));
  }
}

CString& CString::operator=(const char* text) {
  s_ = text ? text : "";
  return *this;
}

CString& CString::operator=(char ch) {
  s_.assign(1, ch);
  return *this;
}

CString& CString::operator+=(const CString& other) {
  s_ += other.s_;
  return *this;
}

CString& CString::operator+=(const char* text) {
  s_ += text ? text : "";
  return *this;
}

CString& CString::operator+=(char ch) {
  s_ += ch;
  return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
CString operator+(const CString& a, const char* b) { return CString(a.s_ + (b ? b : "")); }
CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.s_); }
CString operator+(const CString& a, char b) { return CString(a.s_ + b); }
CString operator+(char a, const CString& b) { return CString(a + b.s_); }

void CStringArray::InsertAt(int index, const CString& value, int count) {
  const std::size_t at = Clamp(index, items_.size());
  // A negative count inserts nothing, and an index past the end appends.
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Clamp(count, SIZE_MAX >> 1), value);
}

void CStringArray::RemoveAt(int index, int count) {
  const std::size_t at = Clamp(index, items_.size());
  // An index past the end removes nothing, and the count is capped at the items from index onward.
  const std::size_t n = Clamp(count, items_.size() - at);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at),
               items_.begin() + static_cast<std::ptrdiff_t>(at + n));
}

int CStringArray::Append(const CStringArray& other) {
  // Returns the index of the first appended item, which is the old size.
  const int first = GetSize();
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
  return first;
}
