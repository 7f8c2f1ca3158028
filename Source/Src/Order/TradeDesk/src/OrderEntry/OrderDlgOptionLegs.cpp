// Reading an option order's legs from the panel, and the ma option counter's fields of a record.
#include "CounterFamily.h"
#include "OptionContractId.h"
#include "OptionLegs.h"
#include "OrderRecipe.h"
#include "PanelText.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "OptionCatalog.h"
#include "TradeDesk/OrderDlg.h"

using tradedesk::OptionLeg;
using tradedesk::OptionLegReading;
using tradedesk::OptionOrder;
using tradedesk::Refuse;
using tradedesk::StockOptionIds;
using tradedesk::TextOf;

namespace {

// Leg 2's option action by its position in the list: buy call, sell call, buy put, sell put.
void ActionByIndex(int index, OptionLeg& leg) {
  // An index outside 0..3, such as -1 when nothing is selected, leaves the leg as it was. Even
  // indices buy ('0') and odd ones sell ('1'); 0 and 1 are calls. For example, index 2 gives '0'
  // and 'P'.
  if (index < 0 || index > 3) return;
  leg.direction = index % 2 == 0 ? '0' : '1';
  leg.letter = index < 2 ? 'C' : 'P';
}

}  // namespace

namespace tradedesk {

// One row's controls and the texts of its refusals.
struct LegControls {
  // References to the dialog's controls, so a LegControls must not outlive the dialog.
  CXTipComboBox& product;
  CComboBox& month;
  CComboBox& strike;
  CComboBox& direction;
  CEditList& price;
  // Message texts that Refuse shows for this row.
  const char* noProduct;
  const char* noStrike;
  const char* badPrice;
};

}  // namespace tradedesk

namespace {

// A leg's price, read strictly; false after telling the user.
bool ReadLegPrice(const tradedesk::LegControls& row, OptionLeg& leg, const OptionLegReading& reading, bool maCounter) {
  // Refuse shows the text and focuses the control, and its result becomes this function's false.
  if (!tradedesk::ParsePrice(TextOf(row.price), leg.price)) return Refuse(row.badPrice, row.price);
  if (leg.price.market && !reading.marketAllowed) return Refuse("期权复式单不支持市价委托！", row.price);
  CString orderPrice;
  // The formatted text is discarded; this only checks that the value formats with 4 decimals, as
  // FillMaOptionFields will need later.
  if (maCounter && !tradedesk::FormatOrderPrice(leg.price.value, 4, orderPrice)) return Refuse(row.badPrice, row.price);
  return true;
}

}  // namespace

namespace tradedesk {

// Offset '0' (open): buy gives 400, sell gives 402, or 404 when covered. Offset '1' (close): sell
// gives 401, buy gives 403, or 405 when covered. Any other offset gives 0.
int OptionStkBiz(char direction, char offset, bool covered) {
  if (offset == '0') return direction == '0' ? 400 : (covered ? 404 : 402);
  if (offset == '1') return direction == '1' ? 401 : (covered ? 405 : 403);
  return 0;
}

// Any exchange other than SSE or SZE gives an empty board.
CString OptionBoardOf(const CString& exchange) {
  if (exchange == "SSE") return "15";
  if (exchange == "SZE") return "05";
  return CString();
}

// For example, direction '0' with letter 'C' gives "BC". Any direction other than '0' gives 'S'.
CString StrategyLegCode(const OptionLeg& leg) {
  CString code;
  code.Format("%c%c", leg.direction == '0' ? 'B' : 'S', leg.letter);
  return code;
}

// A market price is formatted as 0.0 and marked with action 134; a limit price uses 130. The
// numeric fields are set before the texts. The texts are copied in order and stop at the first one
// that does not fit, so a false result can leave a partly filled record.
bool FillMaOptionFields(CThostFtdcInputOrderFieldEx& record, const OptionLeg& leg, int volume,
                        const MaOptionFields& fields) {
  CString orderPrice;
  if (!FormatOrderPrice(leg.price.market ? 0.0 : leg.price.value, 4, orderPrice)) return false;
  record.llCuacctCode = Order_GetCuacctCode();
  record.iIntOrg = Order_GetIntOrg();
  record.llOrderQty = volume;
  record.iStkBiz = fields.stkBiz;
  record.iStkBizAction = leg.price.market ? 134 : 130;
  return CopyWhole(record.szStkbd, fields.board) && FillFullWidth(record.szTrdacct, Order_GetSecuritesTrdacct()) &&
         CopyWhole(record.szOptNum, Order_GetOptNum(leg.contractId)) && CopyWhole(record.szOrderPrice, orderPrice) &&
         CopyWhole(record.szStkpbu, fields.tradeUnit);
}

}  // namespace tradedesk

bool COrderDlg::ReadOptionLegs(OptionOrder& order, const OptionLegReading& reading) {
  order.exchange = GetCurExchangeID();
  // rows[0] is the captioned row's leg 1, and rows[1] is the second row's leg 2.
  tradedesk::LegControls rows[2] = {
      {m_cmbInstrument, m_cmbYearMonth, m_cmbStrike, m_cmbDirection, m_edtPrice, "合约不能为空", "执行价为空", "价格错误"},
      {m_cmbInstrument1, m_cmbYearMonth1, m_cmbStrike1, m_cmbDirection1, m_edtPrice1, "合约2不能为空", "执行价2为空",
       "价格2错误"},
  };
  // Strategy index 0 is the single-leg order; any later entry gives two legs.
  order.legCount = m_cmbStrategy.GetCurSel() > 0 ? 2 : 1;
  // The legs' products, actions, strikes and contract ids.
  for (int i = 0; i < order.legCount; ++i) {
    // Every leg's contract is read before the volume and any price, so refusals come in that
    // order.
    if (!ReadLegContract(i, rows[i], order, reading)) return false;
  }
  // The shared volume, then each leg's price.
  if (!tradedesk::ParseVolume(TextOf(m_edtVolume), order.volume)) return Refuse("数量错误", m_edtVolume);
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  const bool maCounter = trader != nullptr && Order_IsJZCounter(trader->m_nCounterType);
  for (int i = 0; i < order.legCount; ++i) {
    if (!ReadLegPrice(rows[i], order.legs[i], reading, maCounter)) return false;
  }
  order.offset = OffsetFromList();
  order.hedge = HedgeFromChecks();
  order.covered = m_chkCovered.GetCheck() != 0;
  // Without a trader everything is still read, but the result is false with no message shown.
  return trader != nullptr;
}

// Checks in this order: product not empty, product length, action, strike selected, then contract
// id. Leg 0 takes its direction from the list and its call/put letter from the action's text. Leg
// 1 maps the selection index through ActionByIndex.
bool COrderDlg::ReadLegContract(int index, const tradedesk::LegControls& row, OptionOrder& order,
                                const OptionLegReading& reading) {
  OptionLeg& leg = order.legs[index];
  const CString product = TextOf(row.product);
  if (product.IsEmpty()) return Refuse(row.noProduct, row.product);
  if (product.GetLength() > tradedesk::kRecordIdWidth) return Refuse("合约代码过长", row.product);
  if (index == 0) {
    leg.direction = DirectionFromList();
    const int selected = m_cmbDirection.GetCurSel();
    CString action;
    if (selected >= 0) m_cmbDirection.GetLBText(selected, action);
    leg.letter = tradedesk::OptionLetterOf(action);
  } else {
    ActionByIndex(m_cmbDirection1.GetCurSel(), leg);
  }
  if (row.strike.GetCurSel() < 0) return Refuse(row.noStrike, row.strike);
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  // Without a trader the leg passes with no letter check and no contract id.
  if (trader == nullptr) return true;
  // Without a call or put there is no contract to name.
  if (leg.letter == 0) return Refuse("期权类型错误", row.direction);
  const bool optionCounter = Order_IsJZCounter(trader->m_nCounterType) || Order_IsCTP_OPTCounter(trader->m_nCounterType);
  const CString month = TextOf(row.month);
  const CString strike = TextOf(row.strike);
  if (optionCounter && reading.ids == StockOptionIds::FromTable) {
    CString key;
    // The key joins the parts without separators. For example, "ABC", 'C', "2406" and "3000" give
    // "ABCC24063000".
    key.Format("%s%c%s%s", product.GetString(), leg.letter, month.GetString(), strike.GetString());
    leg.contractId = m_options->ContractOf(key);  // a key the table lacks gives an empty id
    // Trailing blanks are removed before the length check below; an empty id passes that check.
    leg.contractId.TrimRight();
  } else {
    leg.contractId = tradedesk::FormOptionContractId(optionCounter, order.exchange, product, leg.letter, month, strike);
  }
  if (leg.contractId.GetLength() > reading.idWidth) return Refuse("合约代码过长", row.product);
  return true;
}
