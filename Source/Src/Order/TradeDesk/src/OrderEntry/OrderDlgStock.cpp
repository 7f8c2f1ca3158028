// The stock and ETF sender of the two stock counters, and the American option exercise sender.
#include "OptionContractId.h"
#include "OrderRecipe.h"
#include "PanelText.h"
#include "SpinValues.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderDlg.h"
#include "Win32/FixedText.h"

using tradedesk::CopyWhole;
using tradedesk::FillFullWidth;
using tradedesk::LocalIdForm;
using tradedesk::OrderLine;
using tradedesk::OrderRecipe;
using tradedesk::PasswordWipe;
using tradedesk::TextOf;

namespace {

// The ma stock counter's fields behind the common ones; false when an account text does not fit.
bool FillMaStockFields(CThostFtdcInputOrderFieldEx& record, const OrderLine& line, const CString& orderPrice) {
  // Fills the ma counter's own fields after the common ones.
  record.llCustCode = Order_GetCustCode();
  record.llCuacctCode = Order_GetCuacctCode();
  // SSE gives board "10" and SZE gives "00"; any other exchange leaves the board text empty.
  fixed_text::SetText(record.szStkbd, line.exchange == "SSE" ? "10" : (line.exchange == "SZE" ? "00" : ""));
  fixed_text::SetText(record.szOrderPrice, orderPrice.str());
  record.llOrderQty = line.volume;
  record.iStkBiz = line.direction == '0' ? 100 : 101;
  record.iStkBizAction = line.price.market ? 120 : 100;
  // The && stops early: when the trading account does not fit, the PBU is not copied, and either
  // failure returns false.
  return FillFullWidth(record.szTrdacct, Order_GetSecuritesTrdacct()) && CopyWhole(record.szStkpbu, Order_GetStkpbu());
}

}  // namespace

// Every stock order is sent with offset '0', hedge '1' and a minimum volume of 100. For the ma
// counter, the price must format with three decimals before the record is filled; otherwise the
// price edit gets focus and nothing is sent. FillCommon receives true only for the other counter.
// Each counter then takes its own local id form and its own message texts.
void COrderDlg::SendStockOrder() {
  OrderRecipe recipe(*this);
  OrderLine line;
  if (!ReadPlainOrder(line)) return;
  line.offset = '0';
  line.hedge = '1';
  if (recipe.Trader() == nullptr) return;
  const bool maCounter = Order_IsJZ_STKCounter(recipe.CounterType());
  CString orderPrice;
  if (maCounter && !tradedesk::FormatOrderPrice(line.price.value, 3, orderPrice)) {
    AfxMessageBox("价格错误");
    m_edtPrice.SetFocus();
    return;
  }

  CThostFtdcInputOrderFieldEx record;
  // The wipe guard is bound to the record before any field is filled, so it lives across every
  // return below.
  PasswordWipe wipe(record);
  if (!recipe.FillCommon(record, line, !maCounter)) return;
  record.MinVolume = 100;
  if (maCounter) {
    if (!FillMaStockFields(record, line, orderPrice)) {
      AfxMessageBox("下单失败, 委托信息过长");
      return;
    }
    // A failed local id assignment returns without sending.
    if (!recipe.AssignLocalId(record, LocalIdForm::Ma)) return;
    recipe.Send(record, tradedesk::kMaStockTexts);
  } else {
    if (!recipe.AssignLocalId(record, LocalIdForm::Ctp)) return;
    recipe.Send(record, tradedesk::kOrderTexts);
  }
}

// The order of steps matters. The record is added to the order list and the insert notice is
// posted before the call. If the call returns nonzero, a response with ErrorID -1 updates that
// same list entry and is posted as the reply, so the entry never stays without an answer. The log
// line shows one above the value Order_iGetRequestID(false) returns.
void COrderDlg::SendAmericaExecute() {
  CThostFtdcAmericaOptionsExecuteFieldEx record{};
  if (!ReadAmericaExecute(record)) return;
  if (!tradedesk::CheckSession({"美式期权执行失败, 连接断开", "美式期权执行失败, 没有登录", ""})) return;
  if (Order_GetEnableOrderLibLogFlag()) {
    CString line;
    line.Format("ReqAmericaExecuteOptions, OrderLocalID=%s, RequestID=%d", record.OrderLocalID,
                Order_iGetRequestID(false) + 1);
    Order_WriteLog(line);
  }
  Order_AddToOrderList(record);
  PostAmericaExecInsertReq(record);
  if (Order_ReqAmericaExecuteOptions(&record) == 0) return;
  CThostFtdcRspInfoFieldEx rsp{};
  rsp.ErrorID = -1;
  fixed_text::SetText(rsp.ErrorMsg, "调用美式期权执行接口失败");
  Order_UpdateFromOrderList(record, rsp, 0);
  PostAmericaExecInsertRsp(record, rsp);
}

// The instrument text must be non-empty and shorter than the ProductID field. Its last four
// characters form the expiry month after "20", and the rest is the product. For example, "m2409"
// gives product "m" and month "202409". A text of four characters or fewer gives an empty product,
// and "abc" gives month "20abc".
bool COrderDlg::ReadAmericaExecute(CThostFtdcAmericaOptionsExecuteFieldEx& record) {
  const CString instrument = TextOf(m_cmbInstrument);
  if (instrument.IsEmpty() || instrument.GetLength() >= static_cast<int>(sizeof record.ProductID)) {
    AfxMessageBox(instrument.IsEmpty() ? "合约不能为空" : "合约代码过长");
    m_cmbInstrument.SetFocus();
    return false;
  }
  const double strike = tradedesk::LeadingDecimal(TextOf(m_cmbStrike));
  const int length = instrument.GetLength();
  const CString product = length > 4 ? instrument.Left(length - 4) : CString();
  const CString month = "20" + (length >= 4 ? instrument.Right(4) : instrument);
  int volume = 0;
  if (!tradedesk::ParseVolume(TextOf(m_edtVolume), volume)) {
    AfxMessageBox("数量错误");
    m_edtVolume.SetFocus();
    return false;
  }
  const int selected = m_cmbDirection.GetCurSel();
  // With no direction selected, the direction is a buy and the options type stays as the caller
  // left it.
  record.Direction = '0';
  if (selected >= 0) {
    CString direction;
    m_cmbDirection.GetLBText(selected, direction);
    record.Direction = direction.Find("买入") >= 0 ? '0' : '1';
    record.OptionsType = tradedesk::OptionLetterOf(direction);
  }
  record.HedgeFlag = HedgeFromChecks();
  fixed_text::SetText(record.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(record.InvestorID, Order_GetUserID().str());
  fixed_text::SetText(record.ExchangeID, GetCurExchangeID().str());
  fixed_text::SetText(record.ProductID, product.str());
  fixed_text::SetText(record.ExpireMonth, month.str());
  record.StrikePrice = strike;
  record.Volume = volume;
  // The zeroed 20-byte buffer is filled with at most 19 characters, so it always keeps a
  // terminator.
  char localId[20] = {};
  Order_GetOrderLocalID(1, localId, 19);
  fixed_text::SetText(record.OrderLocalID, localId);
  fixed_text::SetText(record.szText143, "001");
  return true;
}
