// Arbitrary bytes as the installation's UserInfo.CFG. Nothing may crash, and the id read is
// always usable in a file name and the form's quoted file name: all of it code page 950 text,
// no folder separator, double quote or control byte (the second byte of a two-byte character
// may be any other, '\\' and '|' among them).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LogCourier/UserId.h"
#include "Win32/CodePage.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::string& FilePath() {
  static const std::string path = [] {
    static char folder[] = "/tmp/userinfo_fuzz_XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    std::atexit([] {
      std::remove((std::string(folder) + "/UserInfo.CFG").c_str());
      ::rmdir(folder);
    });
    return std::string(folder) + "/UserInfo.CFG";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(FilePath().c_str(), "wb");
  Check(file != nullptr);
  Check(std::fwrite(data, 1, size, file) == size);
  std::fclose(file);
  const std::string id = logcourier::ReadUserId(FilePath());
  Check(win32::ConvertCodePage(id, win32::kCodePageBig5, CP_UTF8).ok());
  for (const char c : id) {
    const auto byte = static_cast<unsigned char>(c);
    Check(byte >= 0x20 && byte != 0x7F && c != '/' && c != '"');
  }
  return 0;
}
