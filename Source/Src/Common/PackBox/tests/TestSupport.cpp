/*
 * Builds inputs for the PackBox tests: seeded random bytes, bytes the coder can only send as
 * literals, hex conversions, whole-file reads and writes, and a map of a directory tree. MakeParam
 * fills a PackParam. ArchiveBuilder starts from the archive header and appends record heads and
 * data in call order. Build hands the bytes to Sealed, which writes the total length into the
 * first four bytes and a check byte into the fifth.
 */
#include "TestSupport.h"

#include <fstream>
#include <iterator>
#include <random>

#include "PackBox/ArchiveFormat.h"
#include "PackBox/FileIo.h"
#include "PackBox/LzhufCoder.h"

namespace packbox_test {

namespace fs = std::filesystem;

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  // Only the low byte of each 32-bit draw is kept, and a given seed always yields the same bytes.
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string LiteralOnlyBytes(std::size_t size) {
  // Pairs (0x80 + n / 128, n % 128) for n = 0, 1, ...: a string of three bytes fixes n.
  std::string bytes;
  for (std::size_t n = 0; bytes.size() < size; ++n) {
    bytes += static_cast<char>(0x80 + (n / 128) % 128);
    // A value of 0x20 is written as 0x7F, so no second byte of a pair is a space, and first bytes
    // are always 0x80 or above. An odd size ends on a lone first byte.
    if (bytes.size() < size) bytes += static_cast<char>(n % 128 == 0x20 ? 0x7F : n % 128);
  }
  return bytes;
}

std::string FromHex(std::string_view hex) {
  std::string bytes;
  int high = -1;
  for (char c : hex) {
    int value;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    else continue;
    // A high of -1 means no digit is waiting for its partner.
    if (high < 0) {
      high = value;
    } else {
      bytes += static_cast<char>(high * 16 + value);
      high = -1;
    }
  }
  return bytes;
}

std::string ToHex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    // High nibble first, in lower case: byte 0xAB gives "ab".
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  // Parent folders are made first, so a path such as "outside/secret.txt" can be written into a
  // fresh tree.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Keys use the platform's separator, and folders, links to folders and pipes are left out.
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = ReadBytes(entry.path());
  }
  return files;
}

PackParam MakeParam(const std::string& source, const std::string& second, const std::string& prefix, bool recurse,
                    bool relative, bool solid) {
  PackParam param{};
  // copy writes no terminator, and the zeroed param supplies one. A longer string is cut to the
  // field's size less one.
  source.copy(param.source, sizeof param.source - 1);
  second.copy(param.second, sizeof param.second - 1);
  prefix.copy(param.prefix, sizeof param.prefix - 1);
  param.notify = 1;
  param.recurse = recurse;
  param.relative = relative;
  param.solid = solid;
  return param;
}

// The length and check byte in the header are only set when Build seals the bytes.
ArchiveBuilder::ArchiveBuilder(bool solid) : bytes_(packbox::archive::HeaderBytes(solid)) {}

std::string StreamOf(std::string_view plain) {
  packbox::MemorySource source(plain);
  packbox::MemorySink sink;
  packbox::EncodeStream(source, plain.size(), sink, nullptr);
  return sink.bytes();
}

ArchiveBuilder& ArchiveBuilder::Entry(std::string_view name, std::string_view plain) {
  const std::string stream = StreamOf(plain);
  // Here the stated length always matches the stream, while RawEntry lets a test state a different
  // one.
  return RawEntry(name, stream, static_cast<std::uint32_t>(stream.size()));
}

ArchiveBuilder& ArchiveBuilder::RawEntry(std::string_view name, std::string_view data, std::uint32_t statedLength) {
  bytes_ += packbox::archive::RecordHead(name, statedLength);
  bytes_ += data;
  return *this;
}

ArchiveBuilder& ArchiveBuilder::Raw(std::string_view bytes) {
  bytes_ += bytes;
  return *this;
}

std::string ArchiveBuilder::Build() const { return Sealed(bytes_); }

std::string Sealed(std::string archive) {
  const auto length = static_cast<std::uint32_t>(archive.size());
  // The length is stored low byte first: 300 gives 2C 01 00 00. The archive must be at least five
  // bytes long.
  for (int i = 0; i < 4; ++i) archive[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  // The check byte covers only the bytes after it, so the length field is not part of it.
  archive[4] = static_cast<char>(packbox::archive::XorOf(reinterpret_cast<const unsigned char*>(archive.data()) + 5,
                                                         archive.size() - 5));
  return archive;
}

std::string SolidContainer(const std::vector<std::pair<std::string, std::string>>& items) {
  std::string container;
  for (const auto& [name, bytes] : items) {
    // Records are packed with no header and no sealing, so the result can be passed as the plain
    // input of Entry.
    container += packbox::archive::RecordHead(name, static_cast<std::uint32_t>(bytes.size()));
    container += bytes;
  }
  return container;
}

}  // namespace packbox_test
