#pragma once
// What one control script from the update server says: where the installed version is read,
// the target version, the timers and where the installer lies. Fields keep their values until a
// later script sets them again.
#include <cstdint>
#include <string>
#include <vector>

#include "PatchWarden/Config.h"

namespace patchwarden {

struct ControlScript {
  std::string localTargetFile;  // module folder + `file` of local_target
  std::string localSection;
  std::string localKey;
  std::string remoteVersion;
  std::string versionSwitchText;  // QVT_check_version as written
  bool versionFileSwitch = false;
  bool autoRun = false;
  std::string mapName;
  std::string installerMd5;  // stated digest of the installer; empty: not stated
  std::string ftpRemotePath;
  std::string ftpLocalPath;
  std::string ftpHost;
  std::vector<std::int32_t> ftpPorts;
  std::string ftpUser;
  SecretText ftpPassword;
  std::string httpUrl;
  std::string httpLocalPath;
};

enum class ScriptReading {
  kDecide,          // a download element was read: make the update decision
  kNoDecision,      // no usable download element
  kXmlError,        // "ParseControlScript XML error(%s)"
  kVersionError,    // "Load XML version error(%s)"
  kTargetOutside,   // local_target's file lies outside the installation
  kTargetNotIni,    // local_target's file is no .ini file of its own (a link, a folder, another user's)
  kVersionNotText,  // remote_target's version is not in a version's shape
  kTooLarge,        // the script is longer than a control script may be
  kUnsafeName,      // the installer's local name cannot be made safe
};

struct ScriptFolders {
  std::string module;        // the program folder, ending in "/"
  std::string installation;  // the folder local_target's file must lie in
  std::string download;      // ending in "/"
};

// The longest control script read; a longer one is refused unread, and not even downloaded.
inline constexpr std::uint64_t kMaxControlScriptBytes = 1 << 20;
// The longest version text taken: digits, letters, dots and dashes only.
inline constexpr std::size_t kMaxVersionLength = 64;

// True when `path` names an .ini file (any case) and nothing stands there yet, or a regular file
// of the effective user's own: never a link, wherever it leads.
bool IsIniTarget(const std::string& path);

// True for a version text: 1 to kMaxVersionLength digits, letters, dots and dashes.
bool IsVersionText(const std::string& text);

// Reads the script at `path` into `script` and the timers of `entry`.
ScriptReading ReadControlScript(const std::string& path, const ScriptFolders& folders, ControlScript* script,
                                VersionCheckEntry* entry);

// True when `path` resolves (lexically, and through the links that exist) inside `folder`.
bool LiesInside(const std::string& path, const std::string& folder);

}  // namespace patchwarden
