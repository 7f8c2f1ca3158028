#include "KsBridge/Common/ModuleObjects.h"

#include "Win32/Clock.h"
#include "Win32/Profile.h"

namespace {
LONGLONG ReadQpcFrequency() {
  LARGE_INTEGER frequency{};
  return QueryPerformanceFrequency(&frequency) ? frequency.QuadPart : 0;
}

int ReadInt(const char* key, int defaultValue) {
  return static_cast<int>(GetPrivateProfileIntA(kKsConfigSection, key, defaultValue, kKsConfigFile));
}
}  // namespace

void KsSettings::Read() {
  enableLog.store(ReadInt("ENABLE_LOG", 0), std::memory_order_relaxed);
  pubType = ReadInt("TEPubType", 1);
  privType = ReadInt("TEPrivType", 1);
}

// One translation unit, so the language keeps the order of definition for start-up and its
// reverse for exit.
KsSettings g_ksSettings;
CExchID g_ksExchId;
CLOG g_ksApiLog(CLOG::kUnbounded);
const LONGLONG g_llKsQpcFrequency = ReadQpcFrequency();
CErrorMsgMap g_ksErrMsgMap;
CInvestor g_ksInvestor;
