/*
 * Starts a program with its standard input and output joined to pipes, so a test can write to it,
 * read its output line by line and wait for its exit with a timeout. The constructor merges the
 * environment, spawns the child and keeps the parent's pipe ends. ReadLine buffers partial reads
 * in pending_, and WaitExit polls a pidfd and caches the status. The destructor checks that status
 * and kills and reaps a child still running.
 */
#include "TestSupport/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace testing_support {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           ChildErrors errors) {
  int in[2], out[2];
  // Both pipes are close-on-exec, so the child keeps only the copies that dup2 gives it on
  // descriptors 0, 1 and 2.
  if (::pipe2(in, O_CLOEXEC) != 0) return;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return;
  }
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    const std::string name(*e, eq ? static_cast<std::size_t>(eq - *e) : std::strlen(*e));
    bool replaced = false;
    // An inherited entry is dropped when any added entry starts with its name and '=': adding
    // "LANG=C" replaces the inherited LANG, and the added entries follow at the end.
    for (const std::string& add : environment) replaced |= add.compare(0, name.size() + 1, name + "=") == 0;
    if (!replaced) env.emplace_back(*e);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  if (errors == ChildErrors::InsteadOfOutput) {
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (errors == ChildErrors::InOutput) posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  }
  pid_t pid = -1;
  // posix_spawn does not search PATH, so args[0] must be the program's path.
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  input_ = in[1];
  output_ = out[0];
  if (pid_ > 0) pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  for (int fd : {input_, output_, pidfd_}) {
    if (fd >= 0) ::close(fd);
  }
}

std::optional<std::string> ChildProcess::ReadLine(int timeoutMs) {
  for (;;) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    pollfd wait{output_, POLLIN, 0};
    if (output_ < 0 || ::poll(&wait, 1, timeoutMs) <= 0) return std::nullopt;
    char buffer[512];
    const ssize_t got = ::read(output_, buffer, sizeof buffer);
    if (got <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

void ChildProcess::CloseInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

std::optional<int> ChildProcess::WaitExit(int timeoutMs) {
  if (status_ || pid_ <= 0) return status_;
  pollfd wait{pidfd_, POLLIN, 0};
  if (pidfd_ < 0 || ::poll(&wait, 1, timeoutMs) <= 0) return std::nullopt;
  int raw = 0;
  if (::waitpid(pid_, &raw, 0) != pid_) return std::nullopt;
  // A death by signal maps to 128 plus its number: SIGKILL gives 137.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return status_;
}

}  // namespace testing_support
