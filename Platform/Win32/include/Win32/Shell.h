#pragma once
// Starting programs: the shell's "open" of a file and the old whole-command-line start. A program
// is always started with an argument vector, never through a shell, so no text in a parameter
// can change what runs. Its parameters are split by the Windows command-line rules. Every started
// program is reaped when it ends, whether or not anybody asks for its end.
#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Win32/Files.h"
#include "Win32/Messages.h"  // the SW_ show states
#include "Win32/Types.h"

namespace win32 {

// Splits a parameter text by the Windows command-line rules: blanks and tabs separate words,
// double quotes group, "" inside quotes is one quote, and backslashes escape only before a quote.
std::vector<std::string> SplitCommandLine(std::string_view parameters);

// The end of a started program, filled in by its reaper.
class ProgramExit {
 public:
  // Its exit status (128 + signal when killed), once it has ended and been reaped; nothing
  // when it has not ended within `timeoutMs` on the one clock.
  std::optional<int> Wait(std::int64_t timeoutMs);
  bool Ended();
  // Called once by the reaper.
  void Finish(int status);

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  std::optional<int> status_;
};

struct StartedProgram {
  pid_t pid = -1;
  int error = 0;  // errno of a failed start
  std::shared_ptr<ProgramExit> exit;  // set when started
  bool started() const { return pid > 0; }
};

// Starts `path` with `arguments` after it (argv[0] is the path), in `workingFolder` (empty: this
// process's own); a relative `path` is taken from this process's folder. No descriptor is passed on beyond those that are not close-on-exec.
StartedProgram StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                            const std::string& workingFolder = {});
// Starts exactly the program file open as `program` (opened for reading; it must be executable):
// what was checked through that descriptor runs, whatever stands at its name by then. `name` is its
// argv[0], `arguments` follow, and `workingFolder` is as above. A script's interpreter reads the
// script through the descriptor, which the started program therefore keeps open.
StartedProgram StartProgramFile(const FileDescriptor& program, const std::string& name,
                                const std::vector<std::string>& arguments, const std::string& workingFolder = {});

}  // namespace win32

// Results of ShellExecuteA below 33 are errors.
constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_PNF = 3;
constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;
constexpr INT_PTR SE_ERR_OOM = 8;
constexpr INT_PTR SE_ERR_NOASSOC = 31;

// Only the verbs "open" and none start the file itself; any other verb has no association.
// The window and show state are accepted and ignored.
HINSTANCE ShellExecuteA(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCommand);
// The first word of the command line is the program, the rest its parameters; above 31 when it
// started.
UINT WinExec(LPCSTR commandLine, UINT showCommand);
inline HINSTANCE ShellExecute(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                              INT showCommand) {
  return ShellExecuteA(window, operation, file, parameters, directory, showCommand);
}
