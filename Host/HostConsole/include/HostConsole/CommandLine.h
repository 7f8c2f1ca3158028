#pragma once
// The hosts' command lines: each host's table of options, read by one reader that answers
// --help with the usage (a line per option) and refuses what the table does not hold with the
// usage on standard error.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hostconsole {

struct OptionRow {
  const char* name;   // "--counter"
  const char* value;  // the value's name ("<1|2|3>"), or nullptr for an option without one
  const char* help;   // one line
};

struct CommandLineUsage {
  const char* program;
  std::span<const OptionRow> options;  // over the host's own static table
  const char* word;      // the bare word the program takes ("ProductID"), or nullptr for none
  const char* wordHelp;  // its line
};

// One option a command line gave.
struct ReadOption {
  std::size_t row;    // its row's place in the usage's options
  std::string value;  // "" for an option without one
};

// What a command line asked, in order.
struct ReadCommandLine {
  std::vector<ReadOption> options;
  std::optional<std::string> word;
  bool help = false;  // --help: the usage went to standard output
};

// The usage: the program's synopsis, then a line per option, --help included, and the word.
std::string Usage(const CommandLineUsage& usage);
// Reads argv by the table. None, with the reason and the usage on standard error, for an option
// the table does not hold, an option without its value (or with an empty one, or one of the
// table's options, --help included, in its place), or a word the program does not take.
std::optional<ReadCommandLine> ReadOptions(const CommandLineUsage& usage, int argc, char** argv);
// Prints `reason` (when given) and the usage on standard error.
void RefuseCommandLine(const CommandLineUsage& usage, const std::string& reason);

}  // namespace hostconsole
