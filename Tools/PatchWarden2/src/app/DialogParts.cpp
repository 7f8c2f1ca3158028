#include "PatchWarden/DialogParts.h"

#include <vector>

#include "PatchWarden/DownloadFolder.h"
#include "PatchWarden/Installation.h"
#include "Win32/Files.h"

namespace patchwarden {

RunStart BeginRun(CEventLog& log, CConfigFile& config) {
  RunStart start;
  std::vector<std::string> unwritable;
  if (!log.OpenFile(GetInstallationFolder(), kLogFile)) {
    unwritable.push_back("the log folder " + win32::SplitLastName(GetLogPath()).first + "/");
  }
  log.AddFormat("PatchWarden %s", kUpdaterVersion);
  const EventSink event = [&log](const std::string& text) { log.Add(text); };
  CDownloadFolder downloads;
  if (!downloads.Open(GetInstallationLayout(), event)) unwritable.push_back("the download folder " + GetDownloadFolder());
  if (!unwritable.empty()) {
    start.unwritable = "Can't make or write " + unwritable.front();
    if (unwritable.size() > 1) start.unwritable += " nor " + unwritable.back();
  }
  start.config = config.Load(event);
  return start;
}

}  // namespace patchwarden
