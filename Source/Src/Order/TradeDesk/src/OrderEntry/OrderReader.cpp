/*
 * Turns the panel's control values into order data for the senders. Single choices map list
 * positions or check boxes to exchange ids and one-character codes: the exchange, direction,
 * offset and hedge. The readers build an OrderLine, an OptionOrder or an exercise record from
 * those choices. Each reader checks its fields in a fixed order and stops at the first refusal, so
 * values written before that point stay in the output. Option legs first pass ReadLegContract and
 * LegContractId, one leg at a time. Only then come the shared volume and each leg's price, checked
 * by ReadLegPrice.
 */
#include "OrderReader.h"

#include "CounterFamily.h"
#include "OptionCatalog.h"
#include "OptionContractId.h"
#include "OptionLegs.h"
#include "OrderRecipe.h"
#include "PanelControls.h"
#include "PanelText.h"
#include "SpinValues.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace tradedesk {
namespace {

// Leg 2's option action by its position in the list: buy call, sell call, buy put, sell put.
void LegActionByIndex(int index, OptionLeg& leg) {
  // Positions outside 0..3, including -1 for no selection, leave the leg exactly as it was.
  // Otherwise even positions give '0' and odd ones '1', and 0 and 1 give 'C' while 2 and 3 give
  // 'P'. For example, position 2 gives '0' and 'P'.
  if (index < 0 || index > 3) return;
  leg.direction = index % 2 == 0 ? '0' : '1';
  leg.letter = index < 2 ? 'C' : 'P';
}

}  // namespace

// The texts a row's refusals tell.
struct OrderReader::LegRefusals {
  // One set exists per leg, indexed like the rows in ReadOptionLegs, so the second leg's refusals
  // name the second contract.
  const char* noProduct;
  const char* noStrike;
  const char* badPrice;
};

namespace {

// A leg's price, read strictly; false after telling the user.
bool ReadLegPrice(CEditList& edit, const char* badPrice, OptionLeg& leg, const OptionLegReading& reading,
                  bool maCounter) {
  // The checks run in this order: parse, then market permission, then, on the counter
  // ReadOptionLegs flags, whether FormatOrderPrice accepts the value with 4 as its second
  // argument. The formatted text is thrown away, so only that call's success counts.
  if (!ParsePrice(TextOf(edit), leg.price)) return Refuse(badPrice, edit);
  if (leg.price.market && !reading.marketAllowed) return Refuse("期权复式单不支持市价委托！", edit);
  CString orderPrice;
  if (maCounter && !FormatOrderPrice(leg.price.value, 4, orderPrice)) return Refuse(badPrice, edit);
  return true;
}

}  // namespace

CString OrderReader::ExchangeID() const {
  const int position = c_.m_cmbExchange.GetCurSel();
  switch (CurrentCounterFamily()) {
    case CounterFamily::None:
      return CString();
    case CounterFamily::Futures: {
      static constexpr const char* kFutures[] = {"CFFEX", "DCE", "CZCE"};
      // Any futures position outside 0..2 falls to SHFE, including -1 when nothing is chosen.
      // Position 1 gives DCE and position 3 gives SHFE.
      return position >= 0 && position < 3 ? kFutures[position] : "SHFE";
    }
    case CounterFamily::Option:
    case CounterFamily::Stock:
      // Option and stock counters know only the first two positions; any other position, no
      // selection included, gives an empty id.
      if (position == 0) return "SSE";
      if (position == 1) return "SZE";
      return CString();
  }
  return CString();
}

char OrderReader::Direction() const {
  // With nothing chosen the direction is '0'. Otherwise only a selection that SelectionNames
  // matches to the buy text gives '0'; every other selection gives '1'.
  if (c_.m_cmbDirection.GetCurSel() < 0) return '0';
  return SelectionNames(c_.m_cmbDirection, "买入") ? '0' : '1';
}

char OrderReader::Offset() const {
  // Position 2 maps to '3', not '2'; no selection and positions beyond 2 give '0'.
  switch (c_.m_cmbOffset.GetCurSel()) {
    case 1: return '1';
    case 2: return '3';
    default: return '0';
  }
}

char OrderReader::Hedge() const {
  // The hedge box is tested first, so with both boxes ticked the result is '3'.
  if (c_.m_chkHedge.GetCheck() != 0) return '3';
  if (c_.m_chkArbitrage.GetCheck() != 0) return '2';
  return '1';
}

bool OrderReader::IsBuy() const { return !SelectionNames(c_.m_cmbDirection, "卖出"); }

bool OrderReader::ReadPlainOrder(OrderLine& line) const {
  // The instrument is stored before it is checked, so a refused line still carries it. Offset and
  // hedge are not read here and keep what the caller's line holds.
  line.instrument = TextOf(c_.m_cmbInstrument);
  if (line.instrument.IsEmpty()) return Refuse("合约不能为空", c_.m_cmbInstrument);
  if (line.instrument.GetLength() > kRecordIdWidth) return Refuse("合约代码过长", c_.m_cmbInstrument);
  if (!ParseVolume(TextOf(c_.m_edtVolume), line.volume)) return Refuse("数量错误", c_.m_edtVolume);
  if (!ParsePrice(TextOf(c_.m_edtPrice), line.price)) return Refuse("价格错误", c_.m_edtPrice);
  line.direction = Direction();
  line.exchange = ExchangeID();
  return true;
}

bool OrderReader::ReadOptionLegs(OptionOrder& order, const OptionLegReading& reading) const {
  order.exchange = ExchangeID();
  static constexpr LegRefusals kRefusals[2] = {{"合约不能为空", "执行价为空", "价格错误"},
                                               {"合约2不能为空", "执行价2为空", "价格2错误"}};
  // Leg 0 is read from panel row Two and leg 1 from row One, each paired with the refusal texts of
  // the same index.
  const RowControls rows[2] = {c_.Row(PanelRow::Two), c_.Row(PanelRow::One)};
  // Any strategy past position 0 makes a two-leg order; position 0 or no selection gives a single
  // leg.
  order.legCount = c_.m_cmbStrategy.GetCurSel() > 0 ? 2 : 1;
  // The legs' products, actions, strikes and contract ids.
  for (int i = 0; i < order.legCount; ++i) {
    // Every leg's contract is checked before the volume and any price. So a bad price on leg 0 is
    // reported only after leg 1's contract has passed.
    if (!ReadLegContract(i, rows[i], kRefusals[i], order, reading)) return false;
  }
  // The shared volume, then each leg's price.
  if (!ParseVolume(TextOf(c_.m_edtVolume), order.volume)) return Refuse("数量错误", c_.m_edtVolume);
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  // This is decided once for all legs; without a trader object no price is formatted.
  const bool maCounter = trader != nullptr && Order_IsJZCounter(trader->m_nCounterType);
  for (int i = 0; i < order.legCount; ++i) {
    if (!ReadLegPrice(rows[i].price, kRefusals[i].badPrice, order.legs[i], reading, maCounter)) return false;
  }
  order.offset = Offset();
  order.hedge = Hedge();
  order.covered = c_.m_chkCovered.GetCheck() != 0;
  // Without a trader object the whole order has still been read and checked, but the answer is
  // false and no message is shown.
  return trader != nullptr;
}

bool OrderReader::ReadLegContract(int index, const RowControls& row, const LegRefusals& refusals, OptionOrder& order,
                                  const OptionLegReading& reading) const {
  OptionLeg& leg = order.legs[index];
  const CString product = TextOf(row.instrument);
  if (product.IsEmpty()) return Refuse(refusals.noProduct, row.instrument);
  if (product.GetLength() > kRecordIdWidth) return Refuse("合约代码过长", row.instrument);
  // Leg 0 takes its direction and its call or put from the main direction list. Leg 1 takes both
  // from the position of m_cmbDirection1 through LegActionByIndex.
  if (index == 0) {
    leg.direction = Direction();
    leg.letter = OptionLetterOf(SelectedText(c_.m_cmbDirection));
  } else {
    LegActionByIndex(c_.m_cmbDirection1.GetCurSel(), leg);
  }
  if (row.strike.GetCurSel() < 0) return Refuse(refusals.noStrike, row.strike);
  // With no trader object the leg is accepted without a contract id; ReadOptionLegs then answers
  // false.
  if (Order_GetTradeApi() == nullptr) return true;
  // Without a call or put there is no contract to name.
  if (leg.letter == 0) return Refuse("期权类型错误", row.direction);
  leg.contractId = LegContractId(leg, product, row, order.exchange, reading);
  // The limit here is the reading's idWidth, not the kRecordIdWidth used for the product above.
  if (leg.contractId.GetLength() > reading.idWidth) return Refuse("合约代码过长", row.instrument);
  return true;
}

CString OrderReader::LegContractId(const OptionLeg& leg, const CString& product, const RowControls& row,
                                   const CString& exchange, const OptionLegReading& reading) const {
  const bool optionCounter = CurrentCounterFamily() == CounterFamily::Option;
  const CString month = TextOf(row.yearMonth);
  const CString strike = TextOf(row.strike);
  // The table is used only on the option counter and only when the reading asks for it; every
  // other case forms the id from its parts.
  if (!optionCounter || reading.ids != StockOptionIds::FromTable) {
    return FormOptionContractId(optionCounter, exchange, product, leg.letter, month, strike);
  }
  CString key;
  // The key joins product, letter, month and strike with no separators. Product ab, letter 'C',
  // month 1234 and strike 2.500 give ab C 1234 2.500 written as abC12342.500.
  key.Format("%s%c%s%s", product.GetString(), leg.letter, month.GetString(), strike.GetString());
  CString id = options_.ContractOf(key);  // a key the table lacks gives an empty id
  // Trailing spaces are dropped, so the length check in ReadLegContract measures the trimmed id.
  id.TrimRight();
  return id;
}

bool OrderReader::ReadAmericaExecute(CThostFtdcAmericaOptionsExecuteFieldEx& record) const {
  const CString instrument = TextOf(c_.m_cmbInstrument);
  if (instrument.IsEmpty()) return Refuse("合约不能为空", c_.m_cmbInstrument);
  // The limit is one under the ProductID field size. The whole instrument is measured, although
  // only its product part is stored.
  if (instrument.GetLength() >= static_cast<int>(sizeof record.ProductID)) {
    return Refuse("合约代码过长", c_.m_cmbInstrument);
  }
  const double strike = LeadingDecimal(TextOf(c_.m_cmbStrike));
  const int length = instrument.GetLength();
  const CString product = length > 4 ? instrument.Left(length - 4) : CString();
  // The last four characters become the month, with "20" in front, and the rest becomes the
  // product: ab1234 gives product ab and month 201234. An instrument of four characters or fewer
  // gives an empty product. Under four characters, the whole text goes after "20".
  const CString month = "20" + (length >= 4 ? instrument.Right(4) : instrument);
  int volume = 0;
  // Every refusal comes before the first write, so a refused record is left as the caller passed
  // it.
  if (!ParseVolume(TextOf(c_.m_edtVolume), volume)) return Refuse("数量错误", c_.m_edtVolume);
  record.Direction = '0';
  // With no direction chosen the record keeps Direction '0' and OptionsType is not written.
  if (c_.m_cmbDirection.GetCurSel() >= 0) {
    record.Direction = Direction();
    record.OptionsType = OptionLetterOf(SelectedText(c_.m_cmbDirection));
  }
  record.HedgeFlag = Hedge();
  fixed_text::SetText(record.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(record.InvestorID, Order_GetUserID().str());
  fixed_text::SetText(record.ExchangeID, ExchangeID().str());
  fixed_text::SetText(record.ProductID, product.str());
  fixed_text::SetText(record.ExpireMonth, month.str());
  record.StrikePrice = strike;
  record.Volume = volume;
  char localId[20] = {};
  // At most 19 characters are asked for, so the zeroed last byte of the 20 ends the text. The
  // first argument is fixed at 1 rather than taken from the counter.
  Order_GetOrderLocalID(1, localId, 19);
  fixed_text::SetText(record.OrderLocalID, localId);
  fixed_text::SetText(record.szText143, "001");
  return true;
}

}  // namespace tradedesk
