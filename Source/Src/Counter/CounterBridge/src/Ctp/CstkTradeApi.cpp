/*
 * Instantiates the shared trade-API base for the CstkTradeApi traits.
 */
#include "CounterBridge/Ctp/CstkTradeApi.h"

#include "TradeApiBaseImpl.h"

template class CtpTradeApiBase<CstkTradeApiTraits>;
