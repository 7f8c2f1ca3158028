#include "HostOptions.h"

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "HostConsole/CommandLine.h"

namespace {

// The host's options, in the order of their rows.
enum class Option : std::size_t { Counter, Road, Terminal, Pictures, View, LoginDialog, DemoLogin, Count };

constexpr hostconsole::OptionRow kOptionRows[] = {
    {"--counter", "<1|2|3>", "the counter: 1 CTP futures (the default), 2 ma option, 3 ma stock"},
    {"--road", nullptr, "the order road on the console, even with a display"},
    {"--terminal", nullptr, "the terminal's window, even without a display (there with --pictures)"},
    {"--pictures", "<folder>", "write a picture of each window shown into <folder>"},
    {"--view", "<ViewClass>", "show a view of that runtime class in a frame, over the CTP futures counter"},
    {"--login-dialog", nullptr, "log in through the trading login dialog and TradeCore"},
    {"--demo-login", nullptr, "the same, the dialog answered with the demo account"},
};
static_assert(std::size(kOptionRows) == static_cast<std::size_t>(Option::Count));

const hostconsole::CommandLineUsage kUsage{
    "TerminalHost", kOptionRows, "ProductID",
    "stand as that installation's application (--road, --terminal) until the updater asks it to close"};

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
    case Option::Pictures: {
      std::error_code error;
      const std::filesystem::path folder = std::filesystem::absolute(value, error);
      if (error) {
        hostconsole::RefuseCommandLine(kUsage, "--pictures " + value + ": " + error.message());
        return false;
      }
      options.pictures = folder.string();
      break;
    }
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

// The mode an option runs the host in, nullptr for one that only tunes a mode; the login
// dialog's two options are one mode.
const char* ModeOf(Option option) {
  switch (option) {
    case Option::Road: return "road";
    case Option::Terminal: return "terminal";
    case Option::View: return "view";
    case Option::LoginDialog:
    case Option::DemoLogin: return "login";
    default: return nullptr;
  }
}

// What in the options would be ignored: a second mode, a product id where the host does not stay
// as an installation's application, or a counter the views are not shown over. Empty when none.
std::string Ignored(const hostconsole::ReadCommandLine& read, const HostOptions& options) {
  const char* mode = nullptr;
  const char* modeName = nullptr;
  for (const hostconsole::ReadOption& given : read.options) {
    const char* other = ModeOf(static_cast<Option>(given.row));
    const char* name = kOptionRows[given.row].name;
    if (other == nullptr) continue;
    if (mode != nullptr && std::string_view(mode) != other) {
      return std::string(modeName) + " and " + name + " run the host in two modes: give one";
    }
    mode = other;
    modeName = name;
  }
  // It stands as the installation's application after the order road, or as the terminal's window.
  if (!options.productId.empty() && mode != nullptr && !options.road && !options.terminal) {
    return std::string("a ProductID goes with the order road or --terminal only, not with ") + modeName;
  }
  // The views stand over the simulated futures market, the order views' road over its counter;
  // the ma counters' views are the terminal's.
  if (options.counterType != 1 && !options.viewClass.empty()) {
    return "--view shows its views over the CTP futures counter: --counter " + std::to_string(options.counterType) +
           " goes with the order road, --login-dialog or --terminal";
  }
  return {};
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
  if (const std::string ignored = Ignored(*read, options); !ignored.empty()) {
    hostconsole::RefuseCommandLine(kUsage, ignored);
    return std::nullopt;
  }
  return options;
}
