/*
 * Reads and replaces files below an installation folder through win32 helpers that open only the
 * user's own files, and turns their results into FileReading codes. ReadIniValueBelow chains
 * ReadFileBelow and IniValueOf, and gives an empty value on any failure.
 */
#include "PatchWarden/InstallationFiles.h"

#include <fcntl.h>

#include "Win32/Profile.h"

namespace patchwarden {

FileReading ReadOpenFile(const win32::FileDescriptor& file, std::uint64_t maxBytes, std::string& bytes) {
  switch (win32::ReadDescriptor(file, bytes, maxBytes)) {
    case win32::DescriptorRead::Read: return FileReading::kRead;
    case win32::DescriptorRead::TooLarge: return FileReading::kTooLarge;
    case win32::DescriptorRead::Failed: return FileReading::kFailed;
  }
  // Covers a result outside the three named ones.
  return FileReading::kFailed;
}

FileReading ReadFileBelow(const std::string& installation, const std::string& relative, std::string& bytes,
                          std::uint64_t maxBytes) {
  // Cleared first, so a missing or refused file leaves `bytes` empty.
  bytes.clear();
  win32::FileDescriptor file;
  switch (win32::OpenOwnFileBelow(installation, relative, O_RDONLY, 0, file)) {
    case win32::OwnFileOpen::Opened: return ReadOpenFile(file, maxBytes, bytes);
    case win32::OwnFileOpen::Missing: return FileReading::kMissing;
    case win32::OwnFileOpen::NotOwnFile: return FileReading::kNotOwnFile;
    case win32::OwnFileOpen::Failed: return FileReading::kFailed;
  }
  return FileReading::kFailed;
}

std::string IniValueOf(const std::string& bytes, const std::string& section, const std::string& key) {
  constexpr std::size_t kBuffer = 512;
  std::string value = win32::ProfileValue(bytes, section.c_str(), key.c_str()).value_or("");
  // A missing key gives an empty value. Longer values are cut to 511 bytes, so a value of 600
  // bytes comes back as 511.
  if (value.size() > kBuffer - 1) value.resize(kBuffer - 1);
  return value;
}

std::string ReadIniValueBelow(const std::string& installation, const std::string& relative, const std::string& section,
                              const std::string& key) {
  std::string bytes;
  return ReadFileBelow(installation, relative, bytes) == FileReading::kRead ? IniValueOf(bytes, section, key)
                                                                            : std::string();
}

bool ReplaceFileBelow(const std::string& installation, const std::string& relative, const std::string& bytes) {
  const auto [folderPath, name] = win32::SplitLastName(relative);
  win32::FileDescriptor folder;
  // Only the folder part of `relative` is opened, and with MissingFolders::Fail it must already
  // exist; otherwise the result is false and nothing is written.
  if (win32::OpenFolderBelow(installation, folderPath, win32::MissingFolders::Fail, 0, folder) !=
      win32::FolderOpen::Opened) {
    return false;
  }
  return win32::ReplaceFileIn(folder, name, bytes);
}

}  // namespace patchwarden
