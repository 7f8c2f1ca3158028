#pragma once
// The host's command line: which mode it runs in and with what.
#include <optional>
#include <string>

#include "LoginRoad.h"

struct HostOptions {
  int counterType = 1;     // --counter 1, 2 or 3
  std::string productId;   // the one argument that is no option
  std::string pictures;    // --pictures <folder>, made absolute
  std::string viewClass;   // --view <class>
  std::optional<LoginRoadOptions> loginRoad;  // --login-dialog, --demo-login
  bool terminal = false;   // --terminal
  bool road = false;       // --road
  bool help = false;       // --help: the usage was printed, nothing else is done
};

// The options of `argv`; none (and the reason with the usage on stderr) for an option the host
// does not know, one that lacks its value or has one it does not take, a second product id, or
// what the mode asked would ignore: two modes, a product id beside --view or the login dialog,
// --counter 2 or 3 beside --view.
std::optional<HostOptions> ReadHostOptions(int argc, char** argv);
