#pragma once
// What one control script from the update server says: where the installed version is read,
// the target version, the timers and where the installer lies. Fields keep their values until a
// later script sets them again.
#include <cstdint>
#include <string>
#include <vector>

#include "PatchWarden/Config.h"
#include "PatchWarden/DownloadFolder.h"
#include "PatchWarden/Installation.h"

namespace patchwarden {

struct ControlScript {
  std::string localTarget;  // `file` of local_target, as a path below the installation folder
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
  // Of the last reading only: timer_update's time_interval_min, time_retry_min and
  // time_retry_power as written when the reading is told in the log (past the bounds, or no plain
  // number), else empty.
  std::string intervalTold;
  std::string retryTold;
  std::string powerTold;
};

enum class ScriptReading {
  kDecide,          // a download element was read: make the update decision
  kNoDecision,      // no usable download element
  kXmlError,        // "ParseControlScript XML error(%s)"
  kVersionError,    // "Load XML version error(%s)"
  kTargetOutside,   // local_target's file lies outside the installation, or readers could read it apart
  kTargetNotIni,    // local_target's file is no .ini file of its own (a link, a folder, another user's)
  kVersionNotText,  // remote_target's version is not in a version's shape
  kTooLarge,        // the script is longer than a control script may be
  kNameNotText,     // the running application's name holds a control or direction character
  kUnsafeName,      // the installer's local name cannot be made safe
};

// The longest control script read; a longer one is refused unread, and its transfer is ended as soon
// as it is announced or received longer.
inline constexpr std::uint64_t kMaxControlScriptBytes = 1 << 20;
// The longest a control script's fetch may take, all its steps together: a server that trickles it
// holds the checks of every source no longer than this.
inline constexpr std::int64_t kControlScriptWholeTimeMs = 120'000;
// The longest version text taken: digits, letters, dots and dashes only.
inline constexpr std::size_t kMaxVersionLength = 64;

// True for a version text: 1 to kMaxVersionLength digits, letters, dots and dashes.
bool IsVersionText(const std::string& text);

// Reads the script `file` of the download folder into `script` and the timers of `entry`.
ScriptReading ReadControlScript(const LocalFile& file, const InstallationLayout& layout, ControlScript* script,
                                VersionCheckEntry* entry);

}  // namespace patchwarden
