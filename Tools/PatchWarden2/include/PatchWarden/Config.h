#pragma once
// What the configuration holds: the texts of the tray notices and one entry per update source.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "PatchWarden/SecretText.h"

namespace patchwarden {

// The thirteen tray texts, in the order of their slots.
enum TrayText {
  kBalloonTitle, kBalloonDownloaded, kBalloonControlFileError, kBalloonInstallerError,
  kTipNormal, kTipDownloaded,
  kMessageTitle, kMessageUpgradeVersion, kMessageCloseQvt,
  kRenewTitle, kRenewDownloaded, kRenewDownloading, kRenewAskDownloaded,
  kTrayTextCount
};
using TrayTexts = std::array<std::string, kTrayTextCount>;

// Where each slot lives in the file: element and attribute.
struct TrayTextPlace {
  const char* element;
  const char* attribute;
};
extern const std::array<TrayTextPlace, kTrayTextCount> kTrayTextPlaces;

enum DownloadStatus : std::int32_t {
  kStatusNone = 0,
  kStatusDownloading = 1,
  kStatusFailed = 2,
  kStatusDone = 4,
};
// Text to code without regard to case; any other text is 0.
std::int32_t StatusFromText(const std::string& text);
// Code to text; "UNKNOW" for 0 and any other code.
std::string StatusToText(std::int32_t status);

// One update source.
struct VersionCheckEntry {
  std::string host;
  std::string portText;            // as written in the file
  std::vector<std::int32_t> ports;
  std::string username;
  SecretText password;             // clear, in memory only
  std::string unreadablePassword;  // a protected value this key cannot open, kept as it was
  std::string url;                 // not empty: HTTP
  bool askInstall = false;
  std::uint32_t configuredInterval = 0;  // seconds
  std::int32_t checkInterval = 0;        // seconds before the next check
  std::int32_t retryInterval = 0;        // seconds
  std::int32_t retryPower = 0;
  std::string controlScript;
  std::string localControlScript;
  std::int32_t downloadStatus = kStatusNone;
  std::string downloadedExe;
  std::string downloadedVersion;
  std::string downloadedMd5;  // the digest the control script stated for that installer; may be empty
  std::string checkRunningMapFile;
  std::int32_t showErrorCount = 0;
  std::int32_t controlScriptFailures = 0;
  std::int32_t installerFailures = 0;
  bool forceClose = false;
};

// The text with "&", "<", ">" and "'" written as XML escapes.
std::string EscapeXml(const std::string& text);

}  // namespace patchwarden
