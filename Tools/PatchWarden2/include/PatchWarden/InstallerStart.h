#pragma once
// The safe handling of downloaded installers: the local name a server may choose, the digest
// check before a start, and the start itself.
#include <optional>
#include <string>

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

// The lower-case hex MD5 of a file of one's own; nothing when it cannot be read, or is a link, no
// regular file or another user's.
std::optional<std::string> FileMd5Hex(const std::string& path);
// True when the file's MD5 equals `expectedHex` (any case).
bool FileMatchesMd5(const std::string& path, const std::string& expectedHex);

enum class InstallerCheck {
  kVerified,        // its MD5 is the stated one
  kUnverified,      // no digest was stated
  kDigestMismatch,  // left unstarted and not executable
  kNotAFile,        // missing, a link, not a regular file or another user's
};

// Checks the installer against `expectedMd5` when one is given and only then makes it executable
// for its owner.
InstallerCheck PrepareInstaller(const std::string& path, const std::string& expectedMd5);

struct InstallerStart {
  InstallerCheck check = InstallerCheck::kNotAFile;
  bool started = false;
};
// Prepares the installer and opens it with the shell's "open" and `parameters` (split by the
// Windows rules, never through a shell), no working folder, shown normally.
InstallerStart StartInstaller(const std::string& path, const std::string& parameters, const std::string& expectedMd5);

}  // namespace patchwarden
