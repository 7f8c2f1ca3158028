#include "OrderRoad.h"

#include <cstdio>
#include <memory>

#include "CtpRoad.h"
#include "HostPictures.h"
#include "HostPresence.h"
#include "MaRoad.h"
#include "Win32/Instance.h"

int RunOrderRoad(int counterType, const std::string& productId, const std::string& pictures) {
  std::unique_ptr<HostPresence> presence;
  if (!productId.empty()) {
    // Without a runtime folder of the user's own no marker can be held, whether or not another
    // instance runs: that is said as it is.
    if (win32::RuntimeFolder().empty()) {
      std::fprintf(stderr,
                   "TerminalHost: no private runtime folder for the marker of %s: the runtime folder is not this "
                   "user's own or others can write it (XDG_RUNTIME_DIR must name a folder of this user's that no "
                   "other user can enter or write; without it, remove a tk-runtime folder of this user that another "
                   "user made or can write)\n",
                   productId.c_str());
      return 1;
    }
    presence = std::make_unique<HostPresence>(productId.c_str());
    if (!presence->Present()) {
      std::fprintf(stderr, "TerminalHost: %s is already running\n", productId.c_str());
      return 1;
    }
  }
  const int result = counterType == 1 ? RunCtpRoad() : RunMaRoad(counterType);
  if (result != 0) std::fprintf(stderr, "TerminalHost: the order road stopped early\n");
  if (!pictures.empty()) SavePictures(pictures);
  if (presence && result == 0) return presence->RunUntilClosed();
  return result;
}
