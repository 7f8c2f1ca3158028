/*
 * A bounded printf-style formatter for log lines. LineBuffer fills a fixed caller-supplied area,
 * dropping what does not fit and remembering that it did. AppendFormatted walks a format text and
 * hands each conversion with the next packed argument to an integer, floating or text emitter,
 * which all pad through EmitPadded; arguments marked secret are replaced by a mask. After a cut,
 * EndOnWholeCharacter trims a trailing half of a double-byte character.
 */
#include "CounterCommon/LogFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "Afx/CString.h"

namespace apilog {

// Copies only what fits and marks the buffer truncated when anything is dropped.
void LineBuffer::Append(std::string_view text) {
  const std::size_t room = capacity_ - size_;
  const std::size_t count = std::min(room, text.size());
  if (count) std::memcpy(data_ + size_, text.data(), count);
  size_ += count;
  if (count < text.size()) truncated_ = true;
}

void LineBuffer::Append(char ch, std::size_t count) {
  const std::size_t room = capacity_ - size_;
  const std::size_t fitting = std::min(room, count);
  std::memset(data_ + size_, ch, fitting);
  size_ += fitting;
  if (fitting < count) truncated_ = true;
}

// Rescans from the start, since a lead byte cannot be told from a trail byte when reading
// backwards; a lead byte whose second byte was cut off is dropped. One ASCII byte followed by
// two-byte characters, cut at 2026 bytes, keeps 2025.
void LineBuffer::EndOnWholeCharacter() {
  if (!truncated_) return;
  std::size_t whole = 0;
  while (whole < size_) {
    const std::size_t step = IsGbkLeadByte(static_cast<unsigned char>(data_[whole])) ? 2 : 1;
    if (whole + step > size_) break;
    whole += step;
  }
  size_ = whole;
}

namespace {

using Length = ConversionSpec::Length;

// Writes sign, prefix and digits into `out`, padded to the conversion's width.
void EmitPadded(LineBuffer& out, const ConversionSpec& conv, std::string_view sign,
                std::string_view digits, bool zeroPadAllowed) {
  // Left alignment pads after the digits, zero padding goes between sign and digits, and otherwise
  // spaces go first: -42 at width 5 with zero padding gives "-0042".
  const std::size_t length = sign.size() + digits.size();
  const std::size_t width = static_cast<std::size_t>(conv.width);
  const std::size_t pad = width > length ? width - length : 0;
  if (conv.leftAlign) {
    out.Append(sign);
    out.Append(digits);
    out.Append(' ', pad);
  } else if (conv.zeroPad && zeroPadAllowed) {
    out.Append(sign);
    out.Append('0', pad);
    out.Append(digits);
  } else {
    out.Append(' ', pad);
    out.Append(sign);
    out.Append(digits);
  }
}

std::string_view SignOf(bool negative, const ConversionSpec& conv) {
  if (negative) return "-";
  if (conv.plusSign) return "+";
  if (conv.spaceSign) return " ";
  return "";
}

// The raw 64-bit argument is narrowed to the width its length names before its sign is read, so -1
// under %u prints 4294967295.
void EmitInteger(LineBuffer& out, const ConversionSpec& conv, std::int64_t raw) {
  const bool isSigned = conv.conversion == 'd' || conv.conversion == 'i';
  // The value as the conversion reads it: the low bits that its length names.
  std::uint64_t magnitude = 0;
  bool negative = false;
  if (isSigned) {
    std::int64_t value = raw;
    switch (conv.length) {
      case Length::LongLong: break;
      case Length::Short: value = static_cast<std::int16_t>(raw); break;
      case Length::Char: value = static_cast<std::int8_t>(raw); break;
      default: value = static_cast<std::int32_t>(raw); break;
    }
    negative = value < 0;
    // Negating through unsigned keeps the most negative 64-bit value representable.
    magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                         : static_cast<std::uint64_t>(value);
  } else {
    const auto bits = static_cast<std::uint64_t>(raw);
    switch (conv.length) {
      case Length::LongLong: magnitude = bits; break;
      case Length::Short: magnitude = static_cast<std::uint16_t>(bits); break;
      case Length::Char: magnitude = static_cast<std::uint8_t>(bits); break;
      default: magnitude = static_cast<std::uint32_t>(bits); break;
    }
  }

  const int base = conv.conversion == 'x' || conv.conversion == 'X' ? 16 : conv.conversion == 'o' ? 8 : 10;
  char digits[32];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude, base);
  (void)ec;
  std::size_t count = static_cast<std::size_t>(end - digits);
  if (conv.conversion == 'X') std::transform(digits, end, digits, [](char c) { return c >= 'a' && c <= 'f' ? char(c - 32) : c; });
  // As with printf, an explicit zero precision prints no digits for zero.
  if (conv.precision == 0 && magnitude == 0) count = 0;

  char body[64];
  std::size_t bodySize = 0;
  // The 0x or 0X prefix is added only for nonzero hexadecimal values.
  if (conv.alternate && magnitude != 0 && base == 16) {
    body[bodySize++] = '0';
    body[bodySize++] = conv.conversion;
  }
  if (conv.precision > 0 && static_cast<std::size_t>(conv.precision) > count) {
    // Capping the leading zeros at 30 keeps prefix, zeros and at most 22 octal digits within body.
    const std::size_t zeros = std::min<std::size_t>(static_cast<std::size_t>(conv.precision) - count, 30);
    std::memset(body + bodySize, '0', zeros);
    bodySize += zeros;
  }
  std::memcpy(body + bodySize, digits, count);
  bodySize += count;
  // Zero padding applies only when no precision was given.
  EmitPadded(out, conv, isSigned ? SignOf(negative, conv) : "", {body, bodySize}, conv.precision < 0);
}

void EmitFloating(LineBuffer& out, const ConversionSpec& conv, double value) {
  // Setting bit 0x20 lowercases the letter, so E, F and G choose the same format as e, f and g.
  const char lower = static_cast<char>(conv.conversion | 0x20);
  const std::chars_format format = lower == 'e' ? std::chars_format::scientific
                                   : lower == 'g' ? std::chars_format::general
                                                  : std::chars_format::fixed;
  // Default precision is 6, capped at 60 so fixed output fits in digits.
  const int precision = std::min(conv.precision < 0 ? 6 : conv.precision, 60);
  // A negative zero keeps its minus sign, so -0.0004 at %.3lf prints -0.000; NaN is printed
  // without one.
  const bool negative = std::signbit(value) && !std::isnan(value);
  const double magnitude = std::fabs(value);

  char digits[400];  // the largest double in fixed notation with 60 decimals fits
  std::to_chars_result result{};
  if (std::isfinite(magnitude)) {
    result = std::to_chars(digits, digits + sizeof digits, magnitude, format, precision);
    // A failed conversion yields no digits.
    if (result.ec != std::errc{}) result.ptr = digits;
  } else {
    const std::string_view word = std::isnan(magnitude) ? "nan" : "inf";
    result.ptr = std::copy(word.begin(), word.end(), digits);
  }
  if (conv.conversion != lower) std::transform(digits, result.ptr, digits, [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
  // Infinity and NaN are not zero padded.
  EmitPadded(out, conv, SignOf(negative, conv), {digits, static_cast<std::size_t>(result.ptr - digits)},
             std::isfinite(magnitude));
}

void EmitText(LineBuffer& out, const ConversionSpec& conv, std::string_view text) {
  // A precision cuts the text to that many bytes.
  if (conv.precision >= 0 && static_cast<std::size_t>(conv.precision) < text.size()) {
    text = text.substr(0, static_cast<std::size_t>(conv.precision));
  }
  // The zero flag does not apply to text.
  ConversionSpec noZeros = conv;
  noZeros.zeroPad = false;
  EmitPadded(out, noZeros, "", text, false);
}

}  // namespace

// Literal runs are copied as they are and %% becomes one percent sign; every other conversion
// consumes the next argument, even when its letter matches no case and prints nothing. Output
// stops at a conversion left without an argument.
void AppendFormatted(LineBuffer& out, std::string_view format, const Arg* args, std::size_t count) {
  std::size_t used = 0;
  std::size_t pos = 0;
  while (pos < format.size()) {
    const std::size_t percent = format.find('%', pos);
    if (percent == std::string_view::npos) {
      out.Append(format.substr(pos));
      return;
    }
    out.Append(format.substr(pos, percent - pos));
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      out.Append('%');
      pos = percent + 2;
      continue;
    }
    ConversionSpec conv;
    pos = ParseConversion(format, percent + 1, conv);
    if (used == count) return;  // cannot happen for a checked format
    const Arg& arg = args[used++];
    switch (conv.conversion) {
      case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
        EmitInteger(out, conv, arg.integer);
        break;
      case 'c': {
        // A zeroed flag field prints nothing rather than a NUL byte in the middle of a text line.
        const char ch = static_cast<char>(arg.integer);
        EmitText(out, conv, ch ? std::string_view(&ch, 1) : std::string_view());
        break;
      }
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        EmitFloating(out, conv, arg.floating);
        break;
      case 's':
        // A secret argument is printed as the mask instead of its text.
        EmitText(out, conv, arg.cls == ArgClass::Secret ? kSecretMask : arg.text);
        break;
      default:
        break;
    }
  }
}

// Prints milliseconds in fixed notation with three decimals, as 2234.000.
void AppendMilliseconds(LineBuffer& out, double milliseconds) {
  ConversionSpec conv;
  conv.precision = 3;
  conv.conversion = 'f';
  EmitFloating(out, conv, milliseconds);
}

}  // namespace apilog
