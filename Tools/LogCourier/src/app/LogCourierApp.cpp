#include "LogCourier/LogCourierApp.h"

#include <cstdio>

#include "LogCourier/Installation.h"
#include "LogCourier/LogCourierDlg.h"

namespace logcourier {

BOOL CLogCourierApp::InitInstance() {
  m_strProductID = ReadProductId();
  m_instanceGuard = std::make_unique<win32::InstanceMarker>(m_strProductID);
  if (m_instanceGuard->state() == win32::InstanceMarker::State::AlreadyExists) {
    // The main trading application runs: bring it to the front and say so.
    win32::RaiseRunningInstance(m_strProductID);
    const std::string productName = ReadProductName();
    char text[600];
    std::snprintf(text, sizeof text, "%s執行中，請先關閉%s", productName.c_str(), productName.c_str());
    AfxMessageBox(text, MB_OK);
    m_instanceGuard.reset();
    return FALSE;
  }
  CLogCourierDlg dialog;
  RunMainDialog(dialog);
  m_uploadFailed = dialog.UploadFailed();
  m_instanceGuard.reset();
  return FALSE;
}

void CLogCourierApp::RunMainDialog(CLogCourierDlg& dialog) { dialog.DoModal(); }

}  // namespace logcourier
