// Any stored name: its output path lies strictly inside the target folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "PackBox/ArchiveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  // Nothing means no file name was left, which is allowed.
  const auto path = packbox::archive::OutputPath("/target/inner", name);
  if (!path) return 0;
  const std::filesystem::path normal = std::filesystem::path(*path).lexically_normal();
  const std::filesystem::path relative = normal.lexically_relative("/target/inner");
  // After lexical normalising, an empty result or one that starts with "." or ".." means the
  // target itself or a place outside it.
  if (relative.empty() || *relative.begin() == ".." || *relative.begin() == "." || relative.is_absolute()) std::abort();
  for (const auto& part : relative) {
    // A ".." part anywhere in the rest also leaves the target.
    if (part == "..") std::abort();
  }
  return 0;
}
