#include "LogCourier/LogCourierApp.h"

#include <cstdio>
#include <string>

#include "LogCourier/Installation.h"
#include "LogCourier/LogCourierDlg.h"

namespace logcourier {

namespace {

// The tool's own name, in its refusal when it runs already.
constexpr char kToolName[] = "使用者訊息回報";

// Without a runtime folder of the user's own no marker can be held: the tool does not run unmarked
// beside the main application. The refusal says whose the folder is, and what the user can do:
// another user's folder only that user or an administrator can remove.
std::string NoPrivateRuntimeFolderText(const win32::RuntimeFolderCheck& check) {
  using Problem = win32::RuntimeFolderCheck::Problem;
  const std::string where = (check.fromEnvironment ? "XDG_RUNTIME_DIR 所指的執行資料夾 " : "執行資料夾 ") + check.folder;
  const std::string ownFolder = "將 XDG_RUNTIME_DIR 設為本使用者自己的資料夾";
  switch (check.problem) {
    case Problem::OtherOwner: {
      const std::string owner = check.ownerName + "（uid " + std::to_string(check.owner) + "）";
      if (check.fromEnvironment) return "無法啟動：" + where + " 屬於另一位使用者 " + owner + "。請" + ownFolder + "。";
      return "無法啟動：" + where + " 屬於另一位使用者 " + owner +
             "，本使用者不能使用，也不能移除它。請該使用者或系統管理員移除它，或" + ownFolder + "。";
    }
    case Problem::NotAFolder: return "無法啟動：" + where + " 是連結或不是資料夾。請移除它，或" + ownFolder + "。";
    case Problem::OpenToOthers:
      return "無法啟動：" + where + " 他人可以進入或寫入。請將它改為僅本使用者可用（chmod 700），或" + ownFolder + "。";
    case Problem::Missing: return "無法啟動：" + where + " 不存在，也無法建立。請" + ownFolder + "。";
    case Problem::None: break;
  }
  return "無法啟動：無法在" + where + " 中建立執行標記。";
}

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
  AfxMessageBox(NoPrivateRuntimeFolderText(win32::CheckRuntimeFolder()).c_str(), MB_OK);
  return FALSE;
}

void CLogCourierApp::RunMainDialog(CLogCourierDlg& dialog) { dialog.DoModal(); }

}  // namespace logcourier
