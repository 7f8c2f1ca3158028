#include "PatchWarden/DownloadFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "PatchWarden/InstallationFiles.h"

namespace patchwarden {
namespace {

constexpr unsigned kPrivateFolderMode = 0700;

enum class Ownership { kPrivate, kOpenToOthers, kNotOwn };

// What stood at the download folder's name and was not a folder of the user's own is renamed so;
// at most this many such names stay, each check adding one at most.
constexpr char kSetAsideMark[] = ".set-aside-";
constexpr int kMostSetAside = 3;

Ownership OwnershipOf(const win32::FileDescriptor& folder) {
  struct stat st {};
  if (::fstat(folder.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return Ownership::kNotOwn;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 ? Ownership::kOpenToOthers : Ownership::kPrivate;
}

// Removes what can go of the earlier set-asides of `name` in `parent` (links, other users' files,
// empty folders) and counts what stays: a folder with files in it, a file of the user's own.
int ClearSetAsides(const win32::FileDescriptor& parent, const std::string& name) {
  const std::string prefix = name + kSetAsideMark;
  const int listed = ::dup(parent.get());
  DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (entries == nullptr) {
    if (listed >= 0) ::close(listed);
    return kMostSetAside;  // unknown: none is added
  }
  int staying = 0;
  ::rewinddir(entries);
  while (const dirent* entry = ::readdir(entries)) {
    if (std::string_view(entry->d_name).rfind(prefix, 0) != 0) continue;
    struct stat st {};
    if (::fstatat(parent.get(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const bool keep = S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (keep || ::unlinkat(parent.get(), entry->d_name, S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0) ++staying;
  }
  ::closedir(entries);
  return staying;
}

// Renames `name` in `parent` to a new name of its own beside it; that name, or empty when it
// could not be renamed.
std::string SetAside(const win32::FileDescriptor& parent, const std::string& name) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    const std::string aside = name + kSetAsideMark + win32::LettersOfChance(6);
    if (::renameat2(parent.get(), name.c_str(), parent.get(), aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno != EEXIST) break;
  }
  return {};
}

}  // namespace

std::string NameOf(const std::string& path) { return win32::SplitLastName(path).second; }

bool CDownloadFolder::Open(const InstallationLayout& layout, const EventSink& event) {
  handle_.Close();
  shown_ = layout.downloadShown;
  const auto [parentPath, asked] = win32::SplitLastName(layout.download);
  win32::FileDescriptor parent;
  if (win32::OpenFolderBelow(layout.installation, parentPath, win32::MissingFolders::Make, kPlainFolderMode, parent) !=
      win32::FolderOpen::Opened) {
    event("Download folder " + shown_ + " refused: a link or no folder on its way, nothing is downloaded");
    return false;
  }
  // The entry the folder's name stands for, whatever its case: the one opened or set aside.
  const std::string name = win32::EntryNameIn(parent, asked);
  win32::FileDescriptor folder;
  win32::FolderOpen opened = win32::OpenFolderIn(parent, name, win32::MissingFolders::Make, kPrivateFolderMode, folder);
  if (opened == win32::FolderOpen::Refused ||
      (opened == win32::FolderOpen::Opened && OwnershipOf(folder) == Ownership::kNotOwn)) {
    const int staying = ClearSetAsides(parent, name);
    const std::string aside = staying < kMostSetAside ? SetAside(parent, name) : std::string();
    if (aside.empty()) {
      const std::string full = staying < kMostSetAside ? "" : " (" + std::to_string(staying) + " set aside already)";
      event("Download folder " + shown_ + " is no folder of the user's own and cannot be set aside" + full +
            ": nothing is downloaded");
      return false;
    }
    event("Download folder " + shown_ + " was no folder of the user's own: set aside as " + aside + ", made anew");
    opened = win32::OpenFolderIn(parent, name, win32::MissingFolders::Make, kPrivateFolderMode, folder);
  }
  if (opened != win32::FolderOpen::Opened || OwnershipOf(folder) == Ownership::kNotOwn) {
    event("Download folder " + shown_ + " cannot be opened: nothing is downloaded");
    return false;
  }
  if (OwnershipOf(folder) == Ownership::kOpenToOthers) {
    if (::fchmod(folder.get(), kPrivateFolderMode) != 0) {
      event("Download folder " + shown_ + " could be written by others and cannot be closed to them: nothing is downloaded");
      return false;
    }
    event("Download folder " + shown_ + " could be written by others: closed to them");
  }
  if (::faccessat(folder.get(), ".", W_OK, AT_EACCESS) != 0) {  // a read-only mount, say
    event("Download folder " + shown_ + " cannot be written: nothing is downloaded");
    return false;
  }
  handle_ = std::move(folder);
  return true;
}

bool CDownloadFolder::HoldsFile(const std::string& name) const {
  win32::FileDescriptor file;
  return win32::OpenOwnFileIn(handle_, name, O_RDONLY, 0, file) == win32::OwnFileOpen::Opened;
}

void CDownloadFolder::Delete(const std::string& name) const {
  if (!handle_.valid() || name.empty() || name.find('/') != std::string::npos) return;
  ::unlinkat(handle_.get(), name.c_str(), 0);
  ::unlinkat(handle_.get(), (name + ".sck").c_str(), 0);
}

}  // namespace patchwarden
