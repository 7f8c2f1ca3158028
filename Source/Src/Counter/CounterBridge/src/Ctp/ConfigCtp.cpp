#include "CounterBridge/Ctp/ConfigCtp.h"

#include "Win32/Profile.h"

CtpSettings g_ctpSettings;
char g_acUserProductInfo[11] = "QVT";

namespace {
int ReadInt(const char* key, int defaultValue) {
  return static_cast<int>(GetPrivateProfileIntA(kCtpConfigSection, key, defaultValue, kCtpConfigFile));
}
}  // namespace

void CtpSettings::ReadSwitches() {
  m_nEnableLog.store(ReadInt("ENABLE_LOG", 0), std::memory_order_relaxed);
  m_nEnableInstrument.store(ReadInt("ENABLE_Instrument", 0), std::memory_order_relaxed);
}

bool CtpSettings::ReadUserProductInfo() {
  GetPrivateProfileStringA(kCtpConfigSection, "UserProductInfo", "QVT", g_acUserProductInfo,
                           sizeof g_acUserProductInfo, kCtpConfigFile);
  return g_acUserProductInfo[0] != '\0';
}

void CtpSettings::ReadTopicTypes() {
  m_nTEPubType = ReadInt("TEPubType", 1);
  m_nTEPrivType = ReadInt("TEPrivType", 1);
}
