/*
 * Each struct in ctpans describes one CTP callback for the sinks: it derives from Answer, names
 * the vendor record as Vendor and the client's extended record as Client, and its CTP_ANSWER line
 * names the callback. kCopied lists the fields carried from Vendor to Client. The detail log line
 * comes either from the kShownFutures and kShownStock field lists or from a static Detail function
 * that formats the vendor record through g_ctpApiLog. A few structs also set kAbsent, kEntry,
 * kLast or kStockSinkAnswers. Detail reads the vendor record, so a field the client gets in
 * altered form is logged as the vendor sent it.
 */
#pragma once
// The position, funds, instrument, settlement, rate, notice, investor, password and CFMMC answers
// of the CTP sinks, one description each (see AnswerFields.h). Positions and funds also have
// values the sink computes (SpiAccountAnswers.inl).
//
// Detail lines never show a secret (passwords, CFMMC token and key: "******") nor personal data
// (identity-card number, telephone).
#include <string_view>

#include "CounterCommon/ApiLog.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterCommon/AnswerFields.h"
#include "Vendors/Ctp/CtpTraderApi.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace ctpans {

// Sets Absent::Zeroed, the same setting RtnInstrumentStatus uses, and shows exactly the four
// fields it copies.
struct SettlementInfoConfirm : Answer {
  using Vendor = CThostFtdcSettlementInfoConfirmField;
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  CTP_ANSWER(OnRspSettlementInfoConfirm);
  static constexpr Absent kAbsent = Absent::Zeroed;
  static constexpr auto kCopied =
      FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(ConfirmDate), CTP_ANS(ConfirmTime));
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(ConfirmDate), CTP_SHOW(ConfirmTime));
  // The stock sink shows the same fields as the futures sink; the structs below that have shown
  // lists do the same.
  static constexpr auto kShownStock = kShownFutures;
};

// Answers the settlement confirmation query with the same record type as the confirmation itself.
struct QrySettlementInfoConfirm : Answer {
  using Vendor = CThostFtdcSettlementInfoConfirmField;
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  CTP_ANSWER(OnRspQrySettlementInfoConfirm);
  // Reuses SettlementInfoConfirm's list, so the two copy the same fields. A change to one list
  // changes both.
  static constexpr auto kCopied = SettlementInfoConfirm::kCopied;
  // The confirmation date and time reach the client but stay out of the log line here, unlike in
  // SettlementInfoConfirm.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID));
  static constexpr auto kShownStock = kShownFutures;
};

// Sets Absent::Zeroed, like SettlementInfoConfirm, and carries the settlement text in Content.
struct QrySettlementInfo : Answer {
  using Vendor = CThostFtdcSettlementInfoField;
  using Client = CThostFtdcSettlementInfoFieldEx;
  CTP_ANSWER(OnRspQrySettlementInfo);
  static constexpr Absent kAbsent = Absent::Zeroed;
  static constexpr auto kCopied = FieldList(CTP_ANS(TradingDay), CTP_ANS(SettlementID), CTP_ANS(BrokerID),
                                            CTP_ANS(InvestorID), CTP_ANS(SequenceNo), CTP_ANS(Content));
  // Content, TradingDay, SettlementID and SequenceNo reach the client, but only BrokerID and
  // InvestorID are shown, so the settlement text never enters the log.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID));
  static constexpr auto kShownStock = kShownFutures;
};

// Copies and shows the same three fields; Content and SequenceLabel are shown through CTP_SHOW_BR,
// and BrokerID through plain CTP_SHOW.
struct QryNotice : Answer {
  using Vendor = CThostFtdcNoticeField;
  using Client = CThostFtdcNoticeFieldEx;
  CTP_ANSWER(OnRspQryNotice);
  static constexpr auto kCopied = FieldList(CTP_ANS(BrokerID), CTP_ANS(Content), CTP_ANS(SequenceLabel));
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW_BR(Content), CTP_SHOW_BR(SequenceLabel));
  static constexpr auto kShownStock = kShownFutures;
};

// A return: no response information, no request id, no last-record flag.
struct RtnTradingNotice : Answer {
  using Vendor = CThostFtdcTradingNoticeInfoField;
  using Client = CThostFtdcTradingNoticeInfoFieldEx;
  CTP_ANSWER(OnRtnTradingNotice);
  static constexpr Entry kEntry = Entry::Bare;
  static constexpr auto kCopied = FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(SendTime),
                                            CTP_ANS(FieldContent), CTP_ANS(SequenceSeries), CTP_ANS(SequenceNo));
  // Prints every copied field from the vendor record in kCopied's order, with both sequence
  // numbers in brackets as integers.
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped(
        "%s%s, BrokerID=%s, InvestorID=%s, SendTime=%s, FieldContent=[%s], SequenceSeries=[%d], SequenceNo=[%d]",
        n.prefix, kName, v.BrokerID, v.InvestorID, v.SendTime, v.FieldContent, v.SequenceSeries, v.SequenceNo);
  }
};

// InvestorRange and SequenceSeries are not passed on.
struct QryTradingNotice : Answer {
  using Vendor = CThostFtdcTradingNoticeField;
  using Client = CThostFtdcTradingNoticeFieldEx;
  CTP_ANSWER(OnRspQryTradingNotice);
  // UserID and SequenceNo reach the client but are left out of the shown lists. Of the copied
  // fields, only BrokerID, InvestorID and FieldContent are shown.
  static constexpr auto kCopied = FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(UserID), CTP_ANS(SendTime),
                                            CTP_ANS(SequenceNo), CTP_ANS(FieldContent));
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW_BR(FieldContent));
  static constexpr auto kShownStock = kShownFutures;
};

struct QryInstrumentMarginRate : Answer {
  using Vendor = CThostFtdcInstrumentMarginRateField;
  using Client = CThostFtdcInstrumentMarginRateFieldEx;
  CTP_ANSWER(OnRspQryInstrumentMarginRate);
  // InstrumentID goes through CTP_ANS_INSTRUMENT, as it does in every instrument-keyed answer in
  // this table, while the rest use plain CTP_ANS.
  static constexpr auto kCopied =
      FieldList(CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS(InvestorRange), CTP_ANS(BrokerID), CTP_ANS(InvestorID),
                CTP_ANS(HedgeFlag), CTP_ANS(LongMarginRatioByMoney), CTP_ANS(LongMarginRatioByVolume),
                CTP_ANS(ShortMarginRatioByMoney), CTP_ANS(ShortMarginRatioByVolume), CTP_ANS(IsRelative));
  // Prints all ten copied fields: InvestorRange and HedgeFlag as characters, the four ratios with
  // %f, and IsRelative with %d.
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped(
        "%s%s, InstrumentID=%s, InvestorRange=%c, BrokerID=%s, InvestorID=%s, HedgeFlag=%c, "
        "LongMarginRatioByMoney=[%f], LongMarginRatioByVolume=[%f], ShortMarginRatioByMoney=[%f], "
        "ShortMarginRatioByVolume=[%f], IsRelative=[%d]",
        n.prefix, kName, v.InstrumentID, v.InvestorRange, v.BrokerID, v.InvestorID, v.HedgeFlag,
        v.LongMarginRatioByMoney, v.LongMarginRatioByVolume, v.ShortMarginRatioByMoney, v.ShortMarginRatioByVolume,
        v.IsRelative);
  }
};

// The commission and the option commission answers share their detail line.
template <class Vendor>
void CommissionDetail(DetailNames n, std::string_view name, const Vendor& v) {
  // Takes the name as an argument because a free function has no kName of its own. Any vendor
  // record with these fields compiles against it.
  g_ctpApiLog.Stamped(
      "%s%s, InstrumentID=%s, InvestorRange=%c, BrokerID=%s, InvestorID=%s, OpenRatioByMoney=%f, "
      "OpenRatioByVolume=[%f], CloseRatioByMoney=[%f], CloseRatioByVolume=[%f], CloseTodayRatioByMoney=[%f], "
      "CloseTodayRatioByVolume=[%f]",
      n.prefix, name, v.InstrumentID, v.InvestorRange, v.BrokerID, v.InvestorID, v.OpenRatioByMoney,
      v.OpenRatioByVolume, v.CloseRatioByMoney, v.CloseRatioByVolume, v.CloseTodayRatioByMoney,
      v.CloseTodayRatioByVolume);
}

// Its ten copied fields are exactly the ones the shared commission line prints.
struct QryInstrumentCommissionRate : Answer {
  using Vendor = CThostFtdcInstrumentCommissionRateField;
  using Client = CThostFtdcInstrumentCommissionRateFieldEx;
  CTP_ANSWER(OnRspQryInstrumentCommissionRate);
  static constexpr auto kCopied =
      FieldList(CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS(InvestorRange), CTP_ANS(BrokerID), CTP_ANS(InvestorID),
                CTP_ANS(OpenRatioByMoney), CTP_ANS(OpenRatioByVolume), CTP_ANS(CloseRatioByMoney),
                CTP_ANS(CloseRatioByVolume), CTP_ANS(CloseTodayRatioByMoney), CTP_ANS(CloseTodayRatioByVolume));
  static void Detail(DetailNames n, const Vendor& v) { CommissionDetail(n, kName, v); }
};

struct QryOptionInstrCommRate : Answer {
  using Vendor = CThostFtdcOptionInstrCommRateField;
  using Client = CThostFtdcOptionInstrCommRateFieldEx;
  CTP_ANSWER(OnRspQryOptionInstrCommRate);
  // Copies the same ten fields as the commission answer plus the two strike ratios.
  static constexpr auto kCopied =
      FieldList(CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS(InvestorRange), CTP_ANS(BrokerID), CTP_ANS(InvestorID),
                CTP_ANS(OpenRatioByMoney), CTP_ANS(OpenRatioByVolume), CTP_ANS(CloseRatioByMoney),
                CTP_ANS(CloseRatioByVolume), CTP_ANS(CloseTodayRatioByMoney), CTP_ANS(CloseTodayRatioByVolume),
                CTP_ANS(StrikeRatioByMoney), CTP_ANS(StrikeRatioByVolume));
  // The shared line prints only the six open and close ratios, so StrikeRatioByMoney and
  // StrikeRatioByVolume reach the client but not the log.
  static void Detail(DetailNames n, const Vendor& v) { CommissionDetail(n, kName, v); }
};

struct QryBrokerTradingParams : Answer {
  using Vendor = CThostFtdcBrokerTradingParamsField;
  using Client = CThostFtdcBrokerTradingParamsFieldEx;
  CTP_ANSWER(OnRspQryBrokerTradingParams);
  static constexpr auto kCopied =
      FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(MarginPriceType), CTP_ANS(Algorithm),
                CTP_ANS(AvailIncludeCloseProfit), CTP_ANS(CurrencyID), CTP_ANS(OptionRoyaltyPriceType));
  // Prints all seven copied fields; the price type, algorithm and close-profit settings are single
  // characters and use %c.
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped(
        "%s%s, BrokerID=%s, InvestorID=%s, MarginPriceType=%c, Algorithm=[%c], AvailIncludeCloseProfit=[%c], "
        "CurrencyID=[%s], OptionRoyaltyPriceType=[%c]",
        n.prefix, kName, v.BrokerID, v.InvestorID, v.MarginPriceType, v.Algorithm, v.AvailIncludeCloseProfit,
        v.CurrencyID, v.OptionRoyaltyPriceType);
  }
};

struct QryOptionInstrTradeCost : Answer {
  using Vendor = CThostFtdcOptionInstrTradeCostField;
  using Client = CThostFtdcOptionInstrTradeCostFieldEx;
  CTP_ANSWER(OnRspQryOptionInstrTradeCost);
  static constexpr auto kCopied = FieldList(CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS(BrokerID), CTP_ANS(InvestorID),
                                            CTP_ANS(HedgeFlag), CTP_ANS(FixedMargin), CTP_ANS(MiniMargin),
                                            CTP_ANS(Royalty), CTP_ANS(ExchFixedMargin), CTP_ANS(ExchMiniMargin));
  // Prints all nine copied fields, with the hedge flag as a character and the margins and royalty
  // with %f.
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped(
        "%s%s, InstrumentID=%s, BrokerID=%s, InvestorID=%s, HedgeFlag=%c, FixedMargin=[%f], MiniMargin=[%f], "
        "Royalty=[%f], ExchFixedMargin=[%f], ExchMiniMargin=[%f]",
        n.prefix, kName, v.InstrumentID, v.BrokerID, v.InvestorID, v.HedgeFlag, v.FixedMargin, v.MiniMargin,
        v.Royalty, v.ExchFixedMargin, v.ExchMiniMargin);
  }
};

// The identity-card number and the telephone are personal data: the line shows neither.
struct QryInvestor : Answer {
  using Vendor = CThostFtdcInvestorField;
  using Client = CThostFtdcInvestorFieldEx;
  CTP_ANSWER(OnRspQryInvestor);
  // Address, Mobile, OpenDate and IsActive are copied to the client but left off the detail line
  // below.
  static constexpr auto kCopied =
      FieldList(CTP_ANS(InvestorID), CTP_ANS(BrokerID), CTP_ANS(InvestorGroupID), CTP_ANS(InvestorName),
                CTP_ANS(IdentifiedCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(IsActive), CTP_ANS(Telephone),
                CTP_ANS(Address), CTP_ANS(OpenDate), CTP_ANS(Mobile), CTP_ANS(CommModelID), CTP_ANS(MarginModelID));
  // The card type is printed as a character; the card number and telephone go through
  // apilog::LogSecret before formatting.
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped(
        "%s%s, InvestorID=%s, BrokerID=%s, InvestorGroupID=%s, InvestorName=%s, IdentifiedCardType=[%c], "
        "IdentifiedCardNo=[%s], Telephone=[%s], CommModelID=[%s], MarginModelID=[%s]",
        n.prefix, kName, v.InvestorID, v.BrokerID, v.InvestorGroupID, v.InvestorName, v.IdentifiedCardType,
        apilog::LogSecret(v.IdentifiedCardNo), apilog::LogSecret(v.Telephone), v.CommModelID, v.MarginModelID);
  }
};

struct UserPasswordUpdate : Answer {
  using Vendor = CThostFtdcUserPasswordUpdateField;
  using Client = CThostFtdcUserPasswordUpdateFieldEx;
  CTP_ANSWER(OnRspUserPasswordUpdate);
  // Both passwords are copied to the client record.
  static constexpr auto kCopied =
      FieldList(CTP_ANS(BrokerID), CTP_ANS(UserID), CTP_ANS(OldPassword), CTP_ANS(NewPassword));
  // Only BrokerID and UserID are shown, UserID through CTP_SHOW_AS with the name "AccountID", so
  // neither password field is in the shown list.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW_AS("AccountID", UserID));
  static constexpr auto kShownStock = kShownFutures;
};

struct TradingAccountPasswordUpdate : Answer {
  using Vendor = CThostFtdcTradingAccountPasswordUpdateField;
  using Client = CThostFtdcTradingAccountPasswordUpdateFieldEx;
  CTP_ANSWER(OnRspTradingAccountPasswordUpdate);
  // The old and new passwords reach the client along with the account and currency.
  static constexpr auto kCopied =
      FieldList(CTP_ANS(BrokerID), CTP_ANS(AccountID), CTP_ANS(OldPassword), CTP_ANS(NewPassword), CTP_ANS(CurrencyID));
  // Only BrokerID, AccountID and CurrencyID are shown; CurrencyID goes through CTP_SHOW_BR.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(AccountID), CTP_SHOW_BR(CurrencyID));
  static constexpr auto kShownStock = kShownFutures;
};

// The margin monitoring centre's answers reach the futures sink only; their detail lines name
// the class and have two blanks after the name's comma.
struct RtnCFMMCTradingAccountToken : Answer {
  using Vendor = CThostFtdcCFMMCTradingAccountTokenField;
  using Client = CThostFtdcCFMMCTradingAccountTokenFieldEx;
  CTP_ANSWER(OnRtnCFMMCTradingAccountToken);
  static constexpr Entry kEntry = Entry::Bare;
  // Set to false on all three CFMMC answers and on no other answer in this table.
  static constexpr bool kStockSinkAnswers = false;
  static constexpr auto kCopied =
      FieldList(CTP_ANS(BrokerID), CTP_ANS(ParticipantID), CTP_ANS(AccountID), CTP_ANS(KeyID), CTP_ANS(Token));
  static void Detail(DetailNames n, const Vendor& v) {
    // Uses n.className with "::" in place of n.prefix, prints KeyID with %d, and passes Token
    // through apilog::LogSecret.
    g_ctpApiLog.Stamped("%s::%s,  BrokerID=%s, ParticipantID=%s, AccountID=%s, KeyID=%d, Token=%s", n.className,
                        kName, v.BrokerID, v.ParticipantID, v.AccountID, v.KeyID, apilog::LogSecret(v.Token));
  }
};

struct QueryCFMMCTradingAccountToken : Answer {
  using Vendor = CThostFtdcQueryCFMMCTradingAccountTokenField;
  using Client = CThostFtdcQueryCFMMCTradingAccountTokenFieldEx;
  CTP_ANSWER(OnRspQueryCFMMCTradingAccountToken);
  static constexpr Entry kEntry = Entry::Bare;
  static constexpr bool kStockSinkAnswers = false;
  // LastFlag::Always is also set on QryCFMMCTradingAccountKey and QryTradingAccount; the token
  // return above sets no kLast.
  static constexpr LastFlag kLast = LastFlag::Always;
  static constexpr auto kCopied = FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID));
  static void Detail(DetailNames n, const Vendor& v) {
    // The query record holds only BrokerID and InvestorID, and both are printed.
    g_ctpApiLog.Stamped("%s::%s,  BrokerID=%s, InvestorID=[%s]", n.className, kName, v.BrokerID, v.InvestorID);
  }
};

struct QryCFMMCTradingAccountKey : Answer {
  using Vendor = CThostFtdcCFMMCTradingAccountKeyField;
  using Client = CThostFtdcCFMMCTradingAccountKeyFieldEx;
  CTP_ANSWER(OnRspQryCFMMCTradingAccountKey);
  static constexpr Entry kEntry = Entry::Bare;
  static constexpr bool kStockSinkAnswers = false;
  static constexpr LastFlag kLast = LastFlag::Always;
  static constexpr auto kCopied =
      FieldList(CTP_ANS(BrokerID), CTP_ANS(ParticipantID), CTP_ANS(AccountID), CTP_ANS(KeyID), CTP_ANS(CurrentKey));
  // Prints all five copied fields, with CurrentKey passed through apilog::LogSecret like Token
  // above.
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped("%s::%s,  BrokerID=%s, ParticipantID=%s, AccountID=%s, KeyID=%d, CurrentKey=%s",
                        n.className, kName, v.BrokerID, v.ParticipantID, v.AccountID, v.KeyID,
                        apilog::LogSecret(v.CurrentKey));
  }
};

// ---------------------------------------------------------------------------------------------
// Positions and funds: copies plus what the sink computes (SpiAccountAnswers.inl). Counter
// type 5 reports the positions' vendor hedge flag '1' as '5'.

struct QryInvestorPosition : Answer {
  using Vendor = CThostFtdcInvestorPositionField;
  using Client = CThostFtdcInvestorPositionFieldEx;
  CTP_ANSWER(OnRspQryInvestorPosition);
  // HedgeFlag goes through CTP_ANS_HEDGE, as in each of the three position answers. ExchangeID is
  // copied to the client but is not printed in the detail line.
  static constexpr auto kCopied = FieldList(
      CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS_HEDGE(HedgeFlag), CTP_ANS(BrokerID), CTP_ANS(InvestorID),
      CTP_ANS(PosiDirection), CTP_ANS(PositionDate), CTP_ANS(YdPosition), CTP_ANS(Position), CTP_ANS(LongFrozen),
      CTP_ANS(ShortFrozen), CTP_ANS(LongFrozenAmount), CTP_ANS(ShortFrozenAmount), CTP_ANS(OpenVolume),
      CTP_ANS(CloseVolume), CTP_ANS(OpenAmount), CTP_ANS(CloseAmount), CTP_ANS(PositionCost), CTP_ANS(PreMargin),
      CTP_ANS(UseMargin), CTP_ANS(FrozenMargin), CTP_ANS(FrozenCash), CTP_ANS(FrozenCommission), CTP_ANS(CashIn),
      CTP_ANS(Commission), CTP_ANS(CloseProfit), CTP_ANS(PositionProfit), CTP_ANS(PreSettlementPrice),
      CTP_ANS(SettlementPrice), CTP_ANS(TradingDay), CTP_ANS(SettlementID), CTP_ANS(OpenCost), CTP_ANS(ExchangeMargin),
      CTP_ANS(CombPosition), CTP_ANS(CombLongFrozen), CTP_ANS(CombShortFrozen), CTP_ANS(CloseProfitByDate),
      CTP_ANS(CloseProfitByTrade), CTP_ANS(TodayPosition), CTP_ANS(MarginRateByMoney), CTP_ANS(MarginRateByVolume),
      CTP_ANS(StrikeFrozen), CTP_ANS(StrikeFrozenAmount), CTP_ANS(AbandonFrozen), CTP_ANS(ExchangeID));
  // Volumes and counts print with %d and amounts and prices with %.3f. The line reads the vendor
  // record, so HedgeFlag appears as the vendor sent it, not as the client receives it under
  // counter type 5.
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped(
        "%s%s, InstrumentID=%s, BrokerID=%s, InvestorID=%s, PosiDirection=%c, HedgeFlag=%c, PositionDate=%c, "
        "YdPosition=%d, Position=%d, LongFrozen=%d, ShortFrozen=%d, LongFrozenAmount=%.3f, ShortFrozenAmount=%.3f, "
        "OpenVolume=%d, CloseVolume=%d; PositionCost=%.3f, PreMargin=%.3f, UseMargin=%.3f, FrozenMargin=%.3f, "
        "FrozenCash=%.3f, FrozenCommission=%.3f, CashIn=%.3f, Commission=%.3f, CloseProfit=%.3f, "
        "PositionProfit=%.3f; PreSettlementPrice=%.3f, SettlementPrice=%.3f, TradingDay=%s, SettlementID=%d, "
        "OpenCost=%.3f, ExchangeMargin=%.3f, CombPosition=%d, CombLongFrozen=%d; CombShortFrozen=%d, "
        "CloseProfitByDate=%.3f, CloseProfitByTrade=%.3f, TodayPosition=%d, MarginRateByMoney=%.3f, "
        "MarginRateByVolume=%.3f, StrikeFrozen=%d; StrikeFrozenAmount=%.3f, AbandonFrozen=%d",
        n.prefix, kName, v.InstrumentID, v.BrokerID, v.InvestorID, v.PosiDirection, v.HedgeFlag, v.PositionDate,
        v.YdPosition, v.Position, v.LongFrozen, v.ShortFrozen, v.LongFrozenAmount, v.ShortFrozenAmount,
        v.OpenVolume, v.CloseVolume, v.PositionCost, v.PreMargin, v.UseMargin, v.FrozenMargin, v.FrozenCash,
        v.FrozenCommission, v.CashIn, v.Commission, v.CloseProfit, v.PositionProfit, v.PreSettlementPrice,
        v.SettlementPrice, v.TradingDay, v.SettlementID, v.OpenCost, v.ExchangeMargin, v.CombPosition,
        v.CombLongFrozen, v.CombShortFrozen, v.CloseProfitByDate, v.CloseProfitByTrade, v.TodayPosition,
        v.MarginRateByMoney, v.MarginRateByVolume, v.StrikeFrozen, v.StrikeFrozenAmount, v.AbandonFrozen);
  }
};

// CombInstrumentID is never translated.
struct QryInvestorPositionCombineDetail : Answer {
  using Vendor = CThostFtdcInvestorPositionCombineDetailField;
  using Client = CThostFtdcInvestorPositionCombineDetailFieldEx;
  CTP_ANSWER(OnRspQryInvestorPositionCombineDetail);
  // HedgeFlag uses CTP_ANS_HEDGE here too.
  static constexpr auto kCopied =
      FieldList(CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS_HEDGE(HedgeFlag), CTP_ANS(TradingDay), CTP_ANS(OpenDate),
                CTP_ANS(ExchangeID), CTP_ANS(SettlementID), CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(ComTradeID),
                CTP_ANS(TradeID), CTP_ANS(Direction), CTP_ANS(TotalAmt), CTP_ANS(Margin), CTP_ANS(ExchMargin),
                CTP_ANS(MarginRateByMoney), CTP_ANS(MarginRateByVolume), CTP_ANS(LegID), CTP_ANS(LegMultiple),
                CTP_ANS(CombInstrumentID), CTP_ANS(TradeGroupID));
  // Every copied field is printed, CombInstrumentID and TradeGroupID included.
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped(
        "%s%s, InstrumentID=%s, BrokerID=%s, InvestorID=%s, HedgeFlag=%c, TradingDay=%s, SettlementID=%d, "
        "OpenDate=%s, ExchangeID=%s, ComTradeID=%s, TradeID=%s; Direction=%c, TotalAmt=%d, Margin=%.3f, "
        "ExchMargin=%.3f, MarginRateByMoney=%.3f, MarginRateByVolume=%.3f, LegID=%d; LegMultiple=%d, "
        "CombInstrumentID=%s, TradeGroupID=%d",
        n.prefix, kName, v.InstrumentID, v.BrokerID, v.InvestorID, v.HedgeFlag, v.TradingDay, v.SettlementID,
        v.OpenDate, v.ExchangeID, v.ComTradeID, v.TradeID, v.Direction, v.TotalAmt, v.Margin, v.ExchMargin,
        v.MarginRateByMoney, v.MarginRateByVolume, v.LegID, v.LegMultiple, v.CombInstrumentID, v.TradeGroupID);
  }
};

// The vendor's TradingDay is not passed on; product, contract month, strike and option type are
// derived by the sink.
struct QryInvestorPositionDetail : Answer {
  using Vendor = CThostFtdcInvestorPositionDetailField;
  using Client = CThostFtdcInvestorPositionDetailFieldEx;
  CTP_ANSWER(OnRspQryInvestorPositionDetail);
  static constexpr auto kCopied = FieldList(
      CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS_HEDGE(HedgeFlag), CTP_ANS(OpenDate), CTP_ANS(TradeID),
      CTP_ANS(InvestorID), CTP_ANS(BrokerID), CTP_ANS(ExchangeID), CTP_ANS(Direction), CTP_ANS(OpenPrice),
      CTP_ANS(Volume), CTP_ANS(Margin), CTP_ANS(ExchMargin), CTP_ANS(PositionProfitByTrade),
      CTP_ANS(PositionProfitByDate), CTP_ANS(LastSettlementPrice), CTP_ANS(SettlementID), CTP_ANS(TradeType),
      CTP_ANS(CombInstrumentID), CTP_ANS(CloseProfitByDate), CTP_ANS(CloseProfitByTrade), CTP_ANS(MarginRateByMoney),
      CTP_ANS(MarginRateByVolume), CTP_ANS(SettlementPrice), CTP_ANS(CloseVolume), CTP_ANS(CloseAmount));
  // TradingDay is printed from the vendor record even though kCopied leaves it out, so the log can
  // show a day the client record never carries.
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped(
        "%s%s, BrokerID=%s, InvestorID=%s, InstrumentID=%s, HedgeFlag=%c, Direction=%c, OpenDate=%s, TradeID=%s, "
        "Volume=%d, OpenPrice=%.3f, TradingDay=%s, SettlementID=%d, TradeType=%c, CombInstrumentID=%s, "
        "ExchangeID=%s, CloseProfitByDate=%.3f, CloseProfitByTrade=%.3f, PositionProfitByDate=%.3f, "
        "PositionProfitByTrade=%.3f, Margin=%.3f, ExchMargin=%.3f, MarginRateByMoney=%.3f, "
        "MarginRateByVolume=%.3f, LastSettlementPrice=%.3f, SettlementPrice=%.3f, CloseVolume=%d, "
        "CloseAmount%.3f",
        n.prefix, kName, v.BrokerID, v.InvestorID, v.InstrumentID, v.HedgeFlag, v.Direction, v.OpenDate,
        v.TradeID, v.Volume, v.OpenPrice, v.TradingDay, v.SettlementID, v.TradeType, v.CombInstrumentID,
        v.ExchangeID, v.CloseProfitByDate, v.CloseProfitByTrade, v.PositionProfitByDate, v.PositionProfitByTrade,
        v.Margin, v.ExchMargin, v.MarginRateByMoney, v.MarginRateByVolume, v.LastSettlementPrice,
        v.SettlementPrice, v.CloseVolume, v.CloseAmount);
  }
};

// The client's funds: copies here, computed values in FundsFields. Always the last record.
struct QryTradingAccount : Answer {
  using Vendor = CThostFtdcTradingAccountField;
  using Client = CThostFtdcTradingAccountFieldEx;
  CTP_ANSWER(OnRspQryTradingAccount);
  static constexpr LastFlag kLast = LastFlag::Always;
  // Eighteen fields are copied. PreDeposit, Deposit, Withdraw, Reserve, the fund mortgage values
  // and the special-product values appear in the log but are not in this list.
  static constexpr auto kCopied = FieldList(
      CTP_ANS(BrokerID), CTP_ANS(AccountID), CTP_ANS(CurrencyID), CTP_ANS(PreCredit), CTP_ANS(PreBalance),
      CTP_ANS(PreMortgage), CTP_ANS(Commission), CTP_ANS(CloseProfit), CTP_ANS(CurrMargin), CTP_ANS(FrozenMargin),
      CTP_ANS(FrozenCommission), CTP_ANS(Balance), CTP_ANS(Available), CTP_ANS(WithdrawQuota), CTP_ANS(TradingDay),
      CTP_ANS(DeliveryMargin), CTP_ANS(ExchangeDeliveryMargin), CTP_ANS(CashIn));
  static void Detail(DetailNames n, const Vendor& v) {
    // The first line is stamped and lists the vendor's balances and margins in one run.
    // FrozenMargin, FrozenCash and FrozenCommission appear again on the second line.
    g_ctpApiLog.Stamped(
        "%s%s, BrokerID=%s, AccountID=%s, PreMortgage=%.3f, PreCredit=%.3f, PreDeposit=%.3f, PreBalance=%.3f, "
        "PreMargin=%.3f, Deposit=%.3f, Withdraw=%.3f, FrozenMargin=%.3f, FrozenCash=%.3f, FrozenCommission=%.3f, "
        "CurrMargin=%.3f, CashIn=%.3f, Commission=%.3f, CloseProfit=%.3f, PositionProfit=%.3f, Balance=%.3f, "
        "Available=%.3f, WithdrawQuota=%.3f, Reserve=%.3f, Credit=%.3f, Mortgage=%.3f, ExchangeMargin=%.3f, "
        "DeliveryMargin=%.3f, ExchangeDeliveryMargin=%.3f",
        n.prefix, kName, v.BrokerID, v.AccountID, v.PreMortgage, v.PreCredit, v.PreDeposit, v.PreBalance,
        v.PreMargin, v.Deposit, v.Withdraw, v.FrozenMargin, v.FrozenCash, v.FrozenCommission, v.CurrMargin,
        v.CashIn, v.Commission, v.CloseProfit, v.PositionProfit, v.Balance, v.Available, v.WithdrawQuota,
        v.Reserve, v.Credit, v.Mortgage, v.ExchangeMargin, v.DeliveryMargin, v.ExchangeDeliveryMargin);
    // The second line carries no time stamp and breaks after every third pair.
    g_ctpApiLog.Line(
        ", %s%s, BrokerID=%s, AccountID=%s, PreMortgage=%.3f\n"
        "ReserveBalance=%.3f, CurrencyID=%s, PreFundMortgageIn=%.3f\n"
        "FrozenMargin=%.3f, FrozenCash=%.3f, FrozenCommission=%.3f\n"
        "PreFundMortgageOut=%.3f, FundMortgageIn=%.3f, FundMortgageOut=%.3f\n"
        "FundMortgageAvailable=%.3f, MortgageableFund=%.3f, SpecProductMargin=%.3f\n"
        "SpecProductFrozenMargin=%.3f, SpecProductCommission=%.3f, SpecProductFrozenCommission=%.3f\n"
        "SpecProductPositionProfit=%.3f, SpecProductCloseProfit=%.3f, SpecProductPositionProfitByAlg=%.3f\n"
        "SpecProductExchangeMargin=%.3f\n",
        n.prefix, kName, v.BrokerID, v.AccountID, v.PreMortgage, v.ReserveBalance, v.CurrencyID,
        v.PreFundMortgageIn, v.FrozenMargin, v.FrozenCash, v.FrozenCommission, v.PreFundMortgageOut,
        v.FundMortgageIn, v.FundMortgageOut, v.FundMortgageAvailable, v.MortgageableFund, v.SpecProductMargin,
        v.SpecProductFrozenMargin, v.SpecProductCommission, v.SpecProductFrozenCommission,
        v.SpecProductPositionProfit, v.SpecProductCloseProfit, v.SpecProductPositionProfitByAlg,
        v.SpecProductExchangeMargin);
  }
};

// Every instrument field the client record names but the product class, which the sink sets
// itself.
struct QryInstrument : Answer {
  using Vendor = CThostFtdcInstrumentField;
  using Client = CThostFtdcInstrumentFieldEx;
  CTP_ANSWER(OnRspQryInstrument);
  // Thirty fields are copied. The struct has neither a Detail function nor shown lists.
  static constexpr auto kCopied =
      FieldList(CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS(ExchangeID), CTP_ANS(InstrumentName), CTP_ANS(ExchangeInstID),
                CTP_ANS(ProductID), CTP_ANS(DeliveryYear), CTP_ANS(DeliveryMonth), CTP_ANS(MaxMarketOrderVolume),
                CTP_ANS(MinMarketOrderVolume), CTP_ANS(MaxLimitOrderVolume), CTP_ANS(MinLimitOrderVolume),
                CTP_ANS(VolumeMultiple), CTP_ANS(PriceTick), CTP_ANS(CreateDate), CTP_ANS(OpenDate),
                CTP_ANS(ExpireDate), CTP_ANS(StartDelivDate), CTP_ANS(EndDelivDate), CTP_ANS(InstLifePhase),
                CTP_ANS(IsTrading), CTP_ANS(PositionType), CTP_ANS(PositionDateType), CTP_ANS(LongMarginRatio),
                CTP_ANS(ShortMarginRatio), CTP_ANS(MaxMarginSideAlgorithm), CTP_ANS(UnderlyingInstrID),
                CTP_ANS(StrikePrice), CTP_ANS(OptionsType), CTP_ANS(UnderlyingMultiple), CTP_ANS(CombinationType));
};

// The instrument status return: always a record for the client, zeroed when the vendor sent none.
struct RtnInstrumentStatus : Answer {
  using Vendor = CThostFtdcInstrumentStatusField;
  using Client = CThostFtdcInstrumentStatusFieldEx;
  CTP_ANSWER(OnRtnInstrumentStatus);
  static constexpr Absent kAbsent = Absent::Zeroed;
  // No other answer in this table uses Entry::Into; RtnTradingNotice and the CFMMC answers use
  // Entry::Bare.
  static constexpr Entry kEntry = Entry::Into;
  static constexpr auto kCopied = FieldList(
      CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS(ExchangeID), CTP_ANS(ExchangeInstID), CTP_ANS(SettlementGroupID),
      CTP_ANS(InstrumentStatus), CTP_ANS(TradingSegmentSN), CTP_ANS(EnterTime), CTP_ANS(EnterReason));
  static void Detail(DetailNames n, const Vendor& v) {
    // Shows three of the eight copied fields. EnterReason is cast to int, so it prints as a
    // numeric code rather than as a character.
    g_ctpApiLog.Stamped("%s%s, ExchangeID=%s, EnterTime=%s, EnterReason=%d", n.prefix, kName, v.ExchangeID,
                        v.EnterTime, static_cast<int>(v.EnterReason));
  }
};

}  // namespace ctpans
