/*
 * Turns the counter's callbacks into calls on the client's CThostFtdcTraderSpiEx held in
 * m_pUserSpi. Each answer is described by a small struct of constants: vendor and client record
 * types, a name, a client slot, and how the response record, the last flag and the log lines are
 * handled. The generic PassList, PassRecord and PassOrderAnswer read these to log, fill the
 * response, build client records and call the slot. Order and cancel answers also build the
 * client's order return, while the counter's own order pushes are only logged. The login answer
 * sets shared state that later answers and the API side read: the trading day, the logged-in
 * status, the owner's account and an investor entry.
 */
#include "CounterBridge/Ma/JZ_TradeSpi.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "AnswerTable.h"
#include "CounterBridge/Common/CounterFields.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/ConfigJz.h"
#include "CounterBridge/Ma/FieldFormat.h"
#include "CounterBridge/Ma/JZ_TradeApi.h"
#include "CounterBridge/Ma/OptionCodeSplit.h"
#include "CounterBridge/Ma/SettlementStatement.h"
#include "CounterBridge/OrderStatus.h"
#include "SinkText.h"
#include "Win32/CodePage.h"
#include "Win32/NumberText.h"
#include "Win32/TimeText.h"

namespace {

using jzans::ExchangeOfBoard;
using jzans::Low32;
using jzans::MessageText;

// The response record with the counter's code and text, and its line.
void FillResponse(CThostFtdcRspInfoFieldEx& response, const macli::CFirstSetField& first, bool bounded) {
  // ErrorID is the counter's code as is. A bounded copy leaves the last byte of ErrorMsg for the
  // terminator; the other path leaves the length to reqfields::CopyText.
  response.ErrorID = first.iMsgCode;
  const MessageText message(first);
  if (bounded) {
    CopyTextBounded(message.text, response.ErrorMsg, static_cast<int>(sizeof response.ErrorMsg) - 1);
  } else {
    reqfields::CopyText(response.ErrorMsg, std::string_view(message.text));
  }
  g_jzApiLog.Line("CJZ_TradeSpi, ErrorID=[%d], ErrorMsg=[%s]", response.ErrorID, response.ErrorMsg);
}

// Chooses the name for the null-record log line: an explicit kNullName, otherwise kName.
// LowRequestId answers without kNullName get empty text, but WriteNullLine never prints it,
// because it names those answers itself.
template <class A>
constexpr std::string_view NullName() {
  if constexpr (requires { A::kNullName; }) {
    return A::kNullName;
  } else if constexpr (A::kEntry == jzans::Entry::LowRequestId) {
    return {};  // the bank and password answers name their class too (below)
  } else {
    return A::kName;
  }
}

template <class A>
void WriteNullLine() {
  // ResultSet answers name the parameter p_pFirstResultSetField in the log, and the rest name it
  // p_pFirstSetField.
  const char* header = A::kNull == jzans::NullLine::ResultSet ? "p_pFirstResultSetField" : "p_pFirstSetField";
  if constexpr (A::kEntry == jzans::Entry::LowRequestId && !requires { A::kNullName; }) {
    g_jzApiLog.Line("CJZ_TradeSpi::%s %s is NULL", A::kName, header);
  } else {
    g_jzApiLog.Line("%s %s is NULL", NullName<A>(), header);
  }
}

// RequestId answers log the full 64-bit id, LowRequestId answers log the id passed through Low32,
// and None answers log nothing.
template <class A>
void WriteEntryLine(long long requestId) {
  switch (A::kEntry) {
    case jzans::Entry::RequestId:
      g_jzApiLog.Line("CJZ_TradeSpi::%s, nRequestID=[%I64d]", A::kName, requestId);
      break;
    case jzans::Entry::LowRequestId:
      g_jzApiLog.Line("CJZ_TradeSpi::%s  p_llRequestId=%d", A::kName, Low32(requestId));
      break;
    case jzans::Entry::None:
      break;
  }
}

// The detail line of a counter record, under the switch its description names.
template <class A>
void WriteDetail(const typename A::Vendor& record) {
  // Described fields are formatted only when the chosen switch is on and the log is open, so a
  // closed log costs no text building. EnableInstrument answers test that switch against 1, and
  // all others use DetailWanted. An answer with a fixed kAnswerText logs that text instead, and
  // one with neither logs nothing.
  if constexpr (requires { A::kShown; }) {
    const bool wanted = A::kDetail == jzans::DetailSwitch::EnableInstrument ? g_jzSettings.EnableInstrument() == 1
                                                                             : g_jzSettings.DetailWanted();
    if (!wanted || !g_jzApiLog.IsOpen()) return;
    jzans::DetailText text;
    g_jzApiLog.Stamped("%s%s", jzans::DetailName<A>(), jzans::ShownFields(A::kShown, record, text));
  } else if constexpr (requires { A::kAnswerText; }) {
    g_jzApiLog.Detail(g_jzSettings.DetailWanted(), "CJZ_TradeSpi::%s, %s", A::kName, A::kAnswerText);
  }
}

// The client's answer slot: (record, response, request id, last) or the record alone.
template <class A>
void CallClient(CThostFtdcTraderSpiEx& client, const typename A::Client* record, CThostFtdcRspInfoFieldEx* response,
                long long requestId, bool last) {
  // NotPassed slots take the record alone, so the response and the last flag are dropped. Other
  // slots get the request id passed through Low32.
  if constexpr (A::kResponse == jzans::Response::NotPassed) {
    (client.*A::kSlot)(record);
  } else {
    (client.*A::kSlot)(record, response, Low32(requestId), last);
  }
}

template <class A>
bool ResponseFilled(const macli::CFirstSetField& first, int number, int index) {
  // Decides whether the counter's code and text go into the response. FirstOnly fills it when
  // there are no records (number 0) or for the record at index 1: for number 3 it fills at index 1
  // but not at 2 or 3. OnError fills it only for a nonzero code, which leaves a success response
  // zeroed.
  switch (A::kResponse) {
    case jzans::Response::Always:
    case jzans::Response::NotPassed:
      return true;
    case jzans::Response::FirstOnly:
      return number == 0 || index == 1;
    case jzans::Response::OnError:
      return first.iMsgCode != 0;
  }
  return true;
}

// The order return built from an order or cancel answer.
template <class Vendor>
void BuildOrderReturn(const Vendor& v, const char* tradingDay, std::string_view instrument, std::string_view code,
                      char status, CThostFtdcOrderFieldEx& order) {
  // The order and its GTD date are both dated with the trading day the login answer set. A board
  // text starting with '1' gives SSE, and any other gives SZE. The local id is the order number
  // padded to nine digits, so 123 becomes "000000123". An instrument for which HasPutOrCall holds
  // is kind '1', and any other is '7'. Both volumes are the order quantity passed through Low32.
  reqfields::CopyText(order.InsertDate, std::string_view(tradingDay));
  reqfields::CopyText(order.OrderSysID, v.szOrderId);
  jzfmt::FormatField(order.OrderLocalID, "%09d", v.iOrderBsn);
  reqfields::CopyText(order.InvestorID, v.szTrdacct);
  reqfields::CopyText(order.ExchangeID, v.szStkbd[0] == '1' ? "SSE" : "SZE");
  reqfields::CopyText(order.InstrumentID, instrument);
  order.InstrumentKind = jzans::HasPutOrCall(instrument) ? '1' : '7';
  ApplyOptionCode(SplitOptionCode(instrument, code), order);
  BizToDirectionOffset(v.iStkBiz, v.iStkBizAction, &order.Direction, order.CombOffsetFlag, order.CombHedgeFlag);
  BizActionToPriceType(v.iStkBizAction, &order.OrderPriceType, &order.TimeCondition);
  order.LimitPrice = number_text::LeadingReal(v.szOrderPrice);
  order.VolumeTotal = Low32(v.llOrderQty);
  order.VolumeTotalOriginal = Low32(v.llOrderQty);
  order.OrderStatus = status;
  reqfields::CopyText(order.GTDDate, std::string_view(tradingDay));
}

// The order answer: insert echo, and a working order return.
struct OrderAnswer : jzans::Answer {
  using Vendor = macli::CRspOptOrderField;
  using Client = CThostFtdcInputOrderFieldEx;
  JZ_ANSWER(OnRspOrder, OnRspOrderInsert);
  // The status put on the order return that follows an accepted order.
  static constexpr char kStatus = order_status::kTriggered;
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(iOrderBsn), JZ_SHOW(szOrderId), JZ_SHOW(llCuacctCode), JZ_SHOW(szOrderPrice), JZ_SHOW(llOrderQty),
      JZ_SHOW(szOrderAmt), JZ_SHOW(szOrderFrzAmt), JZ_SHOW(szStkpbu), JZ_SHOW(szStkbd), JZ_SHOW(szTrdacct),
      JZ_SHOW(szSubacctCode), JZ_SHOW(szOptNum), JZ_SHOW(szOptCode), JZ_SHOW(szOptName), JZ_SHOW(szOptUndlCode),
      JZ_SHOW(szOptUndlName), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction), JZ_SHOW(szOrderIdEx));

  // The instrument and code texts of the built return.
  static std::string_view Instrument(Vendor& v) { return jzans::Trimmed(v.szOptCode); }
  // Both texts are the same trimmed option code, so SplitOptionCode receives it twice.
  static std::string_view Code(Vendor& v) { return jzans::Trimmed(v.szOptCode); }

  static void Echo(const Vendor& v, std::string_view instrument, const char* tradingDay, long long requestId,
                   Client& echo) {
    jzans::FillOrderEcho(v, instrument, tradingDay, requestId, echo);
  }
};

// The cancel answer: action echo, and a cancelled order return named by the counter's texts
// szStkName (instrument) and szStkCode (code).
struct CancelAnswer : jzans::Answer {
  using Vendor = macli::CRspOptCancelOrderField;
  using Client = CThostFtdcInputOrderActionFieldEx;
  JZ_ANSWER(OnRspCancelOrder, OnRspOrderAction);
  // The status put on the order return that follows an accepted cancel.
  static constexpr char kStatus = order_status::kCancelled;
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(iOrderBsn), JZ_SHOW(szOrderId), JZ_SHOW(llCuacctCode), JZ_SHOW(szOrderPrice), JZ_SHOW(llOrderQty),
      JZ_SHOW(szOrderAmt), JZ_SHOW(szOrderFrzAmt), JZ_SHOW(szStkpbu), JZ_SHOW(szStkbd), JZ_SHOW(szTrdacct),
      JZ_SHOW(szSubacctCode), JZ_SHOW(szStkCode), JZ_SHOW(szStkName), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction),
      JZ_SHOW(chCancelStatus), JZ_SHOW(szOrderIdEx));

  // A terminator is written into the last byte of the counter's own field, which is why the record
  // is taken non-const; the text then ends within the field even if the counter filled it.
  static std::string_view Instrument(Vendor& v) {
    v.szStkName[sizeof v.szStkName - 1] = '\0';
    return fixed_text::Text(v.szStkName);
  }
  static std::string_view Code(Vendor& v) {
    v.szStkCode[sizeof v.szStkCode - 1] = '\0';
    return fixed_text::Text(v.szStkCode);
  }

  // Beside the client fields, the echo keeps the counter's fund account, board, order id, order
  // number and extended id. The action flag is always '0', and the volume change is the order
  // quantity.
  static void Echo(const Vendor& v, std::string_view, const char*, long long requestId, Client& echo) {
    reqfields::CopyText(echo.InvestorID, v.szTrdacct);
    echo.RequestID = Low32(requestId);
    ExchangeOfBoard(v.szStkbd, echo.ExchangeID);
    reqfields::CopyText(echo.OrderSysID, v.szOrderId);
    echo.ActionFlag = '0';
    echo.LimitPrice = number_text::LeadingReal(v.szOrderPrice);
    echo.VolumeChange = Low32(v.llOrderQty);
    jzfmt::FormatField(echo.OrderLocalID, "%09d", v.iOrderBsn);
    echo.llCuacctCode = v.llCuacctCode;
    reqfields::CopyText(echo.szStkbd, v.szStkbd);
    reqfields::CopyText(echo.szOrderId, v.szOrderId);
    echo.iOrderBsn = v.iOrderBsn;
    reqfields::CopyText(echo.szOrderIdEx, v.szOrderIdEx);
  }
};

// Describes only the detail line for fill pushes. In this file it is used by WriteDetail alone, as
// are RtnOrder, RtnContract and QrySettList.
struct RtnOrderFill : jzans::Answer {
  using Vendor = macli::CRtnOptOrderFillField;
  static constexpr std::string_view kName = "OnRtnOrderFill";
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(iMatchedDate), JZ_SHOW(szMatchedTime), JZ_SHOW(chStkex), JZ_SHOW(szStkbd), JZ_SHOW(szMatchedSn),
      JZ_SHOW(szStkCode), JZ_SHOW(szOrderId), JZ_SHOW(szTrdacct), JZ_SHOW(llMatchedQty), JZ_SHOW(szMatchedPrice),
      JZ_SHOW(szMatchedAmt), JZ_SHOW(szRltSettAmt), JZ_SHOW(szFundAvl), JZ_SHOW(llStkAvl), JZ_SHOW(chIsWithdraw),
      JZ_SHOW(iOrderBsn), JZ_SHOW(iCuacctSn), JZ_SHOW(chMatchedType), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction),
      JZ_SHOW(szOfferRetMsg));
};

struct RtnOrder : jzans::Answer {
  using Vendor = macli::CRtnOptOrderField;
  static constexpr std::string_view kName = "OnRtnOrder";
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(chStkex), JZ_SHOW(szStkbd), JZ_SHOW(iOrderDate), JZ_SHOW(szStkCode), JZ_SHOW(iOrderBsn),
      JZ_SHOW(szOrderId), JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(iCuacctSn), JZ_SHOW(szTrdacct),
      JZ_SHOW(szOrderPrice), JZ_SHOW(llOrderQty), JZ_SHOW(szOrderAmt), JZ_SHOW(szOrderFrzAmt),
      JZ_SHOW(chOrderStatus), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction), JZ_SHOW(llWithdrawnQty),
      JZ_SHOW(llWithdrawnQty), JZ_SHOW(szStkpbu));
};

struct RtnContract : jzans::Answer {
  using Vendor = macli::CRtnOptContractField;
  static constexpr std::string_view kName = "OnRtnContract";
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(chStkex), JZ_SHOW(szStkbd), JZ_SHOW(szStkCode), JZ_SHOW(szTrdacct), JZ_SHOW(llCustCode),
      JZ_SHOW(llCuacctCode), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction), JZ_SHOW(szSubacctCode), JZ_SHOW(szOptTrdacct),
      JZ_SHOW(szOwnerType), JZ_SHOW(szOptCode), JZ_SHOW(szOptName), JZ_SHOW(chCurrency), JZ_SHOW(chOptUndlCls),
      JZ_SHOW(szOptUndlCode), JZ_SHOW(szOptUndlName), JZ_SHOW(szMarginPreFrz), JZ_SHOW(szMarginFrz),
      JZ_SHOW(szMarginPreUfz), JZ_SHOW(szMarginUfz));
};

// Handled directly by OnRspUserLogin rather than by a Pass method, which reads kCopied and kShown
// from it.
struct UserLogin : jzans::Answer {
  using Vendor = macli::CRspOptUserLoginField;
  using Client = CThostFtdcRspUserLoginFieldEx;
  static constexpr std::string_view kName = "OnRspUserLogin";
  // The fields copied into the client's login record. Two of them land under other names:
  // szSubacctCode in szText199 and szOptTrdacct in szText208.
  static constexpr auto kCopied = jzans::FieldList(
      JZ_ANS(llCustCode), JZ_ANS(llCuacctCode), JZ_ANS(chStkex), JZ_ANS(szStkbd), JZ_ANS(szTrdacct),
      JZ_ANS_TO(szSubacctCode, szText199), JZ_ANS_TO(szOptTrdacct, szText208), JZ_ANS(iIntOrg),
      JZ_ANS(chTrdacctStatus), JZ_ANS(szStkpub), JZ_ANS(szAcctType), JZ_ANS(szAcctId), JZ_ANS(szTrdacctName),
      JZ_ANS(szSession));
  // The fields of the detail line, which leaves out the two renamed ones.
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(chStkex), JZ_SHOW(szStkbd), JZ_SHOW(szTrdacct),
      JZ_SHOW(iIntOrg), JZ_SHOW(chTrdacctStatus), JZ_SHOW(szStkpub), JZ_SHOW(szAcctType), JZ_SHOW(szAcctId),
      JZ_SHOW(szTrdacctName), JZ_SHOW(szSession));
};

struct QrySettList : jzans::Answer {
  using Vendor = macli::CRspOptSettListField;
  static constexpr std::string_view kName = "OnRspQrySettList";
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(iTrdDate), JZ_SHOW(iIntOrg), JZ_SHOW(llCuacctCode), JZ_SHOW(llCustCode), JZ_SHOW(szCustName),
      JZ_SHOW(chCurrency), JZ_SHOW(szFundPrebln), JZ_SHOW(szFundBln), JZ_SHOW(szFundAvl), JZ_SHOW(szFundExeFrz),
      JZ_SHOW(szFundUsedMargin), JZ_SHOW(szPaylater), JZ_SHOW(szPremiumPay));
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The described answers

template <class Answer>
int CJZ_TradeSpi::PassList(CFirstSetField* first, List<typename Answer::Vendor>& rows, long long requestId) {
  // A null first record is logged and answered with -1; the client is not called.
  if (first == nullptr) {
    WriteNullLine<Answer>();
    return -1;
  }
  WriteEntryLine<Answer>(requestId);
  CThostFtdcRspInfoFieldEx response{};
  // Called with 0 and 0, so a FirstOnly answer is filled once here, and the same response goes
  // with every row.
  if (ResponseFilled<Answer>(*first, 0, 0)) FillResponse(response, *first, Answer::kBounded);
  if (rows.empty()) {
    // An empty list still ends the client's query: one call with no record and last set.
    if (m_pUserSpi != nullptr) CallClient<Answer>(*m_pUserSpi, nullptr, &response, requestId, true);
    return 0;
  }
  bool lastDelivered = false;
  for (std::size_t position = 0; position < rows.size(); ++position) {
    typename Answer::Vendor& row = rows[position];
    // Answers marked for it write an extra line per row, before the detail line.
    if constexpr (Answer::kInstrumentRowLine) jzans::WriteInstrumentRowLine(Answer::kName, requestId);
    WriteDetail<Answer>(row);
    typename Answer::Client record{};
    // A row that Build rejects is skipped: the client is not called for it, and it does not count
    // as delivered.
    if (!jzans::Build<Answer>(row, record)) continue;
    const bool last = position + 1 == rows.size();
    // last follows the row's position, not the rows delivered. With three rows where the third is
    // rejected, the second went out with last false, so the call after the loop ends the answer.
    lastDelivered = last;
    if (m_pUserSpi != nullptr) CallClient<Answer>(*m_pUserSpi, &record, &response, requestId, last);
  }
  // A skipped last record still ends the answer for the client, whose query waits for the flag.
  if (!lastDelivered && m_pUserSpi != nullptr) CallClient<Answer>(*m_pUserSpi, nullptr, &response, requestId, true);
  return 0;
}

template <class Answer>
int CJZ_TradeSpi::PassRecord(CFirstSetField* first, typename Answer::Vendor* vendor, long long requestId, int number,
                             int index) {
  // Same null rule as PassList: log, return -1, no client call.
  if (first == nullptr) {
    WriteNullLine<Answer>();
    return -1;
  }
  WriteEntryLine<Answer>(requestId);
  // The message line is written whatever ResponseFilled decides.
  if constexpr (Answer::kMessageLine) {
    const MessageText message(*first);
    g_jzApiLog.Line("CJZ_TradeSpi::%s: iMsgCode=%d, szMsgText=%s", Answer::kName, first->iMsgCode, message.text);
  }
  CThostFtdcRspInfoFieldEx response{};
  if (ResponseFilled<Answer>(*first, number, index)) FillResponse(response, *first, Answer::kBounded);
  // A missing record ends the answer at once with last set, whatever number and index say.
  if (vendor == nullptr) {
    if (m_pUserSpi != nullptr) CallClient<Answer>(*m_pUserSpi, nullptr, &response, requestId, true);
    return 0;
  }
  WriteDetail<Answer>(*vendor);
  typename Answer::Client record{};
  jzans::Build<Answer>(*vendor, record);
  if constexpr (std::is_same_v<Answer, jzans::BankBala>) {
    // The slot has no response record: the counter's result travels in the record itself.
    record.ErrorID = first->iMsgCode;
    CopyTextBounded(MessageText(*first).text, record.ErrorMsg, static_cast<int>(sizeof record.ErrorMsg) - 1);
  }
  // NumberEqualsIndex answers end at the record whose index equals the count: 3 of 3 ends the
  // answer, 2 of 3 does not. Every other answer marks each record as last.
  const bool last = Answer::kLast == jzans::Last::NumberEqualsIndex ? number == index : true;
  if (m_pUserSpi != nullptr) CallClient<Answer>(*m_pUserSpi, &record, &response, requestId, last);
  return 0;
}

template <class Answer>
int CJZ_TradeSpi::PassOrderAnswer(CFirstSetField* first, typename Answer::Vendor* vendor, long long requestId) {
  // Same null rule as PassList.
  if (first == nullptr) {
    WriteNullLine<Answer>();
    return -1;
  }
  WriteEntryLine<Answer>(requestId);
  CThostFtdcRspInfoFieldEx response{};
  // Order and cancel answers always carry the counter's code and text, including on success,
  // copied unbounded.
  FillResponse(response, *first, false);
  if (vendor == nullptr) {
    if (m_pUserSpi != nullptr) (m_pUserSpi->*Answer::kSlot)(nullptr, &response, Low32(requestId), true);
    return 0;
  }
  WriteDetail<Answer>(*vendor);
  // Both texts are taken before the echo is built. For a cancel, this also terminates the
  // counter's name and code fields.
  const std::string_view instrument = Answer::Instrument(*vendor);
  const std::string_view code = Answer::Code(*vendor);
  typename Answer::Client echo{};
  Answer::Echo(*vendor, instrument, m_szTradingDay, requestId, echo);
  // Without a client SPI the answer ends here, after the echo has been built.
  if (m_pUserSpi == nullptr) return 0;
  (m_pUserSpi->*Answer::kSlot)(&echo, &response, Low32(requestId), true);
  // A refused order or cancel changes nothing at the counter: no order return follows.
  if (first->iMsgCode != 0) return 0;
  // Only an accepted order or cancel reaches this point, after the echo callback, so the client
  // sees the echo before the order return.
  CThostFtdcOrderFieldEx order{};
  BuildOrderReturn(*vendor, m_szTradingDay, instrument, code, Answer::kStatus, order);
  m_pUserSpi->OnRtnOrder(&order);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Connection and login

int CJZ_TradeSpi::OnConnected() {
  g_jzApiLog.Line("CJZ_TradeSpi::OnConnected into!");
  // With no client SPI, the connection is not recorded in the status either.
  if (m_pUserSpi == nullptr) return 0;
  m_status.SetConnected(m_pOwner, true);
  m_pUserSpi->OnFrontConnected();
  return 0;
}

int CJZ_TradeSpi::OnDisconnected(int p_nReason, const char* p_pszErrInfo) {
  g_jzApiLog.Line("CJZ_TradeSpi::OnDisconnected into! p_nReason=%d, p_pszErrInfo=%s", p_nReason,
                  jzans::ErrInfoText(p_pszErrInfo));
  if (m_pUserSpi == nullptr) return 0;
  // The status is updated only when there is an owner, but the client hears of the disconnect
  // either way.
  if (m_pOwner != nullptr) {
    m_status.SetDisconnected(m_pOwner);
  }
  m_pUserSpi->OnFrontDisconnected(p_nReason);
  return 0;
}

int CJZ_TradeSpi::OnRspHeartBeat(CFirstSetField* p_pFirstSetField, macli::CRspOptHeartBeatField* p_pRspField,
                                 long long, int p_iFieldNum, int p_iFieldIndex) {
  if (p_pFirstSetField == nullptr) {
    g_jzApiLog.Line("OnRspHeartBeat p_pFirstResultSetField is NULL");
    return -1;
  }
  // The message is logged once: for an empty answer, or for the first record.
  if (p_iFieldNum == 0 || p_iFieldIndex == 1) {
    const MessageText message(*p_pFirstSetField);
    g_jzApiLog.Line("OnRspHeartBeat: iMsgCode=%d, szMsgText=%s", p_pFirstSetField->iMsgCode, message.text);
  }
  // Each heartbeat answer that carries records raises the client's heartbeat warning with the
  // fixed jzans::kHeartBeatWarning value, whether or not server details were logged.
  if (p_iFieldNum > 0) {
    if (p_pRspField != nullptr) {
      g_jzApiLog.Line("OnRspHeartBeat: szServerSiteIP=%s, szServerNodePwd=%s, szServerNodeUse=%s",
                      p_pRspField->szServerSiteIP, apilog::LogSecret(p_pRspField->szServerNodePwd),
                      p_pRspField->szServerNodeUse);
    }
    if (m_pUserSpi != nullptr) m_pUserSpi->OnHeartBeatWarning(jzans::kHeartBeatWarning);
  }
  return 0;
}

int CJZ_TradeSpi::OnRspUserLogin(CFirstSetField* p_pFirstSetField, List<macli::CRspOptUserLoginField>& p_vecRecords,
                                 long long p_llRequestId) {
  if (p_pFirstSetField == nullptr) {
    g_jzApiLog.Line("OnRspUserLogin p_pFirstResultSetField is NULL");
    return -1;
  }
  CThostFtdcRspInfoFieldEx response{};
  CThostFtdcRspUserLoginFieldEx login{};
  // On refusal the client gets a zeroed login record with the counter's code and text.
  if (p_pFirstSetField->iMsgCode != 0) {
    // Refused: the account text stays as it was.
    m_status.SetLoggedIn(m_pOwner, false);
    FillResponse(response, *p_pFirstSetField, false);
  } else {
    // On success each row is copied into the same login record, so the client receives the last
    // row's fields. An empty list leaves both records zeroed and the status unchanged.
    win32::ConsolePrintf(stdout, "OnRspUserLogin返回内容总计[%d]:\n", static_cast<int>(p_vecRecords.size()));
    for (macli::CRspOptUserLoginField& row : p_vecRecords) {
      login = CThostFtdcRspUserLoginFieldEx{};
      jzans::CopyFields(UserLogin::kCopied, row, login);

      // The trading day is the local date, not one from the counter, and is set again for each
      // row. Order echoes and order returns are dated with it.
      fixed_text::SetText(m_szTradingDay, win32::LocalDateText());

      // A fund-account login ('Z') is keyed by the fund account, any other by the customer.
      char key[24] = {};
      // With an szAcctType starting with 'Z' and fund account 1001, the key is "1001"; any other
      // type uses the customer code. The key names the g_mapInvestor entry and becomes the owner's
      // account, which keys the order refs on the API side.
      jzfmt::FormatField(key, "%I64d", row.szAcctType[0] == 'Z' ? row.llCuacctCode : row.llCustCode);
      CInvestor& session = g_mapInvestor.FindOrAdd(key);
      session.SetUserID(key);
      session.SetAcctType(row.szAcctType);
      if (m_pOwner != nullptr) {
        m_status.SetLoggedIn(m_pOwner, true);
        m_pOwner->SetAccount(key);
        m_pOwner->SetBrokerID("");
      }
      // Success gives the fixed jzans::kCorrect text, not the counter's message.
      response.ErrorID = 0;
      reqfields::CopyText(response.ErrorMsg, std::string_view(jzans::kCorrect));
      WriteDetail<UserLogin>(row);
    }
  }
  // One callback for the whole answer, always with last set.
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspUserLogin(&login, &response, Low32(p_llRequestId), true);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Order flow

int CJZ_TradeSpi::OnRspOrder(CFirstSetField* p_pFirstSetField, macli::CRspOptOrderField* p_pRspField,
                             long long p_llRequestId, int, int) {
  return PassOrderAnswer<OrderAnswer>(p_pFirstSetField, p_pRspField, p_llRequestId);
}

int CJZ_TradeSpi::OnRspCancelOrder(CFirstSetField* p_pFirstSetField, macli::CRspOptCancelOrderField* p_pRspField,
                                   long long p_llRequestId, int, int) {
  return PassOrderAnswer<CancelAnswer>(p_pFirstSetField, p_pRspField, p_llRequestId);
}

int CJZ_TradeSpi::OnRspQryCurrDayOrder(CFirstSetField* p_pFirstSetField,
                                       List<macli::CRspOptCurrDayOrderField>& p_vecRecords, long long p_llRequestId) {
  return PassList<jzans::QryCurrDayOrder>(p_pFirstSetField, p_vecRecords, p_llRequestId);
}

int CJZ_TradeSpi::OnRspQryCurrDayFill(CFirstSetField* p_pFirstSetField,
                                      List<macli::CRspOptCurrDayFillField>& p_vecRecords, long long p_llRequestId) {
  return PassList<jzans::QryCurrDayFill>(p_pFirstSetField, p_vecRecords, p_llRequestId);
}

int CJZ_TradeSpi::OnRtnOrderFill(macli::CRtnOptOrderFillField* p_pRtnField) {
  g_jzApiLog.Line("CJZ_TradeSpi::OnRtnOrderFill into!");
  // A null push is still passed on as a null trade.
  if (p_pRtnField == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnTrade(nullptr);
    return 0;
  }
  macli::CRtnOptOrderFillField& v = *p_pRtnField;
  WriteDetail<RtnOrderFill>(v);
  // Reversal records are logged but produce no trade.
  if (jzans::IsReversal(v)) return 0;
  CThostFtdcTradeFieldEx trade{};
  jzfmt::FormatField(trade.TradeDate, "%d", v.iMatchedDate);
  reqfields::CopyText(trade.InvestorID, v.szTrdacct);
  reqfields::CopyText(trade.TradeID, v.szMatchedSn);
  // Here the exchange comes from chStkex, with '1' giving SSE and any other value SZE, whereas
  // order returns use the board's first character.
  reqfields::CopyText(trade.ExchangeID, v.chStkex == '1' ? "SSE" : "SZE");
  // Terminates the counter's code field within its size before it is read as text. That one code
  // serves as both the instrument and the code given to SplitOptionCode.
  v.szStkCode[sizeof v.szStkCode - 1] = '\0';
  const std::string_view code = fixed_text::Text(v.szStkCode);
  reqfields::CopyText(trade.InstrumentID, code);
  ApplyOptionCode(SplitOptionCode(code, code), trade);
  // The helper writes combined-flag texts, and the trade keeps the first character of each.
  char offset[2] = {};
  char hedge[2] = {};
  BizToDirectionOffset(v.iStkBiz, v.iStkBizAction, &trade.Direction, offset, hedge);
  trade.OffsetFlag = offset[0];
  trade.HedgeFlag = hedge[0];
  trade.Price = number_text::LeadingReal(v.szMatchedPrice);
  // The volume is the matched quantity passed through Low32, and the local id below is padded to
  // nine digits as in the order return.
  trade.Volume = Low32(v.llMatchedQty);
  reqfields::CopyText(trade.OrderSysID, v.szOrderId);
  reqfields::CopyText(trade.TradeTime, v.szMatchedTime);
  jzfmt::FormatField(trade.OrderLocalID, "%09d", v.iOrderBsn);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnTrade(&trade);
  return 0;
}

// The order returns come from the order and cancel answers and the order query: the push is only
// logged.
int CJZ_TradeSpi::OnRtnOrder(macli::CRtnOptOrderField* p_pRtnField) {
  g_jzApiLog.Line("CJZ_TradeSpi::OnRtnOrder into!");
  if (p_pRtnField == nullptr) {
    // A null push is still forwarded as a null order.
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnOrder(nullptr);
    return 0;
  }
  WriteDetail<RtnOrder>(*p_pRtnField);
  return 0;
}

int CJZ_TradeSpi::OnRtnContract(macli::CRtnOptContractField* p_pRtnField) {
  g_jzApiLog.Line("CJZ_TradeSpi::OnRtnContract into!");
  // Contract pushes are only logged; the client is not called.
  if (p_pRtnField != nullptr) WriteDetail<RtnContract>(*p_pRtnField);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Queries and counter-only answers

int CJZ_TradeSpi::OnRspQryBaseInfo(CFirstSetField* p_pFirstSetField, List<macli::CRspOptBaseInfoField>& p_vecRecords,
                                   long long p_llRequestId) {
  return PassList<jzans::QryBaseInfo>(p_pFirstSetField, p_vecRecords, p_llRequestId);
}

int CJZ_TradeSpi::OnRspQryExpendableFund(CFirstSetField* p_pFirstSetField,
                                         List<macli::CRspOptExpendableFundField>& p_vecRecords,
                                         long long p_llRequestId) {
  return PassList<jzans::QryExpendableFund>(p_pFirstSetField, p_vecRecords, p_llRequestId);
}

int CJZ_TradeSpi::OnRspQryExpendableCu(CFirstSetField* p_pFirstSetField,
                                       List<macli::CRspOptExpendableCuField>& p_vecRecords, long long p_llRequestId) {
  return PassList<jzans::QryExpendableCu>(p_pFirstSetField, p_vecRecords, p_llRequestId);
}

int CJZ_TradeSpi::OnRspQryExpendableCvdStk(CFirstSetField* p_pFirstSetField,
                                           List<macli::CRspOptExpendableCvdStkField>& p_vecRecords,
                                           long long p_llRequestId) {
  return PassList<jzans::QryExpendableCvdStk>(p_pFirstSetField, p_vecRecords, p_llRequestId);
}

int CJZ_TradeSpi::OnRspQryCanWithdrawOrder(CFirstSetField* p_pFirstSetField,
                                           List<macli::CRspOptCanWithdrawOrderField>& p_vecRecords,
                                           long long p_llRequestId) {
  return PassList<jzans::QryCanWithdrawOrder>(p_pFirstSetField, p_vecRecords, p_llRequestId);
}

// The account query answer is accepted and dropped.
int CJZ_TradeSpi::OnRspQryAcct(CFirstSetField*, List<macli::CRspOptAcctField>&, long long) { return 0; }

int CJZ_TradeSpi::OnRspMaxTradeQty(CFirstSetField* p_pFirstSetField, macli::CRspOptMaxTradeQtyField* p_pRspField,
                                   long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  // Single-record answers pass the counter's number and index on to PassRecord, which decides the
  // response filling and the last flag from them.
  return PassRecord<jzans::MaxTradeQty>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum, p_iFieldIndex);
}

int CJZ_TradeSpi::OnRspUndlStkLock(CFirstSetField* p_pFirstSetField, macli::CRspOptUndlStkLockField* p_pRspField,
                                   long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  return PassRecord<jzans::UndlStkLock>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum, p_iFieldIndex);
}

int CJZ_TradeSpi::OnRspStateDeliHis(CFirstSetField* p_pFirstSetField, macli::CRspOptStateDeliHisField* p_pRspField,
                                    long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  return PassRecord<jzans::StateDeliHis>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum, p_iFieldIndex);
}

int CJZ_TradeSpi::OnRspBankDeriTrans(CFirstSetField* p_pFirstSetField, macli::CRspOptBankDeriTransField* p_pRspField,
                                     long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  return PassRecord<jzans::BankDeriTrans>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum, p_iFieldIndex);
}

// The bank info answer is accepted and dropped.
int CJZ_TradeSpi::OnRspBankDeriInfo(CFirstSetField*, macli::CRspOptBankDeriInfoField*, long long, int, int) {
  return 0;
}

int CJZ_TradeSpi::OnRspUserBank(CFirstSetField* p_pFirstSetField, macli::CRspOptUserBankField* p_pRspField,
                                long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  return PassRecord<jzans::UserBank>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum, p_iFieldIndex);
}

int CJZ_TradeSpi::OnRspBankDeriTransHis(CFirstSetField* p_pFirstSetField,
                                        macli::CRspOptBankDeriTransHisField* p_pRspField, long long p_llRequestId,
                                        int p_iFieldNum, int p_iFieldIndex) {
  return PassRecord<jzans::BankDeriTransHis>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum,
                                             p_iFieldIndex);
}

int CJZ_TradeSpi::OnRspBankBala(CFirstSetField* p_pFirstSetField, macli::CRspOptBankBalaField* p_pRspField,
                                long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  return PassRecord<jzans::BankBala>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum, p_iFieldIndex);
}

int CJZ_TradeSpi::OnRspChangePwd(CFirstSetField* p_pFirstSetField, macli::CRspOptChangePwdField* p_pRspField,
                                 long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  return PassRecord<jzans::ChangePwd>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum, p_iFieldIndex);
}

int CJZ_TradeSpi::OnRspSettListConfirm(CFirstSetField* p_pFirstSetField,
                                       macli::CRspOptSettListConfirmField* p_pRspField, long long p_llRequestId,
                                       int p_iFieldNum, int p_iFieldIndex) {
  return PassRecord<jzans::SettListConfirm>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum,
                                            p_iFieldIndex);
}

// ---------------------------------------------------------------------------------------------
// Settlement statement: one client record with a whole text statement per counter record.

int CJZ_TradeSpi::OnRspQrySettList(CFirstSetField* p_pFirstSetField, macli::CRspOptSettListField* p_pRspField,
                                   long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  if (p_pFirstSetField == nullptr) {
    g_jzApiLog.Line("OnRspQrySettList p_pFirstSetField is NULL");
    return -1;
  }
  CThostFtdcRspInfoFieldEx response{};
  // Only the first record, or an empty answer, carries the counter's code and text, bounded to the
  // field.
  if (p_iFieldNum == 0 || p_iFieldIndex == 1) FillResponse(response, *p_pFirstSetField, true);
  if (p_pRspField == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQrySettlementInfo(nullptr, &response, Low32(p_llRequestId), true);
    return 0;
  }
  // A statement ends at the record whose index equals the count, for example 2 of 2.
  const bool last = p_iFieldNum == p_iFieldIndex;
  CThostFtdcSettlementInfoFieldEx info{};
  jzfmt::FormatField(info.TradingDay, "%d", p_pRspField->iTrdDate);
  // The investor id is the fund account passed through Low32, written as a decimal number.
  jzfmt::FormatField(info.InvestorID, "%d", Low32(p_pRspField->llCuacctCode));
  // The sequence number is the counter's index as is.
  info.SequenceNo = p_iFieldIndex;
  char text[kSettlementTextMax + 1];
  const std::size_t length = BuildSettlementText(*p_pRspField, text);
  g_jzApiLog.Line("strlen=%d, 1500=[%s]", static_cast<int>(length), text);
  // The assert makes Content longer than kSettlementTextMax, so text of up to that many characters
  // fits together with its terminator when it is copied as length + 1 bytes.
  static_assert(sizeof info.Content > kSettlementTextMax);
  std::memcpy(info.Content, text, length + 1);
  WriteDetail<QrySettList>(*p_pRspField);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQrySettlementInfo(&info, &response, Low32(p_llRequestId), last);
  return 0;
}
