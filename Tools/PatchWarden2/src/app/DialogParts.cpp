#include "PatchWarden/DialogParts.h"

#include "PatchWarden/DownloadFolder.h"
#include "PatchWarden/Installation.h"

namespace patchwarden {

ConfigLoad BeginRun(CEventLog& log, CConfigFile& config) {
  log.OpenFile(GetInstallationFolder(), kLogFile);
  log.AddFormat("PatchWarden %s", kUpdaterVersion);
  const EventSink event = [&log](const std::string& text) { log.Add(text); };
  CDownloadFolder downloads;
  downloads.Open(GetInstallationLayout(), event);
  return config.Load(event);
}

}  // namespace patchwarden
