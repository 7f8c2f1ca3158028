#pragma once
// The member definitions of CtpTraderSpiBase and the answer tables they walk. Only the source file
// of each sink includes them, where it instantiates the template for its traits; every other unit
// sees the declarations and the sinks' extern template declarations.
#include "CounterBridge/Ctp/TraderSpiBase.h"
#include "SpiOrderFlow.inl"
#include "SpiAccountAnswers.inl"
#include "SpiAnswerPass.inl"
