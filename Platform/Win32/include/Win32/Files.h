#pragma once
// File attributes, directories and the one rule that turns a Windows path into a path of this
// system. Every file call of the Windows functions here and of the window layer's files goes
// through it:
// - '\' and '/' both separate names; repeated separators count as one, a closing one is dropped;
// - a drive ("D:\excel.csv", "c:x") is a folder of its own under the user's data folder,
//   DriveFolder('D'); the drive's root is as far as ".." goes there;
// - ".." that a path starts with is kept (the installation's "..\sys"); one after a name takes
//   that name away and never climbs above the point where the path's own names start, so a name
//   put into a path cannot lead out of it;
// - any other ':' is part of a name; a path starting with a separator is a path of this system.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "Win32/Types.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

DWORD GetFileAttributesA(LPCSTR path);
BOOL CreateDirectoryA(LPCSTR path, void* securityAttributes);
BOOL DeleteFileA(LPCSTR path);
inline DWORD GetFileAttributes(LPCSTR path) { return GetFileAttributesA(path); }
inline BOOL CreateDirectory(LPCSTR path, void* securityAttributes) { return CreateDirectoryA(path, securityAttributes); }
inline BOOL DeleteFile(LPCSTR path) { return DeleteFileA(path); }
// fopen for a Windows path (the C library's fopen takes the name as it is). Written in text mode
// ("w" or "a" without "b" or "+"), each line feed becomes CR LF, as on Windows; text read comes
// as it is (readers take both line ends).
FILE* _tfopen(const char* path, const char* mode);

namespace win32 {
// The user's data folder: $XDG_DATA_HOME, else $HOME/.local/share, else (no HOME) .local/share in
// the home the user record names; never a folder all users share. Empty when there is none of these.
std::string UserDataFolder();
// The folder that stands for drive `letter` (either case): <data folder>/tk-drives/<upper letter>;
// empty without a data folder.
std::string DriveFolder(char letter);
// The path of this system for a Windows path, by the rule above. A drive's folder is made when a
// path names it, so that a file can be created at its root as on Windows; without a data folder a
// drive path is empty, naming no file.
std::string NativePath(const char* path);
// `path` split at its last '/': the folder ("." for none, "/" for the root) and the name after it.
std::pair<std::string, std::string> SplitLastName(const std::string& path);
// `count` lower-case letters and digits of chance, for a new name beside the names of a folder.
std::string LettersOfChance(std::size_t count);
// What ReadRegularFile found at a path.
enum class FileRead {
  Read,      // a file: its bytes were read
  Missing,   // nothing at the path
  NotAFile,  // a directory, a pipe or a device; with Links::Refuse also a link, wherever it leads
  Failed,    // a file that could not be read
};
enum class Links { Follow, Refuse };
// Reads the whole of the file at `path` (a path of this system) into `bytes`; `bytes` is empty
// unless it was read. A file read before it is replaced is read with Links::Refuse, so that what a
// link leads to is never copied into the new file.
FileRead ReadRegularFile(const std::string& path, std::string& bytes, Links links);
// Writes `bytes` to a new file beside `path` (a path of this system) and renames it over `path`,
// so a reader sees the old text or the new and a link at `path` is replaced, never written
// through. The new file is created exclusively with no link followed, has the mode of the file it
// replaces, and reaches the disk before the rename. False, and nothing left behind, when it could
// not be written. The folders on the way are taken as they are: where one of them may be replaced
// by someone else, replace the file with ReplaceFileIn in its folder opened with OpenFolderBelow.
// With Readers::OwnerOnly the new file is the user's alone: the replaced file's mode without the
// group's and others' bits, or 0600 for a new one (a file that holds account details).
enum class Readers { AsBefore, OwnerOnly };
bool ReplaceFile(const std::string& path, const std::string& bytes, Readers readers = Readers::AsBefore);

// An owned file descriptor, closed when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes it now; false when the close reported an error (a write that did not reach the disk).
  bool Close();

 private:
  int fd_ = -1;
};

// What ReadDescriptor found.
enum class DescriptorRead {
  Read,      // its bytes were read
  TooLarge,  // longer than it may be, or grown so while read
  Failed,    // it could not be read
};
// Reads the file open as `file` from where it stands to its end, at most `maxBytes` of it (a longer
// one is left unread); `bytes` is empty unless it was read.
DescriptorRead ReadDescriptor(const FileDescriptor& file, std::string& bytes, std::uint64_t maxBytes = UINT64_MAX);

// What OpenOwnFile found at a path.
enum class OwnFileOpen {
  Opened,      // a regular file of this user's: the descriptor is open
  Missing,     // nothing at the path (and not asked to create it)
  NotOwnFile,  // a link (wherever it leads), a directory, a pipe, a device, another user's file
               // (one this user may not open included), or, opened for writing, a file with a
               // second name (a hard link may lead to a file elsewhere)
  Failed,      // anything else that stopped the open
};
// Opens the file at `path` (a path of this system) only when it is a regular file of the effective
// user's own, for files in folders others may write to (a download folder, a log folder): no link
// is followed at its name, a pipe or device there never blocks the caller, and what is refused is
// left as it is. `flags` are open(2)'s access and creation flags; O_TRUNC takes effect only once
// the file was accepted, and a created file gets `mode` (less the umask). The descriptor blocks as
// usual. The folders on the way are taken as they are: where one of them may be replaced by
// someone else, open the file with OpenOwnFileBelow.
OwnFileOpen OpenOwnFile(const std::string& path, int flags, unsigned mode, FileDescriptor& file);
// The same for the file called `name` (one name, no '/') in the folder open as `folder`.
OwnFileOpen OpenOwnFileIn(const FileDescriptor& folder, const std::string& name, int flags, unsigned mode,
                          FileDescriptor& file);

// Folder names are read as Windows reads them, one way for every program over an installation: a
// name stands for the entry of its folder that equals it without regard to ASCII case. Where
// several entries differ only in case, the first of them in byte order is taken ("SYS" before
// "Sys" before "sys"), whatever case the name is asked in, so every reader takes the same one.
// The folder walks below (OpenFolderBelow, OpenFolderIn, and so OpenOwnFileBelow's folders) read
// each folder's name so; a file's own name is taken as written.
// The name of the entry of the folder open as `folder` that `name` stands for; `name` as it is when
// none does ("." and ".." included) or the folder cannot be listed.
std::string EntryNameIn(const FileDescriptor& folder, const std::string& name);
// `path` (a path of this system) with each of its names read so, the last one included: the path
// as it stands on disk, its names found nowhere kept as written. Its folders are listed by their
// paths, links followed: for finding names to show or open by other rules, not for opening safely.
std::string PathAsFound(const std::string& path);

// What OpenFolderBelow found on the way.
enum class FolderOpen {
  Opened,   // the folder is open
  Missing,  // a name on the way is missing (and not asked to make it)
  Refused,  // a name on the way is a link (wherever it leads) or not a folder, or the path climbs ("..")
  Failed,   // anything else that stopped it (the base itself not a folder included)
};
enum class MissingFolders { Fail, Make };
// Opens the folder `relative` (a path of this system, '/' between names; empty or "." is the base
// itself) below the folder `base`, which is taken as it is (the caller's own starting point: an
// installation, a user's folder). Each name below it is read as EntryNameIn reads it and opened
// from its parent's handle with no link followed, so a folder on the way that someone replaced by
// a link is refused, not followed.
// With MissingFolders::Make a missing folder is made with `mode` (less the umask).
FolderOpen OpenFolderBelow(const std::string& base, const std::string& relative, MissingFolders missing, unsigned mode,
                           FileDescriptor& folder);
// The folder `name` (one name, no '/') in the folder open as `parent`, opened as OpenFolderBelow
// opens each folder on its way.
FolderOpen OpenFolderIn(const FileDescriptor& parent, const std::string& name, MissingFolders missing, unsigned mode,
                        FileDescriptor& folder);
// ReplaceFile for the file called `name` (one name, no '/') in the folder open as `folder`: the
// new file is made there and renamed over the name there, whatever becomes of the folder's path.
bool ReplaceFileIn(const FileDescriptor& folder, const std::string& name, const std::string& bytes,
                   Readers readers = Readers::AsBefore);
// The file `relative` below `base`: its folders opened as OpenFolderBelow opens them (a missing one
// is Missing; a link or non-folder on the way NotOwnFile), the file as OpenOwnFileIn opens it.
OwnFileOpen OpenOwnFileBelow(const std::string& base, const std::string& relative, int flags, unsigned mode,
                             FileDescriptor& file);
// The path of the file open as `file`, which is called `name` (one name, no '/') in the folder open
// as `folder`, when nobody but this user and the superuser can make that path lead elsewhere: each
// folder from the root down is theirs, and one that others may write to is sticky and holds the
// next name on the way as theirs, and the path still leads to that folder and that file. Empty when
// this cannot be shown: then the file is to be reached through its descriptor only.
std::string SteadyPathOf(const FileDescriptor& folder, const std::string& name, const FileDescriptor& file);
}  // namespace win32
