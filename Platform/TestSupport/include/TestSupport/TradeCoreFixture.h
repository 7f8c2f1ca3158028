#pragma once
// What the tests of TradeCore and of what stands on it share: windows that take TradeCore's posted
// messages and free their records as a receiving view does, and a fixture that starts each test
// from a clean TradeCore in a fresh working directory. Link tk_tradecore_testing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TradeDesk/OrderMessages.h"
#include "HubClient/QuoteRecords.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/TempDirTest.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "Win32/MessageLoop.h"
#include "Win32/Window.h"

// The windows of a test: real window handles whose messages are kept for the test, which frees
// their records as a receiving view does.
class TestWindows {
 public:
  struct Message {
    HWND window;
    UINT number;
    WPARAM wParam;
    LPARAM lParam;
  };

  ~TestWindows() {
    FreeAll();
    for (auto& window : windows_) win32::UnregisterWindowHandle(window->handle);
  }

  HWND Make() {
    windows_.push_back(std::make_unique<Window>(*this));
    windows_.back()->handle = win32::RegisterWindowHandle(*windows_.back());
    return windows_.back()->handle;
  }

  // The window is gone: posts to it fail.
  void Destroy(HWND window) { win32::UnregisterWindowHandle(window); }

  // Delivers posted messages until `count` have arrived, then those already waiting; takes what
  // arrived. Messages may be posted from the trader object's thread: the loop sleeps until a post
  // wakes it, so a message that never comes ends in the test's time-out.
  std::vector<Message> Take(std::size_t count) {
    win32::RunMessageLoop([&] { return received_.size() >= count; });
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    std::vector<Message> taken;
    taken.swap(received_);
    return taken;
  }

  // Frees a message's records as its receiver does: the table says who owns them.
  static void Receive(const Message& message) {
    const auto* info = order_messages::FindMessage(message.number, order_messages::Family::ClientOrder);
    if (info == nullptr || info->owner != order_messages::Owner::Receiver) return;
    FreeRecord(info->wParam, message.wParam);
    FreeRecord(info->lParam, static_cast<std::uintptr_t>(message.lParam));
  }

  void FreeAll() {
    for (const Message& message : Take(0)) Receive(message);
  }

 private:
  struct Window final : win32::WindowProcedure {
    explicit Window(TestWindows& owner) : owner(owner) {}
    LRESULT HandleMessage(HWND window, UINT number, WPARAM wParam, LPARAM lParam) override {
      owner.received_.push_back({window, number, wParam, lParam});
      return 0;
    }
    TestWindows& owner;
    HWND handle = nullptr;
  };

  static void FreeRecord(order_messages::Payload kind, std::uintptr_t record) {
    order_messages::VisitRecordType(kind, [record](auto type) {
      delete reinterpret_cast<typename decltype(type)::type*>(record);
    });
  }

  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<Message> received_;
};

// A quote push of `symbol` in `market` with the given items and values.
inline CMemoryInfo QuotePush(unsigned char market, const char* symbol,
                             const std::vector<std::pair<WORD, double>>& items) {
  CMemoryInfo info;
  info.m_cMarket = market;
  info.m_strSymbol = symbol;
  for (const auto& [item, value] : items) info.m_vecData.Add(K9Format(item, value));
  return info;
}

// How many times TradeCore's call journal shows `function`.
inline int JournalCount(std::string_view function) {
  int count = 0;
  for (const std::string& call : tradecore::CallJournal()) count += call == function ? 1 : 0;
  return count;
}

// The calls of TradeCore's journal among `wanted`, in order.
inline std::vector<std::string> JournalOf(const std::set<std::string>& wanted) {
  std::vector<std::string> calls;
  for (const std::string& call : tradecore::CallJournal()) {
    if (wanted.count(call) != 0) calls.push_back(call);
  }
  return calls;
}

// TradeCore and the back end emptied, with the working directory as the back end's system folder
// and TradeCore's log folder: how every test of TradeCore and of the views over it starts.
inline void StartCleanTradeCore() {
  BKOrderInterface::GetBKInterface().Reset();
  BKOrderInterface::GetBKInterface().SetSysPath(".");
  tradecore::Reset();
  tradecore::SetLogFolder(".");
}

// TradeCore and the back end emptied, the trader factory and the local-id maker a test gave
// TradeCore forgotten: how every test of TradeCore and of the views over it ends.
inline void EmptyTradeCore() {
  tradecore::Reset();
  tradecore::SetTraderFactory(nullptr);
  tradecore::SetOrderLocalIdMaker(nullptr);
  BKOrderInterface::GetBKInterface().Reset();
}

// Held by a fixture that drives TradeCore over test counters: when it ends, no query met a test
// counter's flow limit since it was made (TradeCore keeps the pace).
class FlowLimitWatch {
 public:
  FlowLimitWatch() = default;
  FlowLimitWatch(const FlowLimitWatch&) = delete;
  FlowLimitWatch& operator=(const FlowLimitWatch&) = delete;
  ~FlowLimitWatch() { EXPECT_EQ(FakeTrader::PacedOut() - before_, 0) << "queries refused for the flow limit"; }

 private:
  const int before_ = FakeTrader::PacedOut();
};

class TradeCoreTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    StartCleanTradeCore();
  }
  void TearDown() override {
    EmptyTradeCore();
    windows.FreeAll();
    TempDirTest::TearDown();
  }

  TestWindows windows;

 private:
  FlowLimitWatch flowLimit_;  // TradeCore keeps the counter's pace
};

// A filled order record as the order panel builds it.
inline CThostFtdcInputOrderFieldEx MakeInputOrder(const char* localId, const char* password = "secret-1") {
  CThostFtdcInputOrderFieldEx order{};
  std::snprintf(order.BrokerID, sizeof order.BrokerID, "%s", "9999");
  std::snprintf(order.InvestorID, sizeof order.InvestorID, "%s", "00012345");
  std::snprintf(order.Password, sizeof order.Password, "%s", password);
  std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "%s", "cu2001");
  std::snprintf(order.ExchangeID, sizeof order.ExchangeID, "%s", "SHFE");
  std::snprintf(order.OrderLocalID, sizeof order.OrderLocalID, "%s", localId);
  std::snprintf(order.CombOffsetFlag, sizeof order.CombOffsetFlag, "%s", "0");
  std::snprintf(order.CombHedgeFlag, sizeof order.CombHedgeFlag, "%s", "1");
  std::snprintf(order.InsertTime, sizeof order.InsertTime, "%s", "09:30:05");
  order.OrderPriceType = '2';
  order.Direction = '0';
  order.LimitPrice = 47000;
  order.VolumeTotalOriginal = 2;
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  order.MinVolume = 1;
  order.RequestID = Order_iGetRequestID(false) + 1;
  return order;
}
