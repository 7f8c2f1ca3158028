// The option combination senders: row 2 and, for a combination type, row 1 as two orders (with
// the legs registered in TradeCore's combination list when the panel holds a strategy key), and
// the CZCE combinations as one order naming both legs. They read the legs through
// ReadOptionLegs and follow the sender recipe of OrderRecipe.h with the option records' data.
#include "OptionLegs.h"
#include "OrderRecipe.h"
#include "Win32/TimeText.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderDlg.h"
#include "Win32/Clock.h"

using tradedesk::LocalIdForm;
using tradedesk::OptionLeg;
using tradedesk::OptionOrder;
using tradedesk::OrderLine;
using tradedesk::OrderRecipe;
using tradedesk::PasswordWipe;
using tradedesk::SendResult;

namespace {

// An existing strategy's key holds its id in its first 14 characters; this key asks for a new one.
constexpr const char kNewStrategyKey[] = "99999999999999";
constexpr int kStrategyIdLength = 14;

const tradedesk::FailureTexts& LegTexts(int leg) {
  return leg == 0 ? tradedesk::kFirstLegTexts : tradedesk::kSecondLegTexts;
}

OrderLine LineOf(const OptionOrder& order, const OptionLeg& leg, char hedge) {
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
  CString key;       // the panel's strategy key
  CString date;      // the local date, yyyymmdd
  CString type;      // "BC", "BCSC", ...
  CString id;        // set by the first leg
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
  record.OrderStatus = 'a';
  fixed_text::SetText(record.ExchangeID, order.exchange.str());
  Order_AddToCombineContractList(record);
}

}  // namespace

namespace {

// The ma option counter's legs, one record each. Neither leg cancels the other: a first leg stays
// sent whatever becomes of the second.
void SendMaOptionLegs(const OrderRecipe& recipe, const OptionOrder& order) {
  for (int i = 0; i < order.legCount; ++i) {
    const OptionLeg& leg = order.legs[i];
    CThostFtdcInputOrderFieldEx record;
    PasswordWipe wipe(record);
    // Leg 2 carries the broker; the first leg's board and trading unit are the account's.
    if (!recipe.FillCommon(record, LineOf(order, leg, 0), i == 1)) return;
    record.chFlag185 = '1';
    tradedesk::MaOptionFields fields;
    fields.stkBiz = tradedesk::OptionStkBiz(leg.direction, order.offset, order.covered && i == 0);
    fields.board = i == 0 ? Order_GetStkbd() : tradedesk::OptionBoardOf(order.exchange);
    if (i == 0) fields.tradeUnit = Order_GetStkpbu();
    if (!tradedesk::FillMaOptionFields(record, leg, order.volume, fields)) {
      AfxMessageBox("下单失败, 委托信息过长");
      return;
    }
    if (!recipe.AssignLocalId(record, LocalIdForm::Ma, i == 0)) return;
    if (recipe.Send(record, LegTexts(i)) != SendResult::Sent) return;
  }
}

}  // namespace

void COrderDlg::SendOptionComboOrder() {
  OrderRecipe recipe(*this);
  const bool maCounter = Order_IsJZCounter(recipe.CounterType());
  const bool registers = !maCounter && !m_strAgentKey.IsEmpty();
  OptionOrder order;
  tradedesk::OptionLegReading reading;
  if (registers) reading.idWidth = tradedesk::kRegisteredIdWidth;
  if (!ReadOptionLegs(order, reading)) return;

  if (maCounter) {
    SendMaOptionLegs(recipe, order);
    return;
  }

  const bool translatesIds = Order_IsCTP_OPTCounter(recipe.CounterType());
  StrategyRegistration strategy{m_strAgentKey, CString(win32::LocalDateText()), {}, {}};
  for (int i = 0; i < order.legCount; ++i) strategy.type += tradedesk::StrategyLegCode(order.legs[i]);
  for (int i = 0; i < order.legCount; ++i) {
    const OptionLeg& leg = order.legs[i];
    CThostFtdcInputOrderFieldEx record;
    PasswordWipe wipe(record);
    if (!recipe.FillCommon(record, LineOf(order, leg, order.hedge), true)) return;
    record.chFlag185 = '1';
    if (!recipe.AssignLocalId(record, LocalIdForm::Ctp)) return;
    // TradeCore's lists keep the contract code; the request carries the counter's id for it. The
    // leg's order reference is the one the adapter gives its request, asked for just before it.
    auto beforeInsert = [&](CThostFtdcInputOrderFieldEx& kept) {
      if (translatesIds && !tradedesk::CopyWhole(kept.InstrumentID, Order_GetInstrumentIDByCode(leg.contractId))) {
        return false;
      }
      if (registers) RegisterLeg(strategy, order, leg, recipe.Trader()->GetOrderRef());
      return true;
    };
    if (recipe.Send(record, LegTexts(i), tradedesk::Listing::ListCtrl, beforeInsert) != SendResult::Sent) return;
  }
}

void COrderDlg::SendOptionOrder(CString strStrategyCode) {
  OrderRecipe recipe(*this);
  OptionOrder order;
  tradedesk::OptionLegReading reading;
  reading.ids = tradedesk::StockOptionIds::Formed;
  reading.marketAllowed = false;
  if (!ReadOptionLegs(order, reading)) return;
  // The ma option counter takes no such combination.
  if (Order_IsJZCounter(recipe.CounterType()) || order.legCount < 2) return;
  const CString instrument =
      strStrategyCode + " " + order.legs[0].contractId + "&" + order.legs[1].contractId;
  if (instrument.GetLength() > tradedesk::kRecordIdWidth) {
    AfxMessageBox("合约代码过长");
    m_cmbInstrument.SetFocus();
    return;
  }
  OrderLine line = LineOf(order, order.legs[0], order.hedge);
  line.instrument = instrument;
  CThostFtdcInputOrderFieldEx record;
  PasswordWipe wipe(record);
  if (!recipe.FillCommon(record, line, true)) return;
  record.TimeCondition = '1';  // the combination trades at once or not at all
  record.chFlag185 = '1';
  if (!recipe.AssignLocalId(record, LocalIdForm::Ctp)) return;
  recipe.Send(record, tradedesk::kFirstLegTexts);
}
