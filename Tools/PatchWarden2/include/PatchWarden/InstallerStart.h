#pragma once
// The safe handling of downloaded installers: the local name a server may choose, the digest
// check before a start, and the start itself.
#include <functional>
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
  kOpenToOthers,    // others may write it, and so change it after the check: left unstarted
};

// Opens the installer, checks it against `expectedMd5` when one is given and only then makes it
// executable for its owner, all through one descriptor, `checked`, which stays open.
InstallerCheck PrepareInstaller(const LocalFile& local, const std::string& expectedMd5, win32::FileDescriptor& checked);

struct InstallerStart {
  InstallerCheck check = InstallerCheck::kNotAFile;
  bool started = false;
  bool byPath = false;  // started by its path, which its $0 then names
};
// Prepares the installer and starts exactly that file with `parameters` (split by the Windows rules,
// never through a shell), in this process's folder: by its path when nobody but the user can make
// that path lead elsewhere (win32::SteadyPathOf), so that its $0 names it; otherwise through the
// descriptor it was checked through. Either way whatever another user puts at its name or its
// folder's name by then is not what runs.
InstallerStart StartInstaller(const LocalFile& local, const std::string& parameters, const std::string& expectedMd5);

// For tests: called with the installer's path after its check, once it is known how it will be
// started, and before its start, so that a test can change what lies at that name or its folder's
// name on cue. Unset (empty), it costs one test.
void SetInstallerCheckedHook(std::function<void(const std::string& path)> hook);

}  // namespace patchwarden
