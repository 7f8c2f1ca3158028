/*
 * Builds, writes and parses the text of one record: tag=value fields, each closed by kSoh, framed
 * by a version field, a body-length field and a closing checksum field. MakeRecord puts a
 * local-time field first and keeps only storable fields. MeasureBody computes the body's length
 * and checksum without writing it, so RecordTextLength can give the exact text size before
 * AppendRecordText writes it. ParseRecordText checks the declared length and the byte sum of the
 * body lying between the length field and the checksum field.
 */
#include "EventTally/RecordText.h"

#include <cstdio>
#include <limits>

#include "DecimalText.h"
#include "Win32/Clock.h"
#include "Win32/NumberText.h"

namespace eventtally {
namespace {

constexpr std::string_view kVersionField = "8=1.0\x01";

// Tags 5 through 10 belong to the record and report framing; fields using them are dropped on
// input and skipped when parsing.
bool IsFormatTag(unsigned tag) { return tag >= 5 && tag <= 10; }

std::string LocalTimeStamp(std::int64_t unixMilliseconds) {
  const SYSTEMTIME t = win32::ToLocalSystemTime(unixMilliseconds);
  char text[32];
  // The stamp is fourteen digits in local time: year, month, day, hour, minute, second.
  std::snprintf(text, sizeof text, "%04u%02u%02u%02u%02u%02u", unsigned{t.wYear}, unsigned{t.wMonth},
                unsigned{t.wDay}, unsigned{t.wHour}, unsigned{t.wMinute}, unsigned{t.wSecond});
  return text;
}

void AppendField(std::string& out, std::uint64_t tag, std::string_view value) {
  AppendDecimal(out, tag);
  out.push_back('=');
  out.append(value);
  out.push_back(kSoh);
}

void AppendNumberField(std::string& out, std::uint64_t tag, std::uint64_t number) {
  AppendDecimal(out, tag);
  out.push_back('=');
  AppendDecimal(out, number);
  out.push_back(kSoh);
}

// Byte sum of a number's decimal text.
unsigned DigitSum(std::uint64_t value) {
  unsigned sum = 0;
  do {
    sum += '0' + static_cast<unsigned>(value % 10);
    value /= 10;
  } while (value);
  return sum;
}

unsigned ByteSum(std::string_view bytes) {
  unsigned sum = 0;
  for (const char c : bytes) sum += static_cast<unsigned char>(c);
  return sum;
}

}  // namespace

bool IsStorableField(const _BA_FIELD& field) {
  // Values containing NUL or 0x01 are refused, as is the caller's own timestamp tag, so each
  // record holds only the timestamp that MakeRecord adds.
  return !IsFormatTag(field.nTag) && field.nTag != kTimeStampTag && !field.strValue.empty() &&
         field.strValue.find_first_of(std::string_view("\0\x01", 2)) == std::string::npos;
}

BARecord MakeRecord(const std::list<_BA_FIELD>& fields, std::int64_t unixMilliseconds) {
  BARecord record;
  record.fields.push_back({kTimeStampTag, LocalTimeStamp(unixMilliseconds)});
  for (const _BA_FIELD& field : fields) {
    if (IsStorableField(field)) record.fields.push_back(field);
  }
  return record;
}

RecordBody MeasureBody(const BARecord& record) {
  RecordBody body;
  for (const _BA_FIELD& field : record.fields) {
    // Each field adds its tag digits, its value, '=' and the separator; for example, tag 1 with
    // "first" adds 1 + 5 + 2 = 8.
    body.length += DecimalDigits(field.nTag) + field.strValue.size() + 2;
    // This equals ByteSum of the field's written text without building that text.
    body.checksum += DigitSum(field.nTag) + '=' + ByteSum(field.strValue) + kSoh;
  }
  body.checksum %= 256;
  return body;
}

std::size_t RecordTextLength(const RecordBody& body) {
  // The 3 and 4 are the bytes each number field adds besides its number: tag digits, '=' and the
  // separator. WritePlainReport declares this length in the report, so it must equal exactly what
  // AppendRecordText writes.
  return kVersionField.size() + 3 + DecimalDigits(body.length) + body.length + 4 +
         DecimalDigits(body.checksum);
}

void AppendRecordText(const BARecord& record, const RecordBody& body, std::string& out) {
  out.append(kVersionField);
  AppendNumberField(out, kBodyLengthTag, body.length);
  for (const _BA_FIELD& field : record.fields) AppendField(out, field.nTag, field.strValue);
  AppendNumberField(out, kChecksumTag, body.checksum);
}

std::string WriteRecordText(const BARecord& record) {
  const RecordBody body = MeasureBody(record);
  std::string text;
  text.reserve(RecordTextLength(body));
  AppendRecordText(record, body, text);
  return text;
}

bool ParseRecordText(std::string_view text, BARecord& record) {
  constexpr std::size_t kNone = std::string_view::npos;
  std::size_t bodyStart = kNone;
  std::size_t bodyEnd = kNone;
  std::uint64_t declaredLength = 0;
  std::uint64_t declaredChecksum = 0;
  BARecord parsed;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t equals = text.find('=', pos);
    // Every field needs an '=' and a closing separator, so any trailing fragment fails the whole
    // parse.
    if (equals == kNone) return false;
    const std::size_t soh = text.find(kSoh, equals + 1);
    if (soh == kNone) return false;
    std::uint64_t tag = 0;
    if (!number_text::ParseDigits(text.substr(pos, equals - pos), std::numeric_limits<unsigned>::max(), tag)) {
      return false;
    }
    const std::string_view value = text.substr(equals + 1, soh - equals - 1);
    if (tag == kBodyLengthTag) {
      // The length field may appear only once; the body starts right after it, and the declared
      // length may not exceed the text.
      if (bodyStart != kNone || !number_text::ParseDigits(value, text.size(), declaredLength)) return false;
      bodyStart = soh + 1;
    } else if (tag == kChecksumTag) {
      // The checksum must come after the length field, at most once, and fit in a byte.
      if (bodyStart == kNone || bodyEnd != kNone || !number_text::ParseDigits(value, 255, declaredChecksum)) {
        return false;
      }
      // The body ends where the checksum field begins, so it covers every field in between.
      bodyEnd = pos;
    } else if (!IsFormatTag(static_cast<unsigned>(tag))) {
      parsed.fields.push_back({static_cast<unsigned>(tag), std::string(value)});
    }
    pos = soh + 1;
  }
  if (bodyEnd == kNone) return false;
  const std::string_view body = text.substr(bodyStart, bodyEnd - bodyStart);
  // The check recomputes the byte sum of the raw body, the same sum MeasureBody gave when writing.
  if (body.size() != declaredLength || ByteSum(body) % 256 != declaredChecksum) return false;
  // `record` is overwritten only after every check has passed.
  record = std::move(parsed);
  return true;
}

}  // namespace eventtally
