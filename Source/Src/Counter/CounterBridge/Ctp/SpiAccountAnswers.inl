#pragma once
// The sinks' position, funds, instrument, settlement, rate, notice, investor, password and CFMMC
// answers. Included at the end of TraderSpiBase.h: both sinks instantiate them.
#include <charconv>
#include <cstring>

#include "Ctp/AccountAnswerTable.h"
#include "Ctp/FundsFields.h"

namespace ctpans {

inline CThostFtdcRspInfoFieldEx ClientRspInfo(const CThostFtdcRspInfoField* info) {
  CThostFtdcRspInfoFieldEx out{};
  if (info != nullptr) {
    out.ErrorID = info->ErrorID;
    ctpfields::CopyText(out.ErrorMsg, info->ErrorMsg);
  }
  return out;
}

// The client's product class: the vendor's code one lower ('1' futures becomes '0', '2' options
// becomes '1', ...); the futures sink gives the stock exchanges' instruments '5'. A code that is
// not a digit from '1' on is passed as it is rather than turned into another character.
inline char ClientProductClass(char vendorClass, std::string_view exchangeId, bool stockSink) {
  if (!stockSink && (exchangeId == "SSE" || exchangeId == "SZE")) return '5';
  return vendorClass >= '1' && vendorClass <= '9' ? static_cast<char>(vendorClass - 1) : vendorClass;
}

// '0' European for the financial futures exchange, '1' American everywhere else.
inline char ExerciseStyle(std::string_view exchangeId) { return exchangeId == "CFFEX" ? '0' : '1'; }

// "%.4f" without the locale; a value too wide for the field leaves it empty.
template <std::size_t N>
void WriteStrike(char (&to)[N], double value) {
  std::memset(to, 0, N);
  if (std::to_chars(to, to + N - 1, value, std::chars_format::fixed, 4).ec != std::errc()) std::memset(to, 0, N);
}

}  // namespace ctpans

template <class Traits>
template <class Answer, class Adjust>
void CtpTraderSpiBase<Traits>::PassAnswer(const typename Answer::Vendor* vendor, const CThostFtdcRspInfoField* pRspInfo,
                                          int nRequestID, bool bIsLast, Adjust adjust) {
  if constexpr (Answer::kEntryWithId) {
    g_ctpApiLog.Line("%s::%s, nRequestID=[%d]", Traits::kClassName, Answer::kName, nRequestID);
  } else {
    g_ctpApiLog.Line("%s::%s", Traits::kClassName, Answer::kName);
  }
  const CThostFtdcRspInfoFieldEx info = ctpans::ClientRspInfo(pRspInfo);
  if (pRspInfo != nullptr) ErrorLine(*pRspInfo);
  typename Answer::Client record{};
  if (vendor != nullptr) {
    ctpfields::CopyFields(Answer::kCopied, *vendor, record);
    ConvertForCounter<Answer>(*vendor, record);
    adjust(*vendor, record);
    if (g_ctpSettings.DetailWanted() && g_ctpApiLog.IsOpen()) {
      Answer::Detail({Traits::kClassName, Traits::kDetailPrefix}, *vendor);
    }
  }
  if (m_pUserSpi == nullptr) return;
  const bool passRecord = vendor != nullptr || Answer::kWhenAbsent == ctpans::WhenAbsent::Zeroed;
  const bool last = Answer::kLast == ctpans::LastFlag::Always || bIsLast;
  (m_pUserSpi->*Answer::kSlot)(passRecord ? &record : nullptr, &info, nRequestID, last);
}

template <class Traits>
template <class Answer>
void CtpTraderSpiBase<Traits>::PassReturn(const typename Answer::Vendor* vendor) {
  g_ctpApiLog.Line("%s::%s%s", Traits::kClassName, Answer::kName, Answer::kReturnEntrySuffix);
  typename Answer::Client record{};
  if (vendor != nullptr) {
    ctpfields::CopyFields(Answer::kCopied, *vendor, record);
    ConvertForCounter<Answer>(*vendor, record);
    if (g_ctpSettings.DetailWanted() && g_ctpApiLog.IsOpen()) {
      Answer::Detail({Traits::kClassName, Traits::kDetailPrefix}, *vendor);
    }
  }
  if (m_pUserSpi == nullptr) return;
  const bool passRecord = vendor != nullptr || Answer::kWhenAbsent == ctpans::WhenAbsent::Zeroed;
  (m_pUserSpi->*Answer::kSlot)(passRecord ? &record : nullptr);
}

template <class Traits>
template <class Answer>
void CtpTraderSpiBase<Traits>::ConvertForCounter(const typename Answer::Vendor& vendor,
                                                 typename Answer::Client& client) const {
  if constexpr (Answer::kTranslatesInstrumentId) CopyClientInstrumentId(client.InstrumentID, vendor.InstrumentID);
  if constexpr (requires { Answer::kTranslatesHedgeFlag; }) client.HedgeFlag = ClientHedgeFlag(vendor.HedgeFlag);
}

// ---------------------------------------------------------------------------------------------
// Positions and funds

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspQryInvestorPosition(CThostFtdcInvestorPositionField* pInvestorPosition,
                                                        CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                                        bool bIsLast) {
  PassAnswer<ctpans::QryInvestorPosition>(pInvestorPosition, pRspInfo, nRequestID, bIsLast);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspQryInvestorPositionCombineDetail(
    CThostFtdcInvestorPositionCombineDetailField* pDetail, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
    bool bIsLast) {
  PassAnswer<ctpans::QryInvestorPositionCombineDetail>(pDetail, pRspInfo, nRequestID, bIsLast);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspQryInvestorPositionDetail(CThostFtdcInvestorPositionDetailField* pDetail,
                                                              CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                                              bool bIsLast) {
  PassAnswer<ctpans::QryInvestorPositionDetail>(
      pDetail, pRspInfo, nRequestID, bIsLast,
      [this](const CThostFtdcInvestorPositionDetailField& vendor, CThostFtdcInvestorPositionDetailFieldEx& client) {
        DeriveDetailFields(vendor, client);
      });
}

// Product, contract month, strike and option type of a position detail: the stock sink takes
// them from what its instrument answers delivered, the futures sink derives them from the
// instrument id and its exchange.
template <class Traits>
void CtpTraderSpiBase<Traits>::DeriveDetailFields(const CThostFtdcInvestorPositionDetailField& vendor,
                                                  CThostFtdcInvestorPositionDetailFieldEx& client) const {
  if constexpr (Traits::kStockSink) {
    const auto& facts = m_instrumentTables.Find(ctpfields::TextOf(vendor.InstrumentID));
    ctpfields::CopyText(client.ProductID, facts.ProductID);
    ctpfields::CopyText(client.ContractMonth, facts.StartDelivDate);
    client.StrikePrice = facts.StrikePrice;
    client.OptionsType = facts.OptionsType;
  } else {
    const InstrumentFields fields =
        DeriveInstrumentFields(ctpfields::TextOf(vendor.InstrumentID), ctpfields::TextOf(vendor.ExchangeID),
                               ctpfields::TextOf(m_szTradingDay), InstrumentRuleUse::kPositionDetail);
    ctpfields::CopyText(client.ProductID, std::string_view(fields.productId));
    ctpfields::CopyText(client.ContractMonth, std::string_view(fields.expireMonth));
    client.StrikePrice = fields.strikePrice;
    client.OptionsType = fields.optionsType;
  }
}

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspQryTradingAccount(CThostFtdcTradingAccountField* pTradingAccount,
                                                      CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                                      bool bIsLast) {
  PassAnswer<ctpans::QryTradingAccount>(
      pTradingAccount, pRspInfo, nRequestID, bIsLast,
      [](const CThostFtdcTradingAccountField& vendor, CThostFtdcTradingAccountFieldEx& client) {
        ctpfunds::FillComputedFunds(vendor, client);
        if constexpr (Traits::kStockSink) {
          ctpfunds::FillStockFundTexts(client);
        } else {
          client.ReserveBalance = vendor.ReserveBalance;
        }
      });
}

// ---------------------------------------------------------------------------------------------
// Instruments

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspQryInstrument(CThostFtdcInstrumentField* pInstrument,
                                                  CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  // One answer per instrument: only the last one writes an entry line, and only the futures sink.
  if (!Traits::kStockSink && bIsLast) {
    g_ctpApiLog.Line("%s::OnRspQryInstrument, nRequestID=[%d], bIsLast=[%d], pInstrument=[%s]", Traits::kClassName,
                     nRequestID, static_cast<int>(bIsLast),
                     pInstrument != nullptr ? ctpfields::TextOf(pInstrument->InstrumentID) : std::string_view());
  }
  const CThostFtdcRspInfoFieldEx info = ctpans::ClientRspInfo(pRspInfo);
  if (pRspInfo != nullptr) ErrorLine(*pRspInfo);
  if (pInstrument == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQryInstrument(nullptr, &info, nRequestID, bIsLast);
    return;
  }
  const CThostFtdcInstrumentField& v = *pInstrument;
  CThostFtdcInstrumentFieldEx record{};
  ctpfields::CopyFields(ctpans::QryInstrument::kCopied, v, record);
  const std::string_view exchange = ctpfields::TextOf(v.ExchangeID);
  record.ProductClass = ctpans::ClientProductClass(v.ProductClass, exchange, Traits::kStockSink);
  record.ExerciseStyle = ctpans::ExerciseStyle(exchange);
  CopyClientInstrumentId(record.InstrumentID, v.InstrumentID);
  const bool detail = g_ctpSettings.EnableInstrument() == 1 && g_ctpApiLog.IsOpen();
  if constexpr (Traits::kStockSink) {
    ctpans::WriteStrike(record.szExepcisePrice, v.StrikePrice);
    m_instrumentTables.Remember(v);
    if (detail) {
      g_ctpApiLog.Stamped(
          "%s::OnRspQryInstrument, InstrumentID=%s,  ExchangeID=%s, InstrumentName=%s, ExchangeInstID=%s, "
          "ProductID=%s, ProductClass=%c, DeliveryYear=%d, DeliveryMonth=%d, PriceTick=[%f], CreateDate=[%s],  "
          "OpenDate=[%s], ExpireDate=[%s], InstLifePhase=[%c], IsTrading=[%d], PositionType=[%c], "
          "PositionDateType=[%c], VolumeMultiple=[%d], LongMarginRatio=[%f], ShortMarginRatio=[%f], "
          "MaxMarginSideAlgorithm=[%c], UnderlyingInstrID=[%s], StrikePrice=[%.3f], OptionsType=[%c], "
          "UnderlyingMultiple=[%.3f], CombinationType=[%c]",
          Traits::kClassName, v.InstrumentID, v.ExchangeID, v.InstrumentName, v.ExchangeInstID, v.ProductID,
          v.ProductClass, v.DeliveryYear, v.DeliveryMonth, v.PriceTick, v.CreateDate, v.OpenDate, v.ExpireDate,
          v.InstLifePhase, v.IsTrading, v.PositionType, v.PositionDateType, v.VolumeMultiple, v.LongMarginRatio,
          v.ShortMarginRatio, v.MaxMarginSideAlgorithm, v.UnderlyingInstrID, v.StrikePrice, v.OptionsType,
          v.UnderlyingMultiple, v.CombinationType);
    }
  } else if (detail) {
    g_ctpApiLog.Stamped(
        "OnRspQryInstrument, InstrumentID=%s, ExchangeID=%s, InstrumentName=%s, ExchangeInstID=%s, ProductID=%s, "
        "ProductClass=%c, DeliveryYear=%d, DeliveryMonth=%d, CreateDate=[%s],  OpenDate=[%s], ExpireDate=[%s], "
        "StartDelivDate=[%s],EndDelivDate=[%s], VolumeMultiple=[%d], PriceTick=[%f], LongMarginRatio=[%f], "
        "ShortMarginRatio=[%f], MaxMarginSideAlgorithm=[%c], UnderlyingInstrID=[%s], StrikePrice=[%.3f], "
        "OptionsType=[%c], UnderlyingMultiple=[%.3f], CombinationType=[%c]",
        v.InstrumentID, v.ExchangeID, v.InstrumentName, v.ExchangeInstID, v.ProductID, v.ProductClass,
        v.DeliveryYear, v.DeliveryMonth, v.CreateDate, v.OpenDate, v.ExpireDate, v.StartDelivDate, v.EndDelivDate,
        v.VolumeMultiple, v.PriceTick, v.LongMarginRatio, v.ShortMarginRatio, v.MaxMarginSideAlgorithm,
        v.UnderlyingInstrID, v.StrikePrice, v.OptionsType, v.UnderlyingMultiple, v.CombinationType);
  }
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQryInstrument(&record, &info, nRequestID, bIsLast);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRtnInstrumentStatus(CThostFtdcInstrumentStatusField* pInstrumentStatus) {
  PassReturn<ctpans::RtnInstrumentStatus>(pInstrumentStatus);
}

// ---------------------------------------------------------------------------------------------
// Settlement, rates, notices, investor, passwords

#define CTP_PASS_ANSWER(callback, Answer, VendorRecord)                                               \
  template <class Traits>                                                                             \
  void CtpTraderSpiBase<Traits>::callback(VendorRecord* pRecord, CThostFtdcRspInfoField* pRspInfo,    \
                                          int nRequestID, bool bIsLast) {                             \
    if constexpr (Traits::kStockSink && ctpans::Answer::kFuturesOnly) return;                         \
    PassAnswer<ctpans::Answer>(pRecord, pRspInfo, nRequestID, bIsLast);                               \
  }

CTP_PASS_ANSWER(OnRspSettlementInfoConfirm, SettlementInfoConfirm, CThostFtdcSettlementInfoConfirmField)
CTP_PASS_ANSWER(OnRspQrySettlementInfoConfirm, QrySettlementInfoConfirm, CThostFtdcSettlementInfoConfirmField)
CTP_PASS_ANSWER(OnRspQrySettlementInfo, QrySettlementInfo, CThostFtdcSettlementInfoField)
CTP_PASS_ANSWER(OnRspQryNotice, QryNotice, CThostFtdcNoticeField)
CTP_PASS_ANSWER(OnRspQryTradingNotice, QryTradingNotice, CThostFtdcTradingNoticeField)
CTP_PASS_ANSWER(OnRspQryInstrumentMarginRate, QryInstrumentMarginRate, CThostFtdcInstrumentMarginRateField)
CTP_PASS_ANSWER(OnRspQryInstrumentCommissionRate, QryInstrumentCommissionRate,
                CThostFtdcInstrumentCommissionRateField)
CTP_PASS_ANSWER(OnRspQryOptionInstrCommRate, QryOptionInstrCommRate, CThostFtdcOptionInstrCommRateField)
CTP_PASS_ANSWER(OnRspQryBrokerTradingParams, QryBrokerTradingParams, CThostFtdcBrokerTradingParamsField)
CTP_PASS_ANSWER(OnRspQryOptionInstrTradeCost, QryOptionInstrTradeCost, CThostFtdcOptionInstrTradeCostField)
CTP_PASS_ANSWER(OnRspQryInvestor, QryInvestor, CThostFtdcInvestorField)
CTP_PASS_ANSWER(OnRspUserPasswordUpdate, UserPasswordUpdate, CThostFtdcUserPasswordUpdateField)
CTP_PASS_ANSWER(OnRspTradingAccountPasswordUpdate, TradingAccountPasswordUpdate,
                CThostFtdcTradingAccountPasswordUpdateField)
// The margin monitoring centre's answers: the futures sink only; the stock sink keeps the vendor's
// default, which does nothing.
CTP_PASS_ANSWER(OnRspQueryCFMMCTradingAccountToken, QueryCFMMCTradingAccountToken,
                CThostFtdcQueryCFMMCTradingAccountTokenField)
CTP_PASS_ANSWER(OnRspQryCFMMCTradingAccountKey, QryCFMMCTradingAccountKey, CThostFtdcCFMMCTradingAccountKeyField)

#undef CTP_PASS_ANSWER

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRtnTradingNotice(CThostFtdcTradingNoticeInfoField* pTradingNoticeInfo) {
  PassReturn<ctpans::RtnTradingNotice>(pTradingNoticeInfo);
}

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRtnCFMMCTradingAccountToken(CThostFtdcCFMMCTradingAccountTokenField* pToken) {
  if constexpr (Traits::kStockSink) return;
  PassReturn<ctpans::RtnCFMMCTradingAccountToken>(pToken);
}
