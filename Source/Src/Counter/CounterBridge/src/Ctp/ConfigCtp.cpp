/*
 * Reads the CTP adapter's settings from a Windows private profile. Topic types and the
 * product-info text go into the globals defined here; the log and instrument switches come from
 * whatever file and section the caller passes.
 */
#include "CounterBridge/Ctp/ConfigCtp.h"

#include "Win32/Profile.h"

CtpSettings g_ctpSettings;
// Starts as "QVT" and is replaced by ReadUserProductInfo; it holds up to 10 characters plus the
// terminator.
char g_acUserProductInfo[11] = "QVT";

namespace {
int ReadInt(const char* key, int defaultValue) {
  return static_cast<int>(GetPrivateProfileIntA(kCtpConfigSection, key, defaultValue, kCtpConfigFile));
}
}  // namespace

void CounterSwitches::ReadSwitches(const char* file, const char* section) {
  m_nEnableLog.store(static_cast<int>(GetPrivateProfileIntA(section, "ENABLE_LOG", 0, file)), std::memory_order_relaxed);
  m_nEnableInstrument.store(static_cast<int>(GetPrivateProfileIntA(section, "ENABLE_Instrument", 0, file)),
                            std::memory_order_relaxed);
}

bool CtpSettings::ReadUserProductInfo() {
  GetPrivateProfileStringA(kCtpConfigSection, "UserProductInfo", "QVT", g_acUserProductInfo,
                           sizeof g_acUserProductInfo, kCtpConfigFile);
  // A missing key yields the "QVT" default, so this is false only when the file gives an empty
  // value.
  return g_acUserProductInfo[0] != '\0';
}

void CtpSettings::ReadTopicTypes() {
  // Both topic types fall back to 1 when their key is absent.
  m_nTEPubType = ReadInt("TEPubType", 1);
  m_nTEPrivType = ReadInt("TEPrivType", 1);
}
