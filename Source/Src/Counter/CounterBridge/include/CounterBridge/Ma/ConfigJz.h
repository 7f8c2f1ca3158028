#pragma once
// The switches of the ma adapters, read by every Init from "./config_jz.ini", section
// JZSettings: ENABLE_LOG (1: open the log szjz_api and write detail lines) and
// ENABLE_Instrument (detail lines of the instrument answers). Module-wide: the last Init decides.
#include "CounterBridge/Ctp/ConfigCtp.h"

inline constexpr const char* kJzConfigFile = "./config_jz.ini";
inline constexpr const char* kJzConfigSection = "JZSettings";

extern CounterSwitches g_jzSettings;
