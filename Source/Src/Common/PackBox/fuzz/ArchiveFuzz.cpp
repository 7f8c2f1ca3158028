// Any entry records behind a valid header (plain or solid), unpacked: the job gives one of its
// results, writes only below the target folder (files and folders, nothing else), and leaves
// nothing in the folder for temporary files.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "PackBox/ArchiveFormat.h"
#include "PackBox/PackBox.h"
#include "TestSupport/FuzzInput.h"

namespace {

namespace fs = std::filesystem;

using fuzzing::Check;

// The fuzz folder: the archive, the target folder and the folder for temporary files.
const fs::path& Work() {
  static const fs::path& work = [] () -> const fs::path& {
    fs::create_directory(fuzzing::Folder() / "temp");
    packbox_SetTempDir((fuzzing::Folder() / "temp").c_str());
    return fuzzing::Folder();
  }();
  return work;
}

void Copy(char (&field)[260], const std::string& text) {
  Check(text.size() < sizeof field);
  std::memcpy(field, text.c_str(), text.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string archive = packbox::archive::HeaderBytes((data[0] & 1) != 0);
  archive.append(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto length = static_cast<std::uint32_t>(archive.size());
  for (int i = 0; i < 4; ++i) archive[packbox::archive::kLengthOffset + i] = static_cast<char>(length >> (8 * i));
  archive[packbox::archive::kCheckOffset] = static_cast<char>(packbox::archive::XorOf(
      reinterpret_cast<const unsigned char*>(archive.data()) + packbox::archive::kCheckedFrom,
      archive.size() - packbox::archive::kCheckedFrom));
  const fs::path box = Work() / "box.KWT";
  const fs::path target = Work() / "target";
  std::ofstream(box, std::ios::binary) << archive;

  PackParam param{};
  Copy(param.source, box.string());
  Copy(param.second, target.string());
  param.recurse = 1;
  param.relative = 1;
  const int result = DLLUnpackfile(param);
  Check(result == PACK_DONE || result == PACK_BAD_ENTRY || result == PACK_OPEN_FAILED || result == PACK_WRITE_FAILED);

  // Only the archive, the target and the empty folder for temporary files.
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(Work())) {
    const fs::path name = entry.path().filename();
    Check(name == "box.KWT" || name == "target" || name == "temp");
    ++seen;
  }
  Check(seen <= 3 && fs::is_empty(Work() / "temp"));
  for (const auto& entry : fs::recursive_directory_iterator(target)) Check(entry.is_regular_file() || entry.is_directory());
  fs::remove_all(target);
  return 0;
}
