// The simulated CTP counter: the shared rules over the CTP records, and the answers of the
// requests the rules leave to the table.
#include "Vendors/Channel/SimCounterImpl.h"
#include "Vendors/Ctp/CtpSimCounter.h"

namespace ctp {

void SimRecords::AnswerGeneric(vendor::SpiChannel<Spi>& channel, const Call& call,
                               const std::optional<RspInfo>& info) {
  switch (call.kind) {
#define CTP_GENERIC_ANSWER(name, record, answer, query)                            \
  case CallKind::name:                                                             \
    vendor::AnswerOnce<record>(channel, &CThostFtdcTraderSpi::answer, call, info); \
    return;
    CTP_TRADER_REQUESTS(CTP_GENERIC_ANSWER)
#undef CTP_GENERIC_ANSWER
    default:
      return;
  }
}

bool SimRecords::IsQuery(CallKind kind) {
  switch (kind) {
#define CTP_IS_QUERY(name, record, answer, query) \
  case CallKind::name:                            \
    return query;
    CTP_TRADER_REQUESTS(CTP_IS_QUERY)
#undef CTP_IS_QUERY
    default:
      return false;
  }
}

}  // namespace ctp

template class vendor::SimCounter<ctp::SimRecords>;
