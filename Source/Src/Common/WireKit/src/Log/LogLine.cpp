#include "WireKit/src/Log/LogLine.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Win32/Debug.h"
#include "Win32/Mutex.h"

namespace wirekit {

namespace {

// The last line written and how often it came again since: a line that repeats (a connect
// retried in a loop) is written once, and its count when another line comes or the library
// unloads.
class Repeats {
 public:
  // Never destroyed: a lookup's thread may still log while the process ends.
  static Repeats& Instance() {
    static Repeats& repeats = *new Repeats;
    return repeats;
  }
  void Write(const std::string& text) EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    if (text == last_) {
      ++again_;
      return;
    }
    TellCount();
    last_ = text;
    OutputDebugStringA(("WireKit: " + text + "\n").c_str());
  }
  void Flush() EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    TellCount();
    last_.clear();
  }

 private:
  void TellCount() REQUIRES(lock_) {
    if (again_ == 0) return;
    OutputDebugStringA(("WireKit: the line above came " + std::to_string(again_) + " more times\n").c_str());
    again_ = 0;
  }
  win32::Mutex lock_;
  std::string last_ GUARDED_BY(lock_);
  long long again_ GUARDED_BY(lock_) = 0;
};

__attribute__((destructor)) void TellRepeatsAtUnload() { Repeats::Instance().Flush(); }

}  // namespace

void LogLine(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  Repeats::Instance().Write(text);
}

}  // namespace wirekit
