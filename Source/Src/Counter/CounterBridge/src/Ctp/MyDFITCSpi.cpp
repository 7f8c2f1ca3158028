#include "CounterBridge/Ctp/MyDFITCSpi.h"

template class CtpTraderSpiBase<MyDFITCSpiTraits>;
