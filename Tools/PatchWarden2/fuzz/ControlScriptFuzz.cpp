// Arbitrary bytes as a downloaded control script. Nothing may crash, and a script that is taken
// may only name a local target inside the installation and installers inside the download folder.
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "PatchWarden/ControlScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using patchwarden_fuzz::Check;
  static const std::string root = patchwarden_fuzz::FuzzFolder();
  static const patchwarden::ScriptFolders folders{root + "/inst/bin/", root + "/inst/", root + "/inst/dl/"};
  const std::string path = root + "/script.xml";
  patchwarden_fuzz::WriteBytes(path, std::string(reinterpret_cast<const char*>(data), size));
  patchwarden::ControlScript script;
  patchwarden::VersionCheckEntry entry;
  const patchwarden::ScriptReading reading = patchwarden::ReadControlScript(path, folders, &script, &entry);
  if (reading != patchwarden::ScriptReading::kDecide && reading != patchwarden::ScriptReading::kNoDecision) return 0;
  if (!script.localTargetFile.empty()) Check(patchwarden::LiesInside(script.localTargetFile, folders.installation));
  for (const std::string* local : {&script.httpLocalPath, &script.ftpLocalPath}) {
    if (local->empty()) continue;
    Check(local->rfind(folders.download, 0) == 0);
    Check(local->find('/', folders.download.size()) == std::string::npos);
  }
  return 0;
}
