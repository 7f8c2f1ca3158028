#pragma once
// A server script of this test folder under Debian's python, on a free loopback port of its own,
// awaited with a bounded wait and stopped by its process id when the object goes.
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport/ChildProcess.h"

namespace patchwarden_test {

// How long a test waits for a server's line, or for what a server's answer should bring about: a
// guard against a hang only, so ample for a sanitizer build on a busy machine; every wait ends as
// soon as what it waits for is there.
inline constexpr int kServerTimeoutMs = 60000;

class LoopbackServer {
 public:
  LoopbackServer(const char* script, const std::filesystem::path& root, const std::vector<std::string>& extra = {})
      : child_(Arguments(script, root, extra)) {
    const auto line = child_.ReadLine(kServerTimeoutMs);
    if (line && line->rfind("port ", 0) == 0) port_ = std::stoi(line->substr(5));
  }
  int port() const { return port_; }
  // The next line the server printed about a request.
  std::string NextLine() { return child_.ReadLine(kServerTimeoutMs).value_or("<none>"); }
  // The lines it printed so far, without waiting for more: it prints a request's line before it
  // answers, so every request already answered is there.
  std::vector<std::string> LinesSoFar() {
    std::vector<std::string> lines;
    while (const auto line = child_.ReadLine(0)) lines.push_back(*line);
    return lines;
  }

 private:
  static std::vector<std::string> Arguments(const char* script, const std::filesystem::path& root,
                                            const std::vector<std::string>& extra) {
    std::vector<std::string> argv = {"/usr/bin/python3", script, root.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
  }
  testing_support::ChildProcess child_;
  int port_ = 0;
};

}  // namespace patchwarden_test
