/*
 * Checks and makes the folder for the host's window pictures, then writes them.
 * PictureFolderPossible tests a folder before the run and leaves nothing made. MakePictureFolder
 * creates it. SavePictures first lets pending UI work run, then saves each window's image and
 * lists the files.
 */
#include "HostPictures.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <QApplication>

#include "Afx/Afx.h"
#include "Afx/AfxUi.h"

namespace {

bool RefusePictureFolder(const std::string& folder, const std::error_code& error) {
  std::fprintf(stderr, "TerminalHost: the pictures cannot be written to %s: %s\n", folder.c_str(),
               error.message().c_str());
  return false;
}

}  // namespace

bool MakePictureFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // RefusePictureFolder prints and gives false, so the result is true only when there was no
  // error, including when the folder already existed.
  return !error || RefusePictureFolder(folder, error);
}

bool PictureFolderPossible(const std::string& folder) {
  std::filesystem::path existing = folder;
  std::error_code error;
  while (existing.has_relative_path() && !std::filesystem::exists(existing, error)) existing = existing.parent_path();
  if (!std::filesystem::is_directory(existing, error)) {
    return RefusePictureFolder(folder, error ? error : std::make_error_code(std::errc::not_a_directory));
  }
  // What the pictures need there, tried: a new entry, made exclusively and removed at once. A
  // folder the user may not write, or one of the kernel's (/proc), takes none.
  std::string probe = (existing / ".TerminalHost-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so probe then names the entry that rmdir removes.
  if (::mkdtemp(probe.data()) == nullptr) {
    return RefusePictureFolder(folder, std::error_code(errno, std::generic_category()));
  }
  ::rmdir(probe.c_str());
  return true;
}

void SavePictures(const std::string& folder) {
  MakePictureFolder(folder);
  afx::PumpUntilIdle();
  QApplication::processEvents();
  const std::vector<std::string> written = afx::SaveWindowImages(folder);
  for (const std::string& path : written) std::printf("TerminalHost: picture %s\n", path.c_str());
  std::printf("TerminalHost: %zu pictures in %s\n", written.size(), folder.c_str());
  std::fflush(stdout);
}
