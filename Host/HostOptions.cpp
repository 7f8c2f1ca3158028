#include "HostOptions.h"

#include <filesystem>
#include <string_view>

#include "HostConsole/CommandLine.h"

namespace {

const hostconsole::CommandLineUsage kUsage{
    "TerminalHost",
    {
        {"--counter", "<1|2|3>", "the counter: 1 CTP futures (the default), 2 ma option, 3 ma stock"},
        {"--road", nullptr, "the order road on the console, even with a display"},
        {"--terminal", nullptr, "the terminal's window, even without a display (there with --pictures)"},
        {"--pictures", "<folder>", "write a picture of each window shown into <folder>"},
        {"--view", "<ViewClass>", "show a view of that runtime class in a frame"},
        {"--login-dialog", nullptr, "log in through the trading login dialog and TradeCore"},
        {"--demo-login", nullptr, "the same, the dialog answered with the demo account"},
    },
    "ProductID",
    "after the order road, stay as that installation's application until the updater asks it to close"};

}  // namespace

std::optional<HostOptions> ReadHostOptions(int argc, char** argv) {
  const std::optional<hostconsole::ReadCommandLine> read = hostconsole::ReadOptions(kUsage, argc, argv);
  if (!read) return std::nullopt;
  HostOptions options;
  options.help = read->help;
  options.productId = read->word.value_or("");
  for (const auto& [name, value] : read->options) {
    if (name == "--terminal" || name == "--road") {
      (name == "--terminal" ? options.terminal : options.road) = true;
    } else if (name == "--login-dialog" || name == "--demo-login") {
      if (!options.loginRoad) options.loginRoad.emplace();
      options.loginRoad->demoAnswer = options.loginRoad->demoAnswer || name == "--demo-login";
    } else if (name == "--pictures") {
      options.pictures = std::filesystem::absolute(value).string();
    } else if (name == "--counter") {
      if (value != "1" && value != "2" && value != "3") {
        hostconsole::RefuseCommandLine(kUsage, "--counter takes 1, 2 or 3");
        return std::nullopt;
      }
      options.counterType = value[0] - '0';
    } else {
      options.viewClass = value;
    }
  }
  return options;
}
