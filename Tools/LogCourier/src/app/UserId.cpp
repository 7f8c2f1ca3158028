#include "LogCourier/UserId.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Win32/CodePage.h"
#include "Win32/Files.h"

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
  // Another user may put a pipe or a link there: only a file of the user's own is read, and the
  // open never waits.
  win32::FileDescriptor file;
  if (win32::OpenOwnFile(path, O_RDONLY, 0, file) != win32::OwnFileOpen::Opened) return "Unknown";
  char head[kHeadLength] = {};
  std::size_t got = 0;
  while (got < kHeadLength) {
    const ssize_t n = ::read(file.get(), head + got, kHeadLength - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::string id;
  if (got >= kLayout2TagLength && std::memcmp(head, kLayout2Tag, kLayout2TagLength) == 0) {
    id = UpToZero(head + kLayout2TagLength, kHeadLength - kLayout2TagLength);
  } else {
    id = UpToZero(head, kOldIdLength);
  }
  return SanitizeUserId(id);
}

}  // namespace logcourier
