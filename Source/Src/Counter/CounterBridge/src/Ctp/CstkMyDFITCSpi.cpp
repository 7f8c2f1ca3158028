/*
 * Instantiates the shared trader-callback base for the CstkMyDFITCSpi traits.
 */
#include "CounterBridge/Ctp/CstkMyDFITCSpi.h"

#include "TraderSpiBaseImpl.h"

template class CtpTraderSpiBase<CstkMyDFITCSpiTraits>;
