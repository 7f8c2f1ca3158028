#pragma once
// A program started by a test, with its standard input and output on pipes. Reads and the wait
// for its end block with a time-out, so a child that hangs fails the test instead of hanging it;
// a child still running at the end is killed by its process id.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// How long a test waits for a child's line or for its end: ample for a sanitizer build of the
// child on a busy machine; a child that takes longer has hung.
inline constexpr int kChildTimeoutMs = 30000;

// Where the child's standard error goes: this process's, into its output with its lines, or read
// in place of its output, which goes nowhere (to tell what it says on standard error alone).
enum class ChildErrors { Inherited, InOutput, InsteadOfOutput };

class ChildProcess {
 public:
  // Starts `argv[0]` (a path) with `argv`; `environment` entries ("NAME=value") are added to or
  // replace this process's environment.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
               ChildErrors errors = ChildErrors::Inherited);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The next line of its output without the line break; nothing on end of output or time-out.
  std::optional<std::string> ReadLine(int timeoutMs);
  // Closes its standard input.
  void CloseInput();
  // Its exit status (or 128 + signal); nothing when it did not end in time.
  std::optional<int> WaitExit(int timeoutMs);

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int pidfd_ = -1;
  std::string pending_;
  std::optional<int> status_;
};

}  // namespace testing_support
