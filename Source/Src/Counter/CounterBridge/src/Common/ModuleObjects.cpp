#include "CounterBridge/Common/ModuleObjects.h"

#include "Win32/Clock.h"

namespace {
LONGLONG ReadQpcFrequency() {
  LARGE_INTEGER frequency{};
  return QueryPerformanceFrequency(&frequency) ? frequency.QuadPart : 0;
}
}  // namespace

// One translation unit, so the language keeps the order of definition for start-up and its
// reverse for exit.
CLOG g_ctpApiLog;
CLOG g_jzApiLog;
const LONGLONG g_llQpcFrequency = ReadQpcFrequency();
CErrorMsgMap g_errMsgMap;
CInvestorMap g_mapInvestor;
