/*
 * Compiles the shared trade-adapter member bodies for CTradeApiTraits.
 */
#include "CounterBridge/Ctp/TradeApi.h"

#include "TradeApiBaseImpl.h"

template class CtpTradeApiBase<CTradeApiTraits>;
