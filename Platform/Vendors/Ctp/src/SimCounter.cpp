// The simulated CTP counter: the shared rules over the CTP records, and the answers of the
// requests the rules leave to the table.
#include <algorithm>
#include <optional>
#include <string>

#include "Vendors/Channel/SimCounterImpl.h"
#include "Vendors/Ctp/CtpSimCounter.h"
#include "Vendors/Ctp/CtpSimRates.h"
#include "Win32/FixedText.h"

namespace ctp {
namespace {

// A rate query answered from the table: one answer, with the row when there is one.
template <class Query, class Rate>
void AnswerRate(vendor::SpiChannel<CThostFtdcTraderSpi>& channel, const RecordedCall& call,
                void (CThostFtdcTraderSpi::*answer)(Rate*, CThostFtdcRspInfoField*, int, bool),
                bool (*find)(const char*, Rate&)) {
  // The journalled call's record is read back as the query type, and its instrument id is taken as
  // text for the table lookup.
  const auto query = call.GetRecord<Query>();
  const std::string instrument(fixed_text::Text(query.InstrumentID));
  // The optional stays empty when the table has no row, so the callback then carries a null rate;
  // a found row is copied in.
  std::optional<Rate> rate;
  Rate found{};
  if (find(instrument.c_str(), found)) rate = found;
  // Exactly one answer goes out: no error info, the call's own request id, and the last flag set.
  channel.Deliver(vendor::MakeCallback(answer, rate, std::optional<CThostFtdcRspInfoField>(), call.requestId, true));
}

// The charge of `lots` at one pair of ratios.
double ChargeOf(double byMoney, double byVolume, int lots, double price, int volumeMultiple) {
  // For example, a money ratio of 0.0001 at price 3500 for 2 lots with multiple 10 gives 7, and a
  // volume ratio of 1.5 adds 1.5 × 2 = 3, for 10 in all.
  return byMoney * price * lots * volumeMultiple + byVolume * lots;
}

template <class Rate>
double ChargeAt(const Rate& rate, const CThostFtdcTradeField& trade, int volumeMultiple, int closedToday) {
  // An open charges every lot at the open ratios. Any other offset flag is charged as a close.
  if (trade.OffsetFlag == OffsetFlag::Open) {
    return ChargeOf(rate.OpenRatioByMoney, rate.OpenRatioByVolume, trade.Volume, trade.Price, volumeMultiple);
  }
  // Close-today lots are capped at the trade's volume. With closedToday 1 and a volume of 3, 1 lot
  // pays the close-today ratios and 2 pay the plain close ratios; with closedToday 5, all 3 pay
  // close-today.
  const int today = std::min(closedToday, trade.Volume);
  return ChargeOf(rate.CloseTodayRatioByMoney, rate.CloseTodayRatioByVolume, today, trade.Price, volumeMultiple) +
         ChargeOf(rate.CloseRatioByMoney, rate.CloseRatioByVolume, trade.Volume - today, trade.Price, volumeMultiple);
}

}  // namespace

// The option flag picks which table is searched. An instrument with no row in that table is
// charged nothing.
double SimRecords::Commission(const Trade& trade, bool option, int volumeMultiple, int closedToday) {
  const std::string instrument(fixed_text::Text(trade.InstrumentID));
  if (option) {
    CThostFtdcOptionInstrCommRateField rate{};
    return FindSimOptionCommissionRate(instrument.c_str(), rate) ? ChargeAt(rate, trade, volumeMultiple, closedToday)
                                                                 : 0.0;
  }
  CThostFtdcInstrumentCommissionRateField rate{};
  return FindSimCommissionRate(instrument.c_str(), rate) ? ChargeAt(rate, trade, volumeMultiple, closedToday) : 0.0;
}

void SimRecords::AnswerGeneric(vendor::SpiChannel<Spi>& channel, const Call& call,
                               const std::optional<RspInfo>& info) {
  // A commission-rate query with no preset error info is answered from the rate table. When info
  // is set, the query falls through to the generic answer so the error is delivered instead.
  if (!info && call.kind == CallKind::ReqQryInstrumentCommissionRate) {
    AnswerRate<CThostFtdcQryInstrumentCommissionRateField>(channel, call, &Spi::OnRspQryInstrumentCommissionRate,
                                                           &FindSimCommissionRate);
    return;
  }
  if (!info && call.kind == CallKind::ReqQryOptionInstrCommRate) {
    AnswerRate<CThostFtdcQryOptionInstrCommRateField>(channel, call, &Spi::OnRspQryOptionInstrCommRate,
                                                      &FindSimOptionCommissionRate);
    return;
  }
  // The request table expands into one case per request, and each case answers once with that
  // request's record type and callback. Kinds outside the table get no answer.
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

// Each request's answer is the query column of its row in the table. Kinds that are not requests
// count as non-queries.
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

// This explicit instantiation compiles the shared counter template for the CTP records in this
// translation unit.
template class vendor::SimCounter<ctp::SimRecords>;
