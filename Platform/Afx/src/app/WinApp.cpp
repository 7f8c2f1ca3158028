/*
 * Keeps the one application object and drives its life. The constructor records itself as the
 * global app. AfxWinMain finds it, stores argv both as a list of arguments and as a rebuilt,
 * quoted command line, and sets the app name. It creates a QApplication only when none exists yet,
 * then calls InitInstance and either ExitInstance or Run. Run waits on Qt's event loop, or on the
 * Win32 message loop when there is no Qt application, for as long as the main window is a live
 * window, and then ends with ExitInstance.
 */
#include "Afx/CWinApp.h"

#include <QApplication>
#include <QEventLoop>

#include <memory>

#include "Afx/AfxModule.h"
#include "Afx/Images.h"
#include "Win32/MessageLoop.h"
#include "Win32/Module.h"

namespace {
// Set by the constructor and cleared only by the destructor of that same object; while it is null,
// AfxWinMain just returns -1.
CWinApp* g_app = nullptr;
}  // namespace

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  (void)bLast;
  // Only the first plain argument becomes the file name: flags, null text and any later plain
  // arguments are ignored.
  if (bFlag || !pszParam || !m_strFileName.IsEmpty()) return;
  m_strFileName = pszParam;
  m_nShellCommand = FileOpen;
}

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  if (lpszAppName) {
    appName_ = lpszAppName;
    // m_pszAppName points into appName_, so it stays valid for the object's life; without a name
    // given here it is filled from the executable name in SetArguments.
    m_pszAppName = appName_.c_str();
  }
  m_hInstance = win32::MainModule();
  m_lpCmdLine = commandLine_.data();
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run() {
  // Checked before each wait and again as the Win32 loop's stop test, so closing the main window
  // ends Run whichever loop is used.
  auto mainWindowLives = [this] { return m_pMainWnd && IsWindow(m_pMainWnd->m_hWnd); };
  while (mainWindowLives()) {
    if (QCoreApplication::instance()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
      win32::RunMessageLoop([&] { return !mainWindowLives(); });
    }
  }
  return ExitInstance();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  for (std::size_t i = 0; i < arguments_.size(); ++i) {
    const std::string& argument = arguments_[i];
    // A leading '/' or '-' marks a flag, and the marker is stripped before ParseParam sees it, so
    // "-p" arrives as "p" with bFlag TRUE.
    const bool flag = !argument.empty() && (argument[0] == '/' || argument[0] == '-');
    rCmdInfo.ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag ? TRUE : FALSE,
                        i + 1 == arguments_.size() ? TRUE : FALSE);
  }
}

void CWinApp::SetArguments(int argc, char** argv) {
  arguments_.clear();
  commandLine_.clear();
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i] ? argv[i] : "";
    arguments_.push_back(argument);
    if (!commandLine_.empty()) commandLine_ += ' ';
    // An argument with no space, tab or quote is copied bare; any other, including an empty one,
    // is wrapped in quotes with each inner quote escaped, so the arguments a, b c and an empty one
    // give: a "b c" "".
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
      commandLine_ += argument;
      continue;
    }
    commandLine_ += '"';
    for (char c : argument) {
      if (c == '"') commandLine_ += '\\';
      commandLine_ += c;
    }
    commandLine_ += '"';
  }
  // Set again after rebuilding, since the string's buffer may have moved while it grew.
  m_lpCmdLine = commandLine_.data();
  const std::string program = argc > 0 && argv[0] ? argv[0] : "";
  const auto slash = program.find_last_of("/\\");
  // Only the part after the last '/' or '\' is kept, so "/opt/x/app" gives "app".
  exeName_ = slash == std::string::npos ? program : program.substr(slash + 1);
  m_pszExeName = exeName_.c_str();
  if (appName_.empty()) m_pszAppName = m_pszExeName;
}

CWinApp* AfxGetApp() { return g_app; }

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->SetArguments(argc, argv);
  if (!app->appName_.empty()) AfxSetAppName(app->m_pszAppName);
  std::unique_ptr<QApplication> ownApplication;
  // A QApplication made here lives only until AfxWinMain returns, which covers InitInstance and
  // Run.
  if (!QCoreApplication::instance()) ownApplication = std::make_unique<QApplication>(argc, argv);
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
  // The first module in the resource search order that has the icon wins; nullptr when none does.
  for (HMODULE module : afx::ResourceSearchOrder()) {
    if (HICON icon = ::LoadIconA(module, lpszResourceName)) return icon;
  }
  return nullptr;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return LoadIcon(MAKEINTRESOURCE(static_cast<WORD>(nIDResource)));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }
