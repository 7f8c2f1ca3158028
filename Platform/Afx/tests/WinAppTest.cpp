// The application object: its start and end, the command line, and the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Afx/AfxWin.h"

namespace {

// Records each parameter as the program's command-line reader sees it.
class CRecordingCommandLine : public CCommandLineInfo {
 public:
  // A parameter starting with / or - arrives without that sign and with bFlag set, as "/5000"
  // turning into "flag 5000" shows.
  void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override {
    seen.push_back(std::string(bFlag ? "flag " : "word ") + pszParam + (bLast ? " (last)" : ""));
  }
  std::vector<std::string> seen;
};

class CTestApp : public CWinApp {
 public:
  explicit CTestApp(bool start) : start_(start) {}
  // When start_ is false it returns FALSE after parsing, and the first test expects AfxWinMain to
  // go straight to ExitInstance, with no message loop.
  BOOL InitInstance() override {
    steps.push_back("init");
    ParseCommandLine(commandLine);
    if (!start_) return FALSE;
    // The main window is set before it is created, so AfxGetMainWnd already returns it right after
    // creation.
    m_pMainWnd = &window;
    window.Create(nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0);
    mainAtInit = AfxGetMainWnd();
    window.PostMessage(WM_CLOSE);  // the user closes the main window
    return TRUE;
  }
  int ExitInstance() override {
    steps.push_back("exit");
    // AfxWinMain returns this value, which is why both tests expect 7.
    return 7;
  }

  CRecordingCommandLine commandLine;
  std::vector<std::string> steps;
  CWnd window;
  CWnd* mainAtInit = nullptr;

 private:
  bool start_;
};

// The pointers point into the by-value copy, which lives until AfxWinMain returns; argv ends with
// nullptr, as a C argv does.
int RunWith(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return AfxWinMain(static_cast<int>(arguments.size()), argv.data());
}

TEST(WinAppTest, TheCommandLineReachesTheReaderAndTheLine) {
  CTestApp app(false);
  // Building a CWinApp makes it the object that AfxGetApp returns.
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(RunWith({"/opt/bin/PatchWarden", "install", "/5000", "-x", "a b", "say \"hi\""}), 7);
  EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "exit"})) << "no message loop when InitInstance refuses";
  EXPECT_EQ(app.commandLine.seen, (std::vector<std::string>{"word install", "flag 5000", "flag x", "word a b",
                                                            "word say \"hi\" (last)"}));
  // The line leaves out the program name, quotes any argument that holds a space or a quote, and
  // escapes the quotes inside.
  EXPECT_STREQ(app.m_lpCmdLine, "install /5000 -x \"a b\" \"say \\\"hi\\\"\"");
  EXPECT_STREQ(app.m_pszExeName, "PatchWarden");

  CCommandLineInfo standard;
  app.ParseCommandLine(standard);
  EXPECT_EQ(standard.m_strFileName, "install");
  EXPECT_EQ(standard.m_nShellCommand, CCommandLineInfo::FileOpen);
}

TEST(WinAppTest, RunPumpsUntilTheMainWindowIsGoneThenExits) {
  {
    CTestApp app(true);
    EXPECT_EQ(RunWith({"prog"}), 7);
    EXPECT_EQ(app.mainAtInit, &app.window);
    EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "exit"}));
    EXPECT_FALSE(IsWindow(app.window.m_hWnd));
    EXPECT_STREQ(app.m_lpCmdLine, "");
  }
  // With app destroyed no application object is left, so the run returns -1.
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(RunWith({"prog"}), -1) << "no application object";
}

}  // namespace
