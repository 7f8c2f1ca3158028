#pragma once
// The session answers (login, logout, errors) and the order flow of the CTP sinks: the insert and
// action answers, the order and trade returns, their error returns and the order and trade query
// answers. Included by TraderSpiBaseImpl.h; every client record is a zeroed buffer on the
// callback's stack, valid only during the client's call.
#include "CounterCommon/OrderFlow.h"

namespace ctpsink {

constexpr const char kCorrect[] = "正确";  // the text of every successful login or logout

using orderflow::ActionKey;
using orderflow::IsOrderActive;
using orderflow::IsOrderFinished;
using orderflow::OrderKey;

// The detail lines of the order and trade query answers. The futures sink names every field of
// the vendor record in the record's order, in groups of three between runs of tabs, prices with
// four decimals; the stock sink names a few. The records hold no secret.
struct QueriedOrderLine {
  using Vendor = CThostFtdcOrderField;
  static constexpr std::string_view kName = "OnRspQryOrder";
  static constexpr ctpans::GroupedLayout kFuturesLayout{",", 5, 4};
  static constexpr auto kFutures = ctpans::FieldList(
      CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(InstrumentID), CTP_SHOW(OrderRef), CTP_SHOW(UserID),
      CTP_SHOW(OrderPriceType), CTP_SHOW(Direction), CTP_SHOW(CombOffsetFlag), CTP_SHOW(CombHedgeFlag),
      CTP_SHOW(LimitPrice), CTP_SHOW(VolumeTotalOriginal), CTP_SHOW(TimeCondition), CTP_SHOW(GTDDate),
      CTP_SHOW(VolumeCondition), CTP_SHOW(MinVolume), CTP_SHOW(ContingentCondition), CTP_SHOW(StopPrice),
      CTP_SHOW(ForceCloseReason), CTP_SHOW(IsAutoSuspend), CTP_SHOW(BusinessUnit), CTP_SHOW(RequestID),
      CTP_SHOW(OrderLocalID), CTP_SHOW(ExchangeID), CTP_SHOW(ClientID), CTP_SHOW(ExchangeInstID), CTP_SHOW(InstallID),
      CTP_SHOW(OrderSubmitStatus), CTP_SHOW(NotifySequence), CTP_SHOW(TradingDay), CTP_SHOW(SettlementID),
      CTP_SHOW(OrderSysID), CTP_SHOW(OrderStatus), CTP_SHOW(OrderType), CTP_SHOW(VolumeTraded), CTP_SHOW(VolumeTotal),
      CTP_SHOW(InsertDate), CTP_SHOW(InsertTime), CTP_SHOW(UpdateTime), CTP_SHOW(CancelTime), CTP_SHOW(SequenceNo),
      CTP_SHOW(FrontID), CTP_SHOW(SessionID), CTP_SHOW(UserProductInfo), CTP_SHOW(StatusMsg), CTP_SHOW(UserForceClose),
      CTP_SHOW(BrokerOrderSeq), CTP_SHOW(RelativeOrderSysID), CTP_SHOW(ZCETotalTradedVolume), CTP_SHOW(IsSwapOrder));
  static constexpr auto kStock = ctpans::FieldList(
      CTP_SHOW(RequestID), CTP_SHOW(OrderRef), CTP_SHOW(OrderLocalID), CTP_SHOW(OrderSysID), CTP_SHOW(ClientID),
      CTP_SHOW(ExchangeID), CTP_SHOW(OrderPriceType), CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(InstrumentID),
      CTP_SHOW(InstallID), CTP_SHOW(NotifySequence), CTP_SHOW(SequenceNo), CTP_SHOW(FrontID), CTP_SHOW(SessionID),
      CTP_SHOW(BrokerOrderSeq), CTP_SHOW(RelativeOrderSysID));
};

struct QueriedTradeLine {
  using Vendor = CThostFtdcTradeField;
  static constexpr std::string_view kName = "OnRspQryTrade";
  static constexpr ctpans::GroupedLayout kFuturesLayout{", ", 4, 4};
  static constexpr auto kFutures = ctpans::FieldList(
      CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(InstrumentID), CTP_SHOW(OrderRef), CTP_SHOW(UserID),
      CTP_SHOW(ExchangeID), CTP_SHOW(TradeID), CTP_SHOW(Direction), CTP_SHOW(OrderSysID), CTP_SHOW(ClientID),
      CTP_SHOW(OffsetFlag), CTP_SHOW(HedgeFlag), CTP_SHOW(Price), CTP_SHOW(Volume), CTP_SHOW(TradeDate),
      CTP_SHOW(TradeTime), CTP_SHOW(TradeType), CTP_SHOW(OrderLocalID), CTP_SHOW(SequenceNo), CTP_SHOW(TradingDay),
      CTP_SHOW(SettlementID), CTP_SHOW(BrokerOrderSeq), CTP_SHOW(TradeSource));
  static constexpr auto kStock = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(OrderSysID), CTP_SHOW(InstrumentID));
};

template <class Traits, class Line>
void WriteQueryDetail(const typename Line::Vendor& vendor) {
  if (!g_ctpSettings.DetailWanted() || !g_ctpApiLog.IsOpen()) return;
  if constexpr (Traits::kStockSink) {
    g_ctpApiLog.Stamped("%s%s%s", Traits::kDetailPrefix, Line::kName, ctpans::ShownFields(Line::kStock, vendor));
  } else {
    g_ctpApiLog.Stamped("%s%s, %s", Traits::kDetailPrefix, Line::kName,
                        ctpans::GroupedFields(Line::kFutures, vendor, Line::kFuturesLayout));
  }
}

template <std::size_t N>
void CopyTrimmed(char (&to)[N], const char* from, std::size_t width) {
  char buffer[N] = {};
  std::memcpy(buffer, from, std::min(width, N - 1));
  reqfields::CopyText(to, std::string_view(TrimBlanks(buffer)));
}

}  // namespace ctpsink

// ---------------------------------------------------------------------------------------------
// Helpers

template <class Traits>
template <std::size_t N>
CInvestor* CtpTraderSpiBase<Traits>::SessionOf(const char (&investorId)[N]) const {
  char investor[N + 1] = {};
  std::memcpy(investor, investorId, N);
  if (investor[0] != '\0') {
    if (CInvestor* session = g_mapInvestor.Find(investor)) return session;
  }
  if (m_pOwner == nullptr) return nullptr;
  char account[sizeof m_pOwner->m_szAccount + 1] = {};
  std::memcpy(account, m_pOwner->m_szAccount, sizeof m_pOwner->m_szAccount);
  return account[0] != '\0' ? g_mapInvestor.Find(account) : nullptr;
}

template <class Traits>
void CtpTraderSpiBase<Traits>::CopyRspInfo(CThostFtdcRspInfoFieldEx& to, const CThostFtdcRspInfoField* from,
                                           bool trimText) const {
  std::memset(&to, 0, sizeof to);
  if (from == nullptr) return;
  to.ErrorID = from->ErrorID;
  if (trimText) {
    ctpsink::CopyTrimmed(to.ErrorMsg, from->ErrorMsg, sizeof from->ErrorMsg);
  } else {
    reqfields::CopyText(to.ErrorMsg, from->ErrorMsg);
  }
  g_ctpApiLog.Line("%s, ErrorID=[%d], ErrorMsg=[%s]", Traits::kClassName, from->ErrorID, from->ErrorMsg);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::RestoreOrderLocalId(const CThostFtdcOrderField& order, CInvestor* session,
                                                   char (&localId)[32]) const {
  if (session != nullptr) {
    ST_OrderID action{};
    if (session->GetOrderActionIDMap().Find(ctpsink::ActionKey(order.ExchangeID, order.OrderSysID).view(), action)) {
      reqfields::CopyText(localId, action.m_szTEKey);
      return;
    }
    CTEKey identity{};
    if (session->GetIDMap().Find(ctpsink::OrderKey(order.FrontID, order.SessionID, order.OrderRef), identity)) {
      reqfields::CopyText(localId, identity.m_szTEKey);
      return;
    }
  }
  reqfields::CopyText(localId, order.OrderLocalID);
}

template <class Traits>
template <std::size_t N, std::size_t M>
void CtpTraderSpiBase<Traits>::CopyHedgeFlags(char (&to)[N], const char (&from)[M]) const {
  if constexpr (Traits::kStockSink) {
    std::memset(to, 0, N);
    to[0] = ClientHedgeFlag(from[0]);
  } else {
    reqfields::CopyText(to, from);
  }
}

template <class Traits>
void CtpTraderSpiBase<Traits>::FillInstrumentFields(const char* clientInstrumentId, const char (&exchangeId)[9],
                                                    InstrumentRuleUse use, CThostFtdcOrderFieldEx& order) const {
  const InstrumentFields fields =
      DeriveInstrumentFields(clientInstrumentId, reqfields::TextOf(exchangeId), reqfields::TextOf(m_szTradingDay), use);
  order.InstrumentKind = fields.isOption ? '1' : '0';
  if (fields.isCombination) {
    order.IsCombination = 1;
    return;
  }
  reqfields::CopyText(order.ProductID, std::string_view(fields.productId));
  reqfields::CopyText(order.ExpireMonth, std::string_view(fields.expireMonth));
  order.StrikePrice = fields.strikePrice;
  order.OptionsType = fields.optionsType;
}

// ---------------------------------------------------------------------------------------------
// Session answers

// A login record without response information counts as success.
template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspUserLogin(CThostFtdcRspUserLoginField* pRspUserLogin,
                                              CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  g_ctpApiLog.Line("%s::OnRspUserLogin, nRequestID=[%d]", Traits::kClassName, nRequestID);
  CThostFtdcRspInfoFieldEx rsp{};
  CThostFtdcRspUserLoginFieldEx login{};
  if (pRspUserLogin != nullptr) {
    const CThostFtdcRspUserLoginField& from = *pRspUserLogin;
    reqfields::CopyText(login.TradingDay, from.TradingDay);
    reqfields::CopyText(login.LoginTime, from.LoginTime);
    reqfields::CopyText(login.BrokerID, from.BrokerID);
    reqfields::CopyText(login.UserID, from.UserID);
    reqfields::CopyText(login.SystemName, from.SystemName);
    reqfields::CopyText(login.SHFETime, from.SHFETime);
    reqfields::CopyText(login.DCETime, from.DCETime);
    reqfields::CopyText(login.CZCETime, from.CZCETime);
    reqfields::CopyText(login.FFEXTime, from.FFEXTime);
    reqfields::CopyText(login.INETime, from.INETime);
    reqfields::CopyText(m_szTradingDay, from.TradingDay);
    if (pRspInfo != nullptr && pRspInfo->ErrorID != 0) {
      if (m_pOwner != nullptr) {
        m_status.SetLoggedIn(m_pOwner, false);
        m_pOwner->SetAccount("");
        m_pOwner->SetBrokerID("");
      }
      CopyRspInfo(rsp, pRspInfo);
    } else {
      if (m_pOwner != nullptr) LoggedIn(from);
      rsp.ErrorID = 0;
      reqfields::CopyText(rsp.ErrorMsg, std::string_view(ctpsink::kCorrect));
    }
  } else if (pRspInfo != nullptr) {
    m_status.SetLoggedIn(m_pOwner, false);
    CopyRspInfo(rsp, pRspInfo);
  }
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspUserLogin(&login, &rsp, nRequestID, bIsLast);
}

// A logout record without response information counts as success. The session stays.
template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspUserLogout(CThostFtdcUserLogoutField* pUserLogout,
                                               CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  g_ctpApiLog.Line("%s::OnRspUserLogout, nRequestID=[%d]", Traits::kClassName, nRequestID);
  CThostFtdcRspInfoFieldEx rsp{};
  CThostFtdcUserLogoutFieldEx logout{};
  if (pUserLogout != nullptr) {
    reqfields::CopyText(logout.BrokerID, pUserLogout->BrokerID);
    reqfields::CopyText(logout.UserID, pUserLogout->UserID);
    if (pRspInfo == nullptr || pRspInfo->ErrorID == 0) {
      if (m_pOwner != nullptr) {
        m_status.SetLoggedIn(m_pOwner, false);
        m_pOwner->SetAccount("");
        m_pOwner->SetBrokerID("");
      }
      reqfields::CopyText(rsp.ErrorMsg, std::string_view(ctpsink::kCorrect));
      g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(), "%sOnRspUserLogout, BrokerID=%s, UserID=%s",
                         Traits::kDetailPrefix, pUserLogout->BrokerID, pUserLogout->UserID);
    } else {
      CopyRspInfo(rsp, pRspInfo);
    }
  } else if (pRspInfo != nullptr) {
    CopyRspInfo(rsp, pRspInfo);
  }
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspUserLogout(&logout, &rsp, nRequestID, bIsLast);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspError(CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  g_ctpApiLog.Line("%s::OnRspError, nRequestID=[%d]", Traits::kClassName, nRequestID);
  CThostFtdcRspInfoFieldEx rsp{};
  if (pRspInfo != nullptr) {
    rsp.ErrorID = pRspInfo->ErrorID;
    reqfields::CopyText(rsp.ErrorMsg, pRspInfo->ErrorMsg);
    g_ctpApiLog.Stamped("OnRspError, nRequestID=%d, ErrorID=%d, ErrorMsg=%s", nRequestID, pRspInfo->ErrorID,
                        pRspInfo->ErrorMsg);
  }
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspError(&rsp, nRequestID, bIsLast);
}

// ---------------------------------------------------------------------------------------------
// Insert and action answers

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspOrderInsert(CThostFtdcInputOrderField* pInputOrder,
                                                CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  g_ctpApiLog.Line("%s::OnRspOrderInsert, nRequestID=[%d]", Traits::kClassName, nRequestID);
  CThostFtdcRspInfoFieldEx rsp;
  CopyRspInfo(rsp, pRspInfo, Traits::kStockSink);
  if (pInputOrder == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderInsert(nullptr, &rsp, nRequestID, bIsLast);
    return;
  }
  const CThostFtdcInputOrderField& in = *pInputOrder;
  CInvestor* session = SessionOf(in.InvestorID);
  CTEKey identity{};
  if (session == nullptr ||
      !session->GetIDMap().Find(ctpsink::OrderKey(session->GetFrontID(), session->GetSessionID(), in.OrderRef),
                                identity)) {
    return;  // not an order of this adapter
  }
  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                     "%sOnRspOrderInsert, BrokerID=%s, InvestorID=%s, InstrumentID=%s; OrderRef=%s, UserID=%s, "
                     "OrderPriceType=%c; Direction=%c, CombOffsetFlag=%s, CombHedgeFlag=%s; LimitPrice=%f, "
                     "VolumeTotalOriginal=%d, TimeCondition=%c; GTDDate=%s, VolumeCondition=%c, MinVolume=%d; "
                     "ContingentCondition=%c, StopPrice=%f, ForceCloseReason=%c; IsAutoSuspend=%d, "
                     "BusinessUnit=%s, RequestID=%d; UserForceClose=%d, IsSwapOrder=%d; ErrorID=%d, ErrorMsg=%s",
                     Traits::kDetailPrefix, in.BrokerID, in.InvestorID, in.InstrumentID, in.OrderRef, in.UserID,
                     in.OrderPriceType, in.Direction, in.CombOffsetFlag, in.CombHedgeFlag, in.LimitPrice,
                     in.VolumeTotalOriginal, in.TimeCondition, in.GTDDate, in.VolumeCondition, in.MinVolume,
                     in.ContingentCondition, in.StopPrice, in.ForceCloseReason, in.IsAutoSuspend, in.BusinessUnit,
                     in.RequestID, in.UserForceClose, in.IsSwapOrder, rsp.ErrorID, rsp.ErrorMsg);
  CThostFtdcInputOrderFieldEx out{};
  reqfields::CopyText(out.BrokerID, in.BrokerID);
  reqfields::CopyText(out.InvestorID, in.InvestorID);
  CopyClientInstrumentId(out.InstrumentID, in.InstrumentID);
  out.OrderPriceType = in.OrderPriceType;
  out.Direction = in.Direction;
  reqfields::CopyText(out.CombOffsetFlag, in.CombOffsetFlag);
  CopyHedgeFlags(out.CombHedgeFlag, in.CombHedgeFlag);
  out.LimitPrice = in.LimitPrice;
  out.VolumeTotalOriginal = in.VolumeTotalOriginal;
  out.TimeCondition = in.TimeCondition;
  reqfields::CopyText(out.GTDDate, in.GTDDate);
  out.VolumeCondition = in.VolumeCondition;
  out.MinVolume = in.MinVolume;
  out.ContingentCondition = in.ContingentCondition;
  out.StopPrice = in.StopPrice;
  out.ForceCloseReason = in.ForceCloseReason;
  out.IsAutoSuspend = in.IsAutoSuspend;
  out.RequestID = in.RequestID;
  out.UserForceClose = in.UserForceClose;
  reqfields::CopyText(out.ExchangeID, identity.ExchangeID);
  reqfields::CopyText(out.OrderLocalID, identity.m_szTEKey);
  reqfields::CopyText(out.OrderRef, in.OrderRef);
  if (out.OrderLocalID[0] == '\0') reqfields::CopyText(out.OrderLocalID, in.OrderRef);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderInsert(&out, &rsp, nRequestID, bIsLast);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspOrderAction(CThostFtdcInputOrderActionField* pInputOrderAction,
                                                CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  g_ctpApiLog.Line("%s::OnRspOrderAction, nRequestID=[%d]", Traits::kClassName, nRequestID);
  CThostFtdcRspInfoFieldEx rsp;
  CopyRspInfo(rsp, pRspInfo);
  if (pInputOrderAction == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderAction(nullptr, &rsp, nRequestID, bIsLast);
    return;
  }
  const CThostFtdcInputOrderActionField& in = *pInputOrderAction;
  CInvestor* session = SessionOf(in.InvestorID);
  ST_OrderID action{};
  if (session == nullptr ||
      !session->GetOrderActionIDMap().Find(ctpsink::ActionKey(in.ExchangeID, in.OrderSysID).view(), action)) {
    g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(), "%sOnRspOrderAction, RequestID=%d : 没有发现 OrderLocalID!",
                       Traits::kDetailPrefix, nRequestID);
    return;
  }
  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                     "%sOnRspOrderAction, BrokerID=%s, InvestorID=%s, OrderActionRef=%d, OrderRef=%s, "
                     "ExchangeID=%s, OrderSysID=%s, FrontID=%d, SessionID=%d, oid.m_szTEKey=%s, ActionFlag=%c, "
                     "VolumeChange=%d; ErrorID=%d, ErrorMsg=%s",
                     Traits::kDetailPrefix, in.BrokerID, in.InvestorID, in.OrderActionRef, in.OrderRef,
                     in.ExchangeID, in.OrderSysID, in.FrontID, in.SessionID, action.m_szTEKey, in.ActionFlag,
                     in.VolumeChange, rsp.ErrorID, rsp.ErrorMsg);
  CThostFtdcInputOrderActionFieldEx out{};
  reqfields::CopyText(out.BrokerID, in.BrokerID);
  reqfields::CopyText(out.InvestorID, in.InvestorID);
  out.OrderActionRef = in.OrderActionRef;
  out.RequestID = in.RequestID;
  reqfields::CopyText(out.ExchangeID, in.ExchangeID);
  reqfields::CopyText(out.OrderSysID, in.OrderSysID);
  out.ActionFlag = in.ActionFlag;
  out.LimitPrice = in.LimitPrice;
  out.VolumeChange = in.VolumeChange;
  CopyClientInstrumentId(out.InstrumentID, in.InstrumentID);
  reqfields::CopyText(out.OrderLocalID, action.m_szTEKey);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderAction(&out, &rsp, nRequestID, bIsLast);
}

// ---------------------------------------------------------------------------------------------
// Order return

// The front's own early reply is dropped; a rejection becomes an insert answer carrying the
// error-text map's code; an exchange reply first becomes an insert answer (live order) or an
// action answer (cancelled), then the order return with the client's local id.
template <class Traits>
void CtpTraderSpiBase<Traits>::OnRtnOrder(CThostFtdcOrderField* pOrder) {
  g_ctpApiLog.Line("%s::OnRtnOrder into!", Traits::kClassName);
  if (pOrder == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnOrder(nullptr);
    return;
  }
  const CThostFtdcOrderField& o = *pOrder;
  CInvestor* session = SessionOf(o.InvestorID);
  if (o.OrderSysID[0] == '\0') {
    if (o.NotifySequence == 0) {
      g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(), "%sOnRtnOrder 过滤掉综合交易平台的回复", Traits::kDetailPrefix);
      return;
    }
    g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(), "%sOnRtnOrder 出现错误, 调用OnRspOrderInsert", Traits::kDetailPrefix);
    // RequestID 0 marks an order sent elsewhere, unless the key map knows it as ours.
    CTEKey known{};
    if (o.RequestID == 0 &&
        (session == nullptr ||
         !session->GetIDMap().Find(ctpsink::OrderKey(o.FrontID, o.SessionID, o.OrderRef), known))) {
      return;
    }
    char statusMsg[sizeof o.StatusMsg + 1] = {};
    std::memcpy(statusMsg, o.StatusMsg, sizeof o.StatusMsg);
    CThostFtdcRspInfoFieldEx rsp{};
    rsp.ErrorID = g_errMsgMap.GetErrorCode(statusMsg);
    reqfields::CopyText(rsp.ErrorMsg, o.StatusMsg);
    SynthesiseInsertAnswer(o, session, rsp);
    return;
  }

  if (o.ExchangeID[0] != '\0') {
    if (ctpsink::IsOrderActive(o.OrderStatus)) {
      g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(), "%sOnRtnOrder 交易所回复，模拟报单应答, 调用OnRspOrderInsert", Traits::kDetailPrefix);
      SynthesiseInsertAnswer(o, session, CThostFtdcRspInfoFieldEx{});
    } else if (o.OrderStatus == '5') {
      g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(), "%sOnRtnOrder 交易所回复，模拟报单应答, 调用OnRspOrderAction", Traits::kDetailPrefix);
      SynthesiseActionAnswer(o, session);
    }
  }

  char localId[32] = {};
  RestoreOrderLocalId(o, session, localId);
  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                     "%sOnRtnOrder, StatusMsg=[%s], RequestID=%d, OrderRef=%s, tek.m_szTEKey=%s, OrderLocalID=%s, "
                     "OrderSysID=%s, ClientID=%s, ExchangeID=%s, OrderPriceType=%c, BrokerID=%s, InvestorID=%s, "
                     "InstrumentID=%s, InstallID=%d, NotifySequence=%d, SequenceNo=%d, FrontID=%d, SessionID=%d, "
                     "OrderStatus=%c, LimitPrice=%.3f",
                     Traits::kDetailPrefix, o.StatusMsg, o.RequestID, o.OrderRef, localId, o.OrderLocalID,
                     o.OrderSysID, o.ClientID, o.ExchangeID, o.OrderPriceType, o.BrokerID, o.InvestorID,
                     o.InstrumentID, o.InstallID, o.NotifySequence, o.SequenceNo, o.FrontID, o.SessionID,
                     o.OrderStatus, o.LimitPrice);

  CThostFtdcOrderFieldEx out{};
  reqfields::CopyText(out.InsertDate, o.InsertDate);
  reqfields::CopyText(out.OrderSysID, o.OrderSysID);
  reqfields::CopyText(out.OrderRef, o.OrderRef);
  reqfields::CopyText(out.OrderLocalID, localId);
  reqfields::CopyText(out.BrokerID, o.BrokerID);
  reqfields::CopyText(out.InvestorID, o.InvestorID);
  reqfields::CopyText(out.ExchangeID, o.ExchangeID);
  CopyClientInstrumentId(out.InstrumentID, o.InstrumentID);
  FillInstrumentFields(out.InstrumentID, o.ExchangeID, InstrumentRuleUse::kReturn, out);
  out.Direction = o.Direction;
  out.OrderPriceType = o.OrderPriceType;
  out.TimeCondition = o.TimeCondition;
  out.LimitPrice = o.LimitPrice;
  reqfields::CopyText(out.CombOffsetFlag, o.CombOffsetFlag);
  CopyHedgeFlags(out.CombHedgeFlag, o.CombHedgeFlag);
  out.ContingentCondition = o.ContingentCondition;
  out.VolumeTotal = o.VolumeTotal;
  out.VolumeTotalOriginal = o.VolumeTotalOriginal;
  out.VolumeTraded = o.VolumeTraded;
  out.OrderStatus = o.OrderStatus;
  out.OrderType = o.OrderType;
  reqfields::CopyText(out.ClientID, o.ClientID);
  reqfields::CopyText(out.InsertTime, o.InsertTime);
  reqfields::CopyText(out.GTDDate, o.GTDDate);
  out.VolumeCondition = o.VolumeCondition;
  out.MinVolume = o.MinVolume;
  out.StopPrice = o.StopPrice;
  reqfields::CopyText(out.StatusMsg, o.StatusMsg);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnOrder(&out);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::SynthesiseInsertAnswer(const CThostFtdcOrderField& o, CInvestor* session,
                                                      const CThostFtdcRspInfoFieldEx& rsp) {
  g_ctpApiLog.Line("%s::OnRspOrderInsert into!", Traits::kClassName);
  CTEKey identity{};
  if (session == nullptr ||
      !session->GetIDMap().Find(ctpsink::OrderKey(o.FrontID, o.SessionID, o.OrderRef), identity)) {
    return;  // an order this adapter did not send gets no answer
  }
  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                     "%sOnRspOrderInsert, tek.m_szTEKey=%s, RequestID=%d, OrderRef=%s, OrderLocalID=%s, "
                     "OrderSysID=%s, ClientID=%s, ExchangeID=%s, OrderPriceType=%c, BrokerID=%s, InvestorID=%s, "
                     "InstrumentID=%s, InstallID=%d, NotifySequence=%d, SequenceNo=%d, FrontID=%d, SessionID=%d, "
                     "VolumeTotalOriginal=%d, LimitPrice=%.3f",
                     Traits::kDetailPrefix, identity.m_szTEKey, o.RequestID, o.OrderRef, o.OrderLocalID,
                     o.OrderSysID, o.ClientID, o.ExchangeID, o.OrderPriceType, o.BrokerID, o.InvestorID,
                     o.InstrumentID, o.InstallID, o.NotifySequence, o.SequenceNo, o.FrontID, o.SessionID,
                     o.VolumeTotalOriginal, o.LimitPrice);
  CThostFtdcInputOrderFieldEx out{};
  reqfields::CopyText(out.BrokerID, o.BrokerID);
  reqfields::CopyText(out.InvestorID, o.InvestorID);
  CopyClientInstrumentId(out.InstrumentID, o.InstrumentID);
  reqfields::CopyText(out.ExchangeID, o.ExchangeID);
  out.OrderPriceType = o.OrderPriceType;
  out.Direction = o.Direction;
  reqfields::CopyText(out.CombOffsetFlag, o.CombOffsetFlag);
  CopyHedgeFlags(out.CombHedgeFlag, o.CombHedgeFlag);
  out.LimitPrice = o.LimitPrice;
  out.VolumeTotalOriginal = o.VolumeTotalOriginal;
  out.TimeCondition = o.TimeCondition;
  reqfields::CopyText(out.GTDDate, o.GTDDate);
  reqfields::CopyText(out.InsertDate, o.InsertDate);
  reqfields::CopyText(out.InsertTime, o.InsertTime);
  out.VolumeCondition = o.VolumeCondition;
  out.MinVolume = o.MinVolume;
  out.ContingentCondition = o.ContingentCondition;
  out.StopPrice = o.StopPrice;
  out.ForceCloseReason = o.ForceCloseReason;
  out.IsAutoSuspend = o.IsAutoSuspend;
  out.RequestID = o.RequestID;
  out.UserForceClose = o.UserForceClose;
  reqfields::CopyText(out.OrderRef, o.OrderRef);
  reqfields::CopyText(out.StatusMsg, o.StatusMsg);
  out.OrderStatus = o.OrderStatus;
  reqfields::CopyText(out.OrderSysID, o.OrderSysID);
  reqfields::CopyText(out.OrderLocalID, identity.m_szTEKey);
  if (out.OrderLocalID[0] == '\0') reqfields::CopyText(out.OrderLocalID, o.OrderRef);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderInsert(&out, &rsp, o.RequestID, true);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::SynthesiseActionAnswer(const CThostFtdcOrderField& o, CInvestor* session) {
  g_ctpApiLog.Line("%s::OnRspOrderAction into!", Traits::kClassName);
  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                     "%sOnRspOrderAction, RequestID=%d, OrderSysID=%s, InstrumentID=%s, BrokerOrderSeq=%d, "
                     "RelativeOrderSysID=%s",
                     Traits::kDetailPrefix, o.RequestID, o.OrderSysID, o.InstrumentID, o.BrokerOrderSeq,
                     o.RelativeOrderSysID);
  ST_OrderID action{};
  if (session == nullptr ||
      !session->GetOrderActionIDMap().Find(ctpsink::ActionKey(o.ExchangeID, o.OrderSysID).view(), action)) {
    g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(), "OnRspOrderAction, OrderSysID=%s : 映射 GetOrderID error",
                       o.OrderSysID);
    return;
  }
  CThostFtdcRspInfoFieldEx rsp{};
  CThostFtdcInputOrderActionFieldEx out{};
  reqfields::CopyText(out.BrokerID, o.BrokerID);
  reqfields::CopyText(out.InvestorID, o.InvestorID);
  out.RequestID = o.RequestID;
  reqfields::CopyText(out.InsertDate, o.InsertDate);
  reqfields::CopyText(out.InsertTime, o.InsertTime);
  reqfields::CopyText(out.ExchangeID, o.ExchangeID);
  reqfields::CopyText(out.OrderSysID, o.OrderSysID);
  out.LimitPrice = o.LimitPrice;
  CopyClientInstrumentId(out.InstrumentID, o.InstrumentID);
  reqfields::CopyText(out.OrderLocalID, action.m_szTEKey);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspOrderAction(&out, &rsp, o.RequestID, true);
}

// ---------------------------------------------------------------------------------------------
// Trade return and error returns

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRtnTrade(CThostFtdcTradeField* pTrade) {
  g_ctpApiLog.Line("%s::OnRtnTrade into!", Traits::kClassName);
  if (pTrade == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnTrade(nullptr);
    return;
  }
  const CThostFtdcTradeField& t = *pTrade;
  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                     "%sOnRtnTrade, TradeID=%s, InstrumentID=%s, OrderSysID=%s, OrderRef=%s, OrderLocalID=%s, "
                     "SequenceNo=%d, Price=%.3f, Volume=%d",
                     Traits::kDetailPrefix, t.TradeID, t.InstrumentID, t.OrderSysID, t.OrderRef, t.OrderLocalID,
                     t.SequenceNo, t.Price, t.Volume);
  CThostFtdcTradeFieldEx out{};
  reqfields::CopyText(out.TradingDay, t.TradingDay);
  reqfields::CopyText(out.TradeDate, t.TradeDate);
  reqfields::CopyText(out.BrokerID, t.BrokerID);
  reqfields::CopyText(out.InvestorID, t.InvestorID);
  reqfields::CopyText(out.TradeID, t.TradeID);
  reqfields::CopyText(out.ExchangeID, t.ExchangeID);
  CopyClientInstrumentId(out.InstrumentID, t.InstrumentID);
  const InstrumentFields fields = DeriveInstrumentFields(reqfields::TextOf(out.InstrumentID),
                                                         reqfields::TextOf(t.ExchangeID),
                                                         reqfields::TextOf(m_szTradingDay), InstrumentRuleUse::kReturn);
  reqfields::CopyText(out.ProductID, std::string_view(fields.productId));
  reqfields::CopyText(out.ExpireMonth, std::string_view(fields.expireMonth));
  out.StrikePrice = fields.strikePrice;
  out.OptionsType = fields.optionsType;
  out.Direction = t.Direction;
  out.HedgeFlag = ClientHedgeFlag(t.HedgeFlag);
  out.Price = t.Price;
  out.OffsetFlag = t.OffsetFlag;
  out.Volume = t.Volume;
  reqfields::CopyText(out.OrderSysID, t.OrderSysID);
  reqfields::CopyText(out.ClientID, t.ClientID);
  reqfields::CopyText(out.TradeTime, t.TradeTime);
  out.TradeType = t.TradeType;
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRtnTrade(&out);
}

// Never dropped: an unknown key leaves ExchangeID and OrderLocalID empty.
template <class Traits>
void CtpTraderSpiBase<Traits>::OnErrRtnOrderInsert(CThostFtdcInputOrderField* pInputOrder,
                                                   CThostFtdcRspInfoField* pRspInfo) {
  g_ctpApiLog.Line("%s::OnErrRtnOrderInsert into!", Traits::kClassName);
  CThostFtdcRspInfoFieldEx rsp;
  CopyRspInfo(rsp, pRspInfo);
  if (pInputOrder == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnErrRtnOrderInsert(nullptr, &rsp);
    return;
  }
  const CThostFtdcInputOrderField& in = *pInputOrder;
  CTEKey identity{};
  if (CInvestor* session = SessionOf(in.InvestorID)) {
    session->GetIDMap().Find(ctpsink::OrderKey(session->GetFrontID(), session->GetSessionID(), in.OrderRef), identity);
  }
  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(), "%sOnErrRtnOrderInsert, BrokerID=%s, RequestID=%d, InstrumentID=%s",
                     Traits::kDetailPrefix, in.BrokerID, in.RequestID, in.InstrumentID);
  CThostFtdcInputOrderFieldEx out{};
  reqfields::CopyText(out.BrokerID, in.BrokerID);
  reqfields::CopyText(out.InvestorID, in.InvestorID);
  CopyClientInstrumentId(out.InstrumentID, in.InstrumentID);
  out.OrderPriceType = in.OrderPriceType;
  out.Direction = in.Direction;
  reqfields::CopyText(out.CombOffsetFlag, in.CombOffsetFlag);
  CopyHedgeFlags(out.CombHedgeFlag, in.CombHedgeFlag);
  out.LimitPrice = in.LimitPrice;
  out.VolumeTotalOriginal = in.VolumeTotalOriginal;
  out.TimeCondition = in.TimeCondition;
  reqfields::CopyText(out.GTDDate, in.GTDDate);
  out.VolumeCondition = in.VolumeCondition;
  out.MinVolume = in.MinVolume;
  out.ContingentCondition = in.ContingentCondition;
  out.StopPrice = in.StopPrice;
  out.ForceCloseReason = in.ForceCloseReason;
  out.IsAutoSuspend = in.IsAutoSuspend;
  out.RequestID = in.RequestID;
  out.UserForceClose = in.UserForceClose;
  reqfields::CopyText(out.ExchangeID, identity.ExchangeID);
  reqfields::CopyText(out.OrderLocalID, identity.m_szTEKey);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnErrRtnOrderInsert(&out, &rsp);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::OnErrRtnOrderAction(CThostFtdcOrderActionField* pOrderAction,
                                                   CThostFtdcRspInfoField* pRspInfo) {
  g_ctpApiLog.Line("%s::OnErrRtnOrderAction into!", Traits::kClassName);
  CThostFtdcRspInfoFieldEx rsp;
  CopyRspInfo(rsp, pRspInfo);
  if (pOrderAction == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnErrRtnOrderAction(nullptr, &rsp);
    return;
  }
  const CThostFtdcOrderActionField& a = *pOrderAction;
  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                     "%sOnErrRtnOrderAction, BrokerID=%s, RequestID=%d, InstrumentID=%s, VolumeChange=%d;",
                     Traits::kDetailPrefix, a.BrokerID, a.RequestID, a.InstrumentID, a.VolumeChange);
  ST_OrderID action{};
  if (CInvestor* session = SessionOf(a.InvestorID)) {
    session->GetOrderActionIDMap().Find(ctpsink::ActionKey(a.ExchangeID, a.OrderSysID).view(), action);
  }
  CThostFtdcOrderActionFieldEx out{};
  reqfields::CopyText(out.BrokerID, a.BrokerID);
  reqfields::CopyText(out.InvestorID, a.InvestorID);
  out.OrderActionRef = a.OrderActionRef;
  out.RequestID = a.RequestID;
  reqfields::CopyText(out.ExchangeID, a.ExchangeID);
  reqfields::CopyText(out.OrderSysID, a.OrderSysID);
  out.ActionFlag = a.ActionFlag;
  out.LimitPrice = a.LimitPrice;
  out.VolumeChange = a.VolumeChange;
  reqfields::CopyText(out.ActionDate, a.ActionDate);
  reqfields::CopyText(out.ActionTime, a.ActionTime);
  reqfields::CopyText(out.TraderID, a.TraderID);
  reqfields::CopyText(out.OrderLocalID, action.m_szTEKey);
  reqfields::CopyText(out.ActionLocalID, a.ActionLocalID);
  reqfields::CopyText(out.ParticipantID, a.ParticipantID);
  reqfields::CopyText(out.ClientID, a.ClientID);
  out.OrderActionStatus = a.OrderActionStatus;
  reqfields::CopyText(out.StatusMsg, a.StatusMsg);
  CopyClientInstrumentId(out.InstrumentID, a.InstrumentID);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnErrRtnOrderAction(&out, &rsp);
}

// ---------------------------------------------------------------------------------------------
// Order and trade query answers

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspQryOrder(CThostFtdcOrderField* pOrder, CThostFtdcRspInfoField* pRspInfo,
                                             int nRequestID, bool bIsLast) {
  g_ctpApiLog.Line("%s::OnRspQryOrder, nRequestID=[%d]", Traits::kClassName, nRequestID);
  CThostFtdcRspInfoFieldEx rsp;
  CopyRspInfo(rsp, pRspInfo);
  if (pOrder == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQryOrder(nullptr, &rsp, nRequestID, bIsLast);
    return;
  }
  const CThostFtdcOrderField& o = *pOrder;
  ctpsink::WriteQueryDetail<Traits, ctpsink::QueriedOrderLine>(o);
  CThostFtdcOrderFieldEx out{};
  reqfields::CopyText(out.InsertDate, o.InsertDate);
  reqfields::CopyText(out.OrderSysID, o.OrderSysID);
  reqfields::CopyText(out.OrderRef, o.OrderRef);
  reqfields::CopyText(out.OrderLocalID, o.OrderLocalID);
  reqfields::CopyText(out.BrokerID, o.BrokerID);
  reqfields::CopyText(out.InvestorID, o.InvestorID);
  reqfields::CopyText(out.ExchangeID, o.ExchangeID);
  CopyClientInstrumentId(out.InstrumentID, o.InstrumentID);
  FillInstrumentFields(out.InstrumentID, o.ExchangeID, InstrumentRuleUse::kOrderQuery, out);
  out.OrderPriceType = o.OrderPriceType;
  out.Direction = o.Direction;
  out.TimeCondition = o.TimeCondition;
  out.LimitPrice = o.LimitPrice;
  out.CombOffsetFlag[0] = o.CombOffsetFlag[0];
  out.CombHedgeFlag[0] = ClientHedgeFlag(o.CombHedgeFlag[0]);
  out.ContingentCondition = o.ContingentCondition;
  out.VolumeTotal = o.VolumeTotal;
  out.VolumeTotalOriginal = o.VolumeTotalOriginal;
  out.VolumeTraded = o.VolumeTraded;
  out.OrderStatus = o.OrderStatus;
  reqfields::CopyText(out.ClientID, o.ClientID);
  reqfields::CopyText(out.InsertTime, o.InsertTime);
  reqfields::CopyText(out.GTDDate, o.GTDDate);
  out.VolumeCondition = o.VolumeCondition;
  out.MinVolume = o.MinVolume;
  out.StopPrice = o.StopPrice;
  reqfields::CopyText(out.StatusMsg, o.StatusMsg);
  RegisterQueriedOrder(o);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQryOrder(&out, &rsp, nRequestID, bIsLast);
}

// Each working order is keyed by its own FrontID and SessionID, which may be those of an earlier
// session: a later cancel by its local id then names exactly this order. The rebuild recovers
// orders this process does not know: an order the client placed through this session's map
// keeps the client's local id, so its later returns still reach the client under it.
template <class Traits>
void CtpTraderSpiBase<Traits>::RegisterQueriedOrder(const CThostFtdcOrderField& o) {
  if (m_pOwner == nullptr || !m_pOwner->GetOrderRefMapFlag()) return;
  if (o.OrderSysID[0] == '\0' || ctpsink::IsOrderFinished(o.OrderStatus)) return;
  CInvestor* session = SessionOf(o.InvestorID);
  if (session == nullptr) return;
  CTEKey identity{};
  reqfields::CopyText(identity.m_szTEKey, o.OrderLocalID);
  reqfields::CopyText(identity.ExchangeID, o.ExchangeID);
  if (!session->GetIDMap().AddIfAbsent(ctpsink::OrderKey(o.FrontID, o.SessionID, o.OrderRef), identity)) return;
  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                     "%sOnRspQryOrder登陆时间建立OrderLocalID映射表 ExchangeID=%s, OrderLocalID=%s, OrderRef=%s, "
                     "SessionID=%d, FrontID=%d",
                     Traits::kDetailPrefix, o.ExchangeID, o.OrderLocalID, o.OrderRef, o.SessionID, o.FrontID);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspQryTrade(CThostFtdcTradeField* pTrade, CThostFtdcRspInfoField* pRspInfo,
                                             int nRequestID, bool bIsLast) {
  g_ctpApiLog.Line("%s::OnRspQryTrade, nRequestID=[%d]", Traits::kClassName, nRequestID);
  CThostFtdcRspInfoFieldEx rsp;
  CopyRspInfo(rsp, pRspInfo);
  if (pTrade == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQryTrade(nullptr, &rsp, nRequestID, bIsLast);
    return;
  }
  const CThostFtdcTradeField& t = *pTrade;
  ctpsink::WriteQueryDetail<Traits, ctpsink::QueriedTradeLine>(t);
  CThostFtdcTradeFieldEx out{};
  reqfields::CopyText(out.TradingDay, t.TradingDay);
  reqfields::CopyText(out.TradeDate, t.TradeDate);
  reqfields::CopyText(out.BrokerID, t.BrokerID);
  reqfields::CopyText(out.InvestorID, t.InvestorID);
  reqfields::CopyText(out.TradeID, t.TradeID);
  reqfields::CopyText(out.ExchangeID, t.ExchangeID);
  out.Direction = t.Direction;
  out.HedgeFlag = ClientHedgeFlag(t.HedgeFlag);
  out.Price = t.Price;
  out.OffsetFlag = t.OffsetFlag;
  out.Volume = t.Volume;
  reqfields::CopyText(out.OrderSysID, t.OrderSysID);
  reqfields::CopyText(out.ClientID, t.ClientID);
  reqfields::CopyText(out.TradeTime, t.TradeTime);
  reqfields::CopyText(out.OrderLocalID, t.OrderLocalID);
  out.TradeType = t.TradeType;
  CopyClientInstrumentId(out.InstrumentID, t.InstrumentID);
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQryTrade(&out, &rsp, nRequestID, bIsLast);
}
