#pragma once
// Names the console's locale for one test: LC_ALL, LC_CTYPE and LANG as given (null: unset),
// each put back as it was when the object ends.
#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

class ConsoleLocale {
 public:
  ConsoleLocale(const char* all, const char* ctype, const char* lang) {
    Set(0, all);
    Set(1, ctype);
    Set(2, lang);
  }
  ~ConsoleLocale() {
    for (int i = 0; i < 3; ++i) Put(kNames[i], kept_[i] ? kept_[i]->c_str() : nullptr);
  }
  ConsoleLocale(const ConsoleLocale&) = delete;
  ConsoleLocale& operator=(const ConsoleLocale&) = delete;

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
  static void Put(const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  void Set(int i, const char* value) {
    if (const char* was = std::getenv(kNames[i])) kept_[i] = was;
    Put(kNames[i], value);
  }
  std::optional<std::string> kept_[3];
};

}  // namespace testing_support
