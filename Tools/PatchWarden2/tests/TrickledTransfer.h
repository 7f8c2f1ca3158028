#pragma once
// Moves the manual clock through a transfer that the loopback server trickles ("/trickle/"), so that
// a whole-time limit is reached while bytes keep coming and the stall limit never is.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "PatchWarden/Downloader.h"
#include "TestSupport/ManualClock.h"

namespace patchwarden_test {

// Waits for the server's trickle request `request` to begin (the size query is the first to a
// path, its transfer the second), then moves `clock` on by `totalMs` in steps well below the stall
// limit, each once a byte more was sent and the transfer's watch has looked at the clock twice
// since (the first look may have begun before the byte came): it saw bytes move at the clock's
// time, so a server slowed by the machine's load never makes the transfer look stalled. False when
// the transfer ended (`finished`) or no byte came before all of it was moved.
inline bool AdvanceWhileTrickling(LoopbackServer& server, testing_support::ManualClock& clock, int request,
                                  std::int64_t totalMs, const std::function<bool()>& finished) {
  const std::string begun = "trickling " + std::to_string(request);
  const std::string sent = "trickled " + std::to_string(request) + " ";
  for (std::string line = server.NextLine(); line != begun;) {
    if (line == "<none>") return false;
    line = server.NextLine();
  }
  const auto aByteSeen = [&] {
    std::string line = server.NextLine();
    while (line.rfind(sent, 0) != 0 && line != "<none>") line = server.NextLine();
    if (line == "<none>") return false;
    server.LinesSoFar();  // the bytes sent meanwhile: the next step waits for one after them
    return clock.AwaitReads(2, finished, std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerTimeoutMs));
  };
  constexpr std::int64_t kStepMs = patchwarden::CDownloader::kStallLimitMs / 6;
  std::int64_t movedMs = 0;
  bool seen = aByteSeen();
  while (seen && movedMs < totalMs) {
    const std::int64_t stepMs = std::min(kStepMs, totalMs - movedMs);
    clock.Advance(stepMs);
    movedMs += stepMs;
    seen = aByteSeen();
  }
  return seen && !finished();
}

// Waits until the transfer's thread says it `finished`, the server's time-out at most (a hang guard).
inline bool AwaitFinished(const std::atomic<bool>& finished) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerTimeoutMs);
  while (!finished.load() && std::chrono::steady_clock::now() < guard) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return finished.load();
}

}  // namespace patchwarden_test
