#pragma once
// Beep: the machine's tone of a frequency for a time. Here no tone generator is assumed: the
// controlling terminal, if there is one, rings its bell, and the call takes its duration on the
// one clock, as the tone blocks its caller.
#include <fcntl.h>
#include <unistd.h>

#include "Win32/Clock.h"
#include "Win32/Types.h"

inline BOOL Beep(DWORD frequency, DWORD milliseconds) {
  (void)frequency;  // a terminal bell has one pitch
  const int terminal = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (terminal >= 0) {
    const ssize_t rang = ::write(terminal, "\a", 1);
    (void)rang;
    ::close(terminal);
  }
  win32::CurrentClock().Sleep(milliseconds);
  return TRUE;
}
