// The sink's order flow: the answers to an order insert and an order action, the order and trade
// returns with the answers an order return stands for, the two error returns, and the order,
// trade and position-detail query answers. Client records are zeroed buffers on the callback's
// stack; with detail lines off nothing here takes memory from the heap.
#include <charconv>
#include <cstring>
#include <string_view>

#include "CounterCommon/AnswerFields.h"
#include "CounterCommon/OrderFlow.h"
#include "KsBridge/Common/ModuleObjects.h"
#include "KsBridge/Kingstar/MyDFITCSpi.h"
#include "KsBridge/Kingstar/TradeApi.h"
#include "SinkResponse.h"
#include "Win32/FixedText.h"

namespace {

using KingstarAPI::CThostFtdcInputOrderActionField;
using KingstarAPI::CThostFtdcInputOrderField;
using KingstarAPI::CThostFtdcInvestorPositionDetailField;
using KingstarAPI::CThostFtdcOrderActionField;
using KingstarAPI::CThostFtdcOrderField;
using KingstarAPI::CThostFtdcRspInfoField;
using KingstarAPI::CThostFtdcTradeField;
using orderflow::ActionKey;
using orderflow::OrderKey;
using reqfields::CopyText;

// Zero-fills the whole record, padding included; every client record here starts this way so unset
// fields read as zero or empty text.
template <class T>
void Zero(T& record) {
  std::memset(&record, 0, sizeof record);
}

// Needs both the settings' wish and an open log; callers test it before calling ShownFields, which
// builds the line text.
bool DetailOn() { return g_ksSettings.DetailWanted() && g_ksApiLog.IsOpen(); }

// The detail line of a record: the name and the fields of its description.
template <class Line>
void WriteDetail(std::string_view name, const typename Line::Vendor& record) {
  // Returns before ShownFields is evaluated, so with detail off no field text is built.
  if (!DetailOn()) return;
  g_ksApiLog.Detail(true, "%s%s", name, ctpans::ShownFields(Line::kShown, record));
}

// Fields shown in the detail line of a real insert answer, which carries the full input order.
struct InsertAnswerLine {
  using Vendor = CThostFtdcInputOrderField;
  // Each CTP_SHOW entry names one field of the vendor record by its member name.
  static constexpr auto kShown = ctpans::FieldList(
      CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(InstrumentID), CTP_SHOW(OrderRef), CTP_SHOW(UserID),
      CTP_SHOW(OrderPriceType), CTP_SHOW(Direction), CTP_SHOW(CombOffsetFlag), CTP_SHOW(CombHedgeFlag),
      CTP_SHOW(LimitPrice), CTP_SHOW(VolumeTotalOriginal), CTP_SHOW(TimeCondition), CTP_SHOW(GTDDate),
      CTP_SHOW(VolumeCondition), CTP_SHOW(MinVolume), CTP_SHOW(ContingentCondition), CTP_SHOW(StopPrice),
      CTP_SHOW(ForceCloseReason), CTP_SHOW(IsAutoSuspend), CTP_SHOW(BusinessUnit), CTP_SHOW(RequestID),
      CTP_SHOW(UserForceClose), CTP_SHOW(IsSwapOrder));
};
// The error returns show only three identifying fields.
struct ErrInsertLine {
  using Vendor = CThostFtdcInputOrderField;
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(RequestID), CTP_SHOW(InstrumentID));
};
struct ErrActionLine {
  using Vendor = CThostFtdcOrderActionField;
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(RequestID), CTP_SHOW(InstrumentID));
};
// The order return, the order query and the synthesised insert answer name the same fields.
struct OrderLine {
  using Vendor = CThostFtdcOrderField;
  // The fields that identify an order across the vendor, the exchange and the session.
  static constexpr auto kShown = ctpans::FieldList(
      CTP_SHOW(RequestID), CTP_SHOW(OrderRef), CTP_SHOW(OrderLocalID), CTP_SHOW(OrderSysID), CTP_SHOW(ClientID),
      CTP_SHOW(ExchangeID), CTP_SHOW(OrderPriceType), CTP_SHOW(BrokerID), CTP_SHOW(InvestorID),
      CTP_SHOW(InstrumentID), CTP_SHOW(InstallID), CTP_SHOW(NotifySequence), CTP_SHOW(SequenceNo), CTP_SHOW(FrontID),
      CTP_SHOW(SessionID), CTP_SHOW(BrokerOrderSeq), CTP_SHOW(RelativeOrderSysID));
};
// The synthesised cancel answer shows the ids that name the cancelled order.
struct SynthesisedActionLine {
  using Vendor = CThostFtdcOrderField;
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(RequestID), CTP_SHOW(OrderSysID), CTP_SHOW(InstrumentID),
                                                   CTP_SHOW(BrokerOrderSeq), CTP_SHOW(RelativeOrderSysID));
};
// Trade returns show the fields that tie a trade to its order.
struct TradeLine {
  using Vendor = CThostFtdcTradeField;
  static constexpr auto kShown = ctpans::FieldList(
      CTP_SHOW(TradeID), CTP_SHOW(InstrumentID), CTP_SHOW(OrderSysID), CTP_SHOW(OrderRef), CTP_SHOW(OrderLocalID),
      CTP_SHOW(SequenceNo), CTP_SHOW(SettlementID), CTP_SHOW(BrokerOrderSeq));
};
// Queried trades and position details show broker, id and instrument only.
struct QueriedTradeLine {
  using Vendor = CThostFtdcTradeField;
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(OrderSysID), CTP_SHOW(InstrumentID));
};
struct PositionDetailLine {
  using Vendor = CThostFtdcInvestorPositionDetailField;
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(TradeID), CTP_SHOW(InstrumentID));
};

// The echo of an input order in the insert answer and its error return: ExchangeID and the
// client's local id come from the order-key map's entry (empty when there is none).
void FillInputOrderEcho(const CThostFtdcInputOrderField& in, const CTEKey& identity, CThostFtdcInputOrderFieldEx& out) {
  // Zeroing first means fields not copied below, such as OrderRef and the comb flags, reach the
  // client empty.
  Zero(out);
  CopyText(out.BrokerID, in.BrokerID);
  CopyText(out.InvestorID, in.InvestorID);
  CopyText(out.InstrumentID, in.InstrumentID);
  out.OrderPriceType = in.OrderPriceType;
  out.Direction = in.Direction;
  out.LimitPrice = in.LimitPrice;
  out.VolumeTotalOriginal = in.VolumeTotalOriginal;
  out.TimeCondition = in.TimeCondition;
  CopyText(out.GTDDate, in.GTDDate);
  out.VolumeCondition = in.VolumeCondition;
  out.MinVolume = in.MinVolume;
  out.ContingentCondition = in.ContingentCondition;
  out.StopPrice = in.StopPrice;
  out.ForceCloseReason = in.ForceCloseReason;
  out.IsAutoSuspend = in.IsAutoSuspend;
  out.RequestID = in.RequestID;
  out.UserForceClose = in.UserForceClose;
  // ExchangeID comes from the map entry, not the vendor input, so with no entry it stays empty.
  CopyText(out.ExchangeID, identity.ExchangeID);
  CopyText(out.OrderLocalID, identity.m_szTEKey);
}

// The parsed fields, which the order, trade and position-detail records name alike. The records
// are packed, so their fields are written in place, never through references.
template <class Record>
void WriteParsed(const KsInstrumentFields& parsed, Record& out) {
  // Callers pass the KsInstrumentFields that Parse produced for the same instrument and exchange.
  CopyText(out.ProductID, parsed.productId);
  CopyText(out.ContractMonth, parsed.contractMonth);
  out.StrikePrice = parsed.strikePrice;
  out.OptionsType = parsed.optionsType;
}

// The order record of a return or a query answer; the local id and OrderType are the caller's.
void FillOrder(const CThostFtdcOrderField& o, const KsInstrumentFields& parsed, CThostFtdcOrderFieldEx& out) {
  // Zeroing leaves OrderLocalID and OrderType empty for the caller, which fills the local id from
  // the map or from the vendor record.
  Zero(out);
  CopyText(out.InsertDate, o.InsertDate);
  CopyText(out.OrderSysID, o.OrderSysID);
  CopyText(out.OrderRef, o.OrderRef);
  CopyText(out.BrokerID, o.BrokerID);
  CopyText(out.InvestorID, o.InvestorID);
  CopyText(out.ExchangeID, o.ExchangeID);
  CopyText(out.InstrumentID, o.InstrumentID);
  WriteParsed(parsed, out);
  // OptionFlag is a character: '1' for an option and '0' otherwise.
  out.OptionFlag = parsed.isOption ? '1' : '0';
  out.Direction = o.Direction;
  out.OrderPriceType = o.OrderPriceType;
  out.TimeCondition = o.TimeCondition;
  out.LimitPrice = o.LimitPrice;
  // The client record takes a single flag, so only the first character of each of the vendor's
  // combined flags is carried.
  out.CombOffsetFlag = o.CombOffsetFlag[0];
  out.CombHedgeFlag = o.CombHedgeFlag[0];
  out.ContingentCondition = o.ContingentCondition;
  out.VolumeTotal = o.VolumeTotal;
  out.VolumeTotalOriginal = o.VolumeTotalOriginal;
  out.VolumeTraded = o.VolumeTraded;
  out.OrderStatus = o.OrderStatus;
  CopyText(out.ClientID, o.ClientID);
  CopyText(out.InsertTime, o.InsertTime);
  CopyText(out.GTDDate, o.GTDDate);
  out.VolumeCondition = o.VolumeCondition;
  out.MinVolume = o.MinVolume;
  out.StopPrice = o.StopPrice;
}

// Fills what a trade return and a trade query share; the parsed fields and the local id are added
// by the caller that needs them.
void FillTrade(const CThostFtdcTradeField& t, CThostFtdcTradeFieldEx& out) {
  Zero(out);
  CopyText(out.TradingDay, t.TradingDay);
  CopyText(out.TradeDate, t.TradeDate);
  CopyText(out.BrokerID, t.BrokerID);
  CopyText(out.InvestorID, t.InvestorID);
  CopyText(out.TradeID, t.TradeID);
  CopyText(out.ExchangeID, t.ExchangeID);
  out.Direction = t.Direction;
  out.HedgeFlag = t.HedgeFlag;
  out.Price = t.Price;
  out.OffsetFlag = t.OffsetFlag;
  out.Volume = t.Volume;
  CopyText(out.OrderSysID, t.OrderSysID);
  CopyText(out.ClientID, t.ClientID);
  CopyText(out.TradeTime, t.TradeTime);
  out.TradeType = t.TradeType;
  CopyText(out.InstrumentID, t.InstrumentID);
}

}  // namespace

// Rebuilds the trading day as text from the number stored at login and hands it to ParseInstrument
// with the two ids; strnlen bounds each id by its field width, so a field filled to the brim
// without a terminator is still read only within it.
KsInstrumentFields CMyDFITCSpi::Parse(const char* instrumentId, std::size_t idWidth, const char* exchangeId,
                                      std::size_t exchangeWidth) const {
  char day[12] = {};
  const int value = m_tradingDay.load(std::memory_order_relaxed);
  // A stored value of 0 or less gives an empty day; a positive one is written in decimal, e.g. 42
  // gives the two characters 42, and twelve bytes hold any int.
  const std::size_t length =
      value > 0 ? static_cast<std::size_t>(std::to_chars(day, day + sizeof day, value).ptr - day) : 0;
  return ParseInstrument(std::string_view(instrumentId, strnlen(instrumentId, idWidth)),
                         std::string_view(exchangeId, strnlen(exchangeId, exchangeWidth)),
                         std::string_view(day, length));
}

// ---------------------------------------------------------------------------------------------
// Insert and action answers

// An answer whose key the session's map does not hold (another session's order) is dropped.
void CMyDFITCSpi::OnRspOrderInsert(CThostFtdcInputOrderField* pInputOrder, CThostFtdcRspInfoField* pRspInfo,
                                   int nRequestID, bool bIsLast) {
  // The response is built first because the null-record path forwards it too.
  const CThostFtdcRspInfoFieldEx response = ResponseOf(pRspInfo);
  // A null record skips the key lookup and reaches the client as null, with any error still
  // carried.
  if (pInputOrder == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderInsert(nullptr, &response, nRequestID, bIsLast);
    return;
  }
  const CThostFtdcInputOrderField& in = *pInputOrder;
  CTEKey identity;
  Zero(identity);
  // The key joins the current session's FrontID and SessionID with the order's OrderRef; after a
  // new login with different ids, an answer for an older order finds nothing.
  if (!g_ksInvestor.GetIDMap().Find(OrderKey(g_ksInvestor.GetFrontID(), g_ksInvestor.GetSessionID(), in.OrderRef),
                                    identity)) {
    // Dropped without a detail line and without reaching the client.
    return;
  }
  // The detail line appends the response's error to the shown fields.
  if (DetailOn()) {
    g_ksApiLog.Detail(true, "OnRspOrderInsert%s, ErrorID=%d, ErrorMsg=%s",
                      ctpans::ShownFields(InsertAnswerLine::kShown, in), response.ErrorID, response.ErrorMsg);
  }
  CThostFtdcInputOrderFieldEx out;
  FillInputOrderEcho(in, identity, out);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderInsert(&out, &response, nRequestID, bIsLast);
}

// An answer for a cancel the action map does not hold is dropped with a line.
void CMyDFITCSpi::OnRspOrderAction(CThostFtdcInputOrderActionField* pInputOrderAction,
                                   CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  const CThostFtdcRspInfoFieldEx response = ResponseOf(pRspInfo);
  // As in the insert answer, a null record is forwarded with the response.
  if (pInputOrderAction == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderAction(nullptr, &response, nRequestID, bIsLast);
    return;
  }
  const CThostFtdcInputOrderActionField& a = *pInputOrderAction;
  ST_OrderID action;
  Zero(action);
  // The action map is keyed by ExchangeID and OrderSysID alone.
  if (!g_ksInvestor.GetOrderActionIDMap().Find(ActionKey(a.ExchangeID, a.OrderSysID).view(), action)) {
    g_ksApiLog.Detail(g_ksSettings.DetailWanted(), "OnRspOrderAction, RequestID=%d : 没有发现 OrderLocalID!",
                      nRequestID);
    return;
  }
  // The detail line is written only once the cancel is known.
  g_ksApiLog.Detail(g_ksSettings.DetailWanted(),
                    "OnRspOrderAction, BrokerID=%s, InvestorID=%s, OrderActionRef=%d, OrderRef=%s, ExchangeID=%s, "
                    "OrderSysID=%s, FrontID=%d, SessionID=%d, oid.m_szTEKey=%s, ActionFlag=%c, VolumeChange=%d, "
                    "ErrorID=%d, ErrorMsg=%s",
                    a.BrokerID, a.InvestorID, a.OrderActionRef, a.OrderRef, a.ExchangeID, a.OrderSysID, a.FrontID,
                    a.SessionID, action.m_szTEKey, a.ActionFlag, a.VolumeChange, response.ErrorID, response.ErrorMsg);
  CThostFtdcInputOrderActionFieldEx out;
  Zero(out);
  CopyText(out.BrokerID, a.BrokerID);
  CopyText(out.InvestorID, a.InvestorID);
  out.OrderActionRef = a.OrderActionRef;
  out.RequestID = a.RequestID;
  CopyText(out.ExchangeID, a.ExchangeID);
  CopyText(out.OrderSysID, a.OrderSysID);
  out.ActionFlag = a.ActionFlag;
  out.LimitPrice = a.LimitPrice;
  out.VolumeChange = a.VolumeChange;
  CopyText(out.InstrumentID, a.InstrumentID);
  // The client's local id comes from the action map's entry, not from the vendor record.
  CopyText(out.OrderLocalID, action.m_szTEKey);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderAction(&out, &response, nRequestID, bIsLast);
}

// ---------------------------------------------------------------------------------------------
// Order return and the answers it stands for

// The front's own early reply is dropped; a rejection becomes an insert answer only; an exchange
// reply of a working order is first an insert answer, of a cancelled one a cancel answer, and
// then the return. The return finds its local id under the order's own FrontID and SessionID.
void CMyDFITCSpi::OnRtnOrder(CThostFtdcOrderField* pOrder) {
  // A null order is forwarded as null without being classified.
  if (pOrder == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnOrder(nullptr);
    return;
  }
  const CThostFtdcOrderField& o = *pOrder;
  // ClassifyReturn decides from whether OrderSysID is filled in and from NotifySequence.
  switch (orderflow::ClassifyReturn(o.OrderSysID[0] != '\0', o.NotifySequence)) {
    case orderflow::ReturnKind::FrontReply:
      g_ksApiLog.Detail(g_ksSettings.DetailWanted(), "OnRtnOrder 过滤掉综合交易平台的回复");
      return;
    case orderflow::ReturnKind::Rejection: {
      g_ksApiLog.Detail(g_ksSettings.DetailWanted(), "OnRtnOrder 出现错误, 调用OnRspOrderInsert");
      // One byte longer and zero-filled, so the copy is terminated even when StatusMsg fills its
      // whole field, before it is used as a lookup key.
      char statusMsg[sizeof o.StatusMsg + 1] = {};
      std::memcpy(statusMsg, o.StatusMsg, sizeof o.StatusMsg);
      CThostFtdcRspInfoFieldEx response;
      Zero(response);
      // The error code is looked up from the status text in g_ksErrMsgMap; the message is passed
      // on as the vendor wrote it.
      response.ErrorID = g_ksErrMsgMap.GetErrorCode(statusMsg);
      CopyText(response.ErrorMsg, o.StatusMsg);
      // A rejection returns here, so the client gets no order return for it.
      SynthesiseInsertAnswer(o, response);
      return;
    }
    // Only an exchange reply goes on to the synthesised answers and the return.
    case orderflow::ReturnKind::ExchangeReply:
      break;
  }

  // SynthesisedFor decides from whether ExchangeID is filled in and from the order status; either
  // synthesised answer is sent before the return below.
  switch (orderflow::SynthesisedFor(o.ExchangeID[0] != '\0', o.OrderStatus)) {
    case orderflow::Synthesised::InsertAnswer: {
      g_ksApiLog.Detail(g_ksSettings.DetailWanted(), "OnRtnOrder 交易所回复，模拟报单应答, 调用OnRspOrderInsert");
      // An all-zero response, ErrorID 0, makes the synthesised insert answer a success.
      CThostFtdcRspInfoFieldEx none;
      Zero(none);
      SynthesiseInsertAnswer(o, none);
      break;
    }
    // A cancel answer goes out only if the action map knows the cancel.
    case orderflow::Synthesised::ActionAnswer:
      g_ksApiLog.Detail(g_ksSettings.DetailWanted(), "OnRtnOrder 交易所回复，模拟报单应答, 调用OnRspOrderAction");
      SynthesiseActionAnswer(o);
      break;
    case orderflow::Synthesised::None:
      break;
  }

  // The Find result is ignored: an order the map does not hold gets an empty local id and is still
  // returned.
  CTEKey identity;
  Zero(identity);
  g_ksInvestor.GetIDMap().Find(OrderKey(o.FrontID, o.SessionID, o.OrderRef), identity);
  // Logged under the return's own name, after any synthesised answer's line.
  WriteDetail<OrderLine>("OnRtnOrder", o);
  CThostFtdcOrderFieldEx out;
  // Parse takes the instrument and exchange of this order, with the trading day of the latest
  // login.
  FillOrder(o, Parse(o.InstrumentID, o.ExchangeID), out);
  CopyText(out.OrderLocalID, identity.m_szTEKey);
  out.OrderType = o.OrderType;
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnOrder(&out);
}

// Always answered: an order the map does not know gets an empty local id.
void CMyDFITCSpi::SynthesiseInsertAnswer(const CThostFtdcOrderField& o, const CThostFtdcRspInfoFieldEx& response) {
  CTEKey identity;
  Zero(identity);
  // Keyed by the order's own FrontID and SessionID, like the return that triggers it.
  g_ksInvestor.GetIDMap().Find(OrderKey(o.FrontID, o.SessionID, o.OrderRef), identity);
  WriteDetail<OrderLine>("OnRspOrderInsert", o);
  CThostFtdcInputOrderFieldEx out;
  Zero(out);
  // Built from the order record, since no input order exists here; OrderRef, InsertDate and
  // InsertTime are included, unlike in the echo of a real answer.
  CopyText(out.BrokerID, o.BrokerID);
  CopyText(out.InvestorID, o.InvestorID);
  CopyText(out.InstrumentID, o.InstrumentID);
  CopyText(out.ExchangeID, o.ExchangeID);
  out.OrderPriceType = o.OrderPriceType;
  out.Direction = o.Direction;
  out.LimitPrice = o.LimitPrice;
  out.VolumeTotalOriginal = o.VolumeTotalOriginal;
  out.TimeCondition = o.TimeCondition;
  CopyText(out.GTDDate, o.GTDDate);
  CopyText(out.InsertDate, o.InsertDate);
  CopyText(out.InsertTime, o.InsertTime);
  out.VolumeCondition = o.VolumeCondition;
  out.MinVolume = o.MinVolume;
  out.ContingentCondition = o.ContingentCondition;
  out.StopPrice = o.StopPrice;
  out.ForceCloseReason = o.ForceCloseReason;
  out.IsAutoSuspend = o.IsAutoSuspend;
  out.RequestID = o.RequestID;
  out.UserForceClose = o.UserForceClose;
  CopyText(out.OrderRef, o.OrderRef);
  CopyText(out.OrderLocalID, identity.m_szTEKey);
  // The request id comes from the order record and the answer is always marked last.
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderInsert(&out, &response, o.RequestID, true);
}

// Answered only for a cancel this adapter sent; the lookup takes the cancel out of the map.
void CMyDFITCSpi::SynthesiseActionAnswer(const CThostFtdcOrderField& o) {
  // The detail line is written before the lookup, so even a cancel the map does not hold is
  // logged.
  WriteDetail<SynthesisedActionLine>("OnRspOrderAction", o);
  ST_OrderID action;
  Zero(action);
  // With no entry only a detail line is written; the client gets no cancel answer, though the
  // return that follows is still sent.
  if (!g_ksInvestor.GetOrderActionIDMap().Find(ActionKey(o.ExchangeID, o.OrderSysID).view(), action)) {
    g_ksApiLog.Detail(g_ksSettings.DetailWanted(), "OnRspOrderAction, OrderSysID=%s : 映射 GetOrderID error",
                      o.OrderSysID);
    return;
  }
  // A zeroed response reports the cancel as a success.
  CThostFtdcRspInfoFieldEx response;
  Zero(response);
  CThostFtdcInputOrderActionFieldEx out;
  Zero(out);
  CopyText(out.OrderLocalID, action.m_szTEKey);
  CopyText(out.BrokerID, o.BrokerID);
  CopyText(out.InvestorID, o.InvestorID);
  out.RequestID = o.RequestID;
  CopyText(out.InsertDate, o.InsertDate);
  CopyText(out.InsertTime, o.InsertTime);
  CopyText(out.ExchangeID, o.ExchangeID);
  CopyText(out.OrderSysID, o.OrderSysID);
  out.LimitPrice = o.LimitPrice;
  CopyText(out.InstrumentID, o.InstrumentID);
  // The request id comes from the order record; last is always true.
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderAction(&out, &response, o.RequestID, true);
}

// ---------------------------------------------------------------------------------------------
// Trade return and error returns

void CMyDFITCSpi::OnRtnTrade(CThostFtdcTradeField* pTrade) {
  // A null trade is forwarded as null.
  if (pTrade == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnTrade(nullptr);
    return;
  }
  const CThostFtdcTradeField& t = *pTrade;
  WriteDetail<TradeLine>("OnRtnTrade", t);
  CThostFtdcTradeFieldEx out;
  FillTrade(t, out);
  // Trade returns, unlike trade query answers, carry the parsed instrument fields; the local id
  // stays empty.
  WriteParsed(Parse(t.InstrumentID, t.ExchangeID), out);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnTrade(&out);
}

// Never dropped: an unknown key leaves ExchangeID and the local id empty.
void CMyDFITCSpi::OnErrRtnOrderInsert(CThostFtdcInputOrderField* pInputOrder, CThostFtdcRspInfoField* pRspInfo) {
  const CThostFtdcRspInfoFieldEx response = ResponseOf(pRspInfo);
  if (pInputOrder == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnErrRtnOrderInsert(nullptr, &response);
    return;
  }
  const CThostFtdcInputOrderField& in = *pInputOrder;
  CTEKey identity;
  Zero(identity);
  // Same key as the insert answer, but the result is ignored, so the error return always reaches
  // the client.
  g_ksInvestor.GetIDMap().Find(OrderKey(g_ksInvestor.GetFrontID(), g_ksInvestor.GetSessionID(), in.OrderRef),
                               identity);
  WriteDetail<ErrInsertLine>("OnErrRtnOrderInsert", in);
  CThostFtdcInputOrderFieldEx out;
  FillInputOrderEcho(in, identity, out);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnErrRtnOrderInsert(&out, &response);
}

// Never dropped; the lookup takes the cancel out of the map when it is still there.
void CMyDFITCSpi::OnErrRtnOrderAction(CThostFtdcOrderActionField* pOrderAction, CThostFtdcRspInfoField* pRspInfo) {
  // The response is built before the null check so both paths deliver it.
  const CThostFtdcRspInfoFieldEx response = ResponseOf(pRspInfo);
  if (pOrderAction == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnErrRtnOrderAction(nullptr, &response);
    return;
  }
  const CThostFtdcOrderActionField& a = *pOrderAction;
  if (DetailOn()) {
    g_ksApiLog.Detail(true, "OnErrRtnOrderAction%s;", ctpans::ShownFields(ErrActionLine::kShown, a));
  }
  ST_OrderID action;
  Zero(action);
  // The Find result is ignored: an unknown cancel still reaches the client, with an empty local
  // id.
  g_ksInvestor.GetOrderActionIDMap().Find(ActionKey(a.ExchangeID, a.OrderSysID).view(), action);
  CThostFtdcOrderActionFieldEx out;
  Zero(out);
  CopyText(out.BrokerID, a.BrokerID);
  CopyText(out.InvestorID, a.InvestorID);
  out.OrderActionRef = a.OrderActionRef;
  out.RequestID = a.RequestID;
  CopyText(out.ExchangeID, a.ExchangeID);
  CopyText(out.OrderSysID, a.OrderSysID);
  out.ActionFlag = a.ActionFlag;
  out.LimitPrice = a.LimitPrice;
  out.VolumeChange = a.VolumeChange;
  CopyText(out.ActionDate, a.ActionDate);
  CopyText(out.ActionTime, a.ActionTime);
  CopyText(out.TraderID, a.TraderID);
  CopyText(out.OrderLocalID, action.m_szTEKey);
  // ActionLocalID, unlike OrderLocalID, is the vendor's own.
  CopyText(out.ActionLocalID, a.ActionLocalID);
  CopyText(out.ParticipantID, a.ParticipantID);
  CopyText(out.ClientID, a.ClientID);
  out.OrderActionStatus = a.OrderActionStatus;
  CopyText(out.StatusMsg, a.StatusMsg);
  CopyText(out.InstrumentID, a.InstrumentID);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnErrRtnOrderAction(&out, &response);
}

// ---------------------------------------------------------------------------------------------
// Order, trade and position-detail queries

// With the order-ref-map flag set, each working order of the answer is keyed by its own FrontID
// and SessionID, which may be those of an earlier session: its later returns carry them, and a
// cancel by its local id then names exactly this order. An entry the map already holds for the
// key keeps its local id, so the client's own order stays the client's.
void CMyDFITCSpi::OnRspQryOrder(CThostFtdcOrderField* pOrder, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                bool bIsLast) {
  const CThostFtdcRspInfoFieldEx response = ResponseOf(pRspInfo);
  if (pOrder == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQryOrder(nullptr, &response, nRequestID, bIsLast);
    return;
  }
  const CThostFtdcOrderField& o = *pOrder;
  WriteDetail<OrderLine>("OnRspQryOrder", o);
  CThostFtdcOrderFieldEx out;
  FillOrder(o, Parse(o.InstrumentID, o.ExchangeID), out);
  // A query answer carries the vendor's own local id, not the map's.
  CopyText(out.OrderLocalID, o.OrderLocalID);

  // The order-key map is rebuilt only when the owner exists and its flag is set.
  const bool rebuild = m_pOwner != nullptr && m_pOwner->m_bOrderRefMapFlag;
  // Only orders with an OrderSysID that IsOrderFinished does not report as finished are added.
  if (rebuild && o.OrderSysID[0] != '\0' && !orderflow::IsOrderFinished(o.OrderStatus)) {
    CTEKey identity;
    Zero(identity);
    // The entry's local id is the vendor's OrderLocalID, so such an order is named to the client
    // by the vendor's id.
    CopyText(identity.m_szTEKey, o.OrderLocalID);
    CopyText(identity.ExchangeID, o.ExchangeID);
    g_ksInvestor.GetIDMap().AddIfAbsent(OrderKey(o.FrontID, o.SessionID, o.OrderRef), identity);
    g_ksApiLog.Detail(g_ksSettings.DetailWanted(),
                      "OnRspQryOrder登陆时间建立OrderLocalID映射表 ExchangeID=%s, OrderLocalID=%s, OrderRef=%s, "
                      "SessionID=%d, FrontID=%d",
                      o.ExchangeID, o.OrderLocalID, o.OrderRef, o.SessionID, o.FrontID);
  }
  // The answer reaches the client whether or not an entry was added.
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQryOrder(&out, &response, nRequestID, bIsLast);
}

// The trade query answer carries the vendor's own local id and no parsed fields.
void CMyDFITCSpi::OnRspQryTrade(CThostFtdcTradeField* pTrade, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                bool bIsLast) {
  const CThostFtdcRspInfoFieldEx response = ResponseOf(pRspInfo);
  // Left unzeroed when the vendor record is null; it is not passed then.
  CThostFtdcTradeFieldEx out;
  if (pTrade != nullptr) {
    WriteDetail<QueriedTradeLine>("OnRspQryTrade", *pTrade);
    FillTrade(*pTrade, out);
    CopyText(out.OrderLocalID, pTrade->OrderLocalID);
  }
  if (m_pUserSpi != nullptr) {
    // A null vendor record reaches the client as null.
    m_pUserSpi->OnRspQryTrade(pTrade != nullptr ? &out : nullptr, &response, nRequestID, bIsLast);
  }
}

void CMyDFITCSpi::OnRspQryInvestorPositionDetail(CThostFtdcInvestorPositionDetailField* pDetail,
                                                 CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  const CThostFtdcRspInfoFieldEx response = ResponseOf(pRspInfo);
  CThostFtdcInvestorPositionDetailFieldEx out;
  if (pDetail != nullptr) {
    const CThostFtdcInvestorPositionDetailField& d = *pDetail;
    WriteDetail<PositionDetailLine>("OnRspQryInvestorPositionDetail", d);
    // Zeroed only when there is a record; otherwise it is never passed.
    Zero(out);
    CopyText(out.OpenDate, d.OpenDate);
    CopyText(out.TradeID, d.TradeID);
    CopyText(out.InvestorID, d.InvestorID);
    CopyText(out.BrokerID, d.BrokerID);
    CopyText(out.ExchangeID, d.ExchangeID);
    out.Direction = d.Direction;
    out.OpenPrice = d.OpenPrice;
    out.HedgeFlag = d.HedgeFlag;
    out.Volume = d.Volume;
    out.Margin = d.Margin;
    out.ExchMargin = d.ExchMargin;
    out.PositionProfitByTrade = d.PositionProfitByTrade;
    out.PositionProfitByDate = d.PositionProfitByDate;
    CopyText(out.InstrumentID, d.InstrumentID);
    // The parsed fields come last, after the copy from the vendor record.
    WriteParsed(Parse(d.InstrumentID, d.ExchangeID), out);
  }
  if (m_pUserSpi != nullptr) {
    // A null record goes out as null, with the response still delivered.
    m_pUserSpi->OnRspQryInvestorPositionDetail(pDetail != nullptr ? &out : nullptr, &response, nRequestID, bIsLast);
  }
}
