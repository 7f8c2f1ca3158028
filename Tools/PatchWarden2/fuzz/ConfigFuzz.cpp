// Arbitrary bytes as the updater's configuration file: loaded, saved and loaded again. Nothing
// may crash, and what was saved must read back to the same sources, tray texts and passwords.
#include <cstdint>
#include <string>

#include "Afx/AfxUi.h"
#include "FuzzFolder.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/ConfigFile.h"
#include "PatchWarden/EventLog.h"
#include "Win32/CodePage.h"

namespace {

using patchwarden_fuzz::Check;

// Stands in for the user at the load error boxes.
class AnswerOk final : public afx::ModalHandler {
 public:
  int MessageBox(const afx::MessageBoxInfo&) override { return IDOK; }
  void DialogShown(CDialog&) override {}
  int DialogStalled(CDialog&) override { return IDCANCEL; }
  UINT PopupMenu(const afx::PopupMenuInfo&) override { return 0; }
};

const std::string& Installation() {
  static const std::string root = [] {
    const std::string folder = patchwarden_fuzz::FuzzFolder();
    for (const char* sub : {"/bin", "/sys", "/log"}) std::filesystem::create_directory(folder + sub);
    patchwarden_fuzz::WriteBytes(folder + "/sys/Version.ini", "[SYSTEM]\r\nProductID=Fuzz\r\n");
    win32::SetProcessCodePage(CP_UTF8);
    patchwarden::SetModuleFolder(folder + "/bin/");
    static AnswerOk answer;
    afx::SetModalHandler(&answer);
    return folder;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Installation();
  patchwarden_fuzz::WriteBytes(patchwarden::GetConfigPath(), std::string(reinterpret_cast<const char*>(data), size));
  CWnd owner;
  patchwarden::CEventLog log(owner);
  patchwarden::CConfigFile first;
  first.Load(log);
  if (!first.Save()) return 0;
  patchwarden::CConfigFile second;
  second.Load(log);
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
