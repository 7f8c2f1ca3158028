#pragma once
// The settings of the CTP adapters, read from "./config_ctp.ini", section FdtcSettings. They are
// module-wide: both CTP adapters and their sinks share them, and every Init reads them again,
// so the last Init decides. Nothing in the module writes the file.
//
//   ENABLE_LOG         1: open the log counterbridge_api and write detail lines (default 0)
//   ENABLE_Instrument  read for the sinks' instrument answers (default 0)
//   UserProductInfo    put into every login request, at most 10 characters (default "QVT");
//                      present but empty makes Init fail
//   TEPubType          resume type of the public topic (default 1)
//   TEPrivType         resume type of the private topic (default 1)
#include <atomic>

inline constexpr const char* kCtpConfigFile = "./config_ctp.ini";
inline constexpr const char* kCtpConfigSection = "FdtcSettings";

// The two switches every adapter family reads from its own file and section: ENABLE_LOG and
// ENABLE_Instrument, default 0 each (the ma adapters: "./config_jz.ini", section JZSettings).
class CounterSwitches {
 public:
  void ReadSwitches(const char* file, const char* section);

  int EnableLog() const { return m_nEnableLog.load(std::memory_order_relaxed); }
  int EnableInstrument() const { return m_nEnableInstrument.load(std::memory_order_relaxed); }
  // Detail lines are written only when ENABLE_LOG is 1.
  bool DetailWanted() const { return EnableLog() == 1; }

 private:
  // Read by the sinks on the vendor's threads while a later Init may read the file again.
  std::atomic<int> m_nEnableLog{0};
  std::atomic<int> m_nEnableInstrument{0};
};

class CtpSettings : public CounterSwitches {
 public:
  // ENABLE_LOG and ENABLE_Instrument.
  void ReadSwitches() { CounterSwitches::ReadSwitches(kCtpConfigFile, kCtpConfigSection); }
  // UserProductInfo into g_acUserProductInfo; false when the value read is empty.
  bool ReadUserProductInfo();
  // TEPubType and TEPrivType.
  void ReadTopicTypes();

  int PublicTopicType() const { return m_nTEPubType; }
  int PrivateTopicType() const { return m_nTEPrivType; }

 private:
  // Read only by Init, on the client's thread.
  int m_nTEPubType = 1;
  int m_nTEPrivType = 1;
};

extern CtpSettings g_ctpSettings;
// The UserProductInfo of every login request; read and written on the client's thread only.
extern char g_acUserProductInfo[11];
