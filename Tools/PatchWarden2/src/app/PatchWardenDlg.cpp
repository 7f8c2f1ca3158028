#include "PatchWarden/PatchWardenDlg.h"

#include <cstdarg>
#include <cstdio>

#include "Afx/CString.h"
#include "PatchWarden/Installation.h"
#include "Win32/Clock.h"
#include "Win32/Instance.h"
#include "Win32/MessageLoop.h"

namespace patchwarden {
namespace {

constexpr UINT kEventRowsMessage = WM_APP + 1;  // rows from other threads are waiting

}  // namespace

CPatchWardenDlg::CPatchWardenDlg() : m_protector(PasswordProtector::FromSettings()) {
  m_procedure.owner = this;
  m_hWnd = win32::RegisterWindowHandle(m_procedure);
}

CPatchWardenDlg::~CPatchWardenDlg() {
  m_engine.reset();  // the worker ends before the entries it works on
  win32::UnregisterWindowHandle(m_hWnd);
}

LRESULT CPatchWardenDlg::Procedure::HandleMessage(HWND, UINT message, WPARAM, LPARAM) {
  if (message == kEventRowsMessage) {
    owner->TakePendingRows();
  } else if (message == RegisterWindowMessageA(kMsgClose) || message == RegisterWindowMessageA(kMsgDelayClose)) {
    owner->m_ended = true;
  } else if (message == RegisterWindowMessageA(kMsgInstall) && owner->m_engine) {
    owner->m_engine->RunInstallers(false);  // asks nothing
  }
  return 0;
}

int CPatchWardenDlg::DoModal() {
  const auto channel = win32::CommandChannelServer::Start(GetInstanceName(), m_hWnd);
  LoadConfig();
  StartEngine();
  win32::RunMessageLoop([this] { return m_ended; });
  m_engine.reset();
  return 1;  // IDOK
}

void CPatchWardenDlg::StartEngine() {
  const std::string module = GetModuleFolder();
  m_engine = std::make_unique<CUpdateEngine>(*this, m_entries, m_trayTexts,
                                             ScriptFolders{module, module + "..", GetDownloadFolder()});
  m_engine->Start();
}

void CPatchWardenDlg::NoticeAskDownload() { Record("NoticeAskDownload"); }
void CPatchWardenDlg::NoticeDownloading() { Record("NoticeDownloading"); }
void CPatchWardenDlg::NoticeDownloadDone(bool askInstall) {
  Record(std::string("NoticeDownloadDone ask=") + (askInstall ? "1" : "0"));
}
void CPatchWardenDlg::ShowBalloon(const std::string& title, const std::string& text) {
  Record("ShowBalloon " + title + " | " + text);
}
void CPatchWardenDlg::RemoveTrayIcon() { Record("RemoveTrayIcon"); }
void CPatchWardenDlg::ShowVersions(const std::string& product, const std::string& current, const std::string& target) {
  Record("ShowVersions " + product + " " + current + " " + target);
}
void CPatchWardenDlg::PrepareProgress() { Record("PrepareProgress"); }
void CPatchWardenDlg::StartProgressTimer() { Record("StartProgressTimer"); }
void CPatchWardenDlg::BringToForeground() { Record("BringToForeground"); }

void CPatchWardenDlg::Record(const std::string& notice) {
  std::lock_guard lock(m_noticeMutex);
  m_noticesAsked.push_back(notice);
}

std::vector<std::string> CPatchWardenDlg::NoticesAsked() {
  std::lock_guard lock(m_noticeMutex);
  return m_noticesAsked;
}

void CPatchWardenDlg::AddEvent(const std::string& text) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char time[64];
  std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  {
    std::lock_guard lock(m_log.Lock());
    if (m_log.IsReady()) m_log.Write(std::string(time) + " " + text + " \n");
  }
  if (win32::IsUiThread()) {
    TakePendingRows();  // keeps the rows in the order they were recorded
    m_eventList.InsertTop({time, text});
    return;
  }
  {
    std::lock_guard lock(m_pendingMutex);
    m_pendingRows.push_back({time, text});
  }
  PostMessageA(m_hWnd, kEventRowsMessage, 0, 0);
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
    std::lock_guard lock(m_pendingMutex);
    rows.swap(m_pendingRows);
  }
  for (EventRow& row : rows) m_eventList.InsertTop(std::move(row));
}

}  // namespace patchwarden
