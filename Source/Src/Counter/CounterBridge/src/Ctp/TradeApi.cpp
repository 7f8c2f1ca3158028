#include "CounterBridge/Ctp/TradeApi.h"

#include "CounterBridge/Ctp/TradeApiBaseImpl.h"

template class CtpTradeApiBase<CTradeApiTraits>;
