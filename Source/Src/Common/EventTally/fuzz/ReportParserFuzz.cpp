// Feeds arbitrary bytes to the report parser. The first byte picks the form: the rest as a
// whole stored report (half the inputs), or the rest as a plain report behind a plain-body
// header, or packed first (compression is slow, so a quarter of the inputs), so the record
// splitter and parser behind the header and the LZMA layer are reached too. Every record
// handed out must read back as the same record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "EventTally/EventTally.h"
#include "EventTally/ReportText.h"

namespace {

bool SameFields(const std::list<_BA_FIELD>& a, const std::list<_BA_FIELD>& b) {
  if (a.size() != b.size()) return false;
  auto it = b.begin();
  for (const _BA_FIELD& f : a) {
    if (f.nTag != it->nTag || f.strValue != it->strValue) return false;
    ++it;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string stored;
  switch (data[0] % 4) {
    case 2:
      stored = "6=" + std::to_string(rest.size()) + "\x01" "7=" + std::string(rest);
      break;
    case 3: {
      const std::optional<std::string> packed = eventtally::PackPlainReport(rest);
      if (!packed) __builtin_trap();  // packing never fails for small input
      stored = *packed;
      break;
    }
    default:
      stored = rest;
  }
  // An exact-size heap copy, so AddressSanitizer sees any read past the end.
  auto copy = std::make_unique<unsigned char[]>(stored.size());
  std::copy(stored.begin(), stored.end(), copy.get());
  IBAParser parser;
  parser.AddData(copy.get(), static_cast<unsigned>(stored.size()));

  while (parser.GetRecordCount() > 0) {
    std::list<_BA_FIELD> fields;
    if (!parser.ReadRecord(fields)) __builtin_trap();
    // Its text, as a one-record plain report, must give the same fields back.
    eventtally::BARecord record{fields};
    const std::string text = eventtally::WriteRecordText(record);
    const std::string single = "6=" + std::to_string(text.size()) + "\x01" "7=" + text;
    IBAParser again;
    std::list<_BA_FIELD> reread;
    if (!again.AddData(reinterpret_cast<const unsigned char*>(single.data()), static_cast<unsigned>(single.size())) ||
        !again.ReadRecord(reread) || !SameFields(fields, reread)) {
      __builtin_trap();
    }
  }
  return 0;
}
