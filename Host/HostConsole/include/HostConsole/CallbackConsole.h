#pragma once
// The console of a host program: one line per callback it receives ("  <- ..."), one per step it
// takes ("-> ..."), and a count of callbacks that the driving thread can wait on. Callbacks
// arrive on the vendor library's threads; the lines never interleave.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <string>

#include "Win32/CodePage.h"
#include "Win32/FixedText.h"
#include "Win32/Mutex.h"
#include "Win32/Types.h"

namespace hostconsole {

// A record's text for the console: cut at its width, in the console's code page.
template <std::size_t N>
std::string Show(const char (&field)[N]) {
  return win32::ConsoleText(fixed_text::Text(field));
}

// "<ErrorID> <ErrorMsg>" of a response record, "-" without one.
template <class Response>
std::string Status(const Response* rsp) {
  return rsp == nullptr ? std::string("-") : std::to_string(rsp->ErrorID) + " " + Show(rsp->ErrorMsg);
}

// " request=<id>" and " last" when it is the last answer.
std::string Tail(int requestId, bool last);

// A step the host takes.
void Step(const std::string& what);

// A front's flow limit as the host keeps it: a query no sooner than a second after the last one,
// as a real front refuses the others (and the simulated counters do). Time is the one clock's.
class QueryPace {
 public:
  static constexpr ULONGLONG kIntervalMs = 1000;
  // Sends a query through `send` (its result, 0: sent) once its turn has come; the next turn is
  // counted from after the call, when the counter has surely counted it.
  template <class SendFn>
  int Ask(SendFn send) {
    WaitForTurn();
    const int result = send();
    Asked();
    return result;
  }

 private:
  void WaitForTurn() const;
  void Asked();

  bool asked_ = false;
  ULONGLONG lastAsked_ = 0;
};

class CallbackLines {
 public:
  // Prints the callback's line and counts it.
  void Print(const std::string& line);
  // Waits until `count` callbacks have arrived in all; false after the time-out.
  bool WaitFor(int count, std::chrono::seconds timeout = std::chrono::seconds(5));
  int Count();

 private:
  win32::Mutex m_lock;
  std::condition_variable_any m_changed;
  int m_count GUARDED_BY(m_lock) = 0;
};

// Waits until the simulated counter behind `control` has answered all it was asked; says so on
// standard error when it did not in time.
template <class Control>
bool Drained(Control& control, const char* program) {
  if (control.WaitUntilDrained()) return true;
  std::fprintf(stderr, "%s: the counter did not answer in time\n", program);
  return false;
}

}  // namespace hostconsole
