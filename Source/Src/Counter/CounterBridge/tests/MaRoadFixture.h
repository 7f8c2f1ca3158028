#pragma once
// What the order-road tests of the ma counters share: the adapter of a counter type made by the
// factory over that type's simulated counter, and a step that waits until the counter has answered
// everything queued, then returns what the client heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "MaClientSpi.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TempDirTest.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/FixedText.h"

namespace ma_client {

// CounterType 2: the option counter; 3: the stock counter.
template <int CounterType>
class MaRoadTest : public testing_support::TempDirTest {
 protected:
  static auto& Control() {
    if constexpr (CounterType == 2) {
      return ma::OptControl();
    } else {
      return ma::StkControl();
    }
  }

  void SetUp() override {
    TempDirTest::SetUp();
    Control().Reset();
    Control().StartSimCounter();
    adapter_ = CThostFtdcTraderApiEx::CreateFtdcTraderApi(CounterType);
    ASSERT_NE(adapter_, nullptr);
    adapter_->m_nCounterType = CounterType;
    adapter_->RegisterSpi(&client_);
    adapter_->RegisterFront("127.0.0.1:9001");
  }
  void TearDown() override {
    if (adapter_ != nullptr) adapter_->Release();
    Control().Reset();
    TempDirTest::TearDown();
  }

  // What the client heard since the last step.
  std::vector<ClientCall> Step() {
    EXPECT_TRUE(Control().WaitUntilDrained());
    std::vector<ClientCall> calls = client_.Calls();
    client_.Clear();
    return calls;
  }

  testing_support::ManualClock clock_;
  RecordingSpi client_;
  CThostFtdcTraderApiEx* adapter_ = nullptr;
};

}  // namespace ma_client
