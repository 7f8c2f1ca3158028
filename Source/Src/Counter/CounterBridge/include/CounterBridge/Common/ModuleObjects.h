#pragma once
// The module-wide objects of CounterBridge. They are created when the module loads, in this
// order, and destroyed in the reverse order when it unloads.
#include "CounterCommon/ApiLog.h"
#include "CounterCommon/ErrorMsgMap.h"
#include "CounterBridge/Common/Investor.h"
#include "Win32/Types.h"

extern CLOG g_ctpApiLog;                 // log of the CTP adapters, base name counterbridge_api
extern CLOG g_jzApiLog;                  // log of the ma adapters, base name szjz_api
extern const LONGLONG g_llQpcFrequency;  // performance-counter ticks per second
extern CErrorMsgMap g_errMsgMap;         // error numbers of status texts, from err_msg.ini
extern CInvestorMap g_mapInvestor;       // account sessions by account text
