#pragma once
// The host's console order road over the counter of `counterType` (1 CTP futures, 2 ma options,
// 3 ma stocks). With `pictures` not empty, a PNG of each window is written there afterwards. With
// a `productId`, the host stands as that installation's running main application: it refuses
// to start when one already runs, and after the road it stays until the updater asks it to close
// (or Ctrl-C or SIGTERM ends it: then 128 + the signal's number). 0 when the road ran to its end.
#include <string>

int RunOrderRoad(int counterType, const std::string& productId, const std::string& pictures);
