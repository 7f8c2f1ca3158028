#pragma once
// What the TradeCore tests share: windows that take TradeCore's posted messages and free their
// records as a receiving view does, and a fixture that starts each test from a clean TradeCore in
// a fresh working directory.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

#include "OrderMessages.h"
#include "Testing/TempDirTest.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"

inline HWND TestWindow(std::uintptr_t id) { return reinterpret_cast<HWND>(id); }

// The windows of a test: every message TradeCore posts to a live one is queued here, from any
// thread; a window that is gone refuses the post.
class TestWindows {
 public:
  struct Message {
    HWND window;
    UINT number;
    WPARAM wParam;
    LPARAM lParam;
  };

  ~TestWindows() { FreeAll(); }

  tradecore::WindowPoster Poster() {
    return [this](HWND window, UINT number, WPARAM wParam, LPARAM lParam) -> BOOL {
      std::lock_guard lock(mutex_);
      if (gone_.count(window) != 0) return FALSE;
      queue_.push_back({window, number, wParam, lParam});
      arrived_.notify_all();
      return TRUE;
    };
  }

  void Destroy(HWND window) {
    std::lock_guard lock(mutex_);
    gone_.insert(window);
  }

  // Waits, at most a few seconds of real time, until `count` messages have arrived; takes them.
  std::vector<Message> Take(std::size_t count) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return queue_.size() >= count; });
    std::vector<Message> taken(queue_.begin(), queue_.end());
    queue_.clear();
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
  static void FreeRecord(order_messages::Payload kind, std::uintptr_t record) {
    using order_messages::Payload;
    switch (kind) {
      case Payload::InputOrder: delete reinterpret_cast<CThostFtdcInputOrderFieldEx*>(record); break;
      case Payload::Order: delete reinterpret_cast<CThostFtdcOrderFieldEx*>(record); break;
      case Payload::Trade: delete reinterpret_cast<CThostFtdcTradeFieldEx*>(record); break;
      case Payload::OrderAction: delete reinterpret_cast<CThostFtdcInputOrderActionFieldEx*>(record); break;
      case Payload::AmericaExecute: delete reinterpret_cast<CThostFtdcAmericaOptionsExecuteFieldEx*>(record); break;
      case Payload::RspInfo: delete reinterpret_cast<CThostFtdcRspInfoFieldEx*>(record); break;
      case Payload::None:
      case Payload::Other: break;
    }
  }

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Message> queue_;
  std::set<HWND> gone_;
};

class TradeCoreTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    BKOrderInterface::GetBKInterface().Reset();
    BKOrderInterface::GetBKInterface().SetSysPath(".");
    tradecore::Reset();
    tradecore::SetLogFolder(".");
    tradecore::SetWindowPoster(windows.Poster());
  }
  void TearDown() override {
    tradecore::Reset();
    tradecore::SetWindowPoster(nullptr);
    tradecore::SetTraderFactory(nullptr);
    windows.FreeAll();
    BKOrderInterface::GetBKInterface().Reset();
    TempDirTest::TearDown();
  }

  TestWindows windows;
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
