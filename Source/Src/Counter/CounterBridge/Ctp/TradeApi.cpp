#include "Ctp/TradeApi.h"

#include "Ctp/CtpTradeApiBaseImpl.h"

template class CtpTradeApiBase<CTradeApiTraits>;
