#pragma once
// The report: a plain text listing the record texts ("5=" count, then each text's length, then
// the texts), packed as LZMA properties and stream, masked, behind the header
// "6=<packed length>,<plain length>,Z" SOH "7=".
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "EventTally/RecordText.h"

namespace eventtally {

// LZMA's range coder cannot turn one byte into more than about 7100; a report declaring more
// than this many plain bytes per packed byte is not a report.
constexpr std::uint64_t kMaxLzmaExpansion = 16384;

std::string WritePlainReport(const std::list<BARecord>& records);
// Compresses, masks and heads a plain report; empty when compression fails or a length does
// not fit the header's 32-bit numbers.
std::optional<std::string> PackPlainReport(std::string_view plain);
std::optional<std::string> BuildStoredReport(const std::list<BARecord>& records);

// Reads one stored report, appending its records in order to `records`. False when the report
// is refused (then nothing is appended) or when a record is bad (the ones before it are kept).
bool ReadStoredReport(const unsigned char* data, std::size_t size, std::list<BARecord>& records);

}  // namespace eventtally
