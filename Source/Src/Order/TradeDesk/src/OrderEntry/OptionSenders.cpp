// The option senders: the combinations (row 2 and, for a combination type, row 1 as two orders,
// with the legs registered in TradeCore's combination list when the panel holds a strategy key),
// the CZCE combinations as one order naming both legs, and the order with the automatic offset,
// which closes what the position can close and opens the rest after cancelling a resting close
// order that holds the position. Unlike the futures sender each stops at the first record that
// is not sent: a first leg stays sent whatever becomes of the second.
#include "AutoOffsetPlan.h"
#include "CounterBridge/OrderStatus.h"
#include "OptionLegs.h"
#include "OrderReader.h"
#include "OrderRecipe.h"
#include "OrderSenders.h"
#include "PanelControls.h"
#include "PanelState.h"
#include "PanelText.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/TimeText.h"

namespace tradedesk {
namespace {

// An existing strategy's key holds its id in its first 14 characters; this key asks for a new one.
constexpr const char kNewStrategyKey[] = "99999999999999";
constexpr int kStrategyIdLength = 14;

const FailureTexts& LegFailureTexts(int leg) { return leg == 0 ? kFirstLegTexts : kSecondLegTexts; }

OrderLine LegLine(const OptionOrder& order, const OptionLeg& leg, char hedge) {
  return {leg.contractId, order.exchange, leg.direction, order.offset, hedge, leg.price, order.volume};
}

// A new strategy's id: the date and the last six digits of its first leg's order reference, so
// that it keeps its 14 characters whatever the reference.
CString NewStrategyId(const CString& date, int orderRef) {
  CString id;
  id.Format("%s%06u", date.GetString(), static_cast<unsigned>(orderRef) % 1000000u);
  return id;
}

// What the legs of one strategy share in TradeCore's combination list.
struct StrategyRegistration {
  CString key;   // the panel's strategy key
  CString date;  // the local date, yyyymmdd
  CString type;  // "BC", "BCSC", ...
  CString id;    // set by the first leg
};

void RegisterLeg(StrategyRegistration& strategy, const OptionOrder& order, const OptionLeg& leg, int orderRef) {
  if (strategy.id.IsEmpty()) {
    strategy.id = strategy.key == kNewStrategyKey ? NewStrategyId(strategy.date, orderRef)
                                                  : strategy.key.Left(kStrategyIdLength);
  }
  CombineContract record{};
  fixed_text::SetText(record.StrategyID, strategy.id.str());
  fixed_text::SetText(record.TradingDay, strategy.date.str());
  record.OrderRef = orderRef;
  fixed_text::SetText(record.StrategyType, strategy.type.str());
  record.ClosePrice = 0.0;
  fixed_text::SetText(record.InstrumentID, leg.contractId.str());  // its length was checked on reading
  record.Direction = leg.direction;
  record.OffsetFlag = order.offset;
  record.HedgeFlag = order.hedge;
  record.OrderStatus = order_status::kUnknown;
  fixed_text::SetText(record.ExchangeID, order.exchange.str());
  Order_AddToCombineContractList(record);
}

// The shape of a record on the ma option counter: no broker, the ma local id and the counter's
// own fields, with the account's board and trading unit when `accountBoard`.
RecordShape MaOptionShape(const OptionLeg& leg, int volume, int stkBiz, const CString& exchange, bool accountBoard) {
  RecordShape shape{false, '1', LocalIdForm::Ma, true, {}};
  shape.ownFields = [&leg, volume, stkBiz, exchange, accountBoard](CThostFtdcInputOrderFieldEx& record) {
    MaOptionFields fields;
    fields.stkBiz = stkBiz;
    fields.board = accountBoard ? Order_GetStkbd() : OptionBoardOf(exchange);
    if (accountBoard) fields.tradeUnit = Order_GetStkpbu();
    return FillMaOptionFields(record, leg, volume, fields);
  };
  return shape;
}

RecordShape CtpOptionShape() { return {true, '1', LocalIdForm::Ctp, true, {}}; }

}  // namespace

void OrderSenders::OptionCombination() {
  OrderRecipe recipe;
  const bool maCounter = Order_IsJZCounter(recipe.CounterType());
  const bool registers = !maCounter && !state_.agentKey.IsEmpty();
  OptionOrder order;
  OptionLegReading reading;
  if (registers) reading.idWidth = kRegisteredIdWidth;
  if (!reader_.ReadOptionLegs(order, reading)) return;

  const bool translatesIds = !maCounter && Order_IsCTP_OPTCounter(recipe.CounterType());
  StrategyRegistration strategy{state_.agentKey, CString(win32::LocalDateText()), {}, {}};
  for (int i = 0; i < order.legCount; ++i) strategy.type += StrategyLegCode(order.legs[i]);
  for (int i = 0; i < order.legCount; ++i) {
    const OptionLeg& leg = order.legs[i];
    // On the ma counter leg 2 carries the broker; the first leg's board and trading unit are the
    // account's, and a covered order covers the first leg only.
    RecordShape shape = CtpOptionShape();
    if (maCounter) {
      shape = MaOptionShape(leg, order.volume, OptionStkBiz(leg.direction, order.offset, order.covered && i == 0),
                            order.exchange, i == 0);
      shape.withBroker = i == 1;
      shape.logsLocalId = i == 0;
    }
    // TradeCore's lists keep the contract code; the request carries the counter's id for it. The
    // leg's order reference is the one the adapter gives its request, asked for just before it.
    auto beforeInsert = [&](CThostFtdcInputOrderFieldEx& kept) {
      if (translatesIds && !CopyWhole(kept.InstrumentID, Order_GetInstrumentIDByCode(leg.contractId))) return false;
      if (registers) RegisterLeg(strategy, order, leg, recipe.Trader()->GetOrderRef());
      return true;
    };
    const OrderLine line = LegLine(order, leg, maCounter ? '\0' : order.hedge);
    if (recipe.Place(line, shape, LegFailureTexts(i), Listing::ListCtrl, beforeInsert) != SendResult::Sent) return;
  }
}

void OrderSenders::CzceCombination(const CString& strategyCode) {
  OrderRecipe recipe;
  OptionOrder order;
  OptionLegReading reading;
  reading.ids = StockOptionIds::Formed;
  reading.marketAllowed = false;
  if (!reader_.ReadOptionLegs(order, reading)) return;
  // The ma option counter takes no such combination.
  if (Order_IsJZCounter(recipe.CounterType()) || order.legCount < 2) return;
  const CString instrument = strategyCode + " " + order.legs[0].contractId + "&" + order.legs[1].contractId;
  if (instrument.GetLength() > kRecordIdWidth) {
    Refuse("合约代码过长", c_.m_cmbInstrument);
    return;
  }
  OrderLine line = LegLine(order, order.legs[0], order.hedge);
  line.instrument = instrument;
  RecordShape shape = CtpOptionShape();
  shape.ownFields = [](CThostFtdcInputOrderFieldEx& record) {
    record.TimeCondition = '1';  // the combination trades at once or not at all
    return true;
  };
  recipe.Place(line, shape, kFirstLegTexts);
}

void OrderSenders::AutoOffsetOption() {
  OrderRecipe recipe;
  OptionOrder order;
  OptionLegReading reading;
  reading.ids = StockOptionIds::Formed;
  if (!reader_.ReadOptionLegs(order, reading)) return;
  const OptionLeg& leg = order.legs[0];  // a second leg is read and checked, never sent
  const bool maCounter = Order_IsJZCounter(recipe.CounterType());

  const AutoOffsetPlan plan = PlanAutoOffset(order.volume, state_.closeable.free, state_.closeable.pending);
  CancelRestingClose(plan, leg.contractId, leg.direction, order.hedge);
  // On the ma counter a close part that follows a cancel is listed directly; every other part
  // reaches the returns list as a posted insert request.
  const Listing listing = maCounter && plan.cancelsRestingClose ? Listing::ListCtrl : Listing::PostInsertReq;
  for (const OffsetPart& part : plan.parts) {
    const OrderLine line{leg.contractId, order.exchange, leg.direction, part.offset,
                         maCounter ? '\0' : order.hedge, leg.price, part.volume};
    const RecordShape shape =
        maCounter ? MaOptionShape(leg, part.volume, OptionStkBiz(leg.direction, part.offset, order.covered),
                                  order.exchange, false)
                  : CtpOptionShape();
    // An open part follows only a close part that went out.
    if (recipe.Place(line, shape, kFirstLegTexts, listing) != SendResult::Sent) return;
  }
}

}  // namespace tradedesk
