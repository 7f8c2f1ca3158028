#pragma once
// What the sink tests of both ma adapters share: the adapter of type Api with its sink linked to a
// recording client, the detail log opened on request and the manual clock's day.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ApiLogLines.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/ConfigJz.h"
#include "MaClientSpi.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/FixedText.h"

namespace ma_client {

template <class Api>
class MaSinkTest : public testing_support::TempDirTest {
 public:
  static constexpr const char* kLogFile = "log/szjz_api_20191216.log";  // the manual clock's day

 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    api_ = Api::Create();
    ASSERT_NE(api_, nullptr);
    sink().Link(api_, &client_);
  }
  void TearDown() override {
    g_jzApiLog.Close();
    g_jzSettings.ReadSwitches(kJzConfigFile, kJzConfigSection);  // back to the defaults
    TempDirTest::TearDown();
  }

  auto& sink() { return api_->GetSink(); }
  // What the client heard since the last look.
  std::vector<ClientCall> Heard() {
    std::vector<ClientCall> calls = client_.Calls();
    client_.Clear();
    return calls;
  }

  // Detail lines on (ENABLE_LOG and, when asked, ENABLE_Instrument), the log open.
  void OpenLog(int enableLog = 1, int enableInstrument = 0) {
    WriteFile("config_jz.ini", "[JZSettings]\r\nENABLE_LOG=" + std::to_string(enableLog) +
                                   "\r\nENABLE_Instrument=" + std::to_string(enableInstrument) + "\r\n");
    g_jzSettings.ReadSwitches(kJzConfigFile, kJzConfigSection);
    ASSERT_TRUE(g_jzApiLog.Open("log", "szjz_api", true));
  }
  static std::string LogText() {
    g_jzApiLog.Close();
    return std::filesystem::exists(kLogFile) ? ReadFile(kLogFile) : std::string();
  }
  static std::vector<std::string> LogLines() { return api_log_test::LogLines(LogText()); }

  testing_support::ManualClock clock_;
  RecordingSpi client_;
  Api* api_ = nullptr;
};

}  // namespace ma_client
