#include "LogCourier/LogCourierApp.h"

#include <cstdio>

#include "LogCourier/Installation.h"
#include "LogCourier/LogCourierDlg.h"

namespace logcourier {

namespace {

// The tool's own name, in its refusal when it runs already.
constexpr char kToolName[] = "使用者訊息回報";

// Without a runtime folder of the user's own (another user made it, or others can write it) no
// marker can be held: the tool does not run unmarked beside the main application.
constexpr char kNoPrivateRuntimeFolder[] =
    "無法啟動：執行資料夾不是本使用者自己的，或他人可以寫入（XDG_RUNTIME_DIR 須指向本使用者的資料夾，"
    "且他人不能進入或寫入；未設定時，請移除他人建立或可寫入的 tk-runtime 資料夾）";

void TellRunning(const std::string& name) {
  char text[600];
  std::snprintf(text, sizeof text, "%s執行中，請先關閉%s", name.c_str(), name.c_str());
  AfxMessageBox(text, MB_OK);
}

}  // namespace

BOOL CLogCourierApp::InitInstance() {
  m_strProductID = ReadProductId();
  // The product's marker is held beside the log tools of its other installations, never beside
  // the main trading application, which holds it alone: while the tool runs, the application and
  // the updater see the product busy, and a refused hold means the application runs.
  m_productGuard = std::make_unique<win32::InstanceMarker>(m_strProductID, win32::InstanceMarker::Hold::Shared);
  if (m_productGuard->state() == win32::InstanceMarker::State::Failed) return RefuseWithoutMarker();
  if (m_productGuard->state() == win32::InstanceMarker::State::AlreadyExists) {
    m_productGuard.reset();
    // The main trading application runs: bring it to the front and say so.
    win32::RaiseRunningInstance(m_strProductID);
    TellRunning(ReadProductName());
    return FALSE;
  }
  m_instanceGuard = std::make_unique<win32::InstanceMarker>(ToolInstanceName(m_strProductID));
  if (m_instanceGuard->state() == win32::InstanceMarker::State::Failed) return RefuseWithoutMarker();
  if (m_instanceGuard->state() == win32::InstanceMarker::State::AlreadyExists) {
    // This installation's tool runs already.
    m_instanceGuard.reset();
    m_productGuard.reset();
    TellRunning(kToolName);
    return FALSE;
  }
  CLogCourierDlg dialog;
  RunMainDialog(dialog);
  m_uploadFailed = dialog.UploadFailed();
  m_instanceGuard.reset();
  m_productGuard.reset();
  return FALSE;
}

BOOL CLogCourierApp::RefuseWithoutMarker() {
  m_instanceGuard.reset();
  m_productGuard.reset();
  m_startRefused = true;
  AfxMessageBox(kNoPrivateRuntimeFolder, MB_OK);
  return FALSE;
}

void CLogCourierApp::RunMainDialog(CLogCourierDlg& dialog) { dialog.DoModal(); }

}  // namespace logcourier
