#pragma once
// What the adapter tests of both ma counters share: the adapter of a counter type made by the
// factory, its start (front, Init and what Init prints), the records it sent to the counter and
// its log. Counter: OptionCounter or StockCounter below.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/JZ_STK_TradeApi.h"
#include "CounterBridge/Ma/JZ_TradeApi.h"
#include "TestSupport/ConsoleLocale.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TempDirTest.h"
#include "Vendors/Ma/MaControl.h"

namespace ma_adapter {

struct OptionCounter {
  using Api = CJZ_TradeApi;
  using CounterApi = macli::CCliOptTradeApi;
  static constexpr int kType = 2;
  static constexpr const char* kInitSucceeded = "";  // the option adapter's Init prints nothing
  static constexpr const char* kInitFailed = "";
  static auto& Control() { return ma::OptControl(); }
};

struct StockCounter {
  using Api = CJZ_STK_TradeApi;
  using CounterApi = macli::CCliStkTradeApi;
  static constexpr int kType = 3;
  static constexpr const char* kInitSucceeded = "init success\n";
  static constexpr const char* kInitFailed = "Init\xE5\xA4\xB1\xE8\xB4\xA5\n";  // "Init失败" in UTF-8
  static auto& Control() { return ma::StkControl(); }
};

template <class Counter>
class MaAdapterTest : public testing_support::TempDirTest {
 public:
  static constexpr const char* kLogFile = "log/szjz_api_20191216.log";  // the manual clock's day

 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    Counter::Control().Reset();
    adapter_ = CThostFtdcTraderApiEx::CreateFtdcTraderApi(Counter::kType);
    ASSERT_NE(adapter_, nullptr);
    adapter_->m_nCounterType = Counter::kType;
    api_ = dynamic_cast<typename Counter::Api*>(adapter_);
    ASSERT_NE(api_, nullptr);
  }
  void TearDown() override {
    adapter_->Release();  // the module keeps the adapter itself
    g_jzApiLog.Close();
    Counter::Control().Reset();
    TempDirTest::TearDown();
  }

  // Registers the front and starts the adapter; what Init printed on a UTF-8 console goes to
  // printed_.
  int Start(const char* front = "10.0.0.2:9001") {
    adapter_->RegisterFront(front);
    const testing_support::ConsoleLocale utf8Console(nullptr, nullptr, "C.UTF-8");
    testing::internal::CaptureStdout();
    const int result = adapter_->Init("flow");
    printed_ = testing::internal::GetCapturedStdout();
    return result;
  }
  void StartLoggedIn() {
    ASSERT_EQ(Start(), 0);
    api_->GetSink().Status().SetLoggedIn(adapter_, true);  // what the login answer does
  }
  // The record of the one call of the counter's operation.
  template <class Record>
  static Record Sent(const char* operation) {
    const std::vector<ma::RecordedCall> calls = Counter::Control().CallsOf(operation);
    EXPECT_EQ(calls.size(), 1u) << operation;
    return calls.empty() ? Record{} : calls.back().template GetRecord<Record>();
  }
  static std::size_t CounterRequests() {
    std::size_t requests = 0;
    for (const ma::RecordedCall& call : Counter::Control().Calls()) requests += call.name.starts_with("Req") ? 1 : 0;
    return requests;
  }
  static std::string LogText() {
    g_jzApiLog.Close();
    return std::filesystem::exists(kLogFile) ? ReadFile(kLogFile) : std::string();
  }

  testing_support::ManualClock clock_;
  CThostFtdcTraderApiEx* adapter_ = nullptr;
  typename Counter::Api* api_ = nullptr;
  std::string printed_;
};

}  // namespace ma_adapter
