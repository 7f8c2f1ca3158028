/*
 * Instantiates the shared trader-callback base for the MyDFITCSpi traits.
 */
#include "CounterBridge/Ctp/MyDFITCSpi.h"

#include "TraderSpiBaseImpl.h"

template class CtpTraderSpiBase<MyDFITCSpiTraits>;
