#include "Settings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "TradeBackend/BKOrderInterface.h"
#include "Win32/NumberText.h"
#include "Win32/Profile.h"
#include "Win32/ProfileKeys.h"

namespace tradecore {
namespace {

constexpr const char kSection[] = "OrderSetting";

// A value outside [low, high] is one its getter cannot hold (an int, milliseconds as a DWORD, a
// fraction shown as a whole percentage): it is damage, and the default stands.
struct SettingDef {
  const char* key;
  double defaultValue;
  double low;
  double high;
};

constexpr double kIntLow = INT_MIN;
constexpr double kIntHigh = INT_MAX;
constexpr double kMillisecondsHigh = 4294967295.0;
constexpr double kFractionHigh = INT_MAX / 100.0;

// In the order of Setting.
constexpr SettingDef kDefs[] = {
    {"ClosePercentMode", 0, kIntLow, kIntHigh},
    {"ClosePercent", 1.0, -kFractionHigh, kFractionHigh},
    {"QuickOrderDefVol", 1, kIntLow, kIntHigh},
    {"QuickOrderPriceUnit", 1, kIntLow, kIntHigh},
    {"OrderBefore", 1, kIntLow, kIntHigh},
    {"PosiAfterOrder", 0, kIntLow, kIntHigh},
    {"Direction", 0, kIntLow, kIntHigh},
    {"DblClickCancel", 0, kIntLow, kIntHigh},
    {"CancelBefore", 1, kIntLow, kIntHigh},
    {"ChangeBefore", 1, kIntLow, kIntHigh},
    {"ClearOrderType", 0, kIntLow, kIntHigh},
    {"AdvanceDate", 5, kIntLow, kIntHigh},
    {"EnableOrderLibLog", 0, kIntLow, kIntHigh},
    {"SyncWaitTime", 10000, 0, kMillisecondsHigh},
    {"SyncWaitTimeLogin", 5000, 0, kMillisecondsHigh},
};
static_assert(std::size(kDefs) == static_cast<std::size_t>(Setting::Count));

// The whole text as a finite number, or false.
bool ParseNumber(const char* text, double& value) {
  const number_text::ParsedReal parsed = number_text::ParseLeadingReal(text);
  if (!parsed.complete || parsed.saturated) return false;
  value = parsed.value;
  return true;
}

}  // namespace

Settings::Settings() {
  for (std::size_t i = 0; i < values_.size(); ++i) values_[i] = kDefs[i].defaultValue;
}

CString Settings::FilePath() {
  return BKOrderInterface::GetBKInterface().PathGetSysPath(0) + "\\O_TradeCoreSetting.ini";
}

void Settings::LoadLocked() {
  if (loaded_) return;
  const CString path = FilePath();
  for (std::size_t i = 0; i < values_.size(); ++i) {
    char text[64] = {};
    GetPrivateProfileStringA(kSection, kDefs[i].key, "", text, sizeof text, path);
    double value = kDefs[i].defaultValue;
    if (!ParseNumber(text, value) || value < kDefs[i].low || value > kDefs[i].high) value = kDefs[i].defaultValue;
    values_[i] = value;
  }
  loaded_ = true;
}

double Settings::Get(Setting setting) {
  win32::MutexLock lock(mutex_);
  LoadLocked();
  return values_[static_cast<int>(setting)];
}

void Settings::Set(Setting setting, double value) {
  win32::MutexLock lock(mutex_);
  LoadLocked();
  values_[static_cast<int>(setting)] = value;
}

bool Settings::Save() {
  win32::MutexLock lock(mutex_);
  LoadLocked();
  // All the keys in one replace of the file: a failure leaves the file as it was.
  std::vector<std::pair<std::string, std::string>> keys;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", values_[i]);
    keys.emplace_back(kDefs[i].key, text);
  }
  return WritePrivateProfileKeys(kSection, keys, FilePath()) != FALSE;
}

void Settings::Unload() {
  win32::MutexLock lock(mutex_);
  loaded_ = false;
}

}  // namespace tradecore
