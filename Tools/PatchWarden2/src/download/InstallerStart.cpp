/*
 * Cleans server-given text into a local file name, checks that a path lies directly in the
 * download folder, and starts a downloaded installer only after checking it. PrepareInstaller
 * opens the file through its folder's descriptor. It refuses the file when group or others may
 * write it, or when its MD5 differs from the expected hex, and otherwise adds the owner's execute
 * bit. StartInstaller then runs the file by a steady path when one is given, or else through the
 * same checked descriptor. A hook, when set, gets the path between the check and the start.
 */
#include "PatchWarden/InstallerStart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "Win32/Files.h"
#include "Win32/Shell.h"

namespace patchwarden {

std::optional<std::string> SafeFileName(const std::string& serverText) {
  // Cuts at the first ? or #, then turns each /, \, :, control byte and DEL into _, so
  // "a/b.exe?x=1" becomes "a_b.exe". Text that ends up empty, "." or ".." gives no name.
  std::string name = serverText.substr(0, serverText.find_first_of("?#"));
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) c = '_';
  }
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

std::optional<std::string> LocalNameFromUrl(const std::string& url) {
  const std::string path = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = path.rfind('/');
  return SafeFileName(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool IsInDownloadFolder(const std::string& path, const std::string& downloadFolder) {
  namespace fs = std::filesystem;
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string name = path.substr(slash + 1);
  // The last name must come through SafeFileName unchanged; any name it would alter or refuse is
  // not in the folder.
  if (SafeFileName(name) != name) return false;
  // Compared without a closing separator, which would stay as an empty last name.
  const auto resolved = [](std::string folder, std::error_code& error) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // weakly_canonical resolves the parts that exist, so two spellings of one folder compare
    // equal. An empty folder text stands for the root.
    return fs::weakly_canonical(fs::absolute(folder.empty() ? "/" : folder), error);
  };
  std::error_code error;
  const fs::path folder = resolved(path.substr(0, slash + 1), error);
  if (error) return false;
  const fs::path downloads = resolved(downloadFolder, error);
  return !error && folder == downloads;
}

namespace {

std::function<void(const std::string&)> g_installerCheckedHook;

bool Md5Matches(const win32::FileDescriptor& file, const std::string& expectedHex) {
  const auto actual = Md5HexOf(file);
  // Lengths are compared first, as std::equal reads expectedHex as far as the actual digest
  // reaches. Each expected character is lowered, so uppercase hex matches too.
  if (!actual || actual->size() != expectedHex.size()) return false;
  return std::equal(actual->begin(), actual->end(), expectedHex.begin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::optional<std::string> Md5HexOf(const win32::FileDescriptor& file) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  bool ok = file.valid() && context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1;
  std::array<unsigned char, 65536> block{};
  // Reads from the descriptor's current offset to end of file, retrying on EINTR. Any other read
  // error or digest failure gives no result.
  while (ok) {
    const ssize_t got = ::read(file.get(), block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    ok = EVP_DigestUpdate(context.get(), block.data(), static_cast<std::size_t>(got)) == 1;
  }
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (!ok || EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // Each digest byte gives two lowercase hex digits, high nibble first, so MD5's 16 bytes give 32
  // characters.
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0F];
  }
  return hex;
}

bool FileMatchesMd5(const LocalFile& local, const std::string& expectedHex) {
  win32::FileDescriptor file;
  return win32::OpenOwnFileIn(local.Folder(), local.Name(), O_RDONLY, 0, file) == win32::OwnFileOpen::Opened &&
         Md5Matches(file, expectedHex);
}

InstallerCheck PrepareInstaller(const LocalFile& local, const std::string& expectedMd5, win32::FileDescriptor& checked) {
  struct stat info {};
  if (win32::OpenOwnFileIn(local.Folder(), local.Name(), O_RDONLY, 0, checked) != win32::OwnFileOpen::Opened ||
      ::fstat(checked.get(), &info) != 0) {
    return InstallerCheck::kNotAFile;
  }
  // A file that group or others may write is refused before any hash is taken.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return InstallerCheck::kOpenToOthers;
  if (!expectedMd5.empty() && !Md5Matches(checked, expectedMd5)) return InstallerCheck::kDigestMismatch;
  // Keeps the permission bits and adds only the owner's execute bit; a failure here reports
  // kNotAFile. An empty expected digest skips the hash and yields kUnverified.
  if (::fchmod(checked.get(), (info.st_mode & 07777) | S_IXUSR) != 0) return InstallerCheck::kNotAFile;
  return expectedMd5.empty() ? InstallerCheck::kUnverified : InstallerCheck::kVerified;
}

InstallerStart StartInstaller(const LocalFile& local, const std::string& parameters, const std::string& expectedMd5) {
  InstallerStart result;
  win32::FileDescriptor checked;
  result.check = PrepareInstaller(local, expectedMd5, checked);
  // Only kVerified and kUnverified go on to a start; any other result returns with just check set.
  if (result.check != InstallerCheck::kVerified && result.check != InstallerCheck::kUnverified) return result;
  // By its path where nobody else can make that path lead elsewhere, so that an installer naming
  // itself ($0) to start itself again, or to find what lies beside it, finds itself; elsewhere only
  // through the descriptor it was checked through.
  const std::string steadyPath = win32::SteadyPathOf(local.Folder(), local.Name(), checked);
  if (g_installerCheckedHook) g_installerCheckedHook(local.Path());
  const std::vector<std::string> arguments = win32::SplitCommandLine(parameters);
  // An empty steady path means the start goes through the checked descriptor, with local.Path()
  // passed alongside.
  result.byPath = !steadyPath.empty();
  result.started = (result.byPath ? win32::StartProgram(steadyPath, arguments)
                                  : win32::StartProgramFile(checked, local.Path(), arguments))
                       .started();
  return result;
}

void SetInstallerCheckedHook(std::function<void(const std::string& path)> hook) {
  // Replaces any earlier hook; an empty function stops the call.
  g_installerCheckedHook = std::move(hook);
}

}  // namespace patchwarden
