/*
 * Describes each plain-copy CTP answer as a struct of compile-time constants and one static Detail
 * function. The sink takes from the struct the vendor and client types, the callback name and
 * slot, the flags and the kCopied field list, and calls Detail to write the log line. Each struct
 * derives from Answer and changes a default only by declaring a static member of the same name,
 * which hides the base one; a struct that never mentions kLast therefore keeps LastFlag::Vendor.
 * CTP_PASS expands to the names Vendor and Client as seen inside the enclosing struct, so both
 * aliases must be declared before kCopied. A field left out of kCopied is not touched by that
 * list; the flags and the struct comments say which of those fields the sink handles itself.
 */
#pragma once
// The service answers of the CTP sinks that are plain copies: per answer the vendor and client
// records, the client's slot, what the client gets when the vendor sends no record, the
// last-record flag, the fields copied (the request side's field lists, read in the other
// direction) and the answer's own detail line. The sink passes them all through one mechanism
// (CtpTraderSpiBase::PassAnswer).
//
// Detail lines never show a secret (passwords, CFMMC token and key: "******") nor personal data
// (identity-card number, telephone).
#include <string_view>

#include "Common/ApiLog.h"
#include "Common/ModuleObjects.h"
#include "Ctp/CtpTraderApi.h"
#include "Ctp/RequestFields.h"
#include "ThostFtdcTraderApiEx.h"

// Inside an answer description: a vendor field copied to the client field of the same name.
#define CTP_PASS(field) ::ctpfields::Copied{&Vendor::field, &Client::field}

namespace ctpans {

// Every struct in this header keeps Null except SettlementInfoConfirm, QrySettlementInfo and
// RtnInstrumentStatus, which declare Zeroed.
enum class WhenAbsent { Null, Zeroed };  // the client record when the vendor sends none
// Always is declared only by QueryCFMMCTradingAccountToken, QryCFMMCTradingAccountKey and
// QryTradingAccount; every other answer here forwards the vendor's flag unchanged.
enum class LastFlag { Vendor, Always };  // the vendor's bIsLast, or always 1

// What the detail lines of a sink put before the callback's name.
struct DetailNames {
  // Only the margin monitoring centre's lines print it, as className, then "::", then the callback
  // name, giving CMyDFITCSpi::OnRtnCFMMCTradingAccountToken.
  std::string_view className;  // "CMyDFITCSpi"
  // Printed directly before the callback name with no separator, so the stock prefix carries its
  // own "::". With "" the line starts OnRspQryNotice; with "CstkMyDFITCSpi::" it starts
  // CstkMyDFITCSpi::OnRspQryNotice.
  std::string_view prefix;     // "" (futures) or "CstkMyDFITCSpi::" (stock)
};

// The defaults every answer inherits. A derived struct changes one by declaring a static constexpr
// member of the same name, which hides this one. It defines no Vendor, Client, kName, kSlot or
// kCopied, so every struct below that names a callback declares its own.
struct Answer {
  static constexpr WhenAbsent kWhenAbsent = WhenAbsent::Null;
  static constexpr LastFlag kLast = LastFlag::Vendor;
  // The entry line names the request id.
  static constexpr bool kEntryWithId = true;
  // The stock sink with counter type 5 passes InstrumentID through its translation table.
  static constexpr bool kTranslatesInstrumentId = false;
  // The stock sink leaves the answer to the vendor's default, which does nothing.
  static constexpr bool kFuturesOnly = false;
  // What a return's entry line puts after its name.
  static constexpr std::string_view kReturnEntrySuffix = "";
};

// Stringizes the callback into kName and takes the same callback as a pointer to a
// CThostFtdcTraderSpiEx member for kSlot. The logged name and the slot therefore cannot drift
// apart, and a misspelt callback fails to compile. The macro leaves off its final semicolon, which
// the use site supplies.
#define CTP_ANSWER(callback)                               \
  static constexpr std::string_view kName = #callback;    \
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::callback

// Copies the four confirmation fields. QrySettlementInfoConfirm reuses its kCopied, so editing
// this list changes both answers.
struct SettlementInfoConfirm : Answer {
  using Vendor = CThostFtdcSettlementInfoConfirmField;
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  CTP_ANSWER(OnRspSettlementInfoConfirm);
  static constexpr WhenAbsent kWhenAbsent = WhenAbsent::Zeroed;
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_PASS(BrokerID), CTP_PASS(InvestorID), CTP_PASS(ConfirmDate), CTP_PASS(ConfirmTime));
  static void Detail(DetailNames n, const Vendor& v) {
    // Logs all four copied fields, whereas the query's line below shows only the two ids.
    g_ctpApiLog.Stamped("%s%s, BrokerID=%s, InvestorID=%s, ConfirmDate=%s, ConfirmTime=%s", n.prefix, kName,
                        v.BrokerID, v.InvestorID, v.ConfirmDate, v.ConfirmTime);
  }
};

struct QrySettlementInfoConfirm : Answer {
  using Vendor = CThostFtdcSettlementInfoConfirmField;
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  CTP_ANSWER(OnRspQrySettlementInfoConfirm);
  // Valid because both answers use the same Vendor and Client types, and the member pointers in
  // the list refer to exactly those types.
  static constexpr auto kCopied = SettlementInfoConfirm::kCopied;
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped("%s%s, BrokerID=%s, InvestorID=%s", n.prefix, kName, v.BrokerID, v.InvestorID);
  }
};

// The settlement text in Content is copied whole, but the detail line shows only the two ids and
// leaves the text out of the log.
struct QrySettlementInfo : Answer {
  using Vendor = CThostFtdcSettlementInfoField;
  using Client = CThostFtdcSettlementInfoFieldEx;
  CTP_ANSWER(OnRspQrySettlementInfo);
  static constexpr WhenAbsent kWhenAbsent = WhenAbsent::Zeroed;
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_PASS(TradingDay), CTP_PASS(SettlementID), CTP_PASS(BrokerID),
                           CTP_PASS(InvestorID), CTP_PASS(SequenceNo), CTP_PASS(Content));
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped("%s%s, BrokerID=%s, InvestorID=%s", n.prefix, kName, v.BrokerID, v.InvestorID);
  }
};

struct QryNotice : Answer {
  using Vendor = CThostFtdcNoticeField;
  using Client = CThostFtdcNoticeFieldEx;
  CTP_ANSWER(OnRspQryNotice);
  // All three notice fields pass to the client; the line prints Content and SequenceLabel inside
  // brackets.
  static constexpr auto kCopied = ctpfields::FieldList(CTP_PASS(BrokerID), CTP_PASS(Content), CTP_PASS(SequenceLabel));
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped("%s%s, BrokerID=%s, Content=[%s], SequenceLabel=[%s]", n.prefix, kName, v.BrokerID,
                        v.Content, v.SequenceLabel);
  }
};

// A return: no response information, no request id, no last-record flag.
struct RtnTradingNotice : Answer {
  using Vendor = CThostFtdcTradingNoticeInfoField;
  using Client = CThostFtdcTradingNoticeInfoFieldEx;
  CTP_ANSWER(OnRtnTradingNotice);
  // A return carries no request id, so its entry line leaves the id out.
  static constexpr bool kEntryWithId = false;
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_PASS(BrokerID), CTP_PASS(InvestorID), CTP_PASS(SendTime), CTP_PASS(FieldContent),
                           CTP_PASS(SequenceSeries), CTP_PASS(SequenceNo));
  static void Detail(DetailNames n, const Vendor& v) {
    // SequenceSeries and SequenceNo are numbers and print with %d; the text fields print as
    // strings.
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
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_PASS(BrokerID), CTP_PASS(InvestorID), CTP_PASS(UserID), CTP_PASS(SendTime),
                           CTP_PASS(SequenceNo), CTP_PASS(FieldContent));
  // Six fields are copied, but only the two ids and the notice text are logged.
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped("%s%s, BrokerID=%s, InvestorID=%s, FieldContent=[%s]", n.prefix, kName, v.BrokerID,
                        v.InvestorID, v.FieldContent);
  }
};

// InstrumentID is not in kCopied. kTranslatesInstrumentId marks it for the sink, which for counter
// type 5 maps it through the translation table.
struct QryInstrumentMarginRate : Answer {
  using Vendor = CThostFtdcInstrumentMarginRateField;
  using Client = CThostFtdcInstrumentMarginRateFieldEx;
  CTP_ANSWER(OnRspQryInstrumentMarginRate);
  static constexpr bool kTranslatesInstrumentId = true;
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(InvestorRange), CTP_PASS(BrokerID), CTP_PASS(InvestorID), CTP_PASS(HedgeFlag),
      CTP_PASS(LongMarginRatioByMoney), CTP_PASS(LongMarginRatioByVolume), CTP_PASS(ShortMarginRatioByMoney),
      CTP_PASS(ShortMarginRatioByVolume), CTP_PASS(IsRelative));
  static void Detail(DetailNames n, const Vendor& v) {
    // InvestorRange and HedgeFlag are single characters printed with %c; the four ratios print as
    // doubles and IsRelative prints as a number.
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
  // Both vendor records carry these same-named fields, so one template serves both answers. The
  // option answer's StrikeRatioByMoney and StrikeRatioByVolume are copied to the client but never
  // logged here.
  g_ctpApiLog.Stamped(
      "%s%s, InstrumentID=%s, InvestorRange=%c, BrokerID=%s, InvestorID=%s, OpenRatioByMoney=%f, "
      "OpenRatioByVolume=[%f], CloseRatioByMoney=[%f], CloseRatioByVolume=[%f], CloseTodayRatioByMoney=[%f], "
      "CloseTodayRatioByVolume=[%f]",
      n.prefix, name, v.InstrumentID, v.InvestorRange, v.BrokerID, v.InvestorID, v.OpenRatioByMoney,
      v.OpenRatioByVolume, v.CloseRatioByMoney, v.CloseRatioByVolume, v.CloseTodayRatioByMoney,
      v.CloseTodayRatioByVolume);
}

// Copies the ids, InvestorRange and the six open, close and close-today ratios. InstrumentID again
// arrives through the translation flag rather than through kCopied.
struct QryInstrumentCommissionRate : Answer {
  using Vendor = CThostFtdcInstrumentCommissionRateField;
  using Client = CThostFtdcInstrumentCommissionRateFieldEx;
  CTP_ANSWER(OnRspQryInstrumentCommissionRate);
  static constexpr bool kTranslatesInstrumentId = true;
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(InvestorRange), CTP_PASS(BrokerID), CTP_PASS(InvestorID), CTP_PASS(OpenRatioByMoney),
      CTP_PASS(OpenRatioByVolume), CTP_PASS(CloseRatioByMoney), CTP_PASS(CloseRatioByVolume),
      CTP_PASS(CloseTodayRatioByMoney), CTP_PASS(CloseTodayRatioByVolume));
  // The name passed is this struct's own kName, so the shared line still reads
  // OnRspQryInstrumentCommissionRate.
  static void Detail(DetailNames n, const Vendor& v) { CommissionDetail(n, kName, v); }
};

struct QryOptionInstrCommRate : Answer {
  using Vendor = CThostFtdcOptionInstrCommRateField;
  using Client = CThostFtdcOptionInstrCommRateFieldEx;
  CTP_ANSWER(OnRspQryOptionInstrCommRate);
  static constexpr bool kTranslatesInstrumentId = true;
  // The same list as the futures commission answer, plus the two strike ratios.
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(InvestorRange), CTP_PASS(BrokerID), CTP_PASS(InvestorID), CTP_PASS(OpenRatioByMoney),
      CTP_PASS(OpenRatioByVolume), CTP_PASS(CloseRatioByMoney), CTP_PASS(CloseRatioByVolume),
      CTP_PASS(CloseTodayRatioByMoney), CTP_PASS(CloseTodayRatioByVolume), CTP_PASS(StrikeRatioByMoney),
      CTP_PASS(StrikeRatioByVolume));
  static void Detail(DetailNames n, const Vendor& v) { CommissionDetail(n, kName, v); }
};

// This answer has no instrument id, so it needs no translation flag.
struct QryBrokerTradingParams : Answer {
  using Vendor = CThostFtdcBrokerTradingParamsField;
  using Client = CThostFtdcBrokerTradingParamsFieldEx;
  CTP_ANSWER(OnRspQryBrokerTradingParams);
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(BrokerID), CTP_PASS(InvestorID), CTP_PASS(MarginPriceType), CTP_PASS(Algorithm),
      CTP_PASS(AvailIncludeCloseProfit), CTP_PASS(CurrencyID), CTP_PASS(OptionRoyaltyPriceType));
  static void Detail(DetailNames n, const Vendor& v) {
    // MarginPriceType, Algorithm, AvailIncludeCloseProfit and OptionRoyaltyPriceType are single
    // characters printed with %c; CurrencyID is a string.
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
  static constexpr bool kTranslatesInstrumentId = true;
  // HedgeFlag is copied as is here. Only answers derived from PositionAnswer carry
  // kTranslatesHedgeFlag.
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_PASS(BrokerID), CTP_PASS(InvestorID), CTP_PASS(HedgeFlag), CTP_PASS(FixedMargin),
                           CTP_PASS(MiniMargin), CTP_PASS(Royalty), CTP_PASS(ExchFixedMargin), CTP_PASS(ExchMiniMargin));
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
  // Every listed field reaches the client, IdentifiedCardNo and Telephone included; the masking
  // applies to the log line only.
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(InvestorID), CTP_PASS(BrokerID), CTP_PASS(InvestorGroupID), CTP_PASS(InvestorName),
      CTP_PASS(IdentifiedCardType), CTP_PASS(IdentifiedCardNo), CTP_PASS(IsActive), CTP_PASS(Telephone),
      CTP_PASS(Address), CTP_PASS(OpenDate), CTP_PASS(Mobile), CTP_PASS(CommModelID), CTP_PASS(MarginModelID));
  static void Detail(DetailNames n, const Vendor& v) {
    // LogSecret stands in for the card number and the telephone in the line. Address, Mobile,
    // OpenDate and IsActive are copied but not printed at all.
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
  // Both passwords are copied into the client record; only the detail line keeps them out of the
  // log.
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_PASS(BrokerID), CTP_PASS(UserID), CTP_PASS(OldPassword), CTP_PASS(NewPassword));
  static void Detail(DetailNames n, const Vendor& v) {
    // Prints UserID under the label AccountID and shows neither password.
    g_ctpApiLog.Stamped("%s%s, BrokerID=%s, AccountID=%s", n.prefix, kName, v.BrokerID, v.UserID);
  }
};

struct TradingAccountPasswordUpdate : Answer {
  using Vendor = CThostFtdcTradingAccountPasswordUpdateField;
  using Client = CThostFtdcTradingAccountPasswordUpdateFieldEx;
  CTP_ANSWER(OnRspTradingAccountPasswordUpdate);
  // OldPassword and NewPassword are passed to the client, but the line below shows only the ids
  // and CurrencyID.
  static constexpr auto kCopied = ctpfields::FieldList(CTP_PASS(BrokerID), CTP_PASS(AccountID), CTP_PASS(OldPassword),
                                                       CTP_PASS(NewPassword), CTP_PASS(CurrencyID));
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped("%s%s, BrokerID=%s, AccountID=%s, CurrencyID=[%s]", n.prefix, kName, v.BrokerID,
                        v.AccountID, v.CurrencyID);
  }
};

// The margin monitoring centre's answers reach the futures sink only; their detail lines name
// the class and have two blanks after the name's comma.
struct RtnCFMMCTradingAccountToken : Answer {
  using Vendor = CThostFtdcCFMMCTradingAccountTokenField;
  using Client = CThostFtdcCFMMCTradingAccountTokenFieldEx;
  CTP_ANSWER(OnRtnCFMMCTradingAccountToken);
  static constexpr bool kEntryWithId = false;
  static constexpr bool kFuturesOnly = true;
  static constexpr auto kCopied = ctpfields::FieldList(CTP_PASS(BrokerID), CTP_PASS(ParticipantID),
                                                       CTP_PASS(AccountID), CTP_PASS(KeyID), CTP_PASS(Token));
  static void Detail(DetailNames n, const Vendor& v) {
    // Token goes through LogSecret, and KeyID prints as a number. With className "CMyDFITCSpi" the
    // line begins CMyDFITCSpi::OnRtnCFMMCTradingAccountToken,  BrokerID=.
    g_ctpApiLog.Stamped("%s::%s,  BrokerID=%s, ParticipantID=%s, AccountID=%s, KeyID=%d, Token=%s", n.className,
                        kName, v.BrokerID, v.ParticipantID, v.AccountID, v.KeyID, apilog::LogSecret(v.Token));
  }
};

// Although this is a response, kEntryWithId is false, so its entry line names no request id. kLast
// Always reports each record to the client as the last one.
struct QueryCFMMCTradingAccountToken : Answer {
  using Vendor = CThostFtdcQueryCFMMCTradingAccountTokenField;
  using Client = CThostFtdcQueryCFMMCTradingAccountTokenFieldEx;
  CTP_ANSWER(OnRspQueryCFMMCTradingAccountToken);
  static constexpr bool kEntryWithId = false;
  static constexpr bool kFuturesOnly = true;
  static constexpr LastFlag kLast = LastFlag::Always;
  static constexpr auto kCopied = ctpfields::FieldList(CTP_PASS(BrokerID), CTP_PASS(InvestorID));
  static void Detail(DetailNames n, const Vendor& v) {
    g_ctpApiLog.Stamped("%s::%s,  BrokerID=%s, InvestorID=[%s]", n.className, kName, v.BrokerID, v.InvestorID);
  }
};

// Shares the token query's flags: futures only, no request id on the entry line, and every record
// flagged as last.
struct QryCFMMCTradingAccountKey : Answer {
  using Vendor = CThostFtdcCFMMCTradingAccountKeyField;
  using Client = CThostFtdcCFMMCTradingAccountKeyFieldEx;
  CTP_ANSWER(OnRspQryCFMMCTradingAccountKey);
  static constexpr bool kEntryWithId = false;
  static constexpr bool kFuturesOnly = true;
  static constexpr LastFlag kLast = LastFlag::Always;
  static constexpr auto kCopied = ctpfields::FieldList(CTP_PASS(BrokerID), CTP_PASS(ParticipantID),
                                                       CTP_PASS(AccountID), CTP_PASS(KeyID), CTP_PASS(CurrentKey));
  static void Detail(DetailNames n, const Vendor& v) {
    // CurrentKey is copied whole to the client but masked by LogSecret in the line, the same way
    // the token is.
    g_ctpApiLog.Stamped("%s::%s,  BrokerID=%s, ParticipantID=%s, AccountID=%s, KeyID=%d, CurrentKey=%s",
                        n.className, kName, v.BrokerID, v.ParticipantID, v.AccountID, v.KeyID,
                        apilog::LogSecret(v.CurrentKey));
  }
};

#undef CTP_ANSWER

}  // namespace ctpans

// ---------------------------------------------------------------------------------------------
// Positions and funds: copies plus what the sink computes (SpiAccountAnswers.inl).

namespace ctpans {

// Adds the two translation flags shared by the three position answers. The funds, instrument and
// status answers below derive from Answer directly and carry neither flag.
struct PositionAnswer : Answer {
  static constexpr bool kTranslatesInstrumentId = true;
  // Counter type 5 reports the vendor's hedge flag '1' as '5'.
  static constexpr bool kTranslatesHedgeFlag = true;
};

// Declares kName and kSlot by hand because CTP_ANSWER is undefined by this point, so the string
// must be kept in step with the slot's callback.
struct QryInvestorPosition : PositionAnswer {
  using Vendor = CThostFtdcInvestorPositionField;
  using Client = CThostFtdcInvestorPositionFieldEx;
  static constexpr std::string_view kName = "OnRspQryInvestorPosition";
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::OnRspQryInvestorPosition;
  // Neither InstrumentID nor HedgeFlag is listed; both reach the client through PositionAnswer's
  // translation flags instead.
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(BrokerID), CTP_PASS(InvestorID), CTP_PASS(PosiDirection), CTP_PASS(PositionDate),
      CTP_PASS(YdPosition), CTP_PASS(Position), CTP_PASS(LongFrozen), CTP_PASS(ShortFrozen),
      CTP_PASS(LongFrozenAmount), CTP_PASS(ShortFrozenAmount), CTP_PASS(OpenVolume), CTP_PASS(CloseVolume),
      CTP_PASS(OpenAmount), CTP_PASS(CloseAmount), CTP_PASS(PositionCost), CTP_PASS(PreMargin),
      CTP_PASS(UseMargin), CTP_PASS(FrozenMargin), CTP_PASS(FrozenCash), CTP_PASS(FrozenCommission),
      CTP_PASS(CashIn), CTP_PASS(Commission), CTP_PASS(CloseProfit), CTP_PASS(PositionProfit),
      CTP_PASS(PreSettlementPrice), CTP_PASS(SettlementPrice), CTP_PASS(TradingDay), CTP_PASS(SettlementID),
      CTP_PASS(OpenCost), CTP_PASS(ExchangeMargin), CTP_PASS(CombPosition), CTP_PASS(CombLongFrozen),
      CTP_PASS(CombShortFrozen), CTP_PASS(CloseProfitByDate), CTP_PASS(CloseProfitByTrade),
      CTP_PASS(TodayPosition), CTP_PASS(MarginRateByMoney), CTP_PASS(MarginRateByVolume), CTP_PASS(StrikeFrozen),
      CTP_PASS(StrikeFrozenAmount), CTP_PASS(AbandonFrozen));
  static void Detail(DetailNames n, const Vendor& v) {
    // Groups its pairs with semicolons, prints volumes with %d and amounts with three decimals,
    // and shows the vendor's own HedgeFlag.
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
struct QryInvestorPositionCombineDetail : PositionAnswer {
  using Vendor = CThostFtdcInvestorPositionCombineDetailField;
  using Client = CThostFtdcInvestorPositionCombineDetailFieldEx;
  // The name and slot are written out by hand here too and must name the same callback.
  static constexpr std::string_view kName = "OnRspQryInvestorPositionCombineDetail";
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::OnRspQryInvestorPositionCombineDetail;
  // CombInstrumentID is copied as is, unlike InstrumentID, which goes through the translation
  // flag.
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(TradingDay), CTP_PASS(OpenDate), CTP_PASS(ExchangeID), CTP_PASS(SettlementID), CTP_PASS(BrokerID),
      CTP_PASS(InvestorID), CTP_PASS(ComTradeID), CTP_PASS(TradeID), CTP_PASS(Direction), CTP_PASS(TotalAmt),
      CTP_PASS(Margin), CTP_PASS(ExchMargin), CTP_PASS(MarginRateByMoney), CTP_PASS(MarginRateByVolume),
      CTP_PASS(LegID), CTP_PASS(LegMultiple), CTP_PASS(CombInstrumentID), CTP_PASS(TradeGroupID));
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
struct QryInvestorPositionDetail : PositionAnswer {
  using Vendor = CThostFtdcInvestorPositionDetailField;
  using Client = CThostFtdcInvestorPositionDetailFieldEx;
  // The name and slot are written out by hand, as for the other position answers.
  static constexpr std::string_view kName = "OnRspQryInvestorPositionDetail";
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::OnRspQryInvestorPositionDetail;
  // InstrumentID, HedgeFlag and TradingDay are absent from this list, yet the line below still
  // logs the vendor's TradingDay.
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(OpenDate), CTP_PASS(TradeID), CTP_PASS(InvestorID), CTP_PASS(BrokerID), CTP_PASS(ExchangeID),
      CTP_PASS(Direction), CTP_PASS(OpenPrice), CTP_PASS(Volume), CTP_PASS(Margin), CTP_PASS(ExchMargin),
      CTP_PASS(PositionProfitByTrade), CTP_PASS(PositionProfitByDate), CTP_PASS(LastSettlementPrice),
      CTP_PASS(SettlementID), CTP_PASS(TradeType), CTP_PASS(CombInstrumentID), CTP_PASS(CloseProfitByDate),
      CTP_PASS(CloseProfitByTrade), CTP_PASS(MarginRateByMoney), CTP_PASS(MarginRateByVolume),
      CTP_PASS(SettlementPrice), CTP_PASS(CloseVolume), CTP_PASS(CloseAmount));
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
  // Derives from Answer rather than PositionAnswer, so no instrument id or hedge flag is
  // translated for the funds record.
  static constexpr std::string_view kName = "OnRspQryTradingAccount";
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::OnRspQryTradingAccount;
  // Every funds record reaches the client flagged as last, whatever bIsLast the vendor sent.
  static constexpr LastFlag kLast = LastFlag::Always;
  // PreDeposit, Deposit, Withdraw, PositionProfit and the other values that only the detail line
  // shows are not in this list.
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(BrokerID), CTP_PASS(AccountID), CTP_PASS(CurrencyID), CTP_PASS(PreCredit), CTP_PASS(PreBalance),
      CTP_PASS(PreMortgage), CTP_PASS(Commission), CTP_PASS(CloseProfit), CTP_PASS(CurrMargin),
      CTP_PASS(FrozenMargin), CTP_PASS(FrozenCommission), CTP_PASS(Balance), CTP_PASS(Available),
      CTP_PASS(WithdrawQuota), CTP_PASS(TradingDay), CTP_PASS(DeliveryMargin), CTP_PASS(ExchangeDeliveryMargin),
      CTP_PASS(CashIn));
  static void Detail(DetailNames n, const Vendor& v) {
    // Each record is written twice: once as this stamped line with the main balances, and once as
    // the block below. FrozenMargin, FrozenCash and FrozenCommission appear in both.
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

// Every instrument field the client record names but the id and the product class, which the
// sink sets itself.
struct QryInstrument : Answer {
  using Vendor = CThostFtdcInstrumentField;
  using Client = CThostFtdcInstrumentFieldEx;
  // Keeps the default flags, so no instrument id translation is declared; InstrumentID and
  // ProductClass stay out of kCopied.
  static constexpr std::string_view kName = "OnRspQryInstrument";
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::OnRspQryInstrument;
  // UnderlyingInstrID is copied as a plain field even though it names an instrument, and the
  // option fields StrikePrice, OptionsType and UnderlyingMultiple pass unchanged.
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(ExchangeID), CTP_PASS(InstrumentName), CTP_PASS(ExchangeInstID), CTP_PASS(ProductID),
      CTP_PASS(DeliveryYear), CTP_PASS(DeliveryMonth), CTP_PASS(MaxMarketOrderVolume),
      CTP_PASS(MinMarketOrderVolume), CTP_PASS(MaxLimitOrderVolume), CTP_PASS(MinLimitOrderVolume),
      CTP_PASS(VolumeMultiple), CTP_PASS(PriceTick), CTP_PASS(CreateDate), CTP_PASS(OpenDate),
      CTP_PASS(ExpireDate), CTP_PASS(StartDelivDate), CTP_PASS(EndDelivDate), CTP_PASS(InstLifePhase),
      CTP_PASS(IsTrading), CTP_PASS(PositionType), CTP_PASS(PositionDateType), CTP_PASS(LongMarginRatio),
      CTP_PASS(ShortMarginRatio), CTP_PASS(MaxMarginSideAlgorithm), CTP_PASS(UnderlyingInstrID),
      CTP_PASS(StrikePrice), CTP_PASS(OptionsType), CTP_PASS(UnderlyingMultiple), CTP_PASS(CombinationType));
};

// The instrument status return: always a record for the client, zeroed when the vendor sent none.
struct RtnInstrumentStatus : Answer {
  using Vendor = CThostFtdcInstrumentStatusField;
  using Client = CThostFtdcInstrumentStatusFieldEx;
  static constexpr std::string_view kName = "OnRtnInstrumentStatus";
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::OnRtnInstrumentStatus;
  static constexpr WhenAbsent kWhenAbsent = WhenAbsent::Zeroed;
  static constexpr bool kTranslatesInstrumentId = true;
  // Added after the name on the return's entry line, which then reads OnRtnInstrumentStatus into!;
  // no other answer here changes the empty default.
  static constexpr std::string_view kReturnEntrySuffix = " into!";
  // ExchangeInstID is copied unchanged, while InstrumentID goes through the translation flag
  // instead.
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_PASS(ExchangeID), CTP_PASS(ExchangeInstID), CTP_PASS(SettlementGroupID), CTP_PASS(InstrumentStatus),
      CTP_PASS(TradingSegmentSN), CTP_PASS(EnterTime), CTP_PASS(EnterReason));
  static void Detail(DetailNames n, const Vendor& v) {
    // The int cast makes %d print EnterReason as its numeric value.
    g_ctpApiLog.Stamped("%s%s, ExchangeID=%s, EnterTime=%s, EnterReason=%d", n.prefix, kName, v.ExchangeID,
                        v.EnterTime, static_cast<int>(v.EnterReason));
  }
};

}  // namespace ctpans
