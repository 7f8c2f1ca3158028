#pragma once
// One event record and its text: "8=1.0", "9=" body length, the body of "tag=value" fields, and
// "10=" the body's byte sum modulo 256, each part ended by SOH (0x01).
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "EventTally/EventTally.h"

namespace eventtally {

constexpr char kSoh = '\x01';
constexpr unsigned kTimeStampTag = 60;
constexpr unsigned kBodyLengthTag = 9;
constexpr unsigned kChecksumTag = 10;

struct BARecord {
  std::list<_BA_FIELD> fields;
};

// Whether a caller's field goes into a record: not one of the tags the format itself writes
// (5 to 10) or the time stamp's, not empty, and free of the bytes that end a field (SOH) or
// would cut it short for readers that treat values as C strings (NUL).
bool IsStorableField(const _BA_FIELD& field);

// A record of the storable `fields`, after the time stamp (tag 60, local time "YYYYMMDDhhmmss")
// of the given wall-clock instant.
BARecord MakeRecord(const std::list<_BA_FIELD>& fields, std::int64_t unixMilliseconds);

// Length and checksum of a record's body, from which its text length follows.
struct RecordBody {
  std::size_t length = 0;
  unsigned checksum = 0;
};
RecordBody MeasureBody(const BARecord& record);
std::size_t RecordTextLength(const RecordBody& body);

void AppendRecordText(const BARecord& record, const RecordBody& body, std::string& out);
std::string WriteRecordText(const BARecord& record);

// Reads a record text into `record`; false when a field is cut off, a number is not a number,
// the length or checksum field is missing or repeated, or either disagrees with the body.
bool ParseRecordText(std::string_view text, BARecord& record);

}  // namespace eventtally
