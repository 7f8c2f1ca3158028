#pragma once
// The sinks' answers that compute part of the client's record: position details, funds and
// instruments. Included by TraderSpiBaseImpl.h: both sinks instantiate them. The other
// account answers pass as described (SpiAnswerPass.inl).
#include <charconv>
#include <cstring>

#include "AccountAnswerTable.h"
#include "CounterBridge/Ctp/FundsFields.h"

namespace ctpans {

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

// ---------------------------------------------------------------------------------------------
// Position details and funds

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspQryInvestorPositionDetail(CThostFtdcInvestorPositionDetailField* pDetail,
                                                              CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                                              bool bIsLast) {
  Pass<ctpans::QryInvestorPositionDetail>(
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
    const auto& facts = m_instrumentTables.Find(reqfields::TextOf(vendor.InstrumentID));
    reqfields::CopyText(client.ProductID, facts.ProductID);
    reqfields::CopyText(client.ContractMonth, facts.StartDelivDate);
    client.StrikePrice = facts.StrikePrice;
    client.OptionsType = facts.OptionsType;
  } else {
    const InstrumentFields fields =
        DeriveInstrumentFields(reqfields::TextOf(vendor.InstrumentID), reqfields::TextOf(vendor.ExchangeID),
                               reqfields::TextOf(m_szTradingDay), InstrumentRuleUse::kPositionDetail);
    reqfields::CopyText(client.ProductID, std::string_view(fields.productId));
    reqfields::CopyText(client.ContractMonth, std::string_view(fields.expireMonth));
    client.StrikePrice = fields.strikePrice;
    client.OptionsType = fields.optionsType;
  }
}

template <class Traits>
void CtpTraderSpiBase<Traits>::OnRspQryTradingAccount(CThostFtdcTradingAccountField* pTradingAccount,
                                                      CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                                      bool bIsLast) {
  Pass<ctpans::QryTradingAccount>(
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
                     pInstrument != nullptr ? reqfields::TextOf(pInstrument->InstrumentID) : std::string_view());
  }
  CThostFtdcRspInfoFieldEx info;
  CopyRspInfo(info, pRspInfo);
  if (pInstrument == nullptr) {
    if (m_pUserSpi != nullptr) m_pUserSpi->OnRspQryInstrument(nullptr, &info, nRequestID, bIsLast);
    return;
  }
  const CThostFtdcInstrumentField& v = *pInstrument;
  CThostFtdcInstrumentFieldEx record{};
  ctpans::CopyFields(ctpans::QryInstrument::kCopied, v, record, ClientConversions{*this});
  const std::string_view exchange = reqfields::TextOf(v.ExchangeID);
  record.ProductClass = ctpans::ClientProductClass(v.ProductClass, exchange, Traits::kStockSink);
  record.ExerciseStyle = ctpans::ExerciseStyle(exchange);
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
