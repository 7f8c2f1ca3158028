/*
 * Runs the dialog's one round of work. OnInitDialog asks the question, OnOK writes the machine
 * description and starts the worker, and the worker packs, uploads and deletes both files. The
 * worker never touches a control: it posts WM_WORKER_* messages to m_hWnd, and the handlers act on
 * them on the UI thread. OnWorkerEnded joins the worker and enables the close button; only after
 * that do the close button or close box end the dialog. m_workEnded and m_uploaded are atomics
 * because both threads read or write them.
 */
#include "LogCourier/LogCourierDlg.h"

#include <cstdio>
#include <string>

#include "LogCourier/Archive.h"
#include "LogCourier/Installation.h"
#include "LogCourier/SystemInfo.h"
#include "LogCourier/UserId.h"
#include "Win32/Clock.h"
#include "Win32/CommCtrl.h"
#include "Win32/Files.h"

namespace logcourier {
namespace {

constexpr char kCaption[] = "使用者訊息回報";
constexpr char kQuestion[] = "確定要上傳使用者訊息嗎？";

// What the worker asks the dialog to show or do; the dialog acts on the UI thread.
constexpr UINT WM_WORKER_STATUS = WM_APP + 1;    // wParam: Status
constexpr UINT WM_WORKER_PROGRESS = WM_APP + 2;  // wParam: position
constexpr UINT WM_WORKER_NOTICE = WM_APP + 3;    // wParam: UploadFailure, lParam: CertificateProblem
// Posted last by the worker, after both files are deleted; nothing is posted after it.
constexpr UINT WM_WORKER_ENDED = WM_APP + 4;

// The dialog's layout under IDD, in dialog units: the status line, the progress bar, and the
// upload and close buttons.
const afx::DialogTemplateRegistration g_template({
    CLogCourierDlg::IDD, kCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 220, 80, "新細明體", 9,
    {
        {CLogCourierDlg::IDC_STATUS, WC_STATIC, "上傳資訊", WS_VISIBLE | SS_LEFT, 10, 10, 200, 12},
        {CLogCourierDlg::IDC_PROGRESS, PROGRESS_CLASS, "", WS_VISIBLE | WS_BORDER, 10, 28, 200, 12},
        {CLogCourierDlg::IDC_UPLOAD, WC_BUTTON, "上傳", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 50, 56, 50, 14},
        {CLogCourierDlg::IDC_CLOSE, WC_BUTTON, "關閉", WS_VISIBLE | WS_TABSTOP, 120, 56, 50, 14},
    }});

const char* StatusText(CLogCourierDlg::Status status) {
  switch (status) {
    case CLogCourierDlg::Status::Packing: return "資料壓縮中";
    case CLogCourierDlg::Status::Uploading: return "資料上傳中";
    case CLogCourierDlg::Status::Done: return "資料上傳完成";
    case CLogCourierDlg::Status::Failed: return "資料上傳失敗";
  }
  // Reached only for a wParam outside the enum.
  return "";
}

const char* CertificateProblemText(CertificateProblem problem) {
  switch (problem) {
    case CertificateProblem::SelfSigned: return "憑證為自行簽署";
    case CertificateProblem::UnknownIssuer: return "憑證的簽發者不受信任";
    case CertificateProblem::Expired: return "憑證已過期";
    case CertificateProblem::NotYetValid: return "憑證尚未生效";
    case CertificateProblem::OtherHost: return "憑證屬於其他主機";
    default: return "憑證無法驗證";
  }
}

std::string NoticeText(UploadFailure failure, CertificateProblem problem) {
  switch (failure) {
    case UploadFailure::CannotOpenFile: return "Unable to open the file.";
    case UploadFailure::CannotConnect: return "無法與伺服器連線";
    case UploadFailure::ConnectionCut: return "與伺服器的連線中斷";
    case UploadFailure::NoServer: return "未設定上傳伺服器，未上傳";
    case UploadFailure::UntrustedCertificate:
      return std::string("伺服器的憑證不受信任（") + CertificateProblemText(problem) + "），未上傳";
    default: return "發生不明錯誤";
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CLogCourierDlg, CDialog)
  ON_MESSAGE(WM_WORKER_STATUS, &CLogCourierDlg::OnWorkerStatus)
  ON_MESSAGE(WM_WORKER_PROGRESS, &CLogCourierDlg::OnWorkerProgress)
  ON_MESSAGE(WM_WORKER_NOTICE, &CLogCourierDlg::OnWorkerNotice)
  ON_MESSAGE(WM_WORKER_ENDED, &CLogCourierDlg::OnWorkerEnded)
  ON_BN_CLICKED(IDC_CLOSE, &CLogCourierDlg::OnClickedClose)
END_MESSAGE_MAP()

CLogCourierDlg::CLogCourierDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CLogCourierDlg::~CLogCourierDlg() {
  // The worker runs on `this`; joining here keeps the object alive until the thread has returned.
  if (m_worker.joinable()) m_worker.join();
}

BOOL CLogCourierDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_progress.SubclassDlgItem(IDC_PROGRESS, this);
  m_progress.SetRange(0, 100);
  GetDlgItem(IDC_UPLOAD)->ShowWindow(SW_HIDE);
  // The question is asked as the dialog opens, and OK starts the work at once, which is why the
  // upload button is hidden.
  if (MessageBox(kQuestion, kCaption, MB_OKCANCEL) == IDOK) {
    OnOK();
  } else {
    EndDialog(IDCANCEL);
  }
  return TRUE;
}

void CLogCourierDlg::OnOK() {
  if (m_started) return;  // the work runs once
  m_started = true;
  // Written on the UI thread before the worker exists, so the description is on disk when
  // BuildArchive packs it first.
  WriteSystemInfo();
  // The button stays disabled until OnWorkerEnded, so the dialog cannot be ended while the worker
  // still posts to it.
  GetDlgItem(IDC_CLOSE)->EnableWindow(FALSE);
  m_worker = std::thread([this] { UploadThreadProc(); });
}

// The window's close box ends the dialog only once the work has ended, as the close button does;
// the worker reports to this window until then.
void CLogCourierDlg::OnCancel() {
  if (m_workEnded) OnClickedClose();
}

BOOL CLogCourierDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter and Escape are swallowed, so neither reaches OnOK or OnCancel through the dialog's
  // keyboard handling.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CLogCourierDlg::OnClickedClose() {
  // Normally the worker was already joined by OnWorkerEnded, and joinable is false then.
  if (m_worker.joinable()) m_worker.join();
  EndDialog(IDCLOSE);
}

void CLogCourierDlg::WriteSystemInfo() { logcourier::WriteSystemInfo(kSystemInfoFile); }

void CLogCourierDlg::BuildArchive() {
  // The archive is written in the current folder under its own name, and that name is also the one
  // the server receives.
  const std::string userId = ReadUserId(ResolvePath(kUserInfoFile));
  const std::string productId = ReadProductId();
  m_strArchiveName = MakeArchiveName(productId, userId, win32::CurrentClock().UnixMilliseconds());
  logcourier::BuildArchive(m_strArchiveName, kSystemInfoFile, UploadedFolders());
}

bool CLogCourierDlg::UploadArchive() {
  const HWND self = m_hWnd;
  // The archive's path and its upload name are the same string. The callback runs on the worker
  // and only posts, capturing the window handle rather than `this`.
  const UploadResult result = logcourier::UploadArchive(ReadUploadServer(), m_strArchiveName, m_strArchiveName,
                                                        [self](int position) {
                                                          PostMessageA(self, WM_WORKER_PROGRESS,
                                                                       static_cast<WPARAM>(position), 0);
                                                        });
  if (result.ok()) return true;
  // Only failures that come from the connection are logged; a missing archive or an unset server
  // is told in the notice alone.
  if (result.failure != UploadFailure::CannotOpenFile && result.failure != UploadFailure::NoServer) {
    AppendErrorEntry(kErrorLogFile, win32::CurrentClock().UnixMilliseconds(), result.errorCode, result.errorText);
  }
  // The failure and the certificate problem travel as integers in wParam and lParam, and
  // OnWorkerNotice casts them back.
  PostMessageA(self, WM_WORKER_NOTICE, static_cast<WPARAM>(result.failure), static_cast<LPARAM>(result.certificate));
  return false;
}

void CLogCourierDlg::PostStatus(Status status) { PostMessageA(m_hWnd, WM_WORKER_STATUS, static_cast<WPARAM>(status), 0); }

void CLogCourierDlg::UploadThreadProc() {
  PostStatus(Status::Packing);
  BuildArchive();
  // Packing counts as the first half of the bar; the upload's progress then moves it from 50 to
  // 100.
  PostMessageA(m_hWnd, WM_WORKER_PROGRESS, 50, 0);
  PostStatus(Status::Uploading);
  if (UploadArchive()) {
    // Set before WM_WORKER_ENDED is posted, and so before m_workEnded, so UploadFailed never sees
    // the work ended with this flag still unset after a success.
    m_uploaded = true;
    PostMessageA(m_hWnd, WM_WORKER_PROGRESS, 100, 0);
    PostStatus(Status::Done);
  } else {
    PostStatus(Status::Failed);
  }
  // Both files are deleted whatever the outcome, so a failed upload leaves no archive behind.
  DeleteFileA(m_strArchiveName.c_str());
  DeleteFileA(kSystemInfoFile);
  PostMessageA(m_hWnd, WM_WORKER_ENDED, 0, 0);
}

LRESULT CLogCourierDlg::OnWorkerStatus(WPARAM wParam, LPARAM) {
  SetDlgItemText(IDC_STATUS, StatusText(static_cast<Status>(wParam)));
  Invalidate();
  // The line is repainted at once, so the new text shows even while later posts queue up.
  UpdateWindow();
  return 0;
}

LRESULT CLogCourierDlg::OnWorkerProgress(WPARAM wParam, LPARAM) {
  m_progress.SetPos(static_cast<int>(wParam));
  return 0;
}

LRESULT CLogCourierDlg::OnWorkerNotice(WPARAM wParam, LPARAM lParam) {
  // The box is modal on the UI thread; the worker keeps running, and its posts wait in the queue
  // behind it.
  AfxMessageBox(NoticeText(static_cast<UploadFailure>(wParam), static_cast<CertificateProblem>(lParam)).c_str(), MB_OK);
  return 0;
}

LRESULT CLogCourierDlg::OnWorkerEnded(WPARAM, LPARAM) {
  // This message comes after the worker's last post, so the join waits at most for the thread to
  // return.
  if (m_worker.joinable()) m_worker.join();
  GetDlgItem(IDC_CLOSE)->EnableWindow(TRUE);
  // Set after the button is enabled; OnCancel reads it to let the close box end the dialog.
  m_workEnded = true;
  return 0;
}

}  // namespace logcourier
