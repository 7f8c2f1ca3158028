#include "LogCourier/UserId.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "Win32/CodePage.h"

namespace logcourier {
namespace {

constexpr char kLayout2Tag[] = "UserInfo2.0";
constexpr std::size_t kLayout2TagLength = 11;
constexpr std::size_t kHeadLength = 41;
constexpr std::size_t kOldIdLength = 16;

bool IsUnsafeSingleByte(unsigned char c) {
  return c < 0x20 || c >= 0x7F || std::strchr("/\\\"':*?<>|", c) != nullptr;  // 0x80 and up: no character alone
}

std::string UpToZero(const char* bytes, std::size_t length) {
  return std::string(bytes, ::strnlen(bytes, length));
}

}  // namespace

std::string SanitizeUserId(std::string_view big5) {
  std::string safe;
  std::size_t i = 0;
  while (i < big5.size()) {
    const auto lead = static_cast<unsigned char>(big5[i]);
    const std::size_t width = (lead >= 0x81 && lead <= 0xFE && i + 1 < big5.size()) ? 2 : 1;
    const std::string_view character = big5.substr(i, width);
    const bool decodes = win32::ConvertCodePage(character, win32::kCodePageBig5, CP_UTF8).ok();
    if (!decodes) {
      safe += '_';
      ++i;  // a lead byte without a valid pair: its next byte is looked at on its own
      continue;
    }
    safe += (width == 1 && IsUnsafeSingleByte(lead)) ? std::string("_") : std::string(character);
    i += width;
  }
  return safe;
}

std::string ReadUserId(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return "Unknown";
  char head[kHeadLength] = {};
  const std::size_t got = std::fread(head, 1, kHeadLength, file.get());
  std::string id;
  if (got >= kLayout2TagLength && std::memcmp(head, kLayout2Tag, kLayout2TagLength) == 0) {
    id = UpToZero(head + kLayout2TagLength, kHeadLength - kLayout2TagLength);
  } else {
    id = UpToZero(head, kOldIdLength);
  }
  return SanitizeUserId(id);
}

}  // namespace logcourier
