#pragma once
// A JC client whose connection the test reaches: its connect limit, its resolver and the
// connection's other test seams.
#include "WireKit/ClientEngine.h"
#include "WireKit/Connection.h"
#include "WireKit/NormalClient.h"

namespace wirekit::testing {

struct SeamedClient : JCPacketClient {
  Connection& connection() { return m_pEngine->connection(); }
};

}  // namespace wirekit::testing
