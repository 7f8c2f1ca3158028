/*
 * Builds and parses the archive's byte layout. It provides little-endian integer helpers, a header
 * whose length and check fields start at zero, a record head made of a 16-bit name length, the
 * name and a 32-bit size, and an XOR check byte. It also maps names between native and stored
 * form. HeaderBytes and ReadHeader mirror each other: magic and version are each written as a
 * 16-bit length followed by the bytes, then one solid-flag byte. OutputPath turns a stored name
 * into a path below a target folder and refuses names it cannot place.
 */
#include "PackBox/ArchiveFormat.h"

#include <algorithm>
#include <vector>

namespace packbox::archive {

// Low byte first: 0x1234 is written as 0x34 then 0x12.
void PutLe16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void PutLe32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint16_t GetLe16(const unsigned char* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t GetLe32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// The name length is cut to 16 bits, so callers must keep names short; EntryName checks
// kMaxNameLength before any record head is built.
std::string RecordHead(std::string_view name, std::uint32_t size) {
  std::string head;
  PutLe16(head, static_cast<std::uint16_t>(name.size()));
  head += name;
  PutLe32(head, size);
  return head;
}

// The leading 4-byte length and 1-byte check are written as zero; ArchiveWriter::Finish patches
// them once the whole file is known.
std::string HeaderBytes(bool solid) {
  std::string header;
  PutLe32(header, 0);
  header += '\0';
  PutLe16(header, static_cast<std::uint16_t>(kMagic.size()));
  header += kMagic;
  PutLe16(header, static_cast<std::uint16_t>(kVersion.size()));
  header += kVersion;
  header += static_cast<char>(solid ? 1 : 0);
  return header;
}

// Parsing starts at kCheckedFrom, past the length and check fields. A short header or a magic or
// version that differs in length or bytes gives nothing. Otherwise the result is whether the flag
// byte is exactly 1; any other value reads as not solid.
std::optional<bool> ReadHeader(std::string_view header) {
  std::size_t at = kCheckedFrom;
  for (std::string_view expected : {kMagic, kVersion}) {
    if (header.size() < at + 2) return std::nullopt;
    const auto length = GetLe16(reinterpret_cast<const unsigned char*>(header.data() + at));
    at += 2;
    if (length != expected.size() || header.substr(at, length) != expected) return std::nullopt;
    at += length;
  }
  if (header.size() <= at) return std::nullopt;
  return header[at] == 1;
}

// Feeding the previous result back as the seed lets a long run be checked block by block with the
// same result as one call.
unsigned char XorOf(const unsigned char* bytes, std::size_t size, unsigned char seed) {
  for (std::size_t i = 0; i < size; ++i) seed ^= bytes[i];
  return seed;
}

std::string StoredName(std::string_view nativeName) {
  std::string stored(nativeName);
  std::replace(stored.begin(), stored.end(), '/', '\\');
  return stored;
}

// Example: target "out" and stored "C:\a\..\b.txt". The drive is dropped, leaving folder "\a\..\"
// and file "b.txt". The ".." drops the whole folder, so the result is "out/b.txt".
std::optional<std::string> OutputPath(const std::string& targetFolder, std::string_view storedName) {
  // An embedded NUL would cut the path short once it reaches a system call.
  if (storedName.find('\0') != std::string_view::npos) return std::nullopt;
  std::string name(storedName);
  std::replace(name.begin(), name.end(), '/', '\\');
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    name.erase(0, 2);
  }
  const auto lastSeparator = name.rfind('\\');
  const std::string folder = lastSeparator == std::string::npos ? std::string() : name.substr(0, lastSeparator + 1);
  const std::string file = lastSeparator == std::string::npos ? name : name.substr(lastSeparator + 1);
  // A name ending in a separator has an empty file part and is refused, as are "." and "..".
  if (file.empty() || file == "." || file == "..") return std::nullopt;

  std::vector<std::string> parts;
  // A folder starting with '.' is dropped whole, hidden folder names included.
  bool dropFolder = !folder.empty() && folder[0] == '.';
  // The folder always ends in '\', so each find succeeds. Empty and "." parts are skipped, and any
  // ".." drops every part.
  for (std::size_t start = 0; start < folder.size() && !dropFolder;) {
    const std::size_t end = folder.find('\\', start);
    const std::string part = folder.substr(start, end - start);
    if (part == "..") dropFolder = true;
    else if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  if (dropFolder) parts.clear();

  std::string path = targetFolder;
  if (path.empty() || path.back() != '/') path += '/';
  for (const std::string& part : parts) path += part + '/';
  return path + file;
}

}  // namespace packbox::archive
