#pragma once
// The main dialog's parts, each with one job, made together with the dialog and wired to it: the
// dialog's handlers call them in the order its messages ask.
#include <string>

#include "PatchWarden/ConfigFile.h"
#include "PatchWarden/DownloadProgress.h"
#include "PatchWarden/EventLog.h"
#include "PatchWarden/UpdaterTray.h"
#include "PatchWarden/UpdaterWindow.h"
#include "PatchWarden/WorkQueue.h"

namespace patchwarden {

// How the run's first steps went.
struct RunStart {
  // The log or download folder it cannot make or write, said for the user ("Can't make or write
  // the log folder ..."); empty when both can be written.
  std::string unwritable;
  ConfigLoad config = ConfigLoad::kLoaded;
};

// The run's first steps, before anything uses the settings: the log begun in its folder (made when
// missing), the updater's version recorded, the download folder made (or made the user's own), and
// the settings read into `config`, what is wrong in them recorded in `log`. Telling the user of
// folders or settings that cannot be used is the caller's.
RunStart BeginRun(CEventLog& log, CConfigFile& config);

struct DialogParts {
  explicit DialogParts(CDialog& dialog)
      : window(dialog),
        log(dialog),
        queue([this] { log.TakePending(); }),
        tray(dialog, config.Texts(), window.ProgramIcon()),
        progress(dialog) {}

  CUpdaterWindow window;
  CEventLog log;
  CConfigFile config;  // before the tray, which shows its texts
  CWorkQueue queue;
  CUpdaterTray tray;
  CDownloadProgress progress;
};

}  // namespace patchwarden
