#pragma once
// The download folder, opened for one task (a check, a download, a start): reached from
// the installation folder through no link, the user's own and closed to others, so that nobody else
// can add, rename or remove a name in it meanwhile. Its files are named by the folder's handle and
// their one name, never by a path that could lead elsewhere by the time it is used.
#include <string>

#include "PatchWarden/Installation.h"
#include "Win32/Files.h"

namespace patchwarden {

// A file of an open folder: the folder's handle, the file's one name there, and its path as events
// and the settings show it. The folder's handle outlives it.
class LocalFile {
 public:
  LocalFile(const win32::FileDescriptor& folder, std::string folderShown, std::string name)
      : folder_(&folder), folderShown_(std::move(folderShown)), name_(std::move(name)) {}
  const win32::FileDescriptor& Folder() const { return *folder_; }
  const std::string& Name() const { return name_; }
  std::string Path() const { return folderShown_ + name_; }
  // The file called `name` in the same folder.
  LocalFile WithName(std::string name) const { return LocalFile(*folder_, folderShown_, std::move(name)); }

 private:
  const win32::FileDescriptor* folder_;
  std::string folderShown_;  // ends in "/"
  std::string name_;
};

// The name of the file a path names: what follows its last '/'.
std::string NameOf(const std::string& path);

class CDownloadFolder {
 public:
  CDownloadFolder() = default;
  CDownloadFolder(const CDownloadFolder&) = delete;
  CDownloadFolder& operator=(const CDownloadFolder&) = delete;

  // Opens the layout's download folder, making it (private to the user) and the folders on its
  // way when missing. A folder of the user's own that others may write to is closed to them; one
  // that is not the user's own (another user's, a link, a file) is set aside under a name of its
  // own and made anew; earlier set-asides that can go are removed first, and while three stay
  // nothing more is set aside. Each is told through `event`, and so is a refusal: a link or no
  // folder on the way, something that could not be set aside, or a folder the user cannot write.
  // False when refused.
  bool Open(const InstallationLayout& layout, const EventSink& event);

  LocalFile File(const std::string& name) const { return LocalFile(handle_, shown_, name); }
  // True when `name` is a regular file of the user's own; false for no name.
  bool HoldsFile(const std::string& name) const;
  // Deletes the file `name` and its resume record; nothing for no name.
  void Delete(const std::string& name) const;

 private:
  win32::FileDescriptor handle_;
  std::string shown_;
};

}  // namespace patchwarden
