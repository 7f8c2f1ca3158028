/*
 * Every accessor, comparison and operator works on the one std::string member, whose bytes are the
 * text. CStringArray keeps CStrings in a vector and reaches them by int index. IsGbkLeadByte tells
 * a caller whether a byte starts a two-byte character of code page 936, so byte-indexed edits can
 * avoid splitting one. Pointers handed out as const char* point into the member's storage, so they
 * stay valid only until the string next changes.
 */
#pragma once
// MFC's 8-bit string: bytes of text in the process code page (936 by default). Lengths and
// indexes count bytes, as the system's code expects; case changes leave double-byte characters
// alone so that their trail bytes are never altered.
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

#include "Win32/Types.h"

class CString {
 public:
  CString() = default;
  // A null pointer gives an empty string, since std::string cannot be built from null.
  CString(const char* text) : s_(text ? text : "") {}  // NOLINT: implicit as in MFC
  CString(const char* text, int length);
  // A zero or negative repeat gives an empty string: CString('-', 3) is "---" and CString('-', -2)
  // is "".
  CString(char ch, int repeat = 1) : s_(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, ch) {}
  CString(std::string_view text) : s_(text) {}  // NOLINT
  CString(const std::string& text) : s_(text) {}  // NOLINT

  // This is the byte count narrowed to int, so a double-byte character adds two.
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  const char* GetString() const { return s_.c_str(); }
  // This lets a CString be passed wherever C text is expected; the pointer is the one GetString
  // returns and changes with the string.
  operator const char*() const { return s_.c_str(); }  // NOLINT
  const std::string& str() const { return s_; }

  char GetAt(int index) const;
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }

  // The string resource of that id along the resource search order; FALSE when none has it.
  BOOL LoadString(UINT nID);
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* charSet) const;
  CString SpanExcluding(const char* charSet) const;

  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* charSet) const;

  CString& Trim();
  CString& Trim(char ch);
  CString& Trim(const char* charSet);
  CString& TrimLeft();
  CString& TrimLeft(char ch);
  CString& TrimLeft(const char* charSet);
  CString& TrimRight();
  CString& TrimRight(char ch);
  CString& TrimRight(const char* charSet);
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  int Compare(const char* other) const;
  int CompareNoCase(const char* other) const;
  int Replace(char from, char to);
  int Replace(const char* from, const char* to);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);

  // Room for at least `minLength` bytes plus a terminator; valid until the next change.
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  // Takes the length from the terminator when `newLength` is -1.
  void ReleaseBuffer(int newLength = -1);

  CString& operator=(const char* text);
  CString& operator=(char ch);
  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);

  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);
  friend CString operator+(const CString& a, char b);
  friend CString operator+(char a, const CString& b);

  // Operators between two CStrings compare the bytes of the members directly. std::string orders
  // bytes as unsigned char, so lead bytes from 0x81 up sort after all ASCII text.
  friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
  // Mixed comparisons with C text defer to Compare, so they agree with whatever Compare counts as
  // equal.
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.s_ < b.s_; }
  friend bool operator>(const CString& a, const CString& b) { return b.s_ < a.s_; }
  friend bool operator<=(const CString& a, const CString& b) { return !(b < a); }
  friend bool operator>=(const CString& a, const CString& b) { return !(a < b); }

 private:
  std::string s_;
};

// True when `ch` begins a double-byte character of code page 936.
constexpr bool IsGbkLeadByte(unsigned char ch) { return ch >= 0x81 && ch <= 0xFE; }

class CStringArray {
 public:
  int GetSize() const { return static_cast<int>(items_.size()); }
  int GetCount() const { return GetSize(); }
  // An empty array gives -1, so a loop from 0 to GetUpperBound() runs no times.
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return items_.empty(); }
  // A negative size empties the array. Growing adds empty strings at the end; shrinking drops
  // elements from the end.
  void SetSize(int size) { items_.resize(size > 0 ? static_cast<std::size_t>(size) : 0); }
  // at() throws std::out_of_range for an index outside 0..GetSize()-1. A negative index becomes a
  // huge size_t after the cast, so it throws too.
  const CString& GetAt(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  CString& ElementAt(int index) { return items_.at(static_cast<std::size_t>(index)); }
  void SetAt(int index, const CString& value) { items_.at(static_cast<std::size_t>(index)) = value; }
  const CString& operator[](int index) const { return GetAt(index); }
  CString& operator[](int index) { return ElementAt(index); }
  // The result is the new element's index, which equals the size before the push: three elements
  // in, Add returns 3.
  int Add(const CString& value) {
    items_.push_back(value);
    return GetUpperBound();
  }
  void InsertAt(int index, const CString& value, int count = 1);
  void RemoveAt(int index, int count = 1);
  void RemoveAll() { items_.clear(); }
  int Append(const CStringArray& other);
  // The previous contents are replaced by copies of the other array's elements.
  void Copy(const CStringArray& other) { items_ = other.items_; }

  // These allow read-only range-for loops over the elements.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<CString> items_;
};
