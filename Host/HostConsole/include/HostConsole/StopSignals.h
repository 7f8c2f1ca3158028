#pragma once
// Ctrl-C (SIGINT) and SIGTERM as a call instead of the process's end, while an object of this
// class lives: a host waiting for something ends its wait and cleans up as at a normal end (its
// run folder removed) instead of dying where it stands. The handler only writes the signal's
// number into a pipe, which is async-signal-safe; a thread of the object's own reads it and makes
// the call. One object at a time.
#include <signal.h>

#include <functional>
#include <thread>

namespace hostconsole {

class StopSignals {
 public:
  // `stop` is called with the signal's number on the object's thread, once for each signal.
  explicit StopSignals(std::function<void(int)> stop);
  // The handlers that were there before come back.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // False when the signals could not be taken (no pipe, or another object has them): they then
  // end the process as before.
  bool taken() const { return thread_.joinable(); }

 private:
  void Watch();

  std::function<void(int)> stop_;
  int pipe_[2] = {-1, -1};
  struct sigaction previous_[2] = {};
  std::thread thread_;
};

}  // namespace hostconsole
