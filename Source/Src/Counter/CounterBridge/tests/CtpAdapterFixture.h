#pragma once
// A CTP futures adapter made by the factory, in a fresh working directory, over the vendor
// stand-in driven by hand through its control face: nothing answers unless the test posts it.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ApiLogLines.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "Vendors/Ctp/CtpControl.h"
#include "CounterBridge/Ctp/TradeApi.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TempDirTest.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace ctp_adapter_test {

// The client's callbacks the adapter has reached so far; written on the vendor's thread and read
// after the vendor's queue has drained.
class ClientSpi : public CThostFtdcTraderSpiEx {
 public:
  void OnFrontConnected() override { ++connected; }
  void OnFrontDisconnected(int nReason) override { lastReason = nReason; }
  void OnHeartBeatWarning(int nTimeLapse) override { lastTimeLapse = nTimeLapse; }

  std::atomic<int> connected{0};
  std::atomic<int> lastReason{0};
  std::atomic<int> lastTimeLapse{0};
};

class CtpAdapterTest : public testing_support::TempDirTest {
 public:
  static constexpr const char* kLogFile = "log/counterbridge_api_20191216.log";  // the manual clock's day
  static constexpr const char* kFront = "10.0.0.1:41205";
  static constexpr int kRequestId = 7;

 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ctp::Control().Reset();
    adapter_.reset(MakeAdapter());
    ASSERT_NE(adapter_, nullptr);
    adapter_->m_nCounterType = 1;
  }

  void TearDown() override {
    adapter_.reset();
    g_ctpApiLog.Close();
    ctp::Control().Reset();
    TempDirTest::TearDown();
  }

  virtual CThostFtdcTraderApiEx* MakeAdapter() { return CThostFtdcTraderApiEx::CreateFtdcTraderApi(1); }
  CTradeApi& Api() { return static_cast<CTradeApi&>(*adapter_); }
  // The packed status members, read by value (a reference to them would be misaligned).
  int LoginStatus() const { return adapter_->m_nLoginStatus; }
  int ConnectStatus() const { return adapter_->m_nConnectStatus; }

  // Writes "./config_ctp.ini" with these lines under [FdtcSettings].
  static void WriteConfig(const std::string& lines) {
    WriteFile("config_ctp.ini", "[FdtcSettings]\r\n" + lines);
  }

  // Registers the client and the front, then Init.
  int Start() {
    adapter_->RegisterSpi(&client_);
    adapter_->RegisterFront(kFront);
    return adapter_->Init("flow");
  }

  // The vendor answers a login of `user` successfully.
  void AnswerLogin(const char* user, const char* maxOrderRef, int frontId = 7, int sessionId = 9) {
    CThostFtdcRspUserLoginField login{};
    reqfields::CopyText(login.TradingDay, std::string_view("20191216"));
    reqfields::CopyText(login.BrokerID, std::string_view("9999"));
    reqfields::CopyText(login.UserID, std::string_view(user));
    reqfields::CopyText(login.MaxOrderRef, std::string_view(maxOrderRef));
    login.FrontID = frontId;
    login.SessionID = sessionId;
    ASSERT_TRUE(ctp::Control().Post(&CThostFtdcTraderSpi::OnRspUserLogin, login, ctp::MakeRspInfo(0, ""), 1, true));
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  }

  // Started and logged in as `user`.
  void StartLoggedIn(const char* user, const char* maxOrderRef = "1") {
    ASSERT_EQ(Start(), 0);
    AnswerLogin(user, maxOrderRef);
    ASSERT_EQ(LoginStatus(), 1);
  }

  // Logs `user` in to the simulated counter and waits for its answer.
  void LogInToSimCounter(const char* user, const char* password) {
    CThostFtdcReqUserLoginFieldEx login{};
    reqfields::CopyText(login.BrokerID, std::string_view("9999"));
    reqfields::CopyText(login.UserID, std::string_view(user));
    reqfields::CopyText(login.Password, std::string_view(password));
    ASSERT_EQ(adapter_->ReqUserLogin(&login, 1), 0);
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
    ASSERT_EQ(LoginStatus(), 1);
  }

  template <class Callback, class... Args>
  void Deliver(Callback callback, Args&&... args) {
    ASSERT_TRUE(ctp::Control().Post(callback, std::forward<Args>(args)...));
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  }

  static std::vector<ctp::RecordedCall> Sent(ctp::CallKind kind) { return ctp::Control().CallsOf(kind); }

  // The log's text so far (the log is closed to write out what it holds).
  static std::string LogText() {
    g_ctpApiLog.Close();
    return std::filesystem::exists(kLogFile) ? ReadFile(kLogFile) : std::string();
  }

  // The texts of the log's lines (ApiLogLines.h).
  static std::vector<std::string> LogLines() { return api_log_test::LogLines(LogText()); }

  testing_support::ManualClock clock_;
  ClientSpi client_;
  TraderApiPtr adapter_;
};

// A non-null pointer for a record the operation never reads (some of these types are only
// declared), or null.
template <class Record>
const Record* Opaque(bool present) {
  alignas(16) static const unsigned char bytes[64] = {};
  return present ? reinterpret_cast<const Record*>(bytes) : nullptr;
}

}  // namespace ctp_adapter_test
