/*
 * Explicitly instantiates the CTP sink base for MyDFITCSpiTraits, matching the header's extern
 * template.
 */
#include "Ctp/MyDFITCSpi.h"

template class CtpTraderSpiBase<MyDFITCSpiTraits>;
