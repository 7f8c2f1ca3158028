/*
 * Turns a list of records into a stored report and back again. WritePlainReport writes "5=", the
 * record count and each record text's length, each followed by a comma, and then the texts
 * themselves. PackPlainReport compresses that with LzmaCompress, masks the bytes with
 * ApplyReportMask and adds a "6=packed,plain,Z" header closed by kHeaderEnd. ReadStoredReport
 * reverses each step, fails on the first bad record, and also accepts a header without the Z mark
 * whose payload is the plain report uncompressed.
 */
#include "EventTally/ReportText.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "DecimalText.h"
#include "Win32/NumberText.h"
#include "EventTally/LzmaLib.h"
#include "EventTally/ReportMask.h"

namespace eventtally {
namespace {

constexpr std::string_view kPlainPrefix = "5=";
constexpr std::string_view kRecordPrefix = "8=";
constexpr std::string_view kReportPrefix = "6=";
constexpr std::string_view kHeaderEnd = "\x01" "7=";
constexpr std::string_view kPackedMark = "Z";
// The header's end must start within the report's first bytes.
constexpr std::size_t kHeaderSearch = 32;
// Header numbers are held to 32 bits both when written and when read.
constexpr std::uint64_t kMaxHeaderNumber = std::numeric_limits<std::uint32_t>::max();

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Undoes the mask and decompresses into exactly `plainLength` bytes. The output grows only as
// the stream really yields bytes, so a header that lies about the length costs no memory.
bool UnpackReport(std::string_view packed, std::uint64_t plainLength, std::string& plain) {
  // A declared plain length more than kMaxLzmaExpansion times the packed size is rejected before
  // any decoding.
  if (packed.size() < LZMA_PROPS_SIZE || plainLength / kMaxLzmaExpansion > packed.size()) {
    return false;
  }
  // The mask works in place, so it runs on a copy of the const input.
  std::string unmasked(packed);
  auto* bytes = reinterpret_cast<unsigned char*>(unmasked.data());
  ApplyReportMask(bytes, unmasked.size());

  LzmaDecoder decoder;
  // Passing plainLength as the output limit also caps the dictionary the decoder allocates.
  if (decoder.Start(bytes, LZMA_PROPS_SIZE, plainLength) != SZ_OK) return false;
  const unsigned char* in = bytes + LZMA_PROPS_SIZE;
  std::size_t inLeft = unmasked.size() - LZMA_PROPS_SIZE;
  constexpr std::size_t kFirstStep = 64 * 1024;
  plain.clear();
  while (plain.size() < plainLength) {
    const std::size_t done = plain.size();
    // Steps start at 64 KiB and then double, capped by what remains; for example, 300 KiB grows by
    // 64, 64, 128 and 44 KiB.
    const std::size_t step = static_cast<std::size_t>(
        std::min<std::uint64_t>(plainLength - done, std::max(done, kFirstStep)));
    plain.resize(done + step);
    std::size_t written = 0;
    bool finished = false;
    const int result = decoder.Decode(&in, &inLeft, reinterpret_cast<unsigned char*>(plain.data()) + done,
                                      step, &written, &finished);
    // Shrinking to the bytes actually written keeps the unwritten tail of the step out of the
    // result.
    plain.resize(done + written);
    if (result != SZ_OK || finished) break;
  }
  // Success requires exactly plainLength bytes; a stream that ends early, runs out of input or
  // errors fails here.
  return plain.size() == plainLength;
}

// Cuts a plain report into its record texts; false when it is neither a counted list whose
// lengths all lie inside it nor a single record text.
bool SplitPlainReport(std::string_view plain, std::vector<std::string_view>& texts) {
  // A bare record text starting with "8=" is accepted as a report holding one record.
  if (StartsWith(plain, kRecordPrefix)) {
    texts.push_back(plain);
    return true;
  }
  if (!StartsWith(plain, kPlainPrefix)) return false;
  std::size_t pos = kPlainPrefix.size();
  auto readNumber = [&](std::uint64_t& value) {
    const std::size_t comma = plain.find(',', pos);
    if (comma == std::string_view::npos) return false;
    if (!number_text::ParseDigits(plain.substr(pos, comma - pos), plain.size(), value)) return false;
    pos = comma + 1;
    return true;
  };
  std::uint64_t count = 0;
  if (!readNumber(count)) return false;
  std::vector<std::uint64_t> lengths;
  for (std::uint64_t i = 0; i < count; ++i) {  // each length takes two bytes at least
    std::uint64_t length = 0;
    if (!readNumber(length)) return false;
    lengths.push_back(length);
  }
  for (const std::uint64_t length : lengths) {
    // The check subtracts rather than adds, so pos + length cannot overflow; pos never passes
    // plain.size().
    if (length > plain.size() - pos) return false;
    texts.push_back(plain.substr(pos, length));
    pos += length;
  }
  return true;
}

}  // namespace

std::string WritePlainReport(const std::list<BARecord>& records) {
  std::vector<RecordBody> bodies;
  bodies.reserve(records.size());
  std::size_t textBytes = 0;
  for (const BARecord& record : records) {
    bodies.push_back(MeasureBody(record));
    textBytes += RecordTextLength(bodies.back());
  }
  std::string plain;
  // 21 bytes per number cover up to 20 digits plus the comma.
  plain.reserve(kPlainPrefix.size() + 21 + records.size() * 21 + textBytes);
  plain.append(kPlainPrefix);
  AppendDecimal(plain, records.size());
  plain.push_back(',');
  for (const RecordBody& body : bodies) {
    // The declared length comes from RecordTextLength, so SplitPlainReport can cut the texts apart
    // only if it matches what AppendRecordText writes.
    AppendDecimal(plain, RecordTextLength(body));
    plain.push_back(',');
  }
  auto body = bodies.begin();
  // bodies was filled in the same order as records, so each iterator step pairs a record with its
  // own body.
  for (const BARecord& record : records) AppendRecordText(record, *body++, plain);
  return plain;
}

std::optional<std::string> PackPlainReport(std::string_view plain) {
  // The plain length goes into the header and must pass the 32-bit check on reading.
  if (plain.size() > kMaxHeaderNumber) return std::nullopt;
  // Room for incompressible input: LZMA adds little, the margin is generous.
  const auto capacity = static_cast<std::size_t>(static_cast<double>(plain.size()) * 1.1 + 16384);
  const auto packed = std::make_unique_for_overwrite<unsigned char[]>(capacity);
  std::size_t propsSize = LZMA_PROPS_SIZE;
  // The props bytes go first and the stream right after them, the layout UnpackReport reads back.
  std::size_t streamLength = capacity - LZMA_PROPS_SIZE;
  if (LzmaCompress(packed.get() + LZMA_PROPS_SIZE, &streamLength,
                   reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), packed.get(),
                   &propsSize) != SZ_OK) {
    return std::nullopt;
  }
  const std::size_t packedLength = LZMA_PROPS_SIZE + streamLength;
  // The reader rejects header numbers above this bound.
  if (packedLength > kMaxHeaderNumber) return std::nullopt;
  ApplyReportMask(packed.get(), packedLength);

  std::string stored;
  stored.reserve(kHeaderSearch + packedLength);
  stored.append(kReportPrefix);
  AppendDecimal(stored, packedLength);
  stored.push_back(',');
  AppendDecimal(stored, plain.size());
  stored.push_back(',');
  stored.append(kPackedMark);
  stored.append(kHeaderEnd);
  stored.append(reinterpret_cast<const char*>(packed.get()), packedLength);
  return stored;
}

std::optional<std::string> BuildStoredReport(const std::list<BARecord>& records) {
  if (records.empty()) return std::nullopt;
  // A failed compression gives nullopt, and MakeReport then puts the records back.
  return PackPlainReport(WritePlainReport(records));
}

bool ReadStoredReport(const unsigned char* data, std::size_t size, std::list<BARecord>& records) {
  if (!data) return false;
  const std::string_view report(reinterpret_cast<const char*>(data), size);
  if (!StartsWith(report, kReportPrefix)) return false;
  // Only the report's first bytes are searched, so kHeaderEnd must begin within the first
  // kHeaderSearch bytes.
  const std::size_t headerEnd = report.substr(0, kHeaderSearch + kHeaderEnd.size() - 1).find(kHeaderEnd);
  if (headerEnd == std::string_view::npos) return false;
  const std::size_t headerLength = headerEnd + kHeaderEnd.size();
  const std::string_view payload = report.substr(headerLength);

  std::vector<std::string_view> pieces;
  std::string_view numbers = report.substr(kReportPrefix.size(), headerEnd - kReportPrefix.size());
  // The header numbers are split on commas; the text after the last comma becomes the final piece.
  for (std::size_t comma; (comma = numbers.find(',')) != std::string_view::npos;) {
    pieces.push_back(numbers.substr(0, comma));
    numbers.remove_prefix(comma + 1);
  }
  pieces.push_back(numbers);

  std::string unpacked;
  std::string_view plain;
  std::uint64_t payloadLength = 0;
  if (pieces.back() == kPackedMark) {
    std::uint64_t plainLength = 0;
    // A packed header must have exactly three pieces, and its payload length must match the bytes
    // that actually follow.
    if (pieces.size() != 3 || !number_text::ParseDigits(pieces[0], kMaxHeaderNumber, payloadLength) ||
        !number_text::ParseDigits(pieces[1], kMaxHeaderNumber, plainLength) || payload.size() != payloadLength ||
        !UnpackReport(payload, plainLength, unpacked)) {
      return false;
    }
    plain = unpacked;
  } else {
    // In the unpacked form only the first piece is read, as the length of the plain payload.
    if (!number_text::ParseDigits(pieces[0], std::numeric_limits<std::uint64_t>::max(), payloadLength) ||
        payload.size() != payloadLength) {
      return false;
    }
    plain = payload;
  }

  std::vector<std::string_view> texts;
  if (!SplitPlainReport(plain, texts)) return false;
  for (const std::string_view text : texts) {
    BARecord record;
    // Records parsed before a bad one stay in `records`, which BAParser keeps.
    if (!ParseRecordText(text, record)) return false;
    records.push_back(std::move(record));
  }
  return true;
}

}  // namespace eventtally
