#include "CounterBridge/Ctp/CstkTradeApi.h"

#include "CounterBridge/Ctp/TradeApiBaseImpl.h"

template class CtpTradeApiBase<CstkTradeApiTraits>;
