// Arbitrary bytes as a downloaded control script. Nothing may crash, and a script that is taken
// may only name a local target below the installation (no "..", no backslash) and installers
// inside the download folder.
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "PatchWarden/ControlScript.h"
#include "Win32/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using patchwarden_fuzz::Check;
  static const std::string root = patchwarden_fuzz::FuzzFolder();
  static const patchwarden::InstallationLayout layout{root + "/inst", "bin", "dl", root + "/inst/dl/"};
  static const win32::FileDescriptor folder = [] {
    win32::FileDescriptor opened;
    win32::OpenFolderBelow(root, "", win32::MissingFolders::Fail, 0, opened);
    return opened;
  }();
  patchwarden_fuzz::WriteBytes(root + "/script.xml", std::string(reinterpret_cast<const char*>(data), size));
  patchwarden::ControlScript script;
  patchwarden::VersionCheckEntry entry;
  const patchwarden::ScriptReading reading =
      patchwarden::ReadControlScript(patchwarden::LocalFile(folder, root + "/", "script.xml"), layout, &script, &entry);
  if (reading != patchwarden::ScriptReading::kDecide && reading != patchwarden::ScriptReading::kNoDecision) return 0;
  const std::string& target = script.localTarget;
  Check(target.find('\\') == std::string::npos && target.rfind('/', 0) != 0);
  Check(target != ".." && !target.starts_with("../") && !target.ends_with("/..") && target.find("/../") == std::string::npos);
  for (const std::string* local : {&script.httpLocalPath, &script.ftpLocalPath}) {
    if (local->empty()) continue;
    Check(local->rfind(layout.downloadShown, 0) == 0);
    Check(local->find('/', layout.downloadShown.size()) == std::string::npos);
  }
  return 0;
}
