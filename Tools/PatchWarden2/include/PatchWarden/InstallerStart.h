#pragma once
// The safe handling of downloaded installers: the local name a server may choose, the digest
// check before a start, and the start itself.
#include <optional>
#include <string>

#include "PatchWarden/DownloadFolder.h"
#include "Win32/Files.h"

namespace patchwarden {

// One file name from a server-chosen text (a URL's tail, an FTP remote path): the query and
// fragment dropped, "/", "\", ":" and control characters replaced by "_". Nothing when the result
// is empty, "." or "..".
std::optional<std::string> SafeFileName(const std::string& serverText);
// The file name after the URL's last "/", made safe.
std::optional<std::string> LocalNameFromUrl(const std::string& url);

// True when `path` names a file directly in `downloadFolder` (its folder compared through the
// links that exist) under a name SafeFileName keeps as it is: a name the updater downloads to.
bool IsInDownloadFolder(const std::string& path, const std::string& downloadFolder);

// The lower-case hex MD5 of what the descriptor reads from where it stands; nothing on a read error.
std::optional<std::string> Md5HexOf(const win32::FileDescriptor& file);
// True when the file `local` is a file of one's own whose MD5 equals `expectedHex` (any case).
bool FileMatchesMd5(const LocalFile& local, const std::string& expectedHex);

enum class InstallerCheck {
  kVerified,        // its MD5 is the stated one
  kUnverified,      // no digest was stated
  kDigestMismatch,  // left unstarted and not executable
  kNotAFile,        // missing, a link, not a regular file or another user's
};

// Opens the installer, checks it against `expectedMd5` when one is given and only then makes it
// executable for its owner, all through one descriptor, `checked`, which stays open.
InstallerCheck PrepareInstaller(const LocalFile& local, const std::string& expectedMd5, win32::FileDescriptor& checked);

struct InstallerStart {
  InstallerCheck check = InstallerCheck::kNotAFile;
  bool started = false;
};
// Prepares the installer and opens it with the shell's "open" and `parameters` (split by the
// Windows rules, never through a shell), no working folder, shown normally.
InstallerStart StartInstaller(const LocalFile& local, const std::string& parameters, const std::string& expectedMd5);

}  // namespace patchwarden
