#pragma once
// One call made on a trader object, as the control face journals it (vendor::RecordedCall).
#include "Vendors/Channel/RecordedCall.h"
#include "Vendors/Ctp/CtpRequests.h"

namespace ctp {

using RecordedCall = vendor::RecordedCall<CallKind>;

}  // namespace ctp
