#include "HostOptions.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

std::optional<HostOptions> ReadHostOptions(int argc, char** argv) {
  HostOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--terminal" || arg == "--road") {
      (arg == "--terminal" ? options.terminal : options.road) = true;
    } else if (arg == "--login-dialog" || arg == "--demo-login") {
      if (!options.loginRoad) options.loginRoad.emplace();
      options.loginRoad->demoAnswer = options.loginRoad->demoAnswer || arg == "--demo-login";
    } else if (arg == "--pictures" || arg == "--view" || arg == "--counter") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "TerminalHost: %s needs a value\n", argv[i]);
        return std::nullopt;
      }
      if (arg == "--pictures") {
        options.pictures = std::filesystem::absolute(argv[++i]).string();
      } else if (arg == "--counter") {
        const std::string_view type = argv[++i];
        if (type != "1" && type != "2" && type != "3") {
          std::fprintf(stderr, "TerminalHost: --counter takes 1, 2 or 3\n");
          return std::nullopt;
        }
        options.counterType = type[0] - '0';
      } else {
        options.viewClass = argv[++i];
      }
    } else {
      options.productId = argv[i];
    }
  }
  return options;
}
