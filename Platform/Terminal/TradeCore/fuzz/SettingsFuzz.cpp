// Any bytes as the order settings file: every value read is one its getter can hold (the order
// panel and the settings pages take them as int, long, milliseconds and a fraction).
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "TradeCore/src/Settings.h"
#include "TestSupport/FuzzInput.h"
#include "TradeBackend/BKOrderInterface.h"

namespace {

using fuzzing::Check;

// The fuzz folder as the system folder, where the settings file is read from.
void UseFuzzFolderAsSystemFolder() {
  static const bool set = [] {
    BKOrderInterface::GetBKInterface().SetSysPath(fuzzing::Folder().c_str());
    return true;
  }();
  (void)set;
}

bool Within(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  UseFuzzFolderAsSystemFolder();
  fuzzing::WriteInput("O_TradeCoreSetting.ini", data, size);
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
