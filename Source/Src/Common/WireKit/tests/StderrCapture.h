#pragma once
// Standard error, caught while the object lives, so a test can read what the library has
// written so far (its log lines) while its threads still run. What was caught goes on to the
// real standard error at the end, so nothing written meanwhile (a sanitizer's report) is lost.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace wirekit::testing {

class StderrCapture {
 public:
  StderrCapture() : caught_(memfd_create("stderr", MFD_CLOEXEC)) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    if (caught_ >= 0) dup2(caught_, STDERR_FILENO);
  }
  ~StderrCapture() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      const std::string text = Text();
      (void)!write(STDERR_FILENO, text.data(), text.size());
      close(saved_);
    }
    if (caught_ >= 0) close(caught_);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Everything written so far.
  std::string Text() const {
    struct stat status {};
    if (caught_ < 0 || fstat(caught_, &status) != 0) return {};
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    const ssize_t got = pread(caught_, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
  }

 private:
  int caught_;
  int saved_ = -1;
};

}  // namespace wirekit::testing
