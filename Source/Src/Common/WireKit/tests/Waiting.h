#pragma once
// Bounded waits for conditions that the library's own threads bring about (the tests' shared one).
#include "TestSupport/Eventually.h"

namespace wirekit::testing {

using testing_support::Eventually;

}  // namespace wirekit::testing
