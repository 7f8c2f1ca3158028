#include "PatchWarden/PatchWardenDlg.h"

#include <QString>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string_view>
#include <utility>

#include "Afx/AfxModule.h"
#include "Afx/AfxUi.h"
#include "Afx/CMenu.h"
#include "Afx/CString.h"
#include "Afx/Images.h"
#include "Afx/ResourceData.h"
#include "Afx/WindowCalls.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/Resource.h"
#include "Win32/Clock.h"
#include "Win32/Instance.h"
#include "Win32/Sound.h"
#include "Win32/UrlText.h"

namespace patchwarden {
namespace {

constexpr UINT kEventRowsMessage = WM_APP + 1;  // rows from other threads are waiting
constexpr DWORD kListExStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | 0x200;  // and regional

UINT g_msgClose = RegisterWindowMessageA(kMsgClose);
UINT g_msgDelayClose = RegisterWindowMessageA(kMsgDelayClose);
UINT g_msgInstall = RegisterWindowMessageA(kMsgInstall);

const afx::DialogTemplateRegistration g_mainTemplate({
    IDD_PATCHWARDEN_DIALOG, "PatchWarden", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME, 0, 0,
    340, 260, "MS Shell Dlg", 8,
    {
        {0xFFFF, WC_STATIC, "Information", WS_VISIBLE | SS_LEFT, 7, 7, 100, 8},
        {IDC_INFO_LIST, WC_LISTVIEW, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT, 7, 17, 326, 70},
        {0xFFFF, WC_STATIC, "Log", WS_VISIBLE | SS_LEFT, 7, 93, 100, 8},
        {IDC_EVENT_LIST, WC_LISTVIEW, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT, 7, 103, 326, 150},
    }});

// A 32 x 32 icon file holding one PNG image: a green disc with a white arrow pointing up.
constexpr char kMainIcon[] =
    "\x00\x00\x01\x00\x01\x00\x20\x20\x00\x00\x01\x00\x20\x00\xBA\x00\x00\x00\x16\x00\x00\x00\x89\x50"
    "\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x20\x00\x00\x00\x20\x08\x06"
    "\x00\x00\x00\x73\x7A\x7A\xF4\x00\x00\x00\x81\x49\x44\x41\x54\x78\xDA\xED\xD7\xC1\x0D\x80\x30\x0C"
    "\x43\xD1\x8E\xC2\x28\x8C\xC6\xE6\x70\xE2\x9E\xC4\x3F\xE0\x56\xB5\xC4\x15\x3F\x09\xA1\x24\x63\xCC"
    "\x94\xE3\x3A\xEF\xC8\xF3\x4B\x69\x0B\x46\x2D\x97\x10\x54\x79\x09\x41\x97\xA7\x10\x99\x17\xBE\xC1"
    "\x10\x95\x72\x0C\xA1\x94\x23\x08\xB5\x3C\x8B\x28\x01\xA2\x49\x03\xC8\xF2\x12\x82\x2E\x8F\x22\x42"
    "\x00\x35\x12\x80\x8A\xFC\x09\x3A\x7E\xC3\x0D\xD8\x00\x2F\xC0\x54\xC3\x68\x5D\x00\x31\x92\x3F\xDB"
    "\x8A\xB0\x31\x6C\xB9\x94\x5A\xAC\xE5\x16\x87\x89\xC5\x69\x66\x71\x9C\x76\xE7\x01\x01\x21\xB2\xA3"
    "\x41\x02\x38\x92\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82";

const afx::StringTableRegistration g_strings({{IDS_ABOUTBOX, "&About PatchWarden..."}});
const afx::ResourceDataRegistration g_icons(afx::ResourceType::Icon,
                                            {{IDR_MAINFRAME, std::string_view(kMainIcon, sizeof kMainIcon - 1)}});

struct ColumnSpec {
  const char* title;
  int width;
};
constexpr ColumnSpec kInfoColumns[] = {{"Key", 150}, {"Value", 150}};
constexpr ColumnSpec kEventColumns[] = {{"Time", 110}, {"Event", 400}};
constexpr const char* kInfoRows[] = {"PWX Version", "Product", "Current Version", "Target Version"};

constexpr UINT kBalloonTimeoutMs = 30000;

// Copies text into an array of the notification record as characters, cut to what it holds
// (so never inside a character).
template <std::size_t N>
void CopyTrayText(wchar_t (&to)[N], const std::string& utf8) {
  const std::wstring wide = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdWString();
  const std::size_t length = std::min(wide.size(), N - 1);
  std::wmemcpy(to, wide.data(), length);
  to[length] = L'\0';
}

void SetUpList(CListCtrl& list, const ColumnSpec* columns, int count) {
  for (int i = 0; i < count; ++i) list.InsertColumn(i, columns[i].title, LVCFMT_LEFT, columns[i].width);
  list.SetExtendedStyle(kListExStyle);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPatchWardenDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_COMMAND(ID_SHOW_PROGRESS, &CPatchWardenDlg::OnShowProgress)
  ON_MESSAGE(WM_TRAY_NOTIFY, &CPatchWardenDlg::OnTrayNotify)
  ON_MESSAGE(WM_INSTALL_REQUEST, &CPatchWardenDlg::OnInstallRequest)
  ON_MESSAGE(kEventRowsMessage, &CPatchWardenDlg::OnEventRows)
  ON_REGISTERED_MESSAGE(g_msgClose, &CPatchWardenDlg::OnCloseMessage)
  ON_REGISTERED_MESSAGE(g_msgDelayClose, &CPatchWardenDlg::OnDelayCloseMessage)
  ON_REGISTERED_MESSAGE(g_msgInstall, &CPatchWardenDlg::OnInstallMessage)
END_MESSAGE_MAP()

CPatchWardenDlg::CPatchWardenDlg()
    : CDialog(IDD_PATCHWARDEN_DIALOG),
      m_programIcon(LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME))),
      m_protector(PasswordProtector::FromSettings()) {}

CPatchWardenDlg::LoadedIcon::~LoadedIcon() {
  if (owned && icon) DestroyIcon(icon);
}

CPatchWardenDlg::~CPatchWardenDlg() {
  if (m_engine) m_engine->Stop();  // the worker ends before the entries it works on
  if (m_progress.GetSafeHwnd()) m_progress.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
}

INT_PTR CPatchWardenDlg::DoModal() {
  m_serveChannel = true;
  return CDialog::DoModal();
}

BOOL CPatchWardenDlg::CreateHidden() { return Create(IDD_PATCHWARDEN_DIALOG, nullptr); }

BOOL CPatchWardenDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_uiWork.EnsureCreated();
  SetIcon(m_programIcon, TRUE);
  SetIcon(m_programIcon, FALSE);
  AddAboutToSystemMenu();
  m_infoList.SubclassDlgItem(IDC_INFO_LIST, this);
  m_eventListCtrl.SubclassDlgItem(IDC_EVENT_LIST, this);
  SetUpLists();
  if (m_engine) m_engine->SetInstallState(kInstallIdle);
  LoadConfig();
  SetWindowText(GetInstanceName().c_str());
  if (m_serveChannel) m_channel = win32::CommandChannelServer::Start(GetInstanceName(), m_hWnd);
  if (m_installOnStart) PostMessage(g_msgInstall, static_cast<WPARAM>(m_installDelay));
  m_progress.CreateHidden(this);
  StartEngine();
  return TRUE;
}

void CPatchWardenDlg::AddAboutToSystemMenu() {
  CMenu* systemMenu = GetSystemMenu(FALSE);
  CString about;
  if (!systemMenu || !about.LoadString(IDS_ABOUTBOX) || about.IsEmpty()) return;
  systemMenu->AppendMenu(MF_SEPARATOR);
  systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
}

void CPatchWardenDlg::SetUpLists() {
  SetUpList(m_infoList, kInfoColumns, 2);
  SetUpList(m_eventListCtrl, kEventColumns, 2);
  for (int row = 0; row < 4; ++row) m_infoList.InsertItem(row, kInfoRows[row]);
  m_infoList.SetItemText(0, 1, kUpdaterVersion);
  for (const EventRow& row : m_eventList.Rows()) {  // recorded before the window was there
    const int at = m_eventListCtrl.InsertItem(m_eventListCtrl.GetItemCount(), row.time.c_str());
    m_eventListCtrl.SetItemText(at, 1, row.event.c_str());
  }
}

void CPatchWardenDlg::StartEngine() {
  const std::string module = GetModuleFolder();
  // The entries, passwords included, go to the engine: the dialog keeps no copy of them.
  m_engine = std::make_unique<CUpdateEngine>(*this, std::exchange(m_entries, {}), m_trayTexts,
                                             ScriptFolders{module, module + "..", GetDownloadFolder()});
  m_engine->Start();
}

LRESULT CPatchWardenDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {  // the window manager's close only hides, like the system close
    OnSysCommand(SC_CLOSE, 0);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CPatchWardenDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  if ((nID & 0xFFF0u) == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
  } else if ((nID & 0xFFF0u) == SC_CLOSE) {
    m_gesture.Lock();
    ShowWindow(SW_HIDE);
  } else {
    CDialog::OnSysCommand(nID, lParam);
  }
}

void CPatchWardenDlg::OnWindowPosChanging(WINDOWPOS* position) {
  CDialog::OnWindowPosChanging(position);
  m_gesture.ApplyTo(position);
}

void CPatchWardenDlg::OnDestroy() {
  for (UINT timer : {kDelayCloseTimer, kProgressTimer, kInstallDelayTimer, kTrayRetryTimer}) KillTimer(timer);
  m_channel.reset();
  m_uiWork.Destroy();
  CDialog::OnDestroy();
  if (m_trayShown) {
    NOTIFYICONDATAW record = TrayRecord(0);
    Shell_NotifyIconW(NIM_DELETE, &record);
  }
  m_trayShown = false;
}

// ---- closing

void CPatchWardenDlg::StopAndClose() {
  if (m_closed) return;
  m_closed = true;
  if (m_engine) m_engine->Stop();  // naps and transfers end on the stop, so the join is short
  if (m_progress.GetSafeHwnd()) m_progress.DestroyWindow();
  EndDialog(IDOK);
}

LRESULT CPatchWardenDlg::OnCloseMessage(WPARAM, LPARAM) {
  AddEvent("Msg to Close");
  StopAndClose();
  return 0;
}

LRESULT CPatchWardenDlg::OnDelayCloseMessage(WPARAM, LPARAM) {
  const bool downloaded = m_engine && m_engine->AnyInstallerDownloaded();
  if (downloaded) {
    AddEvent("Msg to Close But download done");
    SetTimer(kDelayCloseTimer, kDelayCloseMs);
  } else {
    AddEvent("Msg to Delay Close");
    StopAndClose();
  }
  return 0;
}

LRESULT CPatchWardenDlg::OnInstallMessage(WPARAM wParam, LPARAM) {
  AddEvent("Msg to Install");
  // The delay runs on a timer: the dialog goes on answering the tray, closes and the channel.
  if (wParam == 0) {
    RunInstallers(false);
  } else {
    SetTimer(kInstallDelayTimer, static_cast<UINT>(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
  }
  m_installDelay = 0;
  return 0;
}

void CPatchWardenDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kDelayCloseTimer) {
    KillTimer(kDelayCloseTimer);
    StopAndClose();
  } else if (nIDEvent == kProgressTimer) {
    OnProgressTimer();
  } else if (nIDEvent == kTrayRetryTimer) {
    RetryTrayIcon();
  } else if (nIDEvent == kInstallDelayTimer) {
    KillTimer(kInstallDelayTimer);
    RunInstallers(false);
  }
  if (GetSafeHwnd()) CDialog::OnTimer(nIDEvent);
}

void CPatchWardenDlg::OnProgressTimer() {
  if (!m_engine) return;
  const CUpdateEngine::Progress progress = m_engine->DownloadProgress();
  const ProgressView view = FormatProgress(progress.percent, progress.waitingForConnection);
  m_percentText = view.percentText;
  if (view.finished) KillTimer(kProgressTimer);
  if (m_progress.GetSafeHwnd()) m_progress.Show(view);
}

// ---- tray, menu, questions

LRESULT CPatchWardenDlg::OnTrayNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != kTrayIconId || !m_engine) return 0;
  switch (m_gesture.OnTrayNotify(static_cast<UINT>(lParam), m_engine->GetInstallState())) {
    case TrayAction::kRunInstallers:
      RunInstallers(true);
      break;
    case TrayAction::kAskDownload:
      AskDownload();
      break;
    case TrayAction::kShowMenu:
      ShowTrayMenu();
      break;
    case TrayAction::kNothing:
      break;
  }
  if (m_gesture.Visible() && GetSafeHwnd() && !IsWindowVisible()) ShowWindow(SW_SHOW);
  return 0;
}

void CPatchWardenDlg::ShowTrayMenu() {
  POINT cursor{};
  GetCursorPos(&cursor);
  CMenu menu;
  menu.CreatePopupMenu();
  const bool usable = m_engine && m_engine->GetInstallState() >= kInstallAccepted;
  menu.AppendMenu(MF_STRING | (usable ? 0u : MF_GRAYED), ID_SHOW_PROGRESS, "下載進度");
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CPatchWardenDlg::OnShowProgress() {
  if (!m_progress.GetSafeHwnd()) return;
  m_progress.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  m_progress.ShowWindow(SW_SHOW);
}

LRESULT CPatchWardenDlg::OnInstallRequest(WPARAM, LPARAM) {
  RunInstallers(true);
  return 0;
}

void CPatchWardenDlg::RunInstallers(bool confirm) {
  if (m_engine && !m_closed) m_engine->RunInstallers(confirm);
}

void CPatchWardenDlg::AskDownload() {
  if (!m_engine || !m_engine->TakeGate()) return;
  const int answer = MessageBox(m_trayTexts[kRenewAskDownloaded].c_str(), m_trayTexts[kRenewTitle].c_str(),
                                MB_YESNO | MB_ICONQUESTION);
  m_engine->AnswerDownloadQuestion(answer == IDYES);
  m_engine->ReleaseGate();
}

// ---- notices from the worker

void CPatchWardenDlg::OnUiThread(std::function<void()> work) {
  if (win32::IsUiThread()) {
    work();
    return;
  }
  // The rows added before the work are shown before it runs.
  m_uiWork.Run([this, work = std::move(work)] {
    TakePendingRows();
    if (!m_closed) work();
  });
}

LRESULT CPatchWardenDlg::OnEventRows(WPARAM, LPARAM) {
  TakePendingRows();
  return 0;
}

NOTIFYICONDATAW CPatchWardenDlg::TrayRecord(UINT flags) const {
  NOTIFYICONDATAW record{};
  record.cbSize = sizeof record;
  record.hWnd = m_hWnd;
  record.uID = kTrayIconId;
  record.uFlags = flags;
  record.uCallbackMessage = WM_TRAY_NOTIFY;
  record.hIcon = m_trayIcon.icon;
  return record;
}

void CPatchWardenDlg::AddTrayIcon() {
  m_trayShown = true;
  if (!m_trayIcon.icon) {
    const std::string file = GetSysFolder() + "Sys_Main_Icon.ico";
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) {
      m_trayIcon.icon = static_cast<HICON>(LoadImageA(nullptr, file.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
      m_trayIcon.owned = m_trayIcon.icon != nullptr;
    }
    if (!m_trayIcon.icon) m_trayIcon.icon = m_programIcon;
  }
  NOTIFYICONDATAW record = TrayRecord(NIF_MESSAGE | NIF_ICON | NIF_TIP);
  CopyTrayText(record.szTip, m_trayTexts[kTipNormal]);
  if (Shell_NotifyIconW(NIM_ADD, &record)) return;
  // Refused (no shell yet): tried again on a timer, so the dialog keeps answering meanwhile.
  m_trayRetriesLeft = kTrayRetries;
  SetTimer(kTrayRetryTimer, kTrayRetryMs);
}

void CPatchWardenDlg::RetryTrayIcon() {
  NOTIFYICONDATAW record = TrayRecord(NIF_MESSAGE | NIF_ICON | NIF_TIP);
  CopyTrayText(record.szTip, m_trayTexts[kTipNormal]);
  if (Shell_NotifyIconW(NIM_ADD, &record) || --m_trayRetriesLeft <= 0) {
    m_trayRetriesLeft = 0;
    KillTimer(kTrayRetryTimer);
  }
}

void CPatchWardenDlg::UpdateTray(const std::string* tip, const std::string& balloonTitle,
                                 const std::string& balloonText) {
  if (!m_trayShown) AddTrayIcon();
  NOTIFYICONDATAW record = TrayRecord(NIF_INFO | (tip ? NIF_TIP : 0u));
  if (tip) CopyTrayText(record.szTip, *tip);
  CopyTrayText(record.szInfo, balloonText);
  CopyTrayText(record.szInfoTitle, balloonTitle);
  record.dwInfoFlags = NIIF_INFO;
  record.uTimeout = kBalloonTimeoutMs;
  Shell_NotifyIconW(NIM_MODIFY, &record);
}

// Each notice begins with the short beep, on the thread that gives it (the worker's, as a rule),
// so the dialog's thread is not held for it.
void CPatchWardenDlg::NoticeBeep() { Beep(kNoticeBeepHz, kNoticeBeepMs); }

void CPatchWardenDlg::NoticeAskDownload() {
  NoticeBeep();
  OnUiThread([this] {
    Record("NoticeAskDownload");
    UpdateTray(&m_trayTexts[kRenewDownloaded], m_trayTexts[kRenewTitle], m_trayTexts[kRenewDownloaded]);
  });
}

void CPatchWardenDlg::NoticeDownloading() {
  NoticeBeep();
  OnUiThread([this] {
    Record("NoticeDownloading");
    UpdateTray(&m_trayTexts[kRenewDownloading], m_trayTexts[kRenewTitle], m_trayTexts[kRenewDownloading]);
  });
}

void CPatchWardenDlg::NoticeDownloadDone(bool askInstall) {
  NoticeBeep();
  OnUiThread([this, askInstall] {
    Record(std::string("NoticeDownloadDone ask=") + (askInstall ? "1" : "0"));
    UpdateTray(&m_trayTexts[kTipDownloaded], m_trayTexts[kBalloonTitle], m_trayTexts[kBalloonDownloaded]);
    if (askInstall) RunInstallers(true);
  });
}

void CPatchWardenDlg::ShowBalloon(const std::string& title, const std::string& text) {
  OnUiThread([this, title, text] {
    Record("ShowBalloon " + title + " | " + text);
    UpdateTray(nullptr, title, text);
  });
}

void CPatchWardenDlg::RemoveTrayIcon() {
  OnUiThread([this] {
    Record("RemoveTrayIcon");
    if (m_trayShown) {
      NOTIFYICONDATAW record = TrayRecord(0);
      Shell_NotifyIconW(NIM_DELETE, &record);
    }
    m_trayShown = false;
    m_trayRetriesLeft = 0;
    KillTimer(kTrayRetryTimer);
  });
}

void CPatchWardenDlg::ShowVersions(const std::string& product, const std::string& current, const std::string& target) {
  OnUiThread([this, product, current, target] {
    if (!m_infoList.GetSafeHwnd()) return;
    m_infoList.SetItemText(1, 1, product.c_str());
    m_infoList.SetItemText(2, 1, current.c_str());
    m_infoList.SetItemText(3, 1, target.c_str());
  });
}

void CPatchWardenDlg::PrepareProgress() {
  OnUiThread([this] {
    m_percentText.clear();
    if (m_progress.GetSafeHwnd()) m_progress.Prepare();
  });
}

void CPatchWardenDlg::StartProgressTimer() {
  OnUiThread([this] {
    if (GetSafeHwnd()) SetTimer(kProgressTimer, kProgressMs);
  });
}

void CPatchWardenDlg::BringToForeground() {
  if (GetSafeHwnd() && m_gesture.Visible()) BringWindowToTop();
}

void CPatchWardenDlg::Record(const std::string& notice) {
  win32::MutexLock lock(m_noticeMutex);
  m_noticesAsked.push_back(notice);
}

std::vector<std::string> CPatchWardenDlg::NoticesAsked() {
  win32::MutexLock lock(m_noticeMutex);
  return m_noticesAsked;
}

// ---- events

void CPatchWardenDlg::AddEvent(const std::string& event) {
  const std::string text = win32::MaskUrlUserInfo(event);
  SYSTEMTIME now;
  GetLocalTime(&now);
  char time[64];
  std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  m_log.Write(std::string(time) + " " + text + " \n");
  if (win32::IsUiThread()) {
    TakePendingRows();  // keeps the rows in the order they were recorded
    InsertEventRow({time, text});
    return;
  }
  {
    win32::MutexLock lock(m_pendingMutex);
    m_pendingRows.push_back({time, text});
  }
  PostMessage(kEventRowsMessage);
}

void CPatchWardenDlg::AddEventFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  AddEvent(text.str());
}

void CPatchWardenDlg::TakePendingRows() {
  std::vector<EventRow> rows;
  {
    win32::MutexLock lock(m_pendingMutex);
    rows.swap(m_pendingRows);
  }
  for (EventRow& row : rows) InsertEventRow(std::move(row));
}

void CPatchWardenDlg::InsertEventRow(EventRow row) {
  if (m_eventListCtrl.GetSafeHwnd()) {
    m_eventListCtrl.InsertItem(0, row.time.c_str());
    m_eventListCtrl.SetItemText(0, 1, row.event.c_str());
  }
  m_eventList.InsertTop(std::move(row));
  if (m_eventListCtrl.GetSafeHwnd()) {
    while (m_eventListCtrl.GetItemCount() > static_cast<int>(m_eventList.Rows().size())) {
      m_eventListCtrl.DeleteItem(m_eventListCtrl.GetItemCount() - 1);
    }
  }
}

}  // namespace patchwarden
