#pragma once
// A working folder of one CTP benchmark run: config_ctp.ini with the switches given, read, and
// the adapter's log open; the log is closed and the folder removed when the run ends.
#include <fstream>
#include <string>

#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ctp/ConfigCtp.h"
#include "TestSupport/BenchFolder.h"

namespace counterbench {

class CtpBenchFolder {
 public:
  // switches: the lines of section FdtcSettings, each ended by "\r\n".
  explicit CtpBenchFolder(const std::string& switches) {
    std::ofstream("config_ctp.ini") << "[FdtcSettings]\r\n" << switches;
    g_ctpSettings.ReadSwitches();
    g_ctpApiLog.Open("log", "counterbridge_api", true);
  }
  ~CtpBenchFolder() { g_ctpApiLog.Close(); }
  CtpBenchFolder(const CtpBenchFolder&) = delete;
  CtpBenchFolder& operator=(const CtpBenchFolder&) = delete;

 private:
  testing_support::BenchFolder folder_;  // made before the log opens, removed after it closes
};

}  // namespace counterbench
