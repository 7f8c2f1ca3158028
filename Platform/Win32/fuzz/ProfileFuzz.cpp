// Arbitrary file bytes read as an ini file: a value, the section list or a key list, into a
// buffer of any size. Nothing may be written past the buffer, and the result must describe
// what was written: a terminated text, or a list that ends with two NULs inside the buffer.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Win32/Profile.h"

namespace {

constexpr std::size_t kGuard = 32;

// One file in a folder of this process's own, removed when the process ends.
const std::string& FilePath() {
  static const std::string path = [] {
    static char folder[] = "/tmp/profile_fuzz_XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    std::atexit([] {
      std::remove((std::string(folder) + "/f.ini").c_str());
      ::rmdir(folder);
    });
    return std::string(folder) + "/f.ini";
  }();
  return path;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const DWORD bufferSize = input.ConsumeIntegralInRange<DWORD>(0, 64);
  const int mode = input.ConsumeIntegralInRange<int>(0, 2);  // value, sections, keys
  const std::string section = input.ConsumeRandomLengthString(16);
  const std::string key = input.ConsumeRandomLengthString(16);
  const std::string fileBytes = input.ConsumeRemainingBytesAsString();
  {
    std::FILE* file = std::fopen(FilePath().c_str(), "wb");
    Check(file != nullptr);
    Check(std::fwrite(fileBytes.data(), 1, fileBytes.size(), file) == fileBytes.size());
    std::fclose(file);
  }

  // The buffer is followed by a guard region that must stay as it was.
  std::vector<char> memory(bufferSize + kGuard, '#');
  const char* sectionArg = mode == 1 ? nullptr : section.c_str();
  const char* keyArg = mode == 0 ? key.c_str() : nullptr;
  const DWORD n = GetPrivateProfileStringA(sectionArg, keyArg, "default", memory.data(), bufferSize,
                                           FilePath().c_str());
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
