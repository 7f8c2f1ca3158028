#pragma once
// The control face of the CTP trader API stand-in, for tests and the host program: the shared
// control face (Vendors/Channel/LibraryControl.h) over the CTP library's journal, callbacks and
// simulated counter (CtpSimCounter.h).
#include "Vendors/Channel/LibraryControl.h"
#include "Vendors/Ctp/CtpCall.h"
#include "Vendors/Ctp/CtpCallback.h"
#include "Vendors/Ctp/CtpSimCounter.h"

namespace ctp {

// What the shared pieces need to know of this library.
struct CtpLibrary {
  using Call = RecordedCall;
  using Kind = CallKind;
  using Spi = CThostFtdcTraderSpi;
  using Sim = SimCounter;
  using ResumeType = THOST_TE_RESUME_TYPE;
  static vendor::LibraryControl<CtpLibrary>& Control();
};

using CtpControl = vendor::LibraryControl<CtpLibrary>;

// The one control face of the process.
CtpControl& Control();

}  // namespace ctp
