#include "PatchWarden/CommandLine.h"

#include <strings.h>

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

void CCustomCommandLineInfo::ParseParam(const char* param, bool flag, bool) {
  if (flag) {
    m_number = number_text::LeadingInteger<std::int32_t>(param);
    return;
  }
  for (const Word& word : kWords) {
    if (::strcasecmp(param, word.text) == 0) m_command = word.command;
  }
}

void ParseCommandLine(CCustomCommandLineInfo& info, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* param = argv[i];
    const bool flag = param[0] == '/' || param[0] == '-';
    info.ParseParam(flag ? param + 1 : param, flag, i + 1 == argc);
  }
}

}  // namespace patchwarden
