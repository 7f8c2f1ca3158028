/*
 * Turns counter answers into client spi callbacks. Each answer type, here or in jzstkans, carries
 * the vendor and client record types, the client slot, log switches and field lists. PassRow and
 * PassOrderAnswer drive one counter row through logging, record building and the client call.
 * Order and cancel answers send the echo first; when the counter reports code 0, an order return
 * built from the same row follows. Login keeps the shared state: it sets the trading day from the
 * local date, the owner's account, broker and login flag, and the customer's g_mapInvestor entry.
 * Order answers later read that trading day.
 */
#include "CounterBridge/Ma/JZ_STK_TradeSpi.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "CounterBridge/Common/CounterFields.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/ConfigJz.h"
#include "CounterBridge/Ma/FieldFormat.h"
#include "CounterBridge/Ma/JZ_STK_TradeApi.h"
#include "CounterBridge/OrderStatus.h"
#include "StkAnswerTable.h"
#include "SinkText.h"
#include "Win32/NumberText.h"
#include "Win32/TimeText.h"

namespace {

using jzans::ExchangeOfBoard;
using jzans::Low32;
using jzans::MessageText;
using jzstkans::Terminated;

// Every caller here zero-initialises the response, so capping the copy one byte short of ErrorMsg
// leaves its last byte as the terminator.
void FillResponse(CThostFtdcRspInfoFieldEx& response, const MessageText& message, int code) {
  response.ErrorID = code;
  CopyTextBounded(message.text, response.ErrorMsg, static_cast<int>(sizeof response.ErrorMsg) - 1);
}

// An answer type may supply its own null-record line through kNullLine; otherwise the default line
// names it by kName.
template <class A>
void WriteStkNullLine() {
  if constexpr (requires { A::kNullLine; }) {
    g_jzApiLog.Line("%s", A::kNullLine);
  } else {
    g_jzApiLog.Line("%s p_pFirstSetField is NULL", A::kName);
  }
}

// The lines before the response: entry, first row's message, request id.
template <class A>
void WriteLeadLines(const macli::CFirstSetField& first, const MessageText& message, long long requestId, int number,
                    int index) {
  // The message line is written once per answer: for an empty set (number 0) or for the row with
  // index 1. In a three-row answer only the first row logs it. OnErrorOnly stays quiet when
  // iMsgCode is 0.
  if (number == 0 || index == 1) {
    switch (A::kMessage) {
      case jzstkans::MessageLine::Plain:
        g_jzApiLog.Line("%s: iMsgCode=%d, szMsgText=%s", A::kName, first.iMsgCode, message.text);
        break;
      case jzstkans::MessageLine::Prefixed:
        g_jzApiLog.Line("CJZ_STK_TradeSpi::%s: iMsgCode=%d, szMsgText=%s", A::kName, first.iMsgCode, message.text);
        break;
      case jzstkans::MessageLine::OnErrorOnly:
        if (first.iMsgCode != 0) {
          g_jzApiLog.Line("%s: iMsgCode=%d, szMsgText=%s", A::kName, first.iMsgCode, message.text);
        }
        break;
    }
  }
  // Unlike the message line, this one is written for every row when the answer type turns it on.
  if constexpr (A::kRequestIdLine) g_jzApiLog.Line("CJZ_STK_TradeSpi::%s, nRequestID=[%I64d]", A::kName, requestId);
}

// The switch depends on the answer type. Types marked EnableInstrument need the EnableInstrument
// setting to be exactly 1; the rest follow DetailWanted. Nothing is formatted when the log is
// closed.
template <class A>
void WriteStkDetail(const typename A::Vendor& record) {
  const bool wanted = A::kDetail == jzans::DetailSwitch::EnableInstrument ? g_jzSettings.EnableInstrument() == 1
                                                                           : g_jzSettings.DetailWanted();
  if (!wanted || !g_jzApiLog.IsOpen()) return;
  jzans::DetailText text;
  g_jzApiLog.Stamped("%s%s", jzans::DetailName<A>(), jzans::ShownFields(A::kShown, record, text));
}

// Record-only slots receive just the record. The others also get the response, the request id
// passed through Low32 and the last-row flag.
template <class A>
void CallStkClient(CThostFtdcTraderSpiEx& client, const typename A::Client* record, CThostFtdcRspInfoFieldEx* response,
                long long requestId, bool last) {
  if constexpr (A::kRecordOnly) {
    (client.*A::kSlot)(record);
  } else {
    (client.*A::kSlot)(record, response, Low32(requestId), last);
  }
}

// The option parts of a built order return: a code over five characters names itself as the
// product, with expiry "0" and no option type.
void MarkLongCode(std::string_view instrument, std::string_view code, CThostFtdcOrderFieldEx& order) {
  // The length test is on instrument, but the product copied is code. For an order both are
  // szOptCode. For a cancel, instrument is the stock name, so a name of six or more characters
  // decides even when the code is short.
  if (instrument.size() <= 5) return;
  reqfields::CopyText(order.ProductID, code);
  reqfields::CopyText(order.ExpireMonth, "0");
  order.OptionsType = 'N';
}

// Fills the order return from the fields both answer types share. Insert date and GTD date both
// take tradingDay, and the exchange depends on whether szStkbd starts with '1'. OrderLocalID is
// iOrderBsn zero-padded to nine digits, so 123 becomes "000000123", the same form the trade return
// uses.
template <class Vendor>
void BuildOrderReturn(const Vendor& v, const char* tradingDay, std::string_view instrument, std::string_view code,
                      char kind, char status, CThostFtdcOrderFieldEx& order) {
  reqfields::CopyText(order.InsertDate, std::string_view(tradingDay));
  reqfields::CopyText(order.OrderSysID, v.szOrderId);
  jzfmt::FormatField(order.OrderLocalID, "%09d", v.iOrderBsn);
  reqfields::CopyText(order.InvestorID, v.szTrdacct);
  reqfields::CopyText(order.ExchangeID, jzstkans::ShanghaiOrShenzhen(v.szStkbd[0] == '1'));
  reqfields::CopyText(order.InstrumentID, instrument);
  order.InstrumentKind = kind;
  MarkLongCode(instrument, code, order);
  BizToDirectionOffset(v.iStkBiz, v.iStkBizAction, &order.Direction, order.CombOffsetFlag, order.CombHedgeFlag);
  BizActionToPriceType(v.iStkBizAction, &order.OrderPriceType, &order.TimeCondition);
  order.LimitPrice = number_text::LeadingReal(v.szOrderPrice);
  // VolumeTotal and VolumeTotalOriginal both start at the order quantity; nothing here subtracts
  // filled volume.
  order.VolumeTotal = Low32(v.llOrderQty);
  order.VolumeTotalOriginal = Low32(v.llOrderQty);
  order.OrderStatus = status;
  reqfields::CopyText(order.GTDDate, std::string_view(tradingDay));
}

// The order answer: the insert echo, then a working order return.
struct StkOrderAnswer : jzstkans::StkAnswer {
  using Vendor = macli::CRspStkOrderField;
  using Client = CThostFtdcInputOrderFieldEx;
  static constexpr std::string_view kName = "OnRspOrder";
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::OnRspOrderInsert;
  static constexpr bool kRequestIdLine = true;
  // Each order return this type builds carries kTriggered, whatever the counter's later state.
  static constexpr char kStatus = order_status::kTriggered;
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(iOrderBsn), JZ_SHOW(szOrderId), JZ_SHOW(llCuacctCode), JZ_SHOW(szOrderPrice), JZ_SHOW(llOrderQty),
      JZ_SHOW(szOrderAmt), JZ_SHOW(szOrderFrzAmt), JZ_SHOW(szStkpbu), JZ_SHOW(szStkbd), JZ_SHOW(szTrdacct),
      JZ_SHOW(szOptCode), JZ_SHOW(szOptName), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction), JZ_SHOW(iCuacctSn));

  // Both the instrument and the code come from szOptCode, with instrument kind '7'.
  static void Return(Vendor& v, const char* tradingDay, CThostFtdcOrderFieldEx& order) {
    const std::string_view code = Terminated(v.szOptCode);
    BuildOrderReturn(v, tradingDay, code, code, '7', kStatus, order);
  }
  static void Echo(Vendor& v, const char* tradingDay, long long requestId, Client& echo) {
    jzans::FillOrderEcho(v, Terminated(v.szOptCode), tradingDay, requestId, echo);
  }
};

// The cancel answer: the action echo, then a cancelled order return named by szStkName.
struct StkCancelAnswer : jzstkans::StkAnswer {
  using Vendor = macli::CRspStkCancelOrderField;
  using Client = CThostFtdcInputOrderActionFieldEx;
  static constexpr std::string_view kName = "OnRspCancelOrder";
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::OnRspOrderAction;
  static constexpr bool kRequestIdLine = true;
  static constexpr char kStatus = order_status::kCancelled;
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(iOrderBsn), JZ_SHOW(szOrderId), JZ_SHOW(llCuacctCode), JZ_SHOW(szOrderPrice), JZ_SHOW(llOrderQty),
      JZ_SHOW(szOrderAmt), JZ_SHOW(szOrderFrzAmt), JZ_SHOW(szStkpbu), JZ_SHOW(szStkbd), JZ_SHOW(szTrdacct),
      JZ_SHOW(szStkCode), JZ_SHOW(szStkName), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction), JZ_SHOW(chCancelStatus),
      JZ_SHOW(szMsgOk), JZ_SHOW(szCancelList));

  // The stock name becomes InstrumentID, and szStkCode is used only as ProductID when the name is
  // long. The kind is '1' when HasPutOrCall finds a marker in the name, otherwise '7'.
  static void Return(Vendor& v, const char* tradingDay, CThostFtdcOrderFieldEx& order) {
    const std::string_view name = Terminated(v.szStkName);
    BuildOrderReturn(v, tradingDay, name, Terminated(v.szStkCode), jzans::HasPutOrCall(name) ? '1' : '7', kStatus,
                     order);
  }
  // The trading day is not used. The echo carries the generic fields plus the counter's own
  // szStkbd, szOrderId, iOrderBsn, szMsgOk and szCancelList.
  static void Echo(Vendor& v, const char*, long long requestId, Client& echo) {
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
    reqfields::CopyText(echo.szMsgOk, v.szMsgOk);
    reqfields::CopyText(echo.szCancelList, v.szCancelList);
  }
};

struct StkUserLogin : jzstkans::StkAnswer {
  using Vendor = macli::CRspStkUserLoginField;
  using Client = CThostFtdcRspUserLoginFieldEx;
  static constexpr std::string_view kName = "OnRspUserLogin";
  // kCopied moves the counter's login fields into the client record. szStkTrdacct arrives as
  // szTrdacct and szSessionId as szSession; the rest keep their names.
  static constexpr auto kCopied = jzans::FieldList(
      JZ_ANS(llCustCode), JZ_ANS(llCuacctCode), JZ_ANS(chStkex), JZ_ANS(szStkbd), JZ_ANS_TO(szStkTrdacct, szTrdacct),
      JZ_ANS(iIntOrg), JZ_ANS(chTrdacctStatus), JZ_ANS(szStkpub), JZ_ANS(szAcctType), JZ_ANS(szAcctId),
      JZ_ANS(szTrdacctName), JZ_ANS_TO(szSessionId, szSession));
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(chStkex), JZ_SHOW(szStkbd), JZ_SHOW(szStkTrdacct),
      JZ_SHOW(iIntOrg), JZ_SHOW(chTrdacctStatus), JZ_SHOW(szStkpub), JZ_SHOW(szAcctType), JZ_SHOW(szAcctId),
      JZ_SHOW(szTrdacctName), JZ_SHOW(szSessionId));
};

// Holds only the name and the shown fields, used by the detail log; OnRtnOrderFill builds the
// trade itself.
struct StkRtnOrderFill : jzstkans::StkAnswer {
  using Vendor = macli::CRtnStkOrderFillField;
  static constexpr std::string_view kName = "OnRtnOrderFill";
  static constexpr auto kShown = jzans::FieldList(
      JZ_SHOW(iMatchedDate), JZ_SHOW(szMatchedTime), JZ_SHOW(chStkex), JZ_SHOW(szStkbd), JZ_SHOW(szMatchedSn),
      JZ_SHOW(szStkCode), JZ_SHOW(szOrderId), JZ_SHOW(szTrdacct), JZ_SHOW(llMatchedQty), JZ_SHOW(szMatchedPrice),
      JZ_SHOW(szOrderFrzAmt), JZ_SHOW(szRltSettAmt), JZ_SHOW(szFundAvl), JZ_SHOW(llStkAvl), JZ_SHOW(chIsWithdraw),
      JZ_SHOW(iOrderBsn), JZ_SHOW(iCuacctSn), JZ_SHOW(chMatchedType), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction),
      JZ_SHOW(szOfferRetMsg));
};

// Two digits of the code from `at` as a number; characters that are not there read as nothing.
int TwoDigits(std::string_view code, std::size_t at) {
  // Positions past the end read as 0. For a code "ABC12345" (n = 8), OnRtnOrderFill asks for
  // positions 3 and 6, giving 12 and 45.
  return at < code.size() ? number_text::LeadingInteger<int>(code.substr(at, 2)) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The row pass: one counter row, one client call.

template <class Answer>
int CJZ_STK_TradeSpi::PassRow(CFirstSetField* first, typename Answer::Vendor* row, long long requestId, int number,
                              int index) {
  // The entry line is written before the null check, so even a null first set is logged when the
  // type asks for it.
  if constexpr (Answer::kEntryLine) {
    g_jzApiLog.Line("CJZ_STK_TradeSpi::%s  p_iFieldNum=%d, p_pszErrInfo=%d", Answer::kName, number, index);
  }
  // Without the first set there is no message or code to report, so the client is not called and
  // -1 goes back to the counter.
  if (first == nullptr) {
    WriteStkNullLine<Answer>();
    return -1;
  }
  const MessageText message(*first);
  WriteLeadLines<Answer>(*first, message, requestId, number, index);
  CThostFtdcRspInfoFieldEx response{};
  FillResponse(response, message, first->iMsgCode);
  // A null row still ends the client's request: the record is null, the response carries the
  // counter's code and text, and last is true.
  if (row == nullptr) {
    if (m_pUserSpi != nullptr) CallStkClient<Answer>(*m_pUserSpi, nullptr, &response, requestId, true);
    return 0;
  }
  WriteStkDetail<Answer>(*row);
  typename Answer::Client record{};
  // Rows are numbered from 1, so with number 3 the row with index 3 is last. Types with
  // kLastAlways mark every row as last.
  const bool last = Answer::kLastAlways || number == index;
  if (!jzans::Build<Answer>(*row, record)) {
    // A dropped last row still ends the client's query, which waits for the flag.
    if (last && m_pUserSpi != nullptr) CallStkClient<Answer>(*m_pUserSpi, nullptr, &response, requestId, true);
    // 1 marks a row dropped by Build, apart from a delivered row (0) and a missing first set (-1).
    return 1;
  }
  if constexpr (Answer::kInstrumentRowLine) jzans::WriteInstrumentRowLine(Answer::kName, requestId);
  // With no user spi the row is still built and logged, but nothing is delivered.
  if (m_pUserSpi != nullptr) CallStkClient<Answer>(*m_pUserSpi, &record, &response, requestId, last);
  return 0;
}

template <class Answer>
int CJZ_STK_TradeSpi::PassOrderAnswer(CFirstSetField* first, typename Answer::Vendor* row, long long requestId,
                                      int number, int index) {
  // Unlike PassRow, the entry line here is unconditional, and every client call passes last as
  // true.
  g_jzApiLog.Line("CJZ_STK_TradeSpi::%s  p_iFieldNum=%d, p_pszErrInfo=%d", Answer::kName, number, index);
  if (first == nullptr) {
    WriteStkNullLine<Answer>();
    return -1;
  }
  const MessageText message(*first);
  WriteLeadLines<Answer>(*first, message, requestId, number, index);
  CThostFtdcRspInfoFieldEx response{};
  FillResponse(response, message, first->iMsgCode);
  if (row == nullptr) {
    if (m_pUserSpi != nullptr) (m_pUserSpi->*Answer::kSlot)(nullptr, &response, Low32(requestId), true);
    return 0;
  }
  WriteStkDetail<Answer>(*row);
  typename Answer::Client echo{};
  // The echo is built even when no user spi is registered. m_szTradingDay is the text
  // OnRspUserLogin last set from the local date.
  Answer::Echo(*row, m_szTradingDay, requestId, echo);
  if (m_pUserSpi == nullptr) return 0;
  (m_pUserSpi->*Answer::kSlot)(&echo, &response, Low32(requestId), true);
  // A refused order or cancel changes nothing at the counter: no order return follows.
  if (first->iMsgCode != 0) return 0;
  // For a cancel, echo and return agree on OrderSysID and OrderLocalID, since both read szOrderId
  // and iOrderBsn of the same row.
  CThostFtdcOrderFieldEx order{};
  Answer::Return(*row, m_szTradingDay, order);
  m_pUserSpi->OnRtnOrder(&order);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Connection, heartbeat and login

int CJZ_STK_TradeSpi::OnConnected() {
  g_jzApiLog.Line("CJZ_STK_TradeSpi::OnConnected into!");
  // Without a user spi the status is left as it was. With one, the owner is marked connected
  // before the client's OnFrontConnected runs.
  if (m_pUserSpi == nullptr) return 0;
  m_status.SetConnected(m_pOwner, true);
  m_pUserSpi->OnFrontConnected();
  return 0;
}

int CJZ_STK_TradeSpi::OnDisconnected(int p_nReason, const char* p_pszErrInfo) {
  g_jzApiLog.Line("CJZ_STK_TradeSpi::OnDisconnected into! p_nReason=%d, p_pszErrInfo=%s", p_nReason,
                  jzans::ErrInfoText(p_pszErrInfo));
  // Here too nothing changes without a user spi, and the owner is marked disconnected only when
  // one is linked.
  if (m_pUserSpi == nullptr) return 0;
  if (m_pOwner != nullptr) {
    m_status.SetDisconnected(m_pOwner);
  }
  m_pUserSpi->OnFrontDisconnected(p_nReason);
  return 0;
}

// The request id is ignored, and the message line follows the first-row rule of WriteLeadLines.
// Each row that carries a node logs its server fields, with the password passed through LogSecret,
// and raises OnHeartBeatWarning with jzans::kHeartBeatWarning.
int CJZ_STK_TradeSpi::OnRspHeartBeat(CFirstSetField* p_pFirstSetField, macli::CRspStkHeartBeatField* p_pRspField,
                                     long long, int p_iFieldNum, int p_iFieldIndex) {
  g_jzApiLog.Line("CJZ_STK_TradeSpi::OnRspHeartBeat  p_iFieldNum=%d, p_pszErrInfo=%d", p_iFieldNum, p_iFieldIndex);
  if (p_pFirstSetField == nullptr) {
    g_jzApiLog.Line("OnRspHeartBeat p_pFirstSetField is NULL");
    return -1;
  }
  if (p_iFieldNum == 0 || p_iFieldIndex == 1) {
    const MessageText message(*p_pFirstSetField);
    g_jzApiLog.Line("OnRspHeartBeat: iMsgCode=%d, szMsgText=%s", p_pFirstSetField->iMsgCode, message.text);
  }
  if (p_iFieldNum > 0 && p_pRspField != nullptr) {
    macli::CRspStkHeartBeatField& node = *p_pRspField;
    g_jzApiLog.Line("OnRspHeartBeat: szServerSiteIP=%s, szServerNodePwd=%s, szServerNodeUse=%s",
                    Terminated(node.szServerSiteIP), apilog::LogSecret(Terminated(node.szServerNodePwd)),
                    Terminated(node.szServerNodeUse));
    if (m_pUserSpi != nullptr) m_pUserSpi->OnHeartBeatWarning(jzans::kHeartBeatWarning);
  }
  return 0;
}

int CJZ_STK_TradeSpi::OnRspUserLogin(CFirstSetField* p_pFirstSetField, macli::CRspStkUserLoginField* p_pRspField,
                                     long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  g_jzApiLog.Line("CJZ_STK_TradeSpi::OnRspUserLogin  p_iFieldNum=%d, p_pszErrInfo=%d", p_iFieldNum, p_iFieldIndex);
  if (p_pFirstSetField == nullptr) {
    g_jzApiLog.Line("OnRspUserLogin p_pFirstSetField is NULL");
    return -1;
  }
  const MessageText message(*p_pFirstSetField);
  WriteLeadLines<StkUserLogin>(*p_pFirstSetField, message, p_llRequestId, p_iFieldNum, p_iFieldIndex);
  CThostFtdcRspInfoFieldEx response{};
  CThostFtdcRspUserLoginFieldEx login{};
  // The login fields are copied whenever a record arrives, even with an error code. The trading
  // day is taken from the local date at that moment, not from the record.
  if (p_pRspField != nullptr) {
    jzans::CopyFields(StkUserLogin::kCopied, *p_pRspField, login);
    fixed_text::SetText(m_szTradingDay, win32::LocalDateText());
  }
  // Success needs both a record and code 0. A code 0 without a record takes the other branch, so
  // the client gets ErrorID 0 while the owner is marked logged out.
  if (p_pRspField != nullptr && p_pFirstSetField->iMsgCode == 0) {
    // The customer code becomes the key as decimal text, so 10001 gives "10001"; 24 bytes hold any
    // 64-bit value with its sign. The same text is the user id in g_mapInvestor and the account
    // under which the trade api keeps order references.
    char key[24] = {};
    jzfmt::FormatField(key, "%I64d", p_pRspField->llCustCode);
    CInvestor& session = g_mapInvestor.FindOrAdd(key);
    session.SetUserID(key);
    if (m_pOwner != nullptr) {
      m_status.SetLoggedIn(m_pOwner, true);
      m_pOwner->SetAccount(key);
      m_pOwner->SetBrokerID("");
    }
    response.ErrorID = 0;
    reqfields::CopyText(response.ErrorMsg, std::string_view(jzans::kCorrect));
    WriteStkDetail<StkUserLogin>(*p_pRspField);
  } else {
    // On failure the account and broker are cleared, so order references go back to the
    // empty-account entry until the next successful login.
    if (m_pOwner != nullptr) {
      m_status.SetLoggedIn(m_pOwner, false);
      m_pOwner->SetAccount("");
      m_pOwner->SetBrokerID("");
    }
    FillResponse(response, message, p_pFirstSetField->iMsgCode);
    g_jzApiLog.Line("CJZ_STK_TradeSpi, ErrorID=[%d], ErrorMsg=[%s]", response.ErrorID, response.ErrorMsg);
  }
  if (m_pUserSpi != nullptr) {
    // last follows number == index as in PassRow. The login record stays zeroed when the counter
    // sent none.
    m_pUserSpi->OnRspUserLogin(&login, &response, Low32(p_llRequestId), p_iFieldNum == p_iFieldIndex);
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Order flow

int CJZ_STK_TradeSpi::OnRspOrder(CFirstSetField* p_pFirstSetField, macli::CRspStkOrderField* p_pRspField,
                                 long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  return PassOrderAnswer<StkOrderAnswer>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum, p_iFieldIndex);
}

int CJZ_STK_TradeSpi::OnRspCancelOrder(CFirstSetField* p_pFirstSetField, macli::CRspStkCancelOrderField* p_pRspField,
                                       long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {
  return PassOrderAnswer<StkCancelAnswer>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum, p_iFieldIndex);
}

int CJZ_STK_TradeSpi::OnRtnOrderFill(macli::CRtnStkOrderFillField* p_pRtnField) {
  g_jzApiLog.Line("CJZ_STK_TradeSpi::OnRtnOrderFill into!");
  // A null fill still reaches the client, as OnRtnTrade with a null trade.
  if (p_pRtnField == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnTrade(nullptr);
    return 0;
  }
  macli::CRtnStkOrderFillField& v = *p_pRtnField;
  WriteStkDetail<StkRtnOrderFill>(v);
  // A reversed fill (':' in the match number, negative quantity) does not reach the client.
  if (Terminated(v.szMatchedSn).find(':') != std::string_view::npos && v.llMatchedQty < 0) return 0;
  CThostFtdcTradeFieldEx trade{};
  jzfmt::FormatField(trade.TradeDate, "%d", v.iMatchedDate);
  reqfields::CopyText(trade.InvestorID, v.szTrdacct);
  reqfields::CopyText(trade.TradeID, v.szMatchedSn);
  // The exchange is chosen from chStkex here, whereas order returns use the first character of
  // szStkbd.
  reqfields::CopyText(trade.ExchangeID, jzstkans::ShanghaiOrShenzhen(v.chStkex == '1'));
  const std::string_view code = Terminated(v.szStkCode);
  reqfields::CopyText(trade.InstrumentID, code);
  // Codes over five characters are split. ProductID is everything before the last six characters,
  // and ExpireMonth is "20" plus the digits at n-5 and n-2. For "ABC12345" that gives ProductID
  // "AB" and ExpireMonth "201245"; a six-character code leaves ProductID empty.
  if (code.size() > 5) {
    const std::size_t n = code.size();
    reqfields::CopyText(trade.ProductID, code.substr(0, n - 6));
    jzfmt::FormatField(trade.ExpireMonth, "20%02d%02d", TwoDigits(code, n - 5), TwoDigits(code, n - 2));
    trade.StrikePrice = 0.0;
    trade.OptionsType = 'N';
  }
  // The zeroed two-byte buffers take the combined flags, and only their first character goes into
  // the single-character trade fields.
  char offset[2] = {};
  char hedge[2] = {};
  BizToDirectionOffset(v.iStkBiz, v.iStkBizAction, &trade.Direction, offset, hedge);
  trade.OffsetFlag = offset[0];
  trade.HedgeFlag = hedge[0];
  trade.Price = number_text::LeadingReal(v.szMatchedPrice);
  trade.Volume = Low32(v.llMatchedQty);
  reqfields::CopyText(trade.OrderSysID, v.szOrderId);
  reqfields::CopyText(trade.TradeTime, v.szMatchedTime);
  // This uses the same nine-digit padding as order returns, so a trade matches its order by
  // OrderLocalID as well as by OrderSysID.
  jzfmt::FormatField(trade.OrderLocalID, "%09d", v.iOrderBsn);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnTrade(&trade);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Described answers

#define JZ_STK_PASS(callback, Record, Answer)                                                                 \
  int CJZ_STK_TradeSpi::callback(CFirstSetField* p_pFirstSetField, macli::Record* p_pRspField,                \
                                 long long p_llRequestId, int p_iFieldNum, int p_iFieldIndex) {               \
    return PassRow<jzstkans::Answer>(p_pFirstSetField, p_pRspField, p_llRequestId, p_iFieldNum, p_iFieldIndex); \
  }
// Each line defines one counter callback as a PassRow call with the named jzstkans answer type.
// That type alone decides the client slot, the logging and how a row becomes a client record.
JZ_STK_PASS(OnRspQryStkInfoEx, CRspStkQryInfoExField, QryStkInfo)
JZ_STK_PASS(OnRspMaxTradeQty, CRspStkMaxTradeQtyField, MaxTradeQty)
JZ_STK_PASS(OnRspQryExpendableFund, CRspStkExpendableFundField, QryExpendableFund)
JZ_STK_PASS(OnRspQryExpendableShares, CRspStkExpendableSharesField, QryExpendableShares)
JZ_STK_PASS(OnRspQryCurrDayOrder, CRspStkCurrDayOrderField, QryCurrDayOrder)
JZ_STK_PASS(OnRspQryCurrDayFill, CRspStkCurrDayFillField, QryCurrDayFill)
JZ_STK_PASS(OnRspQryBankTransBasicInfo, CRspStkBankTransBasicInfoField, BankTransBasicInfo)
JZ_STK_PASS(OnRspBankStkTrans, CRspStkBankStkTransField, BankStkTrans)
JZ_STK_PASS(OnRspQryFundBala, CRspStkFundBalaField, FundBala)
JZ_STK_PASS(OnRspQryBankStkTrans, CRspStkBankStkTransInfoField, BankStkTransInfo)
JZ_STK_PASS(OnRspChgTrdPwd, CRspStkChgTrdPwdField, ChgTrdPwd)
JZ_STK_PASS(OnRspChgFundPwd, CRspStkChgFundPwdField, ChgFundPwd)
JZ_STK_PASS(OnRspQryStatement, CRspStkStatementField, QryStatement)
#undef JZ_STK_PASS
