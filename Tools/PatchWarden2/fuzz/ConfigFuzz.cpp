// Arbitrary bytes as the updater's configuration file: loaded, saved and loaded again. Nothing
// may crash, and what was saved must read back to the same sources, tray texts and passwords.
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/ConfigFile.h"
#include "Win32/CodePage.h"

namespace {

using patchwarden_fuzz::Check;

const std::string& Installation() {
  static const std::string root = [] {
    const std::string folder = patchwarden_fuzz::FuzzFolder();
    for (const char* sub : {"/bin", "/sys", "/log"}) std::filesystem::create_directory(folder + sub);
    patchwarden_fuzz::WriteBytes(folder + "/sys/Version.ini", "[SYSTEM]\r\nProductID=Fuzz\r\n");
    win32::SetProcessCodePage(CP_UTF8);
    patchwarden::SetModuleFolder(folder + "/bin/");
    return folder;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Installation();
  patchwarden_fuzz::WriteBytes(patchwarden::GetConfigPath(), std::string(reinterpret_cast<const char*>(data), size));
  const patchwarden::EventSink ignored = [](const std::string&) {};
  patchwarden::CConfigFile first;
  first.Load(ignored);
  if (!first.Save()) return 0;
  patchwarden::CConfigFile second;
  second.Load(ignored);
  const auto& before = first.Entries();
  const auto& after = second.Entries();
  Check(after.size() == before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    Check(after[i].url == before[i].url);
    Check(after[i].password == before[i].password.str());
    Check(after[i].controlScript == before[i].controlScript);
  }
  Check(second.Texts() == first.Texts());
  return 0;
}
