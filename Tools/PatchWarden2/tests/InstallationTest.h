#pragma once
// A fixture that lays out an installation in a temporary folder (bin/, sys/Version.ini, log/),
// points the updater's module folder at its bin/, and gives it its own runtime and autostart
// folders, so markers, channels and Run values stay inside the test.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "PatchWarden/Installation.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/CodePage.h"
#include "Win32/MessageLoop.h"
#include "Win32/Window.h"

namespace patchwarden_test {

// Dispatches the messages posted to this process until `done` holds, then those already waiting:
// a command channel's thread posts what it heard before it answers, and a sender that gave up
// waiting for the answer may have returned before then. A message that never comes ends in the
// test's time-out.
inline void DispatchMessagesUntil(const std::function<bool()>& done) {
  win32::RunMessageLoop(done);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// What a program (an installer a test started) wrote into the pipe `path` once it has closed it;
// empty when no writer came within the child time-out, so a program never started fails the test
// rather than hanging it.
inline std::string ReadPipe(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string written;
  pollfd ready{fd, POLLIN, 0};
  // Once the writer is there, a blocking read takes all it writes, to its end.
  if (::poll(&ready, 1, testing_support::kChildTimeoutMs) == 1 && ::fcntl(fd, F_SETFL, 0) == 0) {
    char block[256];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;) written.append(block, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return written;
}

class InstallationTest : public testing_support::TempDirTest {
 protected:
  static constexpr char kProductId[] = "TestProduct";
  static constexpr char kInstanceName[] = "TestProduct-PWX";

  void SetUp() override {
    TempDirTest::SetUp();
    win32::SetProcessCodePage(CP_UTF8);
    for (const char* folder : {"bin", "sys", "log", "run", "xdg"}) std::filesystem::create_directory(dir() / folder);
    ::chmod((dir() / "run").c_str(), 0700);
    WriteFile("sys/Version.ini", std::string("[SYSTEM]\r\nProductID=") + kProductId + "\r\n");
    setenv("XDG_RUNTIME_DIR", (dir() / "run").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", ((dir() / "xdg").string() + ":/etc/xdg").c_str(), 1);
    patchwarden::SetModuleFolder((dir() / "bin").string() + "/");
  }

  void TearDown() override {
    patchwarden::SetModuleFolder("");
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("XDG_CONFIG_DIRS");
    TempDirTest::TearDown();
  }

  std::string RunEntryPath() const { return (dir() / "xdg/autostart/testproduct-pwx.desktop").string(); }
  bool RunEntryExists() const { return std::filesystem::exists(RunEntryPath()); }
};

}  // namespace patchwarden_test
