/*
 * Main updater window that hosts the update engine on the dialog's thread. OnInitDialog starts the
 * UI queue, the window part and the log, then lets StartRun check folders and settings. Only after
 * that does it open the command channel and create the engine, which receives the configuration's
 * entries. The engine's notices (Notice*, ShowBalloon, ShowVersions, the progress calls) are
 * queued through m_parts->queue.OnUiThread, so the tray and progress window are touched from the
 * dialog's thread. Tray clicks become a TrayAction through the window part, and other instances
 * reach the dialog through the registered close, delay-close and install messages. Every way out
 * goes through StopAndClose, which stops the engine before the dialog ends.
 */
#include "PatchWarden/PatchWardenDlg.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Afx/AfxUi.h"
#include "Afx/CMenu.h"
#include "Afx/WindowCalls.h"
#include "PatchWarden/DialogParts.h"
#include "PatchWarden/DownloadQuestionDlg.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/QuestionPlace.h"
#include "PatchWarden/Resource.h"
#include "PatchWarden/SetupError.h"
#include "Win32/Instance.h"
#include "Win32/Sound.h"

namespace patchwarden {
namespace {

// The message ids are registered at static initialisation, and the same name yields the same id in
// every process, so another instance can post these to this window.
UINT g_msgClose = RegisterWindowMessageA(kMsgClose);
UINT g_msgDelayClose = RegisterWindowMessageA(kMsgDelayClose);
UINT g_msgInstall = RegisterWindowMessageA(kMsgInstall);

// The main dialog is built in code, in dialog units: an information list at the top and the event
// log list below it.
const afx::DialogTemplateRegistration g_mainTemplate({
    IDD_PATCHWARDEN_DIALOG, "PatchWarden", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME, 0, 0,
    340, 260, "MS Shell Dlg", 8,
    {
        {0xFFFF, WC_STATIC, "Information", WS_VISIBLE | SS_LEFT, 7, 7, 100, 8},
        {IDC_INFO_LIST, WC_LISTVIEW, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT, 7, 17, 326, 70},
        {0xFFFF, WC_STATIC, "Log", WS_VISIBLE | SS_LEFT, 7, 93, 100, 8},
        {IDC_EVENT_LIST, WC_LISTVIEW, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT, 7, 103, 326, 150},
    }});

}  // namespace

// The registered messages use ON_REGISTERED_MESSAGE because their ids are known only at run time,
// from the globals above.
BEGIN_MESSAGE_MAP(CPatchWardenDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_COMMAND(ID_SHOW_PROGRESS, &CPatchWardenDlg::OnShowProgress)
  ON_MESSAGE(WM_TRAY_NOTIFY, &CPatchWardenDlg::OnTrayNotify)
  ON_MESSAGE(WM_INSTALL_REQUEST, &CPatchWardenDlg::OnInstallRequest)
  ON_MESSAGE(CEventLog::kRowsMessage, &CPatchWardenDlg::OnEventRows)
  ON_REGISTERED_MESSAGE(g_msgClose, &CPatchWardenDlg::OnCloseMessage)
  ON_REGISTERED_MESSAGE(g_msgDelayClose, &CPatchWardenDlg::OnDelayCloseMessage)
  ON_REGISTERED_MESSAGE(g_msgInstall, &CPatchWardenDlg::OnInstallMessage)
END_MESSAGE_MAP()

CPatchWardenDlg::CPatchWardenDlg()
    : CDialog(IDD_PATCHWARDEN_DIALOG), m_parts(std::make_unique<DialogParts>(*this)) {}

// Teardown runs in a fixed order: the worker is stopped, then the progress window goes, and only
// then is the dialog's own window destroyed.
CPatchWardenDlg::~CPatchWardenDlg() {
  if (m_engine) m_engine->Stop();  // the worker ends before the entries it works on
  m_parts->progress.Destroy();
  // The dialog's window is destroyed only if one still exists, so a dialog that already ended its
  // window is not destroyed twice.
  if (GetSafeHwnd()) DestroyWindow();
}

// DoModal sets m_serveChannel before OnInitDialog reads it; CreateHidden does not set it, so that
// path opens no channel of its own.
INT_PTR CPatchWardenDlg::DoModal() {
  m_serveChannel = true;
  return CDialog::DoModal();
}

BOOL CPatchWardenDlg::CreateHidden() { return Create(IDD_PATCHWARDEN_DIALOG, nullptr); }

// Only recorded here; OnInitDialog later turns it into a posted install message that carries this
// delay.
void CPatchWardenDlg::InstallAtStart(int delayMs) { m_install = {true, delayMs}; }

BOOL CPatchWardenDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_parts->queue.Start();
  m_parts->window.SetUp();
  m_parts->log.ShowIn(IDC_EVENT_LIST);
  if (m_engine) m_engine->SetInstallState(kInstallIdle);
  // On a failed start, the dialog ends before any engine, channel or progress window exists.
  if (!StartRun()) {
    StopAndClose();
    return TRUE;
  }
  SetWindowText(GetInstanceName().c_str());
  if (m_serveChannel) m_channel = win32::CommandChannelServer::Start(GetInstanceName(), m_hWnd);
  // The install message is posted rather than handled at once, so the message loop processes it
  // after StartEngine below has made the engine that RunInstallers needs.
  if (m_install.atStart) PostMessage(g_msgInstall, static_cast<WPARAM>(m_install.delayMs));
  m_parts->progress.Create();
  StartEngine();
  return TRUE;
}

// A log or download folder it cannot make or write is told to the user and ends the run (false)
// before anything is fetched. Settings that cannot be used are told, and the run goes on without
// sources once the box was answered; where no box can be answered, the run ends.
bool CPatchWardenDlg::StartRun() {
  const RunStart start = BeginRun(m_parts->log, m_parts->config);
  if (!start.unwritable.empty()) {
    m_setupFailed = true;
    TellSetupError(start.unwritable);
    return false;
  }
  // Only fully loaded settings avoid the box below.
  if (start.config == ConfigLoad::kLoaded) return true;
  m_setupFailed = true;
  // The failure is recorded even when the run goes on. The result is true only if the box could be
  // shown and answered, so a run where nobody can answer ends here.
  return TellSetupError(CConfigFile::LoadErrorText(start.config));
}

void CPatchWardenDlg::StartEngine() {
  // The entries, passwords included, go to the engine: the dialog keeps no copy of them.
  m_engine = std::make_unique<CUpdateEngine>(*this, m_parts->config.TakeEntries(), m_parts->config.Texts(),
                                             GetInstallationLayout());
  // From this point the worker thread runs, and its notices can arrive at any time.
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
  // The low four bits of a system command id are used by the system, so they are masked off before
  // comparing.
  if ((nID & 0xFFF0u) == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
  } else if ((nID & 0xFFF0u) == SC_CLOSE) {
    // Closing only hides and locks the window; the updater keeps running behind its tray icon.
    m_parts->window.HideAndLock();
  } else {
    CDialog::OnSysCommand(nID, lParam);
  }
}

// Every position change passes through the window part, which sets or clears the show flag, so no
// ShowWindow call can show the dialog while it is locked.
void CPatchWardenDlg::OnWindowPosChanging(WINDOWPOS* position) {
  CDialog::OnWindowPosChanging(position);
  m_parts->window.ApplyTo(position);
}

// The timers are killed and the channel and queue are stopped before the base class destroys the
// window, so no timer tick, command or queued call reaches a window that is going away.
void CPatchWardenDlg::OnDestroy() {
  for (UINT timer :
       {kDelayCloseTimer, CDownloadProgress::kTimer, kInstallDelayTimer, CUpdaterTray::kRetryTimer, kAwaitEndTimer}) {
    KillTimer(timer);
  }
  m_channel.reset();
  m_parts->queue.Stop();
  CDialog::OnDestroy();
  m_parts->tray.Remove();
}

// ---- closing

void CPatchWardenDlg::StopAndClose() {
  // m_closed makes this run only once, because a close message, a timer, a failed start and the
  // delayed close can each reach it.
  if (m_closed) return;
  m_closed = true;
  if (m_question) m_question->EndDialog(IDCANCEL);  // an open question ends unanswered
  afx::EndMessageBoxes();                            // and so does an open box
  m_parts->queue.Close();
  if (m_engine) m_engine->Stop();  // naps and transfers end on the stop, so the join is short
  m_parts->progress.Destroy();
  EndDialog(IDOK);
}

LRESULT CPatchWardenDlg::OnCloseMessage(WPARAM, LPARAM) {
  AddEvent("Msg to Close");
  StopAndClose();
  return 0;
}

LRESULT CPatchWardenDlg::OnDelayCloseMessage(WPARAM, LPARAM) {
  // When an installer has already been downloaded, the close waits kDelayCloseMs on a one-shot
  // timer, and the dialog keeps working meanwhile.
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
    // The delay is capped at the largest signed 32-bit value before it is passed to SetTimer as
    // milliseconds; for example, a wParam of 5000 gives a single tick after 5 s.
    SetTimer(kInstallDelayTimer, static_cast<UINT>(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
  }
  // The start-up delay is used once; clearing it leaves the record with no delay for later.
  m_install.delayMs = 0;
  return 0;
}

void CPatchWardenDlg::OnTimer(UINT_PTR nIDEvent) {
  // The delay-close and install-delay timers are one-shot and kill themselves at their first tick.
  // The progress and tray retry timers repeat.
  if (nIDEvent == kDelayCloseTimer) {
    KillTimer(kDelayCloseTimer);
    StopAndClose();
  } else if (nIDEvent == CDownloadProgress::kTimer) {
    if (m_engine) m_parts->progress.OnTimer(*m_engine);
  } else if (nIDEvent == CUpdaterTray::kRetryTimer) {
    m_parts->tray.Retry();
  } else if (nIDEvent == kInstallDelayTimer) {
    KillTimer(kInstallDelayTimer);
    RunInstallers(false);
  } else if (nIDEvent == kAwaitEndTimer) {
    // StartAwaitedInstallers reports whether any installer still waits, and the polling timer ends
    // once none does, once the dialog closed, or when there is no engine.
    if (!m_engine || m_closed || !m_engine->StartAwaitedInstallers()) KillTimer(kAwaitEndTimer);
  }
  // The base handler is called only while the window still exists.
  if (GetSafeHwnd()) CDialog::OnTimer(nIDEvent);
}

// ---- tray, menu, questions

LRESULT CPatchWardenDlg::OnTrayNotify(WPARAM wParam, LPARAM lParam) {
  // Notifications for other icon ids, or ones that arrive before the engine exists, are ignored.
  if (wParam != kTrayIconId || !m_engine) return 0;
  // The window part turns the mouse message and the current install state into a single action.
  switch (m_parts->window.OnTrayClick(static_cast<UINT>(lParam), m_engine->GetInstallState())) {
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
  // After any action, the window is shown if the tray gesture has unlocked it.
  m_parts->window.ShowIfUnlocked();
  return 0;
}

void CPatchWardenDlg::ShowTrayMenu() {
  POINT cursor{};
  GetCursorPos(&cursor);
  CMenu menu;
  menu.CreatePopupMenu();
  // The progress item is enabled only from kInstallAccepted upward in the state order, that is,
  // once a download was agreed.
  const bool usable = m_engine && m_engine->GetInstallState() >= kInstallAccepted;
  menu.AppendMenu(MF_STRING | (usable ? 0u : MF_GRAYED), ID_SHOW_PROGRESS, "下載進度");
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CPatchWardenDlg::OnShowProgress() { m_parts->progress.Show(); }

LRESULT CPatchWardenDlg::OnInstallRequest(WPARAM, LPARAM) {
  RunInstallers(true);
  return 0;
}

void CPatchWardenDlg::RunInstallers(bool confirm) {
  // Requests that arrive before the engine exists or after the close are dropped.
  if (m_engine && !m_closed) m_engine->RunInstallers(confirm);
}

void CPatchWardenDlg::AskDownload() {
  // If another question or installer start holds the gate, the click does nothing. Otherwise the
  // gate is held for the whole box and released after the answer.
  if (!m_engine || !m_engine->TakeGate()) return;
  const TrayTexts& texts = m_parts->config.Texts();
  const int answer = MessageBox(texts[kRenewAskDownloaded].c_str(), texts[kRenewTitle].c_str(),
                                MB_YESNO | MB_ICONQUESTION);
  m_engine->AnswerDownloadQuestion(answer == IDYES);
  m_engine->ReleaseGate();
}

void CPatchWardenDlg::AskDownloadInWindow() {
  if (!m_engine || m_closed) return;
  // Nothing else could take the answer later: the window is shown even while an installer's
  // question holds the gate (its holder then releases it).
  const bool gateTaken = m_engine->TakeGate();
  const TrayTexts& texts = m_parts->config.Texts();
  CDownloadQuestionDlg question(texts[kRenewTitle], texts[kRenewAskDownloaded]);
  // Recording the open question lets StopAndClose end it with IDCANCEL.
  m_question = &question;
  const INT_PTR answer = question.DoModal();
  m_question = nullptr;
  // After a close, the cancelled box's result is not passed on as a "no".
  if (!m_closed) m_engine->AnswerDownloadQuestion(answer == IDYES);
  if (gateTaken) m_engine->ReleaseGate();
}

// ---- notices from the worker

LRESULT CPatchWardenDlg::OnEventRows(WPARAM, LPARAM) {
  // The worker posts kRowsMessage; the rows it queued are moved into the list here, on the
  // dialog's thread.
  m_parts->log.TakePending();
  return 0;
}

void CPatchWardenDlg::NoticeBeep() { Beep(kNoticeBeepHz, kNoticeBeepMs); }

// Returns false at once when nobody can answer, and the engine then restores its state and asks
// again at the next check. Otherwise it returns true before the question is shown, because the
// question runs later from the queue.
bool CPatchWardenDlg::NoticeAskDownload(const std::string& version) {
  if (!SomeoneCanAnswer()) {
    std::fprintf(stderr,
                 "PatchWarden: version %s waits for the user's yes to its download, and nobody can be asked here "
                 "(off screen): nothing is downloaded; it asks again at its next check\n",
                 version.c_str());
    return false;
  }
  NoticeBeep();
  // Whether the desktop shows a tray is asked of the window system on the dialog's thread.
  m_parts->queue.OnUiThread([this] {
    const TrayTexts& texts = m_parts->config.Texts();
    m_parts->tray.Record("NoticeAskDownload");
    // With a visible tray, the question waits in the tray, and a click there leads to AskDownload.
    // Otherwise a modal window asks it now.
    if (WhereToAsk() == QuestionPlace::kTray) {
      m_parts->tray.Update(&texts[kRenewDownloaded], texts[kRenewTitle], texts[kRenewDownloaded]);
    } else {
      AskDownloadInWindow();
    }
  });
  return true;
}

void CPatchWardenDlg::NoticeDownloading() {
  NoticeBeep();
  m_parts->queue.OnUiThread([this] {
    const TrayTexts& texts = m_parts->config.Texts();
    m_parts->tray.Record("NoticeDownloading");
    m_parts->tray.Update(&texts[kRenewDownloading], texts[kRenewTitle], texts[kRenewDownloading]);
  });
}

void CPatchWardenDlg::NoticeDownloadDone(bool askInstall) {
  NoticeBeep();
  // askInstall is copied into the lambda, which runs later on the dialog's thread.
  m_parts->queue.OnUiThread([this, askInstall] {
    const TrayTexts& texts = m_parts->config.Texts();
    m_parts->tray.Record(std::string("NoticeDownloadDone ask=") + (askInstall ? "1" : "0"));
    m_parts->tray.Update(&texts[kTipDownloaded], texts[kBalloonTitle], texts[kBalloonDownloaded]);
    // If the entry asks for installing, the confirmed install follows the notice straight away.
    if (askInstall) RunInstallers(true);
  });
}

void CPatchWardenDlg::ShowBalloon(const std::string& title, const std::string& text) {
  // Title and text are captured by value, because the caller's strings may be gone when the queue
  // runs the lambda.
  m_parts->queue.OnUiThread([this, title, text] {
    m_parts->tray.Record("ShowBalloon " + title + " | " + text);
    m_parts->tray.Update(nullptr, title, text);
  });
}

void CPatchWardenDlg::RemoveTrayIcon() {
  m_parts->queue.OnUiThread([this] {
    m_parts->tray.Record("RemoveTrayIcon");
    m_parts->tray.Remove();
  });
}

void CPatchWardenDlg::ShowVersions(const std::string& product, const std::string& current, const std::string& target) {
  m_parts->queue.OnUiThread(
      [this, product, current, target] { m_parts->window.ShowVersions(product, current, target); });
}

void CPatchWardenDlg::PrepareProgress() {
  m_parts->queue.OnUiThread([this] { m_parts->progress.Prepare(); });
}

void CPatchWardenDlg::StartProgressTimer() {
  m_parts->queue.OnUiThread([this] { m_parts->progress.StartTimer(); });
}

void CPatchWardenDlg::BringToForeground() { m_parts->window.BringToForeground(); }

// This starts a repeating poll; each tick calls StartAwaitedInstallers until it reports that
// nothing waits.
void CPatchWardenDlg::AwaitApplicationEnd() { SetTimer(kAwaitEndTimer, kAwaitEndMs); }

std::vector<std::string> CPatchWardenDlg::NoticesAsked() { return m_parts->tray.NoticesAsked(); }

bool CPatchWardenDlg::TrayIconShown() const { return m_parts->tray.Shown(); }

HICON CPatchWardenDlg::TrayIcon() const { return m_parts->tray.Icon(); }

CDownloadProgressDlg& CPatchWardenDlg::ProgressWindow() { return m_parts->progress.Window(); }

// ---- events and the configuration

void CPatchWardenDlg::AddEvent(const std::string& text) { m_parts->log.Add(text); }

// Before the engine exists, the configuration still holds the entries and saves itself. Afterwards
// the entries belong to the engine, so the text is built from its entries and written.
bool CPatchWardenDlg::SaveConfig() {
  if (!m_engine) return m_parts->config.Save();
  std::string text;
  // Under the entries' lock: the worker may be changing one.
  m_engine->ReadEntries([&](const std::vector<VersionCheckEntry>& entries) { text = m_parts->config.Text(entries); });
  return CConfigFile::Write(text);
}

}  // namespace patchwarden
