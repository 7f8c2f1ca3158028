/*
 * Instantiates the CTP adapter base for CstkTradeApiTraits, with member definitions from
 * TradeApiBaseImpl.h.
 */
#include "Ctp/CstkTradeApi.h"

#include "Ctp/TradeApiBaseImpl.h"

template class CtpTradeApiBase<CstkTradeApiTraits>;
