/*
 * Explicitly instantiates the shared CTP sink base for CstkMyDFITCSpiTraits.
 */
#include "Ctp/CstkMyDFITCSpi.h"

template class CtpTraderSpiBase<CstkMyDFITCSpiTraits>;
