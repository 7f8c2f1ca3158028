#include "HostOptions.h"

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>

#include "HostConsole/CommandLine.h"

namespace {

// The host's options, in the order of their rows.
enum class Option : std::size_t { Counter, Road, Terminal, Pictures, View, LoginDialog, DemoLogin, Count };

constexpr hostconsole::OptionRow kOptionRows[] = {
    {"--counter", "<1|2|3>", "the counter: 1 CTP futures (the default), 2 ma option, 3 ma stock"},
    {"--road", nullptr, "the order road on the console, even with a display"},
    {"--terminal", nullptr, "the terminal's window, even without a display (there with --pictures)"},
    {"--pictures", "<folder>", "write a picture of each window shown into <folder>"},
    {"--view", "<ViewClass>", "show a view of that runtime class in a frame"},
    {"--login-dialog", nullptr, "log in through the trading login dialog and TradeCore"},
    {"--demo-login", nullptr, "the same, the dialog answered with the demo account"},
};
static_assert(std::size(kOptionRows) == static_cast<std::size_t>(Option::Count));

const hostconsole::CommandLineUsage kUsage{
    "TerminalHost", kOptionRows, "ProductID",
    "after the order road, stay as that installation's application until the updater asks it to close"};

// Takes one option into `options`; false, with the reason and the usage on standard error, for a
// value it does not take.
bool TakeOption(Option option, const std::string& value, HostOptions& options) {
  switch (option) {
    case Option::Counter:
      if (value != "1" && value != "2" && value != "3") {
        hostconsole::RefuseCommandLine(kUsage, "--counter takes 1, 2 or 3");
        return false;
      }
      options.counterType = value[0] - '0';
      break;
    case Option::Road: options.road = true; break;
    case Option::Terminal: options.terminal = true; break;
    case Option::Pictures: options.pictures = std::filesystem::absolute(value).string(); break;
    case Option::View: options.viewClass = value; break;
    case Option::LoginDialog:
    case Option::DemoLogin:
      if (!options.loginRoad) options.loginRoad.emplace();
      options.loginRoad->demoAnswer = options.loginRoad->demoAnswer || option == Option::DemoLogin;
      break;
    case Option::Count: break;
  }
  return true;
}

}  // namespace

std::optional<HostOptions> ReadHostOptions(int argc, char** argv) {
  const std::optional<hostconsole::ReadCommandLine> read = hostconsole::ReadOptions(kUsage, argc, argv);
  if (!read) return std::nullopt;
  HostOptions options;
  options.help = read->help;
  options.productId = read->word.value_or("");
  for (const hostconsole::ReadOption& given : read->options) {
    if (!TakeOption(static_cast<Option>(given.row), given.value, options)) return std::nullopt;
  }
  return options;
}
