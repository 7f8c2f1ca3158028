#pragma once
// The updater's command line: one command word (the last recognised one wins) and one number
// (the last flag, a parameter after "/" or "-"). Anything else is no command of the updater's: the
// first such parameter is kept, so that the program refuses it before it does anything.
#include <optional>
#include <string>

namespace patchwarden {

enum Command {
  kCommandNone = 0,
  kCommandDelayClose = 1,
  kCommandClose = 2,
  kCommandReset = 3,
  kCommandInstall = 4,
  kCommandRegister = 5,
  kCommandUnregister = 6,
  kCommandDownload = 7,
};

class CCustomCommandLineInfo {
 public:
  // `param` without its leading "/" or "-" when `flag`. False, and nothing set, when it is neither
  // a command word (any case) nor, as a flag, a whole number of digits (at most 2147483647).
  bool ParseParam(const char* param, bool flag, bool last);

  int m_command = kCommandNone;
  int m_number = 0;
  std::optional<std::string> m_unknown;  // the first parameter refused, as it was given
};

// Splits argv as the class library does: a leading "/" or "-" makes a flag and is removed.
void ParseCommandLine(CCustomCommandLineInfo& info, int argc, const char* const* argv);

}  // namespace patchwarden
