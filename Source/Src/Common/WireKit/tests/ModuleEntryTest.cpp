// The library's entry: linked to the program, the library has joined the resource chain, so
// resources are looked up in it before any module outside the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Afx/AfxModule.h"
#include "WireKit/Framing.h"
#include "Win32/Module.h"

namespace {

TEST(WireKitModule, LinkedLibraryHasJoinedTheResourceChain) {
  const HMODULE module = win32::ModuleOfAddress(reinterpret_cast<const void*>(&wirekit::XorChecksum));
  ASSERT_NE(module, win32::MainModule()) << "the checksum lives in the library";
  const std::vector<HMODULE> order = afx::ResourceSearchOrder();
  EXPECT_NE(std::find(order.begin(), order.end(), module), order.end());
}

}  // namespace
