#pragma once
// The application object. A program defines one object of a class derived from CWinApp (the
// constructor makes it the application, AfxGetApp finds it) and hands its command line to
// AfxWinMain, which runs InitInstance; when that returns TRUE, Run pumps messages while the main
// window lives; ExitInstance gives the program's exit code.
//
//   CMyApp theApp;
//   int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
#include <string>
#include <vector>

#include "Afx/CWnd.h"

// Reads the command line for ParseCommandLine, one parameter at a time.
class CCommandLineInfo : public CObject {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
  ~CCommandLineInfo() override = default;
  // `pszParam` without its leading '/' or '-' when bFlag; bLast for the last parameter. The
  // default takes the first plain parameter as the file to open.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  CString m_strFileName;
  int m_nShellCommand = FileNew;
};

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)

 public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  // Pumps messages until the main window is gone, then returns ExitInstance().
  virtual int Run();
  // The program's exit code.
  virtual int ExitInstance();

  // An icon resource along the resource search order (shared: DestroyIcon leaves it); a system
  // icon (IDI_...) by LoadStandardIcon. Null when there is none.
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadIcon(LPCTSTR lpszResourceName) const;
  HICON LoadStandardIcon(LPCTSTR lpszIconName) const;

  // Calls ParseParam for each parameter after the program's name.
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);

  LPCTSTR m_pszAppName = nullptr;  // AfxGetAppName's text once the program starts
  LPCTSTR m_pszExeName = nullptr;  // the program file's name without folder
  // The parameters after the program's name as one line: separated by blanks, a parameter with
  // a blank or a quote in double quotes (inner quotes doubled as \").
  LPTSTR m_lpCmdLine = nullptr;
  HINSTANCE m_hInstance = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  CWnd* m_pMainWnd = nullptr;

 private:
  friend int AfxWinMain(int argc, char** argv);
  void SetArguments(int argc, char** argv);

  std::string appName_;
  std::string exeName_;
  std::string commandLine_;
  std::vector<std::string> arguments_;  // without the program's name
};

// The extended application class; nothing of its own is used here.
class CWinAppEx : public CWinApp {
 public:
  using CWinApp::CWinApp;
};

// The application object, null when the program defines none.
CWinApp* AfxGetApp();
// Starts the application object with the program's arguments (and a QApplication when the
// program made none); returns the exit code. -1 without an application object.
int AfxWinMain(int argc, char** argv);
