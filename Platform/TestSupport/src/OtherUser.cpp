/*
 * Runs body in a forked child as kOtherUser and returns its exit code; returns empty when not root
 * or when fork fails.
 */
#include "TestSupport/OtherUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

std::optional<int> RunAsOtherUser(const std::function<int()>& body) {
  if (::geteuid() != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    // Groups and gid go first, as setuid drops the right to change them; any failure exits 254.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(254);
    ::_exit(body() & 0xFF);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 255;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

}  // namespace testing_support
