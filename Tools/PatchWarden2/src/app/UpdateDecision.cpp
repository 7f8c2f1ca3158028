/*
 * Chooses, from an entry's download record, the local and remote version texts and which files
 * exist, the step the engine takes next and the install state it moves to.
 */
#include "PatchWarden/UpdateDecision.h"

#include <strings.h>

#include "PatchWarden/Config.h"

namespace patchwarden {

// Versions compare as text, ignoring case only: "1.2a" equals "1.2A", but "1.10" differs from
// "1.1". Two empty texts count as the same.
bool SameVersion(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

Decision DecideUpdate(const DecisionInput& in) {
  Decision decision;
  decision.installState = in.installState;
  const bool installed = SameVersion(in.localVersion, in.remoteVersion);
  if (in.entryStatus == kStatusDone) {
    if (installed) {
      decision.step = Decision::kRemoveInstalled;
      decision.dropInstaller = true;
      decision.installState = kInstallIdle;
      return decision;
    }
    if (SameVersion(in.downloadedVersion, in.remoteVersion) && in.installerFileExists) {
      decision.step = Decision::kOfferDownloaded;
      decision.installState = kInstallDownloaded;
      return decision;
    }
    // The target changed, or the right installer's file is gone: fetch anew.
    decision.dropInstaller = true;
    decision.installState = kInstallIdle;
  }
  // Without a finished record, an installed version keeps the decision's default step and the
  // incoming state.
  if (installed) return decision;

  decision.step = Decision::kDownload;
  const InstallState state = decision.installState;
  // A download goes ahead without a question when the user already answered or is being asked
  // (asking, declined or accepted), when the script says autoRun, or when the http installer file
  // is already in the folder. Otherwise the user is asked.
  if (state == kInstallAsking || state == kInstallDeclined || state == kInstallAccepted || in.autoRun ||
      in.httpInstallerExists) {
    decision.installState = kInstallAccepted;
  } else {
    decision.ask = true;
    decision.installState = kInstallAsking;
  }
  return decision;
}

}  // namespace patchwarden
