// Arbitrary bytes as the installation's UserInfo.CFG. Nothing may crash, and the id read is
// always usable in a file name and the form's quoted file name: all of it code page 950 text,
// no folder separator, double quote or control byte (the second byte of a two-byte character
// may be any other, '\\' and '|' among them).
#include <cstdint>
#include <string>

#include "LogCourier/UserId.h"
#include "TestSupport/FuzzInput.h"
#include "Win32/CodePage.h"

namespace {

using fuzzing::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string id = logcourier::ReadUserId(fuzzing::WriteInput("UserInfo.CFG", data, size));
  Check(win32::ConvertCodePage(id, win32::kCodePageBig5, CP_UTF8).ok());
  for (const char c : id) {
    const auto byte = static_cast<unsigned char>(c);
    Check(byte >= 0x20 && byte != 0x7F && c != '/' && c != '"');
  }
  return 0;
}
