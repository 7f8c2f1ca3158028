/*
 * Reads a program's command line against its table of option rows, with --help added after them,
 * and prints the usage table those rows make. ReadOptions walks argv once. Find looks each option
 * up; when the row names a value, the option takes the next argument as that value, and the option
 * is kept by its row's index. At most one bare word is taken when the usage names one. Every
 * refusal prints the reason and the usage on standard error and gives no result.
 */
#include "HostConsole/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

namespace hostconsole {

namespace {

constexpr OptionRow kHelp{"--help", nullptr, "print this and exit"};

std::string Left(const OptionRow& row) {
  return std::string(row.name) + (row.value ? std::string(" ") + row.value : std::string());
}

const OptionRow* Find(const CommandLineUsage& usage, std::string_view name) {
  for (const OptionRow& row : usage.options) {
    // The whole argument must match. The program's rows are searched before --help, so a row of
    // that name would be found in place of kHelp.
    if (name == row.name) return &row;
  }
  return name == kHelp.name ? &kHelp : nullptr;
}

}  // namespace

std::string Usage(const CommandLineUsage& usage) {
  std::vector<std::pair<std::string, const char*>> lines;
  for (const OptionRow& row : usage.options) lines.emplace_back(Left(row), row.help);
  lines.emplace_back(Left(kHelp), kHelp.help);
  if (usage.word) lines.emplace_back(usage.word, usage.wordHelp);
  std::size_t width = 0;
  for (const auto& line : lines) width = std::max(width, line.first.size());
  std::string text = std::string("Usage: ") + usage.program + " [option...]" +
                     (usage.word ? std::string(" [") + usage.word + "]" : std::string()) + "\n";
  for (const auto& [left, help] : lines) {
    // Each left column is padded to the widest plus two spaces. When the widest is 14 characters,
    // `--road` (6) gets 10 spaces before its help.
    text += "  " + left + std::string(width - left.size() + 2, ' ') + help + "\n";
  }
  return text;
}

void RefuseCommandLine(const CommandLineUsage& usage, const std::string& reason) {
  if (!reason.empty()) std::fprintf(stderr, "%s: %s\n", usage.program, reason.c_str());
  std::fputs(Usage(usage).c_str(), stderr);
}

std::optional<ReadCommandLine> ReadOptions(const CommandLineUsage& usage, int argc, char** argv) {
  ReadCommandLine read;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone `-` is no option and falls to the word branch.
    if (arg.size() > 1 && arg[0] == '-') {
      const OptionRow* row = Find(usage, arg);
      if (row == nullptr) {
        RefuseCommandLine(usage, "unknown option " + std::string(arg));
        return std::nullopt;
      }
      if (row == &kHelp) {
        read.help = true;
        continue;
      }
      // An empty value is none: a script's unset variable must not pass for a choice. Nor is an
      // option of the program's: `--pictures --terminal` lost the folder, it did not name one.
      if (row->value != nullptr && (i + 1 >= argc || argv[i + 1][0] == '\0')) {
        RefuseCommandLine(usage, std::string(arg) + " needs a value");
        return std::nullopt;
      }
      if (row->value != nullptr && Find(usage, argv[i + 1]) != nullptr) {
        RefuseCommandLine(usage, std::string(arg) + " needs a value, not the option " + argv[i + 1]);
        return std::nullopt;
      }
      // The index is the row's place in usage.options. --help never gets here, since it continued
      // above. The ++i uses up the value, so the loop does not read it again as a word.
      read.options.push_back({static_cast<std::size_t>(row - usage.options.data()),
                              row->value != nullptr ? argv[++i] : ""});
    } else if (usage.word != nullptr && !read.word) {
      read.word = std::string(arg);
    } else {
      RefuseCommandLine(usage, "unexpected " + std::string(arg));
      return std::nullopt;
    }
  }
  if (read.help) std::fputs(Usage(usage).c_str(), stdout);
  return read;
}

}  // namespace hostconsole
