#pragma once
// The update decision for one entry after its control script was read: what happens to an
// installer already downloaded, and whether a download starts and must be asked for first.
// Versions are compared for equality only, without regard to case, so an older target installs.
#include <cstdint>
#include <string>

namespace patchwarden {

// The install state shared by all entries.
enum InstallState : std::uint8_t {
  kInstallIdle = 0,
  kInstallAsking = 1,
  kInstallDeclined = 2,
  kInstallAccepted = 3,
  kInstallDownloaded = 4,
};

struct DecisionInput {
  std::int32_t entryStatus = 0;  // DownloadStatus
  std::string localVersion;
  std::string remoteVersion;
  std::string downloadedVersion;
  bool installerFileExists = false;  // the entry's downloaded installer
  bool httpInstallerExists = false;  // the HTTP local path of the script
  bool autoRun = false;
  InstallState installState = kInstallIdle;
};

struct Decision {
  enum Step { kNothing, kRemoveInstalled, kOfferDownloaded, kDownload };
  Step step = kNothing;
  bool dropInstaller = false;  // status 0, installer path and downloaded version emptied
  bool ask = false;            // put the download question before the download
  InstallState installState = kInstallIdle;
};

bool SameVersion(const std::string& a, const std::string& b);
Decision DecideUpdate(const DecisionInput& in);

}  // namespace patchwarden
