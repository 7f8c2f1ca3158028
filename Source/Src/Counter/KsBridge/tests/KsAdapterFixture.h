#pragma once
// A KsBridge trader object made by the factory, in a fresh working directory, over the Kingstar
// stand-in driven by hand through its control face: nothing answers unless the test posts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KsBridge/Common/ModuleObjects.h"
#include "KsBridge/ThostFtdcTraderApiEx.h"
#include "TestSupport/TempDirTest.h"
#include "Vendors/Kingstar/KsControl.h"
#include "Win32/FixedText.h"
#include "Win32/Mutex.h"

namespace ks_test {

using fixed_text::SetText;
using fixed_text::Text;
using kingstar::CallKind;
using kingstar::Control;
using VendorSpi = KingstarAPI::CThostFtdcTraderSpi;

// All the adapter's log files of the working directory, one after another; empty without any.
inline std::string ReadLog() {
  std::string text;
  if (!std::filesystem::exists("log")) return text;
  for (const auto& entry : std::filesystem::directory_iterator("log")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    text += all.str();
  }
  return text;
}

// What reached the client, as lines "slot: details", in order.
class ClientSpi : public CThostFtdcTraderSpiEx {
 public:
  std::vector<std::string> Events() {
    win32::MutexLock lock(mutex_);
    return events_;
  }

  CThostFtdcRspUserLoginFieldEx login{};
  CThostFtdcRspInfoFieldEx response{};

  void OnFrontConnected() override { Add("connected"); }
  void OnFrontDisconnected(int nReason) override { Add("disconnected " + std::to_string(nReason)); }
  void OnRspUserLogin(const CThostFtdcRspUserLoginFieldEx* p, const CThostFtdcRspInfoFieldEx* r, int id,
                      bool last) override {
    login = *p;
    response = *r;
    Add("login " + std::to_string(r->ErrorID) + " " + std::string(Text(r->ErrorMsg)));
  }
  void OnRspUserLogout(const CThostFtdcUserLogoutFieldEx* p, const CThostFtdcRspInfoFieldEx* r, int id,
                       bool last) override {
    Add("logout " + std::to_string(r->ErrorID) + " " + std::string(Text(p->UserID)));
  }
  void OnRspError(const CThostFtdcRspInfoFieldEx* r, int id, bool last) override {
    Add("error " + std::to_string(r->ErrorID) + " " + std::to_string(id));
  }

 protected:
  void Add(std::string event) {
    win32::MutexLock lock(mutex_);
    events_.push_back(std::move(event));
  }

 private:
  win32::Mutex mutex_;
  std::vector<std::string> events_ GUARDED_BY(mutex_);
};

class KsAdapterTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    Control().Reset();
  }
  void TearDown() override {
    adapter_.reset();
    g_ksApiLog.Close();
    Control().Reset();
    TempDirTest::TearDown();
  }

  // A started adapter with `spi` registered; its vendor object is the newest.
  TraderApiPtr Started(CThostFtdcTraderSpiEx* spi, const char* front = "tcp://127.0.0.1:17001") {
    TraderApiPtr adapter(CThostFtdcTraderApiEx::CreateFtdcTraderApi("", false));
    adapter->RegisterSpi(spi);
    adapter->RegisterFront(const_cast<char*>(front));
    EXPECT_EQ(adapter->Init(), 0);
    return adapter;
  }

  static KingstarAPI::CThostFtdcRspInfoField VendorInfo(int errorId, const char* text) {
    return kingstar::MakeRspInfo(errorId, text);
  }

  // A login answer on the vendor object numbered `api` (0: the newest), delivered.
  static void AnswerLogin(const char* maxOrderRef, int errorId = 0, const char* user = "u1", int frontId = 3,
                          int sessionId = 77, int api = 0) {
    KingstarAPI::CThostFtdcRspUserLoginField login{};
    SetText(login.BrokerID, "9999");
    SetText(login.UserID, user);
    SetText(login.MaxOrderRef, maxOrderRef);
    login.FrontID = frontId;
    login.SessionID = sessionId;
    ASSERT_TRUE(Control().PostTo(api, &VendorSpi::OnRspUserLogin, login, VendorInfo(errorId, errorId ? "bad" : ""), 1, true));
    ASSERT_TRUE(Control().WaitUntilDrained());
  }

  static std::vector<kingstar::RecordedCall> Sent(CallKind kind) { return Control().CallsOf(kind); }

  ClientSpi spi_;
  TraderApiPtr adapter_;
};

}  // namespace ks_test
