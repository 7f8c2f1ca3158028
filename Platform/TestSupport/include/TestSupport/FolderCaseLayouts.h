#pragma once
// Installations whose settings folder is named in other cases than "sys", for the tests of the
// ground's reading of folder names and of each program that reads an installation through it:
// every reader, whatever case it asks the name in, takes the same folder.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

struct FolderCaseLayout {
  const char* name;
  // Folders of the installation, each holding "Version.ini" whose ProductID is the folder's name.
  std::vector<const char*> folders;
  // A link of this name to the installation's folder "elsewhere", whose ProductID is "elsewhere"; or null.
  const char* link;
  // The entry that "sys", asked in any case, stands for: the first in byte order of those that
  // differ from it only in case.
  const char* found;
  bool foundIsLink() const { return link != nullptr && std::string(link) == found; }
};

inline const FolderCaseLayout kFolderCaseLayouts[] = {
    {"lower", {"sys"}, nullptr, "sys"},
    {"capital", {"Sys"}, nullptr, "Sys"},
    {"upper", {"SYS"}, nullptr, "SYS"},
    {"link", {}, "Sys", "Sys"},
    {"capital_before_lower", {"sys", "Sys"}, nullptr, "Sys"},
    {"upper_before_both", {"sys", "Sys", "SYS"}, nullptr, "SYS"},
    {"link_before_lower", {"sys"}, "Sys", "Sys"},
};

// Lays `layout` out in the installation folder `installation` (made when missing; what stood there
// under any of the layouts' names removed first).
inline void LayOutFolderCase(const std::filesystem::path& installation, const FolderCaseLayout& layout) {
  namespace fs = std::filesystem;
  const auto versionIni = [](const fs::path& folder, const std::string& productId) {
    fs::create_directories(folder);
    std::ofstream(folder / "Version.ini", std::ios::binary) << "[SYSTEM]\r\nProductID=" << productId << "\r\n";
  };
  fs::create_directories(installation);
  for (const char* name : {"sys", "Sys", "SYS", "elsewhere"}) fs::remove_all(installation / name);
  for (const char* folder : layout.folders) versionIni(installation / folder, folder);
  if (layout.link) {
    versionIni(installation / "elsewhere", "elsewhere");
    fs::create_directory_symlink("elsewhere", installation / layout.link);
  }
}

}  // namespace testing_support
