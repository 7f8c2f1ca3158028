#include "PatchWarden/InstallationFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Win32/Profile.h"

namespace patchwarden {

FileReading ReadOpenFile(const win32::FileDescriptor& file, std::uint64_t maxBytes, std::string& bytes) {
  bytes.clear();
  struct stat st {};
  if (!file.valid() || ::fstat(file.get(), &st) != 0) return FileReading::kFailed;
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return FileReading::kTooLarge;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      bytes.clear();
      return FileReading::kFailed;
    }
    if (got == 0) return FileReading::kRead;
    bytes.append(chunk, static_cast<std::size_t>(got));
    if (bytes.size() > maxBytes) {  // it grew while read
      bytes.clear();
      return FileReading::kTooLarge;
    }
  }
}

FileReading ReadFileBelow(const std::string& installation, const std::string& relative, std::string& bytes,
                          std::uint64_t maxBytes) {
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

std::string ReadIniValueBelow(const std::string& installation, const std::string& relative, const std::string& section,
                              const std::string& key) {
  constexpr std::size_t kBuffer = 512;
  std::string bytes;
  if (ReadFileBelow(installation, relative, bytes) != FileReading::kRead) return {};
  std::string value = win32::ProfileValue(bytes, section.c_str(), key.c_str()).value_or("");
  if (value.size() > kBuffer - 1) value.resize(kBuffer - 1);
  return value;
}

bool ReplaceFileBelow(const std::string& installation, const std::string& relative, const std::string& bytes) {
  const auto [folderPath, name] = win32::SplitLastName(relative);
  win32::FileDescriptor folder;
  if (win32::OpenFolderBelow(installation, folderPath, win32::MissingFolders::Fail, 0, folder) !=
      win32::FolderOpen::Opened) {
    return false;
  }
  return win32::ReplaceFileIn(folder, name, bytes);
}

}  // namespace patchwarden
