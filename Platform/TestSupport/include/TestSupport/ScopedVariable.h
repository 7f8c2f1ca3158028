#pragma once
// One environment variable set for a part of a test, put back as it was (or unset again) when the
// object ends.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace testing_support {

class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* was = std::getenv(name_.c_str())) kept_ = was;
    setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (kept_) {
      setenv(name_.c_str(), kept_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> kept_;
};

}  // namespace testing_support
