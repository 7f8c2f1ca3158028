#pragma once
// What the fuzz targets that read files share: a folder of the process's own for their input
// files, removed with what it holds when the process ends, and a check that stops the run so that
// libFuzzer reports the input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzzing {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// A new folder under /tmp, made at the first call.
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    static char name[] = "/tmp/tk_fuzz_XXXXXX";
    Check(::mkdtemp(name) != nullptr);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(name, ignored);
    });
    return std::filesystem::path(name);
  }();
  return folder;
}

// Writes `bytes` whole as the file `name` of the folder; its path.
inline std::string WriteInput(const char* name, std::string_view bytes) {
  const std::string path = (Folder() / name).string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Check(file != nullptr);
  Check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  Check(std::fclose(file) == 0);
  return path;
}

inline std::string WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
  return WriteInput(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace fuzzing
