// The trader class's factory and its order local ids.
#include "CounterBridge/ThostFtdcTraderApiEx.h"

#include <cstring>
#include <new>

#include "CounterCommon/OrderLocalId.h"
#include "CounterBridge/Ctp/CstkTradeApi.h"
#include "CounterBridge/Ctp/TradeApi.h"
#include "CounterBridge/Ma/JZ_STK_TradeApi.h"
#include "CounterBridge/Ma/JZ_TradeApi.h"
#include "Win32/Clock.h"
#include "Win32/FixedText.h"
#include "Win32/Guid.h"

namespace {

// Builds one adapter; null when the allocation fails.
template <class Adapter>
CThostFtdcTraderApiEx* NewAdapter() {
  return new (std::nothrow) Adapter();
}

}  // namespace

CThostFtdcTraderApiEx* CThostFtdcTraderApiEx::CreateFtdcTraderApi(int nType, const char*, bool) {
  // One case per counter type, each returning NewAdapter<TheAdapter>(): 1 the CTP futures
  // adapter, 2 the ma option adapter, 3 the ma stock adapter, 4 and 5 the CTP stock adapter.
  switch (nType) {
    case 1:
      return NewAdapter<CTradeApi>();
    case 2:
      return CJZ_TradeApi::Create();  // kept by the module: the client cannot delete it
    case 3:
      return CJZ_STK_TradeApi::Create();
    case 4:
    case 5:
      return NewAdapter<CstkTradeApi>();
    default:
      return nullptr;
  }
}

void CThostFtdcTraderApiEx::GetOrderLocalID(int nType, char* buf, int len) {
  const int capacity = counter::OrderLocalIdCapacity(nType);
  if (capacity == 0 || buf == nullptr || len < capacity) return;
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) {
    std::memset(buf, 0, static_cast<std::size_t>(len));
    return;
  }
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  counter::FormatOrderLocalId(nType, guid, counter.QuadPart, buf);
}
