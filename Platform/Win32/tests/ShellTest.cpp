/*
 * Tests that split a Windows-style command line into words and that start programs through
 * ShellExecuteA, WinExec, StartProgramFile and StartProgram. The fixture writes a shell script,
 * setup.exe, that prints each argument and then its working directory into a named pipe. Each test
 * starts the script and reads the pipe, which blocks until the script has written and closed it,
 * so the read also waits for the child. Success is checked the shell's way: ShellExecuteA must
 * return above 32, WinExec above 31, and failures are compared with SE_ERR codes.
 */
#include "Win32/Shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestSupport/TempDirTest.h"
#include "Win32/Files.h"

namespace {

namespace fs = std::filesystem;

// Backslashes count only before a quote. There, a pair gives one backslash and an odd one escapes
// the quote: a\\"b c" gives a\b c, because the pair becomes one backslash and the quote opens. Two
// quotes inside quotes give one quote. Shell syntax such as $( ) and ; stays plain text.
TEST(SplitCommandLine, FollowsTheWindowsRules) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"/Upgrade ", {"/Upgrade"}},
      {"  a\tb  ", {"a", "b"}},
      {"\"a b\" c", {"a b", "c"}},
      {"\"\"", {""}},
      {"a\\\\\"b c\"", {"a\\b c"}},
      {"a\\\"b", {"a\"b"}},
      {"a\\b", {"a\\b"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"$(rm -rf x);echo", {"$(rm", "-rf", "x);echo"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(win32::SplitCommandLine(c.text), c.words);
  }
}

class ShellTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The pipe must exist before the script runs, so that its redirect opens the pipe and waits
    // for ArgumentsWritten to read.
    ASSERT_EQ(::mkfifo("args.fifo", 0600), 0);
    // A program that writes its arguments, one a line, and where it ran.
    WriteFile("setup.exe", "#!/bin/sh\nprintf '%s\\n' \"$@\" \"$PWD\" > \"" + (dir() / "args.fifo").string() + "\"\n");
    // The execute bit is what lets the script start; FailuresComeBackAsShellErrors clears it to
    // get SE_ERR_ACCESSDENIED.
    fs::permissions("setup.exe", fs::perms::owner_all);
  }
  // What the started program wrote; blocks until it has written and closed the pipe.
  static std::string ArgumentsWritten() {
    std::ifstream fifo("args.fifo");
    return std::string(std::istreambuf_iterator<char>(fifo), {});
  }
};

TEST_F(ShellTest, OpenStartsTheFileWithItsParametersAndNoShell) {
  fs::create_directory("work");
  // The ;, $HOME and backticks come back exactly as written, which shows that no shell expanded
  // them. canonical gives work as $PWD reports it.
  const auto result = ShellExecuteA(nullptr, "open", "./setup.exe", "/Upgrade \"a;b\" $HOME `id`", "work", SW_SHOWNORMAL);
  ASSERT_GT(reinterpret_cast<INT_PTR>(result), 32);
  EXPECT_EQ(ArgumentsWritten(), "/Upgrade\na;b\n$HOME\n`id`\n" + fs::canonical("work").string() + "\n");

  // WinExec takes the program and its arguments in one string, splits them by the same rules, and
  // runs the program in the current directory.
  ASSERT_GT(WinExec("./setup.exe \"x y\" /Upgrade ", SW_SHOWNORMAL), 31u);
  EXPECT_EQ(ArgumentsWritten(), "x y\n/Upgrade\n" + fs::current_path().string() + "\n");
}

TEST_F(ShellTest, TheFileStartedIsFoundByTheWindowsPathRule) {
  fs::create_directories("tools");
  fs::copy_file("setup.exe", "tools/setup.exe");
  ASSERT_GT(WinExec(".\\tools\\setup.exe x", SW_SHOWNORMAL), 31u);
  EXPECT_EQ(ArgumentsWritten(), "x\n" + fs::current_path().string() + "\n");
  // A drive path names the drive's folder under the user's data folder.
  fs::copy_file("setup.exe", win32::NativePath("D:\\setup.exe"));
  ASSERT_GT(WinExec("D:\\setup.exe y", SW_SHOWNORMAL), 31u);
  EXPECT_EQ(ArgumentsWritten(), "y\n" + fs::current_path().string() + "\n");
  // A lower-case drive letter still finds the file, and a directory with a trailing backslash is
  // still taken as the directory.
  const auto opened = ShellExecuteA(nullptr, "open", "d:\\setup.exe", "z", "tools\\", SW_SHOWNORMAL);
  ASSERT_GT(reinterpret_cast<INT_PTR>(opened), 32);
  EXPECT_EQ(ArgumentsWritten(), "z\n" + fs::canonical("tools").string() + "\n");
}

TEST_F(ShellTest, FailuresComeBackAsShellErrors) {
  struct Case {
    const char* name;
    const char* verb;
    const char* file;
    INT_PTR error;
  };
  fs::permissions("setup.exe", fs::perms::owner_read | fs::perms::owner_write);
  const Case cases[] = {
      {"missing file", "open", "./absent.exe", SE_ERR_FNF},
      {"not executable", nullptr, "./setup.exe", SE_ERR_ACCESSDENIED},
      {"other verb", "print", "./setup.exe", SE_ERR_NOASSOC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, c.verb, c.file, "/Upgrade ", nullptr, SW_SHOWNORMAL)),
              c.error);
  }
  // An empty command line names no file, so WinExec returns SE_ERR_FNF as a UINT.
  EXPECT_EQ(WinExec("", SW_SHOWNORMAL), static_cast<UINT>(SE_ERR_FNF));
}

// What runs is the program opened, though its name holds another program by then; a script runs
// as a binary does, and a file that may not run is refused.
TEST_F(ShellTest, AProgramStartedFromItsDescriptorIsTheOneOpened) {
  // The descriptor is opened before other.exe is renamed over setup.exe. The output shows that the
  // program started is the one that was opened.
  const win32::FileDescriptor opened(::open("setup.exe", O_RDONLY | O_CLOEXEC));
  WriteFile("other.exe", "#!/bin/sh\necho other > \"" + (dir() / "args.fifo").string() + "\"\n");
  fs::permissions("other.exe", fs::perms::owner_all);
  fs::rename("other.exe", "setup.exe");
  fs::create_directory("work");
  const auto started = win32::StartProgramFile(opened, "setup.exe", {"/Upgrade", "a b"}, "work");
  ASSERT_TRUE(started.started());
  EXPECT_EQ(ArgumentsWritten(), "/Upgrade\na b\n" + fs::canonical("work").string() + "\n");
  // Wait(-1) waits with no limit and returns the program's exit status.
  EXPECT_EQ(started.exit->Wait(-1), 0);

  const win32::FileDescriptor binary(::open("/bin/sh", O_RDONLY | O_CLOEXEC));
  const auto shell = win32::StartProgramFile(binary, "sh", {"-c", "exit 4"});
  ASSERT_TRUE(shell.started());
  EXPECT_EQ(shell.exit->Wait(-1), 4);

  WriteFile("plain.txt", "not a program");
  const win32::FileDescriptor plain(::open("plain.txt", O_RDONLY | O_CLOEXEC));
  // A file without the execute bit is refused: started() is false and error holds EACCES.
  const auto refused = win32::StartProgramFile(plain, "plain.txt", {});
  EXPECT_FALSE(refused.started());
  EXPECT_EQ(refused.error, EACCES);
}

TEST_F(ShellTest, AStartedProgramIsReapedAndItsStatusKept) {
  WriteFile("exit3.sh", "#!/bin/sh\nexit 3\n");
  fs::permissions("exit3.sh", fs::perms::owner_all);
  const auto started = win32::StartProgram("./exit3.sh", {});
  ASSERT_TRUE(started.started());
  EXPECT_EQ(started.exit->Wait(-1), 3);
  EXPECT_TRUE(started.exit->Ended());
  // Its reaper took it: no zombie is left for anybody to collect.
  EXPECT_EQ(::waitpid(started.pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
