/*
 * Emulates the Win32 ShellExecuteA and WinExec calls on POSIX. A Windows-style command line is
 * split into words by SplitCommandLine, and the program path is converted with NativePath.
 * StartProgram or StartProgramFile then passes the words to posix_spawn through Spawn. Each
 * started child gets a shared ProgramExit, which a detached reaper thread fills with its exit
 * status, so callers can Wait on it with a timeout or poll Ended. Spawn errors come back as errno
 * values, which ShellError maps to SE_ERR codes.
 */
#include "Win32/Shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <strings.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "Win32/Clock.h"
#include "Win32/Files.h"

extern char** environ;

namespace win32 {

// Follows the Windows argument rules: backslashes are literal unless a quote follows them, and
// quotes toggle a span in which spaces and tabs stay in the word. For example, `"a b" c` gives the
// two words `a b` and `c`.
std::vector<std::string> SplitCommandLine(std::string_view parameters) {
  std::vector<std::string> words;
  std::string word;
  // Any quote sets this, so an empty pair `""` still yields one empty word.
  bool inWord = false;
  bool quoted = false;
  std::size_t i = 0;
  while (i < parameters.size()) {
    const char c = parameters[i];
    if (c == '\\') {
      std::size_t slashes = 0;
      while (i < parameters.size() && parameters[i] == '\\') ++slashes, ++i;
      // Before a quote, each pair of backslashes yields one backslash, and an odd last one makes
      // the quote literal. For example, three backslashes and a quote give `\"`, while two give
      // `\` and leave the quote to toggle quoting on the next pass.
      if (i < parameters.size() && parameters[i] == '"') {
        word.append(slashes / 2, '\\');
        if (slashes % 2 == 1) {
          word += '"';
          ++i;
        }
      } else {
        word.append(slashes, '\\');
      }
      inWord = true;
      continue;
    }
    if (c == '"') {
      // A doubled quote is taken as one only inside quotes; outside, it opens and closes an empty
      // span.
      if (quoted && i + 1 < parameters.size() && parameters[i + 1] == '"') {
        word += '"';  // "" inside quotes is one quote
        ++i;
      } else {
        quoted = !quoted;
      }
      inWord = true;
      ++i;
      continue;
    }
    // Repeated whitespace adds nothing, because inWord is already false after the first.
    if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    word += c;
    inWord = true;
    ++i;
  }
  if (inWord) words.push_back(word);
  return words;
}

// Returns nullopt if the deadline passes before the reaper records a status. A negative or huge
// timeout waits without limit, and the bound keeps the millisecond-to-nanosecond product at most
// half of INT64_MAX.
std::optional<int> ProgramExit::Wait(std::int64_t timeoutMs) {
  std::unique_lock lock(mutex_);
  const std::int64_t deadline = timeoutMs < 0 || timeoutMs > INT64_MAX / 2'000'000
                                    ? INT64_MAX
                                    : CurrentClock().SteadyNanoseconds() + timeoutMs * 1'000'000;
  CurrentClock().WaitUntil(ended_, lock, deadline, [this] { return status_.has_value(); });
  return status_;
}

bool ProgramExit::Ended() {
  std::lock_guard lock(mutex_);
  return status_.has_value();
}

// The status is stored under the lock before notifying, so every woken waiter's predicate sees it.
void ProgramExit::Finish(int status) {
  {
    std::lock_guard lock(mutex_);
    status_ = status;
  }
  ended_.notify_all();
}

namespace {

// Waits for the child on a thread of its own, so it never stays a zombie.
void Reap(pid_t pid, std::shared_ptr<ProgramExit> exit) {
  std::thread([pid, exit = std::move(exit)] {
    int status = 0;
    pid_t got;
    // Retries only when a signal interrupts waitpid; any other failure is reported as -1.
    while ((got = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (got < 0) {
      exit->Finish(-1);
    } else {
      // A killed child reports 128 plus its signal number, so SIGKILL (9) gives 137.
      exit->Finish(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
  }).detach();
}

// Any errno not listed here reads as SE_ERR_NOASSOC.
INT_PTR ShellError(int error) {
  switch (error) {
    case ENOENT: return SE_ERR_FNF;
    case ENOTDIR: return SE_ERR_PNF;
    case EACCES:
    case EPERM: return SE_ERR_ACCESSDENIED;
    case ENOMEM: return SE_ERR_OOM;
    default: return SE_ERR_NOASSOC;
  }
}

// Spawns `program` with `argv` (argv[0] first) in `workingFolder` (empty: this process's own);
// `inherited`, when not -1, is a descriptor the program keeps.
StartedProgram Spawn(const std::string& program, std::vector<std::string> words, const std::string& workingFolder,
                     int inherited) {
  // argv points into `words`, which is taken by value so its strings live until posix_spawn
  // returns.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  StartedProgram started;
  // Each step runs only while no error has been seen, so the caller gets the first error.
  if (!workingFolder.empty()) started.error = posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  // A descriptor given to itself loses its close-on-exec mark in the child only.
  if (started.error == 0 && inherited >= 0) started.error = posix_spawn_file_actions_adddup2(&actions, inherited, inherited);
  pid_t pid = -1;
  if (started.error == 0) started.error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  // The actions are destroyed on the failure path as well as on success.
  posix_spawn_file_actions_destroy(&actions);
  if (started.error != 0) return started;
  started.pid = pid;
  // Only a child that actually started gets a ProgramExit and a reaper.
  started.exit = std::make_shared<ProgramExit>();
  Reap(pid, started.exit);
  return started;
}

}  // namespace

StartedProgram StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                            const std::string& workingFolder) {
  // A relative program path names a file of this process's folder, not of the working folder.
  std::error_code ignored;
  const std::string program =
      workingFolder.empty() || path.starts_with('/') ? path : std::filesystem::absolute(path, ignored).string();
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return Spawn(program, std::move(words), workingFolder, -1);
}

StartedProgram StartProgramFile(const FileDescriptor& program, const std::string& name,
                                const std::vector<std::string>& arguments, const std::string& workingFolder) {
  // An invalid descriptor fails at once with EBADF, and nothing is spawned.
  if (!program.valid()) return StartedProgram{-1, EBADF, nullptr};
  // `name` becomes argv[0], because the path actually spawned is a /proc entry.
  std::vector<std::string> words{name};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // The descriptor's own entry of /proc: the exec follows it to the open file, never to a name.
  return Spawn("/proc/self/fd/" + std::to_string(program.get()), std::move(words), workingFolder, program.get());
}

}  // namespace win32

// Handles only the verb "open" (matched without regard to case) or no verb at all. Success returns
// 42, a value above 32, which Win32 callers take as success.
HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  if (operation && *operation && strcasecmp(operation, "open") != 0)
    return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
  if (!file || !*file) return reinterpret_cast<HINSTANCE>(SE_ERR_FNF);
  const auto started = win32::StartProgram(win32::NativePath(file), win32::SplitCommandLine(parameters ? parameters : ""),
                                           directory && *directory ? win32::NativePath(directory) : std::string());
  return reinterpret_cast<HINSTANCE>(started.started() ? INT_PTR{42} : win32::ShellError(started.error));
}

// The first word is the program and the rest are its arguments; the child runs in this process's
// folder. Success returns 33, a value above 32.
UINT WinExec(LPCSTR commandLine, UINT) {
  std::vector<std::string> words = win32::SplitCommandLine(commandLine ? commandLine : "");
  if (words.empty()) return static_cast<UINT>(SE_ERR_FNF);
  const std::string program = win32::NativePath(words.front().c_str());
  words.erase(words.begin());
  const auto started = win32::StartProgram(program, words);
  return started.started() ? 33u : static_cast<UINT>(win32::ShellError(started.error));
}
