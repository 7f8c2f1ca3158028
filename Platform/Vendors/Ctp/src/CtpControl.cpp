#include "Vendors/Ctp/CtpControl.h"

namespace ctp {

const char* CallKindName(CallKind kind) {
  switch (kind) {
    case CallKind::Create:
      return "Create";
    case CallKind::RegisterSpi:
      return "RegisterSpi";
    case CallKind::SubscribePublicTopic:
      return "SubscribePublicTopic";
    case CallKind::SubscribePrivateTopic:
      return "SubscribePrivateTopic";
    case CallKind::RegisterFront:
      return "RegisterFront";
    case CallKind::Init:
      return "Init";
    case CallKind::Release:
      return "Release";
#define CTP_REQUEST_NAME(name, record, answer, query) \
  case CallKind::name:                                \
    return #name;
      CTP_TRADER_REQUESTS(CTP_REQUEST_NAME)
#undef CTP_REQUEST_NAME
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
