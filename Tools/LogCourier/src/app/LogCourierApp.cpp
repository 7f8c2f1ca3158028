#include "LogCourier/LogCourierApp.h"

#include <cstdio>

#include "LogCourier/Installation.h"
#include "LogCourier/LogCourierDlg.h"

namespace logcourier {

namespace {

// The tool's own name, in its refusal when it runs already.
constexpr char kToolName[] = "使用者訊息回報";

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
  if (m_productGuard->state() == win32::InstanceMarker::State::AlreadyExists) {
    m_productGuard.reset();
    // The main trading application runs: bring it to the front and say so.
    win32::RaiseRunningInstance(m_strProductID);
    TellRunning(ReadProductName());
    return FALSE;
  }
  m_instanceGuard = std::make_unique<win32::InstanceMarker>(ToolInstanceName(m_strProductID));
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

void CLogCourierApp::RunMainDialog(CLogCourierDlg& dialog) { dialog.DoModal(); }

}  // namespace logcourier
