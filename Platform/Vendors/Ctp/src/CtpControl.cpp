#include "Vendors/Ctp/CtpControl.h"

#include "Vendors/Channel/RecordedCall.h"

namespace ctp {

const char* CallKindName(CallKind kind) {
  if (const char* name = vendor::LifecycleCallName(kind)) return name;
  switch (kind) {
#define CTP_REQUEST_NAME(name, record, answer, query) \
  case CallKind::name:                               \
    return #name;
    CTP_TRADER_REQUESTS(CTP_REQUEST_NAME)
#undef CTP_REQUEST_NAME
    default:
      break;
  }
  return "";
}

// Never destroyed: trader objects that outlive main may still report to it.
CtpControl& Control() {
  static CtpControl* control = new CtpControl;
  return *control;
}

CtpControl& CtpLibrary::Control() { return ctp::Control(); }

}  // namespace ctp
