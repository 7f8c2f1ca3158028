/*
 * Instantiates the CTP adapter base for CTradeApiTraits, using member definitions from
 * TradeApiBaseImpl.h.
 */
#include "Ctp/TradeApi.h"

#include "Ctp/TradeApiBaseImpl.h"

template class CtpTradeApiBase<CTradeApiTraits>;
