#pragma once
// A folder of the fuzz process's own under /tmp, removed with what it holds when the process ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace patchwarden_fuzz {

inline const std::string& FuzzFolder() {
  static const std::string folder = [] {
    static char name[] = "/tmp/patchwarden_fuzz_XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(name, ignored);
    });
    return std::string(name);
  }();
  return folder;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace patchwarden_fuzz
