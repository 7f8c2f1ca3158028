#pragma once
// The safe handling of downloaded installers: the local name a server may choose, the digest
// check before a start, and the start itself as an argument vector (never through a shell).
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace patchwarden {

// One file name from a server-chosen text (a URL's tail, an FTP remote path): the query and
// fragment dropped, "/", "\", ":" and control characters replaced by "_". Nothing when the result
// is empty, "." or "..".
std::optional<std::string> SafeFileName(const std::string& serverText);
// The file name after the URL's last "/", made safe.
std::optional<std::string> LocalNameFromUrl(const std::string& url);

// The lower-case hex MD5 of a file; nothing when it cannot be read.
std::optional<std::string> FileMd5Hex(const std::string& path);
// True when the file's MD5 equals `expectedHex` (any case).
bool FileMatchesMd5(const std::string& path, const std::string& expectedHex);

// Splits a parameter text by the Windows command-line rules (blanks separate, quotes group,
// backslashes escape only before a quote).
std::vector<std::string> SplitCommandLine(const std::string& parameters);

// Starts installers and reaps them.
class CInstallerLauncher {
 public:
  CInstallerLauncher() = default;
  ~CInstallerLauncher();
  CInstallerLauncher(const CInstallerLauncher&) = delete;
  CInstallerLauncher& operator=(const CInstallerLauncher&) = delete;

  enum class Outcome { kStarted, kDigestMismatch, kNotStarted };
  struct Started {
    Outcome outcome = Outcome::kNotStarted;
    pid_t pid = -1;
  };
  // Checks the file against `expectedMd5` when one is given, then makes it executable for its
  // owner and starts it with the split parameters. A mismatching file is left unstarted.
  Started Start(const std::string& path, const std::string& parameters, const std::string& expectedMd5);
  // Waits for a started child; its exit status, or nothing when it is not ours.
  std::optional<int> Wait(pid_t pid);

 private:
  void ReapEnded();
  std::vector<pid_t> m_children;
};

}  // namespace patchwarden
