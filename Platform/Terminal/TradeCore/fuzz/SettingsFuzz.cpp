// Any bytes as the order settings file: every value read is one its getter can hold (the order
// panel and the settings pages take them as int, long, milliseconds and a fraction).
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Settings.h"
#include "TradeBackend/BKOrderInterface.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A folder of this process's own as the system folder, removed when the process ends.
const std::string& FilePath() {
  static const std::string path = [] {
    static char folder[] = "/tmp/order_settings_fuzz_XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    BKOrderInterface::GetBKInterface().SetSysPath(folder);
    std::atexit([] {
      std::remove((std::string(folder) + "/O_TradeCoreSetting.ini").c_str());
      ::rmdir(folder);
    });
    return std::string(folder) + "/O_TradeCoreSetting.ini";
  }();
  return path;
}

bool Within(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::FILE* file = std::fopen(FilePath().c_str(), "wb");
    Check(file != nullptr);
    Check(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
  }
  using tradecore::Setting;
  tradecore::Settings settings;
  for (int i = 0; i < static_cast<int>(Setting::Count); ++i) {
    const auto setting = static_cast<Setting>(i);
    const double value = settings.Get(setting);
    switch (setting) {
      case Setting::QuickOrderDefVol:
      case Setting::QuickOrderPriceUnit:
        Check(Within(value, static_cast<double>(LONG_MIN), static_cast<double>(LONG_MAX) / 2));
        break;
      case Setting::SyncWaitTime:
      case Setting::SyncWaitTimeLogin:
        Check(Within(value, 0, 4294967295.0));
        break;
      case Setting::ClosePercent:
        // Shown as a whole percentage.
        Check(Within(value * 100.0, INT_MIN, INT_MAX));
        break;
      default:
        Check(Within(value, INT_MIN, INT_MAX));
        break;
    }
  }
  return 0;
}
