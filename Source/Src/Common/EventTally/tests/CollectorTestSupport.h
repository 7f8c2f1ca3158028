#pragma once
// Drives a collector's report through its packets the way a sender and receiver would.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EventTally/EventTally.h"

namespace eventtally_test {

struct Packets {
  std::vector<std::string> packets;  // whole packets, headers included
  std::string joined;                // the pieces without headers: the stored report
};

// Reads every packet of `report` with a buffer of `bufferSize` bytes.
inline Packets ReadAllPackets(IBACollector& collector, void* report, unsigned bufferSize) {
  Packets out;
  std::vector<unsigned char> buffer(bufferSize);
  for (int n; (n = collector.ReadPacket(report, bufferSize, buffer.data())) > 0;) {
    out.packets.emplace_back(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
    out.joined.append(out.packets.back(), 9);
  }
  return out;
}

inline bool Feed(IBAParser& parser, const std::string& stored) {
  return parser.AddData(reinterpret_cast<const unsigned char*>(stored.data()), static_cast<unsigned>(stored.size()));
}

}  // namespace eventtally_test
