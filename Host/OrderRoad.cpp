/*
 * Runs the order road over the chosen counter, optionally as the installation's single running
 * application, then saves the pictures and, only after a road that ran to its end, stays until the
 * presence is closed.
 */
#include "OrderRoad.h"

#include <cstdio>
#include <memory>

#include "CtpRoad.h"
#include "HostPictures.h"
#include "HostPresence.h"
#include "MaRoad.h"

int RunOrderRoad(int counterType, const std::string& productId, const std::string& pictures) {
  std::unique_ptr<HostPresence> presence;
  if (!productId.empty()) {
    presence = std::make_unique<HostPresence>(productId.c_str());
    if (presence->Refused()) return 1;
  }
  const int result = counterType == 1 ? RunCtpRoad() : RunMaRoad(counterType);
  if (result != 0) std::fprintf(stderr, "TerminalHost: the order road stopped early\n");
  if (!pictures.empty()) SavePictures(pictures);
  // A road that stopped early returns its own result at once, without waiting for the updater.
  if (presence && result == 0) return presence->RunUntilClosed();
  return result;
}
