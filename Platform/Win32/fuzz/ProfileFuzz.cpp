// Arbitrary file bytes read as an ini file: a value, the section list or a key list, into a
// buffer of any size. Nothing may be written past the buffer, and the result must describe
// what was written: a terminated text, or a list that ends with two NULs inside the buffer.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport/FuzzInput.h"
#include "Win32/Profile.h"

namespace {

constexpr std::size_t kGuard = 32;

using fuzzing::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const DWORD bufferSize = input.ConsumeIntegralInRange<DWORD>(0, 64);
  const int mode = input.ConsumeIntegralInRange<int>(0, 2);  // value, sections, keys
  const std::string section = input.ConsumeRandomLengthString(16);
  const std::string key = input.ConsumeRandomLengthString(16);
  const std::string fileBytes = input.ConsumeRemainingBytesAsString();
  const std::string path = fuzzing::WriteInput("f.ini", fileBytes);

  // The buffer is followed by a guard region that must stay as it was.
  std::vector<char> memory(bufferSize + kGuard, '#');
  const char* sectionArg = mode == 1 ? nullptr : section.c_str();
  const char* keyArg = mode == 0 ? key.c_str() : nullptr;
  const DWORD n = GetPrivateProfileStringA(sectionArg, keyArg, "default", memory.data(), bufferSize,
                                           path.c_str());
  for (std::size_t i = bufferSize; i < memory.size(); ++i) Check(memory[i] == '#');
  if (bufferSize == 0) {
    Check(n == 0);
    return 0;
  }
  Check(n < bufferSize);
  Check(memory[n] == '\0');
  if (mode == 0) {
    Check(std::strlen(memory.data()) == n);
  } else if (n > 0) {
    // A list of names ends with two NULs inside the buffer: the last name's and the list's
    // when it fits, two after a cut name (the result is then the size less two).
    const bool whole = memory[n - 1] == '\0';
    const bool cut = n + 2 == bufferSize && memory[n + 1] == '\0';
    Check(whole || cut);
  }
  return 0;
}
