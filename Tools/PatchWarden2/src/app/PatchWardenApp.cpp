#include "PatchWarden/PatchWardenApp.h"

#include <cstdio>

#include "PatchWarden/AutoRun.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/SetupError.h"
#include "Win32/Clock.h"

namespace patchwarden {

BOOL CPatchWardenApp::InitInstance(const CCustomCommandLineInfo& info) {
  if (const ProductIdReading product = ReadProductId(); product.id.empty()) {
    TellSetupError(product.problem);
    m_setupFailed = true;
    return FALSE;
  }
  const std::string instanceName = GetInstanceName();
  m_instanceMarker = std::make_unique<win32::InstanceMarker>(instanceName);
  if (m_instanceMarker->state() == win32::InstanceMarker::State::Failed) {
    // Without its marker the updater cannot know whether another one runs, nor be reached by
    // one: it does not start rather than run as if alone (the runtime folder is missing, or
    // another user made or can write it).
    m_instanceMarker.reset();
    TellSetupError(kNoPrivateRuntimeFolderText);
    m_setupFailed = true;
    return FALSE;
  }
  if (m_instanceMarker->state() == win32::InstanceMarker::State::AlreadyExists) {
    ActForRunningInstance(info, instanceName);
    if (info.m_command != kCommandReset || !TakeOverFromRunningInstance()) {
      m_instanceMarker.reset();
      return FALSE;
    }
  }
  ActAlone(info, instanceName);
  m_instanceMarker.reset();
  return FALSE;
}

void CPatchWardenApp::ActForRunningInstance(const CCustomCommandLineInfo& info, const std::string& instanceName) {
  switch (info.m_command) {
    case kCommandDelayClose:
      PostToRunningInstance(kMsgDelayClose, 0);
      UnregisterAutoRun(instanceName);
      break;
    case kCommandClose:
      PostToRunningInstance(kMsgClose, 0);
      UnregisterAutoRun(instanceName);
      break;
    case kCommandReset:
      PostToRunningInstance(kMsgClose, 0);
      break;
    case kCommandInstall:
      PostToRunningInstance(kMsgInstall, static_cast<WPARAM>(info.m_number));
      break;
    case kCommandRegister:
      RegisterAutoRun(GetModuleFilePath(), instanceName);
      break;
    case kCommandUnregister:
      UnregisterAutoRun(instanceName);
      break;
    case kCommandNone:
      // Left alone; whoever started it by hand learns why nothing showed.
      std::fprintf(stderr, "PatchWarden: the updater of this installation (%s) runs already\n", instanceName.c_str());
      break;
    default:  // "download": the running updater is left alone
      break;
  }
}

// After "reset" asked the old updater to close: its 500 ms, then a bounded wait until the old
// updater has let go of the marker.
bool CPatchWardenApp::TakeOverFromRunningInstance() {
  win32::Clock& clock = win32::CurrentClock();
  clock.Sleep(500);
  const std::int64_t deadline = clock.SteadyNanoseconds() + kResetTakeOverMs * 1'000'000;
  while (!m_instanceMarker->TryTake()) {
    if (m_instanceMarker->state() == win32::InstanceMarker::State::Failed) return false;
    if (clock.SteadyNanoseconds() >= deadline) return false;
    clock.Sleep(kResetPollMs);
  }
  return true;
}

void CPatchWardenApp::ActAlone(const CCustomCommandLineInfo& info, const std::string& instanceName) {
  switch (info.m_command) {
    case kCommandDelayClose:
    case kCommandClose:
    case kCommandUnregister:
      UnregisterAutoRun(instanceName);
      return;
    case kCommandRegister:
      if (!RegisterAutoRun(GetModuleFilePath(), instanceName)) {
        TellSetupError("Can't create register key");
        m_setupFailed = true;
      }
      return;
    case kCommandDownload:
      return;
    default: {  // no word, "reset", "install"
      CPatchWardenDlg dialog;
      if (info.m_command == kCommandInstall) dialog.InstallAtStart(info.m_number);
      RunMainDialog(dialog);
      if (dialog.SetupFailed()) m_setupFailed = true;
    }
  }
}

void CPatchWardenApp::RunMainDialog(CPatchWardenDlg& dialog) { dialog.DoModal(); }

}  // namespace patchwarden
