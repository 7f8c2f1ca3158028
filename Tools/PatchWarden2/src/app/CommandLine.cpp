#include "PatchWarden/CommandLine.h"

#include <strings.h>

#include <cstdint>

#include "Win32/NumberText.h"

namespace patchwarden {
namespace {

struct Word {
  const char* text;
  Command command;
};
constexpr Word kWords[] = {
    {"delayclose", kCommandDelayClose}, {"close", kCommandClose},         {"reset", kCommandReset},
    {"install", kCommandInstall},       {"register", kCommandRegister},   {"unregister", kCommandUnregister},
    {"download", kCommandDownload},
};

}  // namespace

bool CCustomCommandLineInfo::ParseParam(const char* param, bool flag, bool) {
  if (flag) {
    std::uint64_t number = 0;
    if (!number_text::ParseDigits(param, INT32_MAX, number)) return false;
    m_number = static_cast<int>(number);
    return true;
  }
  for (const Word& word : kWords) {
    if (::strcasecmp(param, word.text) == 0) {
      m_command = word.command;
      return true;
    }
  }
  return false;
}

void ParseCommandLine(CCustomCommandLineInfo& info, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* param = argv[i];
    const bool flag = param[0] == '/' || param[0] == '-';
    if (!info.ParseParam(flag ? param + 1 : param, flag, i + 1 == argc) && !info.m_unknown) info.m_unknown = param;
  }
}

}  // namespace patchwarden
