// The Kingstar trader API stand-in: its trader object (the shared one, with one operation per
// request of the table), its control face and its simulated counter (the shared rules over this
// library's records).
#include "Vendors/Channel/RecordedCall.h"
#include "Vendors/Channel/SimCounterImpl.h"
#include "Vendors/Channel/TraderObject.h"
#include "Vendors/Kingstar/KsControl.h"

namespace kingstar {
namespace {

class TraderApi final : public vendor::TraderObject<CThostFtdcTraderApi, KsLibrary> {
 public:
  using TraderObject::TraderObject;

#define KS_REQUEST_OPERATION(name, record, answer, query) \
  int name(record* request, int nRequestID) override { return Submit(CallKind::name, request, nRequestID); }
  KS_TRADER_REQUESTS(KS_REQUEST_OPERATION)
#undef KS_REQUEST_OPERATION

 private:
  ~TraderApi() override = default;
};

}  // namespace

const char* CallKindName(CallKind kind) {
  if (const char* name = vendor::LifecycleCallName(kind)) return name;
  switch (kind) {
#define KS_REQUEST_NAME(name, record, answer, query) \
  case CallKind::name:                               \
    return #name;
    KS_TRADER_REQUESTS(KS_REQUEST_NAME)
#undef KS_REQUEST_NAME
    default:
      break;
  }
  return "";
}

void SimRecords::AnswerGeneric(vendor::SpiChannel<Spi>& channel, const Call& call,
                               const std::optional<RspInfo>& info) {
  switch (call.kind) {
#define KS_GENERIC_ANSWER(name, record, answer, query)                            \
  case CallKind::name:                                                            \
    vendor::AnswerOnce<record>(channel, &CThostFtdcTraderSpi::answer, call, info); \
    return;
    KS_TRADER_REQUESTS(KS_GENERIC_ANSWER)
#undef KS_GENERIC_ANSWER
    default:
      return;
  }
}

bool SimRecords::IsQuery(CallKind kind) {
  switch (kind) {
#define KS_IS_QUERY(name, record, answer, query) \
  case CallKind::name:                           \
    return query;
    KS_TRADER_REQUESTS(KS_IS_QUERY)
#undef KS_IS_QUERY
    default:
      return false;
  }
}

// Never destroyed: trader objects that outlive main may still report to it.
KsControl& Control() {
  static KsControl* control = new KsControl;
  return *control;
}

KsControl& KsLibrary::Control() { return kingstar::Control(); }

}  // namespace kingstar

template class vendor::SimCounter<kingstar::SimRecords>;

KingstarAPI::CThostFtdcTraderApi* KingstarAPI::CThostFtdcTraderApi::CreateFtdcTraderApi(const char* pszFlowPath,
                                                                                       bool /*bIsUsingUdp*/) {
  return kingstar::TraderApi::Create<kingstar::TraderApi>(pszFlowPath);
}
