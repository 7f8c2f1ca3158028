#pragma once
// Shared by the PackBox tests: test data, file trees and hand-made archives.
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "PackBox/PackBox.h"

namespace packbox_test {

// Table cases print as their name; a test file brings this in with `using packbox_test::PrintTo`.
template <typename Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

std::string RandomBytes(std::size_t size, std::uint32_t seed);
// Bytes in which no three-byte string ever repeats and no three spaces occur, so the coder
// sends every byte as a literal: one symbol per byte.
std::string LiteralOnlyBytes(std::size_t size);
std::string FromHex(std::string_view hex);
std::string ToHex(std::string_view bytes);
// The LZHUF stream of `plain`.
std::string StreamOf(std::string_view plain);

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);
// Every regular file under `root`, by its path relative to `root`, with its bytes.
std::map<std::string, std::string> ReadTree(const std::filesystem::path& root);

PackParam MakeParam(const std::string& source, const std::string& second, const std::string& prefix = "",
                    bool recurse = true, bool relative = true, bool solid = false);

// An archive put together by hand: entries with any name and any data, then a correct
// length and check byte unless told otherwise.
class ArchiveBuilder {
 public:
  explicit ArchiveBuilder(bool solid = false);
  // An entry whose data is the LZHUF stream of `plain`.
  ArchiveBuilder& Entry(std::string_view name, std::string_view plain);
  // An entry with raw data and a stated data length of its own.
  ArchiveBuilder& RawEntry(std::string_view name, std::string_view data, std::uint32_t statedLength);
  ArchiveBuilder& Raw(std::string_view bytes);
  // The archive with its length and check byte set.
  std::string Build() const;

 private:
  std::string bytes_;
};

// The archive with its length and check byte set to match its bytes.
std::string Sealed(std::string archive);

// A solid container of items.
std::string SolidContainer(const std::vector<std::pair<std::string, std::string>>& items);

}  // namespace packbox_test
