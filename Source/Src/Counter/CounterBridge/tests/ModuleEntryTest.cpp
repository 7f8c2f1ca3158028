// The module's entry: linked to the program, the library has joined the resource chain, so
// resources are looked up in it before any module outside the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Afx/AfxModule.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Module.h"

namespace {

TEST(CounterBridgeModule, LinkedLibraryHasJoinedTheResourceChain) {
  const HMODULE module =
      win32::ModuleOfAddress(reinterpret_cast<const void*>(&CThostFtdcTraderApiEx::CreateFtdcTraderApi));
  ASSERT_NE(module, win32::MainModule()) << "the factory lives in the library";
  const std::vector<HMODULE> order = afx::ResourceSearchOrder();
  EXPECT_NE(std::find(order.begin(), order.end(), module), order.end());
}

}  // namespace
