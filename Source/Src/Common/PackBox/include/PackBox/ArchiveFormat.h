#pragma once
// The archive format: a 25-byte header, then entries up to the end of the file. All numbers
// are little-endian.
//   0  4  length of the whole file
//   4  1  check byte: XOR of every byte from offset 5 to the end
//   5  2  6, then "KWTZIP"
//  13  2  9, then "V1.0.1R03"
//  24  1  1 for a solid archive, else 0
// Entry: name length (2, at most 259), name, data length (4), an LZHUF stream.
// A solid archive has one entry, a container of items: name length (2), name, size (4), bytes.
// Stored names separate folders with backslashes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace packbox::archive {

inline constexpr std::string_view kMagic = "KWTZIP";
inline constexpr std::string_view kVersion = "V1.0.1R03";
constexpr std::size_t kLengthOffset = 0;
constexpr std::size_t kCheckOffset = 4;
constexpr std::size_t kCheckedFrom = 5;
constexpr std::size_t kSolidOffset = 24;
constexpr std::size_t kHeaderSize = 25;
constexpr std::size_t kMaxNameLength = 259;
constexpr std::uint64_t kMaxLength = 0xFFFFFFFFu;  // of the archive, an entry or an item

void PutLe16(std::string& out, std::uint16_t value);
void PutLe32(std::string& out, std::uint32_t value);
std::uint16_t GetLe16(const unsigned char* bytes);
std::uint32_t GetLe32(const unsigned char* bytes);

// What precedes the bytes of an entry or a solid item: name length, name, size.
std::string RecordHead(std::string_view name, std::uint32_t size);

// The header with length and check byte still 0.
std::string HeaderBytes(bool solid);
// Checks the fields from offset 5 of a header: the magic and the version must be exactly
// ours, lengths included. Gives the solid flag.
std::optional<bool> ReadHeader(std::string_view header);

unsigned char XorOf(const unsigned char* bytes, std::size_t size, unsigned char seed = 0);

// A name of this system as the archive stores it.
std::string StoredName(std::string_view nativeName);
// Where a stored name is unpacked: always inside `targetFolder`. Either separator counts; a
// leading drive is dropped, an absolute name is taken below the target, and a folder part
// that begins with "." or holds a ".." component is dropped. Nothing when no file name is left.
std::optional<std::string> OutputPath(const std::string& targetFolder, std::string_view storedName);

}  // namespace packbox::archive
