#pragma once
// The one way the updater opens its files: below the installation folder, each folder on the way
// opened from its parent with no link followed, and the file only when it is a regular file of the
// user's own (a pipe at the name never holds the caller; a second name is never written).
#include <cstdint>
#include <string>

#include "Win32/Files.h"

namespace patchwarden {

inline constexpr std::uint64_t kAnyLength = UINT64_MAX;

enum class FileReading {
  kRead,        // the bytes were read
  kMissing,     // nothing at the name, or a folder on the way is missing
  kNotOwnFile,  // a link, a pipe, a folder or another user's file at the name, or a link on the way
  kFailed,      // it could not be read
  kTooLarge,    // longer than it may be: left unread
};

// Reads the file open as `file`, at most `maxBytes` of it; `bytes` is empty unless it was read.
FileReading ReadOpenFile(const win32::FileDescriptor& file, std::uint64_t maxBytes, std::string& bytes);
// Reads the file `relative` ('/' between names) below the folder `installation`.
FileReading ReadFileBelow(const std::string& installation, const std::string& relative, std::string& bytes,
                          std::uint64_t maxBytes = kAnyLength);
// The value of `key` in `section` of the ini text `bytes`, as the Windows call reads it into its
// buffer of 512 characters (511 at most); empty when there is none.
std::string IniValueOf(const std::string& bytes, const std::string& section, const std::string& key);
// The value of `key` in `section` of the ini file `relative` below `installation`, as IniValueOf
// reads it; empty when it cannot be read.
std::string ReadIniValueBelow(const std::string& installation, const std::string& relative, const std::string& section,
                              const std::string& key);
// Writes `bytes` as the file `relative` below `installation`, whole or not at all, in its folder
// opened with no link followed (win32::ReplaceFileIn). False when it could not be written.
bool ReplaceFileBelow(const std::string& installation, const std::string& relative, const std::string& bytes);

}  // namespace patchwarden
