/*
 * Builds CThostFtdcInputOrderFieldEx records and hands them to TradeCore in a fixed order. Place
 * fills the common fields, applies the shape's flag and own fields, assigns the local id and then
 * calls Send. Send checks the session, sets the request id, keeps and lists the order, runs the
 * caller's hook and makes the insert request. A failure after the order is kept is reported as a
 * refused response. The trader object and the time text are taken once, when the recipe is built,
 * and shared by every record it makes.
 */
#include "OrderRecipe.h"

#include <cstdio>

#include "TradeDesk/src/Shared/MaLocalId.h"
#include "Win32/TimeText.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Afx/AfxWin.h"
#include "PanelPosting.h"
#include "Win32/Clock.h"
#include "Win32/FixedText.h"

namespace tradedesk {

bool CheckSession(const FailureTexts& texts) {
  // Connection is checked before login, so only the first failing check is shown.
  if (Order_IsConnect() == 0) {
    AfxMessageBox(texts.notConnected);
    return false;
  }
  if (Order_IsLogin() == 0) {
    AfxMessageBox(texts.notLoggedIn);
    return false;
  }
  return true;
}

OrderRecipe::OrderRecipe() : trader_(Order_GetTradeApi()), timeText_(win32::LocalTimeText()) {}

bool OrderRecipe::FillCommon(CThostFtdcInputOrderFieldEx& record, const OrderLine& line, bool withBroker) const {
  // Zeroing first means any field left unset goes out empty or 0: BrokerID without withBroker, or
  // iOrderBsn with the CTP id form.
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  const bool sessionFits = (!withBroker || CopyWhole(record.BrokerID, Order_GetBrokerID())) &&
                           CopyWhole(record.InvestorID, Order_GetUserID()) &&
                           CopyWhole(record.Password, Order_GetUserPassword()) &&
                           CopyWhole(record.InsertDate, Order_strGetTodayString());
  if (!sessionFits || !CopyWhole(record.InstrumentID, line.instrument) ||
      !CopyWhole(record.ExchangeID, line.exchange)) {
    AfxMessageBox("下单失败, 委托信息过长");
    return false;
  }
  // A market price sends price type '1', limit 0 and time condition '1'. A limit price sends '2',
  // its value and '3'.
  record.OrderPriceType = line.price.market ? '1' : '2';
  record.Direction = line.direction;
  record.CombOffsetFlag[0] = line.offset;
  record.CombHedgeFlag[0] = line.hedge;
  record.LimitPrice = line.price.market ? 0.0 : line.price.value;
  record.VolumeTotalOriginal = line.volume;
  record.TimeCondition = line.price.market ? '1' : '3';
  fixed_text::SetText(record.InsertTime, timeText_.str());
  record.VolumeCondition = '1';
  record.MinVolume = 1;
  record.ContingentCondition = '1';
  record.StopPrice = 0.0;
  record.ForceCloseReason = '0';
  record.IsAutoSuspend = 0;
  record.UserForceClose = 0;
  fixed_text::SetText(record.szText243, "001");
  return true;
}

bool OrderRecipe::AssignLocalId(CThostFtdcInputOrderFieldEx& record, LocalIdForm form, bool logIt) const {
  char id[20] = {};
  if (form == LocalIdForm::Ctp) {
    // The CTP form copies what the counter gives, at most 19 characters, and leaves iOrderBsn at
    // the 0 that FillCommon wrote.
    Order_GetOrderLocalID(CounterType(), id, 19);
    fixed_text::SetText(record.OrderLocalID, id);
    return true;
  }
  // The whole id, and a number that holds the whole id.
  CString drawnId;
  int orderBsn = 0;
  if (!DrawMaLocalId(CounterType(), drawnId, orderBsn)) {
    AfxMessageBox("下单失败, 无法生成委托编号");
    return false;
  }
  // snprintf cuts an id longer than 19 characters to fit the 20-byte buffer; the number is handed
  // on unchanged.
  std::snprintf(id, sizeof id, "%s", drawnId.GetString());
  if (logIt && Order_GetEnableOrderLibLogFlag()) {
    CString line;
    line.Format("COrderDlg::OptionsOrder  szOrderLocalID=%s, iOrderBsn=%d", id, orderBsn);
    Order_WriteLog(line);
  }
  Order_SetOrderLocalID(id, orderBsn);
  record.iOrderBsn = orderBsn;
  fixed_text::SetText(record.OrderLocalID, id);
  return true;
}

SendResult OrderRecipe::Send(CThostFtdcInputOrderFieldEx& record, const FailureTexts& texts, Listing listing,
                             const BeforeInsert& beforeInsert) const {
  if (!CheckSession(texts)) return SendResult::NotSent;
  // The request id is one more than what Order_iGetRequestID(false) returns.
  record.RequestID = Order_iGetRequestID(false) + 1;
  // The order is kept and listed before the hook and the request. From here on, any failure has to
  // be reported back so the kept order is updated.
  Order_AddToOrderList(record);
  if (listing == Listing::ListCtrl) {
    Order_AddToListCtrl(record);
  } else {
    PostOrderInsertReq(record);
  }
  const bool ready = !beforeInsert || beforeInsert(record);
  if (ready && Order_ReqOrderInsert(&record) == 0) return SendResult::Sent;
  // The refusal carries ErrorID -1 and the sender's request-failed text. It updates the kept order
  // and goes to every order window.
  CThostFtdcRspInfoFieldEx rsp{};
  rsp.ErrorID = -1;
  fixed_text::SetText(rsp.ErrorMsg, texts.requestFailed);
  Order_UpdateFromOrderList(record, rsp);
  BroadcastOrderInsertRsp(record, rsp);
  return SendResult::Refused;
}

SendResult OrderRecipe::Place(const OrderLine& line, const RecordShape& shape, const FailureTexts& texts,
                              Listing listing, const BeforeInsert& beforeInsert) const {
  CThostFtdcInputOrderFieldEx record;
  PasswordWipe wipe(record);
  if (!FillCommon(record, line, shape.withBroker)) return SendResult::NotSent;
  record.chFlag185 = shape.flag185;
  if (shape.ownFields && !shape.ownFields(record)) {
    AfxMessageBox("下单失败, 委托信息过长");
    return SendResult::NotSent;
  }
  // The local id is drawn last, so a record refused for its own fields never takes a ma id or
  // reaches TradeCore.
  if (!AssignLocalId(record, shape.localId, shape.logsLocalId)) return SendResult::NotSent;
  return Send(record, texts, listing, beforeInsert);
}

}  // namespace tradedesk
