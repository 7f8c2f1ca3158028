#pragma once
// Log lines are written from a format that is a constant of the program: the format is checked
// against the types of its arguments when the program is built, and filled in at run time into a
// bounded buffer. A counter's or a client's text can only ever be an argument, never a format.
//
// Conversions: %d %i %u %x %X %o %c with ints of up to 32 bits; with the length I64 or ll
// (%I64d, %lld) also 64-bit ints; %f %e %g (also %lf, %.3lf) with float or double; %s with a
// char array (read up to its size, so an unterminated record field is safe), a char pointer, a
// std::string or std::string_view, a CString, or a LogSecret; %% for a percent sign. Flags,
// widths and precisions are those of printf, without '*'. Numbers never depend on the locale.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace apilog {

// What a log line shows in place of a secret (password, authentication data, key, token).
inline constexpr std::string_view kSecretMask = "******";

// Wraps a secret for a log line: whatever the value, the line shows kSecretMask. Taking the
// field keeps the call site readable ("Password=%s", LogSecret(req.Password)) while the value
// is never looked at.
class LogSecret {
 public:
  template <class T>
  explicit constexpr LogSecret(const T&) {}
};

enum class ArgClass : unsigned char { Integer, Floating, Text, Secret, Unsupported };

template <class T>
concept MfcStringLike = requires(const T& t) {
  { t.GetString() } -> std::convertible_to<const char*>;
  { t.GetLength() } -> std::convertible_to<int>;
};

template <class T>
consteval ArgClass ClassOf() {
  using D = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<D, LogSecret>) {
    return ArgClass::Secret;
  } else if constexpr (std::is_integral_v<D>) {
    return ArgClass::Integer;
  } else if constexpr (std::is_floating_point_v<D>) {
    return ArgClass::Floating;
  } else if constexpr (std::is_array_v<D>) {
    return std::is_same_v<std::remove_cv_t<std::remove_extent_t<D>>, char> ? ArgClass::Text
                                                                          : ArgClass::Unsupported;
  } else if constexpr (std::is_pointer_v<D>) {
    return std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, char> ? ArgClass::Text
                                                                            : ArgClass::Unsupported;
  } else if constexpr (std::is_convertible_v<const D&, std::string_view> || MfcStringLike<D>) {
    return ArgClass::Text;
  } else {
    return ArgClass::Unsupported;
  }
}

struct ArgInfo {
  ArgClass cls = ArgClass::Unsupported;
  unsigned char size = 0;  // bytes of an integer argument
};

template <class T>
consteval ArgInfo InfoOf() {
  if constexpr (std::is_integral_v<std::remove_cv_t<T>>) {
    return {ArgClass::Integer, static_cast<unsigned char>(sizeof(T))};
  } else {
    return {ClassOf<T>(), 0};
  }
}

// Parsed form of one conversion of a format.
struct ConversionSpec {
  bool leftAlign = false;
  bool plusSign = false;
  bool spaceSign = false;
  bool zeroPad = false;
  bool alternate = false;
  int width = 0;
  int precision = -1;  // -1: none given
  enum class Length : unsigned char { None, Short, Char, Long, LongLong, LongDouble } length = Length::None;
  char conversion = 0;  // 0 when the format is malformed at this point
};

// Reads the conversion that starts after a '%' at format[pos]; returns the position after it.
constexpr std::size_t ParseConversion(std::string_view format, std::size_t pos, ConversionSpec& conv) {
  conv = ConversionSpec{};
  const auto at = [&](std::size_t i) { return i < format.size() ? format[i] : '\0'; };
  for (;; ++pos) {
    const char c = at(pos);
    if (c == '-') conv.leftAlign = true;
    else if (c == '+') conv.plusSign = true;
    else if (c == ' ') conv.spaceSign = true;
    else if (c == '0') conv.zeroPad = true;
    else if (c == '#') conv.alternate = true;
    else break;
  }
  for (; at(pos) >= '0' && at(pos) <= '9'; ++pos) {
    if (conv.width < 10000) conv.width = conv.width * 10 + (at(pos) - '0');
  }
  if (at(pos) == '.') {
    conv.precision = 0;
    for (++pos; at(pos) >= '0' && at(pos) <= '9'; ++pos) {
      if (conv.precision < 10000) conv.precision = conv.precision * 10 + (at(pos) - '0');
    }
  }
  using L = ConversionSpec::Length;
  if (at(pos) == 'I' && at(pos + 1) == '6' && at(pos + 2) == '4') {
    conv.length = L::LongLong;
    pos += 3;
  } else if (at(pos) == 'l' && at(pos + 1) == 'l') {
    conv.length = L::LongLong;
    pos += 2;
  } else if (at(pos) == 'h' && at(pos + 1) == 'h') {
    conv.length = L::Char;
    pos += 2;
  } else if (at(pos) == 'l') {
    conv.length = L::Long;  // 32 bits, as on the system's home platform
    ++pos;
  } else if (at(pos) == 'h') {
    conv.length = L::Short;
    ++pos;
  } else if (at(pos) == 'L') {
    conv.length = L::LongDouble;
    ++pos;
  }
  conv.conversion = at(pos);
  return pos < format.size() ? pos + 1 : pos;
}

// Not constexpr on purpose: reaching it while a format is checked stops the build, and the
// compiler's message names the call with its text.
void LogFormatError(const char* why);

consteval void CheckFormat(std::string_view format, const ArgInfo* args, std::size_t count) {
  std::size_t used = 0;
  for (std::size_t pos = 0; pos < format.size(); ++pos) {
    if (format[pos] != '%') continue;
    if (pos + 1 < format.size() && format[pos + 1] == '%') {
      ++pos;
      continue;
    }
    ConversionSpec conv;
    pos = ParseConversion(format, pos + 1, conv) - 1;
    if (used == count) LogFormatError("the format has more conversions than arguments");
    const ArgInfo arg = args[used++];
    const bool wide = conv.length == ConversionSpec::Length::LongLong;
    switch (conv.conversion) {
      case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
        if (arg.cls != ArgClass::Integer) LogFormatError("an integer conversion needs an integer argument");
        if (arg.size > 4 && !wide) LogFormatError("a 64-bit integer needs %I64d or %lld");
        break;
      case 'c':
        if (arg.cls != ArgClass::Integer || arg.size > 4) LogFormatError("%c needs a char or an int");
        break;
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        if (arg.cls != ArgClass::Floating) LogFormatError("a floating conversion needs a float or a double");
        break;
      case 's':
        if (arg.cls != ArgClass::Text && arg.cls != ArgClass::Secret) LogFormatError("%s needs a text or a LogSecret");
        break;
      default:
        LogFormatError("unsupported conversion in a log format");
    }
  }
  if (used != count) LogFormatError("the format has more arguments than conversions");
}

// A format checked against the argument types Args. Only a constant of the program converts to
// it; use it through LogFormat<Args...>, which lets the arguments decide the types.
template <class... Args>
class BasicLogFormat {
 public:
  template <std::size_t N>
  consteval BasicLogFormat(const char (&text)[N]) : text_(text) {  // NOLINT: implicit on purpose
    constexpr ArgInfo infos[] = {InfoOf<Args>()..., ArgInfo{}};
    CheckFormat(text_, infos, sizeof...(Args));
  }
  constexpr std::string_view view() const { return text_; }

 private:
  std::string_view text_;
};

template <class... Args>
using LogFormat = BasicLogFormat<std::type_identity_t<Args>...>;

// One argument, captured without copying its text.
struct Arg {
  ArgClass cls = ArgClass::Unsupported;
  std::int64_t integer = 0;  // sign- or zero-extended from its own width
  double floating = 0;
  std::string_view text;
};

template <class T>
Arg MakeArg(const T& value) {
  using D = std::remove_cv_t<T>;
  Arg arg;
  arg.cls = ClassOf<D>();
  if constexpr (std::is_integral_v<D>) {
    arg.integer = static_cast<std::int64_t>(value);
  } else if constexpr (std::is_floating_point_v<D>) {
    arg.floating = static_cast<double>(value);
  } else if constexpr (std::is_array_v<D>) {
    arg.text = std::string_view(value, strnlen(value, std::extent_v<D>));
  } else if constexpr (std::is_pointer_v<D>) {
    arg.text = value ? std::string_view(value) : std::string_view("(null)");
  } else if constexpr (MfcStringLike<D>) {
    arg.text = std::string_view(value.GetString(), static_cast<std::size_t>(value.GetLength()));
  } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
    arg.text = std::string_view(value);
  }
  return arg;
}

// A text being built in a caller's buffer; what does not fit is dropped and remembered.
class LineBuffer {
 public:
  LineBuffer(char* data, std::size_t capacity) : data_(data), capacity_(capacity) {}
  void Append(std::string_view text);
  void Append(char ch, std::size_t count = 1);
  // When the text was cut, drops the first byte of a double-byte character of code page 936
  // that lost its second byte, so the text ends on a whole character.
  void EndOnWholeCharacter();
  std::size_t size() const { return size_; }
  bool truncated() const { return truncated_; }
  std::string_view view() const { return {data_, size_}; }

 private:
  char* data_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  bool truncated_ = false;
};

// Appends `format` filled in with `args` (checked beforehand by BasicLogFormat).
void AppendFormatted(LineBuffer& out, std::string_view format, const Arg* args, std::size_t count);
// Appends a millisecond value with three decimals, as "%.3lf" prints it.
void AppendMilliseconds(LineBuffer& out, double milliseconds);

}  // namespace apilog
