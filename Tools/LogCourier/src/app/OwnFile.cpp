/*
 * Writes a file by handles only. The target's folder is opened from the current folder, then the
 * file is opened within that folder handle and written through its descriptor, so the path is not
 * read again once the folder is open. The test hook runs between those two opens.
 */
#include "LogCourier/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace logcourier {
namespace {

constexpr unsigned kFolderMode = 0755;

void (*g_folderOpenedHook)() = nullptr;

}  // namespace

void SetFolderOpenedHook(void (*hook)()) { g_folderOpenedHook = hook; }

bool WriteOwnFile(const std::string& path, const std::string& bytes, int flags, mode_t mode,
                  win32::MissingFolders missingFolders) {
  const auto [folderPath, name] = win32::SplitLastName(path);
  win32::FileDescriptor folder;
  if (win32::OpenFolderBelow(".", folderPath, missingFolders, kFolderMode, folder) != win32::FolderOpen::Opened) {
    return false;
  }
  if (g_folderOpenedHook != nullptr) g_folderOpenedHook();
  win32::FileDescriptor file;
  // O_WRONLY and O_CREAT are always added; `flags` chooses between truncating and appending.
  if (win32::OpenOwnFileIn(folder, name, O_WRONLY | O_CREAT | flags, mode, file) != win32::OwnFileOpen::Opened) {
    return false;
  }
  // A file left from an earlier run keeps its mode unless it is replaced; the umask is not asked.
  if ((flags & O_TRUNC) != 0 && ::fchmod(file.get(), mode) != 0) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file.get(), bytes.data() + written, bytes.size() - written);
    // A write cut off by a signal is retried, and a short write continues from `written`. Zero or
    // any other error stops with false.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  // A failed close also counts as nothing written.
  return file.Close();
}

}  // namespace logcourier
