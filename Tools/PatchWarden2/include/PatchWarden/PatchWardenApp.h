#pragma once
// The updater's start-up: one updater per installation. A start while another runs hands its
// command word to the running one and ends; otherwise the command is acted on here.
#include <memory>

#include "PatchWarden/CommandLine.h"
#include "PatchWarden/PatchWardenDlg.h"
#include "Win32/Instance.h"

namespace patchwarden {

inline constexpr char kNoPrivateRuntimeFolderText[] =
    "Can't start: no private runtime folder for the single-instance marker (XDG_RUNTIME_DIR must name a folder "
    "of this user's that no other user can enter or write; without it, remove a tk-runtime folder of this user "
    "that another user made or can write)";

class CPatchWardenApp {
 public:
  // How long "reset" waits, after its 500 ms, for the old updater to let go of its marker.
  static constexpr std::int64_t kResetTakeOverMs = 10000;
  static constexpr DWORD kResetPollMs = 50;

  virtual ~CPatchWardenApp() = default;
  // The start-up sequence for a command line that was read whole (no parameter refused); always
  // false, so the program ends when it returns.
  BOOL InitInstance(const CCustomCommandLineInfo& info);
  // The program's exit status once InitInstance returned: 1 when something stopped the start (told
  // with TellSetupError), else 0.
  int ExitStatus() const { return m_setupFailed ? 1 : 0; }

 protected:
  // Runs the main dialog; the default runs it modally.
  virtual void RunMainDialog(CPatchWardenDlg& dialog);

 private:
  void ActForRunningInstance(const CCustomCommandLineInfo& info, const std::string& instanceName);
  bool TakeOverFromRunningInstance();
  void ActAlone(const CCustomCommandLineInfo& info, const std::string& instanceName);

  std::unique_ptr<win32::InstanceMarker> m_instanceMarker;
  bool m_setupFailed = false;
};

}  // namespace patchwarden
