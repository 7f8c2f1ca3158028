#include "CounterBridge/Ctp/CstkMyDFITCSpi.h"

template class CtpTraderSpiBase<CstkMyDFITCSpiTraits>;
