/*
 * Formats the local clock zero-padded, so 9:05:03 becomes "09:05:03". Each call reads the clock
 * anew, so a date and a time taken by separate calls can straddle midnight.
 */
#include "LocalTimeText.h"

#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/Clock.h"

namespace tradedesk {

CString LocalTimeText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CString text;
  text.Format("%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
  return text;
}

CString LocalDateText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CString text;
  text.Format("%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
  return text;
}

}  // namespace tradedesk
