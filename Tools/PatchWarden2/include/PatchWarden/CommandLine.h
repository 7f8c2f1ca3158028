#pragma once
// The updater's command line: one command word (the last recognised one wins) and one number
// (the last flag, a parameter after "/" or "-").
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
  // `param` without its leading "/" or "-" when `flag`.
  void ParseParam(const char* param, bool flag, bool last);

  int m_command = kCommandNone;
  int m_number = 0;
};

// Splits argv as the class library does: a leading "/" or "-" makes a flag and is removed.
void ParseCommandLine(CCustomCommandLineInfo& info, int argc, const char* const* argv);

}  // namespace patchwarden
