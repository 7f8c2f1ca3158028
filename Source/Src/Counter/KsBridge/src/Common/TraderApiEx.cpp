// The trader class's factory and its order local ids.
#include "KsBridge/ThostFtdcTraderApiEx.h"

#include <cstring>
#include <new>

#include "CounterCommon/OrderLocalId.h"
#include "KsBridge/Kingstar/TradeApi.h"
#include "Win32/Clock.h"
#include "Win32/Guid.h"

namespace {
constexpr int kCtpCounterType = 1;  // the form of the ids: 16 upper-case hexadecimal digits
}

CThostFtdcTraderApiEx* CThostFtdcTraderApiEx::CreateFtdcTraderApi(const char*, bool) {
  return new (std::nothrow) CTradeApi();
}

void CThostFtdcTraderApiEx::GetOrderLocalID(char* pOrderLocalID, int nLen) {
  if (pOrderLocalID == nullptr || nLen < counter::OrderLocalIdCapacity(kCtpCounterType)) return;
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) {
    std::memset(pOrderLocalID, 0, static_cast<std::size_t>(nLen));
    return;
  }
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  counter::FormatOrderLocalId(kCtpCounterType, guid, counter.QuadPart, pOrderLocalID);
}
