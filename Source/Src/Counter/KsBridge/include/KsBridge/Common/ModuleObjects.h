#pragma once
// The module-wide objects of KsBridge, shared by every trader object of the module. They are
// created when the module loads, in this order, and destroyed in the reverse order.
#include <atomic>
#include <map>
#include <string>

#include "CounterCommon/ApiLog.h"
#include "CounterCommon/ErrorMsgMap.h"
#include "KsBridge/Common/Session.h"
#include "Win32/Types.h"

// Commodity to exchange. Built empty: no operation of the module fills or reads it.
class CExchID {
 public:
  CExchID() = default;
  CExchID(const CExchID&) = delete;
  CExchID& operator=(const CExchID&) = delete;

 private:
  std::map<std::string, std::string> m_exchanges;
};

// The settings Init reads from "./config_ctp.ini", section FdtcSettings. Callbacks read the log
// switch on the vendor's threads while Init may write it, so it is atomic.
struct KsSettings {
  std::atomic<int> enableLog{0};  // ENABLE_LOG: 1 opens the log and writes detail lines
  int pubType = 1;                // TEPubType
  int privType = 1;               // TEPrivType

  void Read();
  bool DetailWanted() const { return enableLog.load(std::memory_order_relaxed) == 1; }
};

extern KsSettings g_ksSettings;
extern CExchID g_ksExchId;               // commodity to exchange, never consulted
extern CLOG g_ksApiLog;                  // log/counterbridge_api_yyyymmdd.log, lines of any length
extern const LONGLONG g_llKsQpcFrequency;  // performance-counter ticks per second
extern CErrorMsgMap g_ksErrMsgMap;       // error numbers of status texts, from err_msg.ini
extern CInvestor g_ksInvestor;           // the module's one session

inline constexpr const char* kKsConfigFile = "./config_ctp.ini";
inline constexpr const char* kKsConfigSection = "FdtcSettings";
