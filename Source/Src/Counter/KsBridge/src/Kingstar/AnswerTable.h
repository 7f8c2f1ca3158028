/*
 * Each struct in ksans holds only type aliases and static constants that describe one answer at
 * compile time. Every struct derives from Answer to take its defaults, and redeclares kAbsent or
 * kIds only where it differs. A redeclared static hides the base one, so a lookup through the
 * struct's own type finds the nearer value. CTP_ANSWER takes the callback name, and kCopied and
 * kShown are constexpr FieldList values. QryTradingAccount alone adds a Compute step. Several
 * structs share one Vendor and Client pair and differ only in callback, absence rule or shown
 * fields, so editing one of them leaves its twins unchanged.
 */
#pragma once
// The answers of KsBridge's sink that are plain conversions, one description each: the vendor
// and client records, the client's slot, what the client gets when the vendor sends no record,
// the request id and last flag it hears, the fields copied (every field of the vendor record,
// by name, across the two packings; the account a selection and computed amounts) and the
// fields its detail line shows. The bank records carry passwords: they are copied like every
// other field and never shown (a shown secret stops the build). CMyDFITCSpi::Pass applies them.
#include "CounterCommon/AnswerFields.h"
#include "KsBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Kingstar/KsTraderApi.h"
#include "Win32/FixedText.h"

namespace ksans {

// The request id and last flag the client hears.
enum class Ids {
  Vendor,          // the vendor's
  // In this table only QryTradingAccount chooses ZeroLast.
  ZeroLast,        // 0 and true
  // Only QryInstrument chooses ZeroVendorLast, so its client keeps the vendor's end-of-reply
  // marker while the request id is fixed at 0.
  ZeroVendorLast,  // 0 and the vendor's last flag
};

// These statics are the defaults: a struct that declares neither keeps Null absence and the
// vendor's request id and last flag. A derived struct that declares a static of the same name
// hides this one rather than replacing it. The answer must therefore be read through the derived
// type; Answer::kIds itself stays Vendor.
struct Answer {
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Null;
  static constexpr Ids kIds = Ids::Vendor;
};

// The account takes a selection, "RMB" and four computed amounts; the client always hears
// request id 0 and last, so each account record arrives as a complete answer of its own.
struct QryTradingAccount : Answer {
  using Vendor = KingstarAPI::CThostFtdcTradingAccountField;
  using Client = CThostFtdcTradingAccountFieldEx;
  CTP_ANSWER(OnRspQryTradingAccount);
  static constexpr Ids kIds = Ids::ZeroLast;
  // CTP_ANS pairs fields of the same name, while Plain pairs a vendor member pointer with a
  // differently named client member. WithdrawQuota is therefore written twice, to the client's
  // WithdrawQuota and to its WithdrawQuota2. ReserveBalance lands in ReserveAmount.
  static constexpr auto kCopied = ctpans::FieldList(
      CTP_ANS(BrokerID), CTP_ANS(AccountID), CTP_ANS(PreCredit), CTP_ANS(PreBalance), CTP_ANS(PreMortgage),
      CTP_ANS(Commission), CTP_ANS(CloseProfit), CTP_ANS(CurrMargin), CTP_ANS(FrozenMargin),
      CTP_ANS(FrozenCommission), CTP_ANS(Balance), CTP_ANS(Available), CTP_ANS(WithdrawQuota), CTP_ANS(TradingDay),
      CTP_ANS(DeliveryMargin), CTP_ANS(ExchangeDeliveryMargin),
      ::ctpans::Plain{&Vendor::WithdrawQuota, &Client::WithdrawQuota2},
      ::ctpans::Plain{&Vendor::ReserveBalance, &Client::ReserveAmount});
  // PositionProfit is shown but is not in kCopied; on the client side it surfaces only through
  // PositionGain and PositionLoss in Compute.
  static constexpr auto kShown =
      ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(AccountID), CTP_SHOW(PreCredit), CTP_SHOW(PreBalance),
                        CTP_SHOW(PreMortgage), CTP_SHOW(Commission), CTP_SHOW(CloseProfit), CTP_SHOW(PositionProfit));
  // Fills the client fields that have no same-named vendor field. Example: Deposit 5000 and
  // Withdraw 1200 give NetDeposit 3800. FrozenMargin 300, FrozenCash 50 and FrozenCommission 10
  // give TotalFrozen 360.
  static void Compute(const Vendor& vendor, Client& client) {
    // CurrencyName is the same fixed text for every account record and does not depend on any
    // vendor field.
    fixed_text::SetText(client.CurrencyName, "RMB");
    client.NetDeposit = vendor.Deposit - vendor.Withdraw;
    client.TotalFrozen = vendor.FrozenMargin + vendor.FrozenCash + vendor.FrozenCommission;
    // The sign of PositionProfit picks the slot. A profit of 250 gives PositionGain 250 and
    // PositionLoss 0. A value of -80 gives PositionGain 0 and PositionLoss -80, so a loss keeps
    // its minus sign. Exactly 0 takes both else branches, and both fields become 0.
    client.PositionGain = vendor.PositionProfit > 0 ? vendor.PositionProfit : 0.0;
    client.PositionLoss = vendor.PositionProfit > 0 ? 0.0 : vendor.PositionProfit;
  }
};

// Keeps both defaults, so an absent record stays Null and the client hears the vendor's request id
// and last flag. kShown is the first fourteen copied fields in the same order, InstrumentID
// through CloseVolume. Amounts, margins and profits are copied but left out of the detail line.
struct QryInvestorPosition : Answer {
  using Vendor = KingstarAPI::CThostFtdcInvestorPositionField;
  using Client = CThostFtdcInvestorPositionFieldEx;
  CTP_ANSWER(OnRspQryInvestorPosition);
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(InstrumentID), CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(PosiDirection), CTP_ANS(HedgeFlag), CTP_ANS(PositionDate), CTP_ANS(YdPosition), CTP_ANS(Position), CTP_ANS(LongFrozen), CTP_ANS(ShortFrozen), CTP_ANS(LongFrozenAmount), CTP_ANS(ShortFrozenAmount), CTP_ANS(OpenVolume), CTP_ANS(CloseVolume), CTP_ANS(OpenAmount), CTP_ANS(CloseAmount), CTP_ANS(PositionCost), CTP_ANS(PreMargin), CTP_ANS(UseMargin), CTP_ANS(FrozenMargin), CTP_ANS(FrozenCash), CTP_ANS(FrozenCommission), CTP_ANS(CashIn), CTP_ANS(Commission), CTP_ANS(CloseProfit), CTP_ANS(PositionProfit), CTP_ANS(PreSettlementPrice), CTP_ANS(SettlementPrice), CTP_ANS(TradingDay), CTP_ANS(SettlementID), CTP_ANS(OpenCost), CTP_ANS(ExchangeMargin), CTP_ANS(CombPosition), CTP_ANS(CombLongFrozen), CTP_ANS(CombShortFrozen), CTP_ANS(CloseProfitByDate), CTP_ANS(CloseProfitByTrade), CTP_ANS(TodayPosition), CTP_ANS(MarginRateByMoney), CTP_ANS(MarginRateByVolume), CTP_ANS(StrikeFrozen), CTP_ANS(StrikeFrozenAmount));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(InstrumentID), CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(PosiDirection), CTP_SHOW(HedgeFlag), CTP_SHOW(PositionDate), CTP_SHOW(YdPosition), CTP_SHOW(Position), CTP_SHOW(LongFrozen), CTP_SHOW(ShortFrozen), CTP_SHOW(LongFrozenAmount), CTP_SHOW(ShortFrozenAmount), CTP_SHOW(OpenVolume), CTP_SHOW(CloseVolume));
};

struct QryInstrument : Answer {
  using Vendor = KingstarAPI::CThostFtdcInstrumentField;
  using Client = CThostFtdcInstrumentFieldEx;
  CTP_ANSWER(OnRspQryInstrument);
  // The request id is fixed at 0, but the vendor's last flag passes through, so the client can
  // still tell which instrument record closes the vendor's reply.
  static constexpr Ids kIds = Ids::ZeroVendorLast;
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(InstrumentID), CTP_ANS(ExchangeID), CTP_ANS(InstrumentName), CTP_ANS(ExchangeInstID), CTP_ANS(ProductID), CTP_ANS(ProductClass), CTP_ANS(DeliveryYear), CTP_ANS(DeliveryMonth), CTP_ANS(MaxMarketOrderVolume), CTP_ANS(MinMarketOrderVolume), CTP_ANS(MaxLimitOrderVolume), CTP_ANS(MinLimitOrderVolume), CTP_ANS(VolumeMultiple), CTP_ANS(PriceTick), CTP_ANS(CreateDate), CTP_ANS(OpenDate), CTP_ANS(ExpireDate), CTP_ANS(StartDelivDate), CTP_ANS(EndDelivDate), CTP_ANS(InstLifePhase), CTP_ANS(IsTrading), CTP_ANS(PositionType), CTP_ANS(PositionDateType), CTP_ANS(LongMarginRatio), CTP_ANS(ShortMarginRatio));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(InstrumentID), CTP_SHOW(ExchangeID), CTP_SHOW(InstrumentName), CTP_SHOW(ExchangeInstID), CTP_SHOW(ProductID), CTP_SHOW(ProductClass), CTP_SHOW(DeliveryYear), CTP_SHOW(DeliveryMonth));
};

// Shares Vendor, Client, kCopied and kShown with QrySettlementInfoConfirm below. The two differ
// only in callback and absence rule: this one uses Zeroed and the query keeps Null.
struct SettlementInfoConfirm : Answer {
  using Vendor = KingstarAPI::CThostFtdcSettlementInfoConfirmField;
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  CTP_ANSWER(OnRspSettlementInfoConfirm);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(ConfirmDate), CTP_ANS(ConfirmTime));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID));
};

// Identical to SettlementInfoConfirm apart from the callback and the inherited Null absence rule.
struct QrySettlementInfoConfirm : Answer {
  using Vendor = KingstarAPI::CThostFtdcSettlementInfoConfirmField;
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  CTP_ANSWER(OnRspQrySettlementInfoConfirm);
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(ConfirmDate), CTP_ANS(ConfirmTime));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID));
};

struct QrySettlementInfo : Answer {
  using Vendor = KingstarAPI::CThostFtdcSettlementInfoField;
  using Client = CThostFtdcSettlementInfoFieldEx;
  CTP_ANSWER(OnRspQrySettlementInfo);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // Content is copied with the rest, but only the two ids are shown, so the settlement text never
  // reaches the detail line.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(TradingDay), CTP_ANS(SettlementID), CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(SequenceNo), CTP_ANS(Content));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID));
};

struct InstrumentStatus : Answer {
  using Vendor = KingstarAPI::CThostFtdcInstrumentStatusField;
  using Client = CThostFtdcInstrumentStatusFieldEx;
  CTP_ANSWER(OnRtnInstrumentStatus);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(ExchangeID), CTP_ANS(ExchangeInstID), CTP_ANS(SettlementGroupID), CTP_ANS(InstrumentID), CTP_ANS(InstrumentStatus), CTP_ANS(TradingSegmentSN), CTP_ANS(EnterTime), CTP_ANS(EnterReason));
  // CTP_SHOW_AS pairs ExchangeID with the label given as its first argument, so the exchange code
  // appears under BrokerID on the detail line.
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW_AS("BrokerID", ExchangeID), CTP_SHOW(EnterTime));
};

struct QryTransferBank : Answer {
  using Vendor = KingstarAPI::CThostFtdcTransferBankField;
  using Client = CThostFtdcTransferBankFieldEx;
  CTP_ANSWER(OnRspQryTransferBank);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // BankBrchID is spelled as in both records, unlike BankBranchID in the transfer records.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(BankID), CTP_ANS(BankBrchID), CTP_ANS(BankName), CTP_ANS(IsActive));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BankID), CTP_SHOW(BankName));
};

struct QryContractBank : Answer {
  using Vendor = KingstarAPI::CThostFtdcContractBankField;
  using Client = CThostFtdcContractBankFieldEx;
  CTP_ANSWER(OnRspQryContractBank);
  // Unlike QryTransferBank, keeps the Null default for an answer without a vendor record.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(BrokerID), CTP_ANS(BankID), CTP_ANS(BankBrchID), CTP_ANS(BankName));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankName));
};

struct RtnFromBankToFutureByFuture : Answer {
  using Vendor = KingstarAPI::CThostFtdcRspTransferField;
  using Client = CThostFtdcRspTransferFieldEx;
  CTP_ANSWER(OnRtnFromBankToFutureByFuture);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // RtnFromFutureToBankByFuture below has the same records, Zeroed rule and kCopied, and only its
  // callback differs. The RspTransfer list equals the ReqTransfer list used further down, plus
  // ErrorID and ErrorMsg after TransferStatus. Adding a field to one of these lists leaves the
  // others unchanged.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial), CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord), CTP_ANS(AccountID), CTP_ANS(Password), CTP_ANS(InstallID), CTP_ANS(FutureSerial), CTP_ANS(UserID), CTP_ANS(VerifyCertNoFlag), CTP_ANS(CurrencyID), CTP_ANS(TradeAmount), CTP_ANS(FutureFetchAmount), CTP_ANS(FeePayFlag), CTP_ANS(CustFee), CTP_ANS(BrokerFee), CTP_ANS(Message), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID), CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag), CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID), CTP_ANS(TransferStatus), CTP_ANS(ErrorID), CTP_ANS(ErrorMsg));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(TradeCode));
};

struct RtnFromFutureToBankByFuture : Answer {
  using Vendor = KingstarAPI::CThostFtdcRspTransferField;
  using Client = CThostFtdcRspTransferFieldEx;
  CTP_ANSWER(OnRtnFromFutureToBankByFuture);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // Kept field for field equal to RtnFromBankToFutureByFuture; the two differ only in the callback
  // name.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial), CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord), CTP_ANS(AccountID), CTP_ANS(Password), CTP_ANS(InstallID), CTP_ANS(FutureSerial), CTP_ANS(UserID), CTP_ANS(VerifyCertNoFlag), CTP_ANS(CurrencyID), CTP_ANS(TradeAmount), CTP_ANS(FutureFetchAmount), CTP_ANS(FeePayFlag), CTP_ANS(CustFee), CTP_ANS(BrokerFee), CTP_ANS(Message), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID), CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag), CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID), CTP_ANS(TransferStatus), CTP_ANS(ErrorID), CTP_ANS(ErrorMsg));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(TradeCode));
};

struct RtnQueryBankBalanceByFuture : Answer {
  using Vendor = KingstarAPI::CThostFtdcNotifyQueryAccountField;
  using Client = CThostFtdcNotifyQueryAccountFieldEx;
  CTP_ANSWER(OnRtnQueryBankBalanceByFuture);
  // Among the bank-balance answers, this is the only one that keeps Null absence. Its
  // NotifyQueryAccount list matches the ReqQueryAccount list of the other two, with BankUseAmount,
  // BankFetchAmount, ErrorID and ErrorMsg added after TID.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial), CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord), CTP_ANS(AccountID), CTP_ANS(Password), CTP_ANS(InstallID), CTP_ANS(FutureSerial), CTP_ANS(UserID), CTP_ANS(VerifyCertNoFlag), CTP_ANS(CurrencyID), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID), CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag), CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID), CTP_ANS(BankUseAmount), CTP_ANS(BankFetchAmount), CTP_ANS(ErrorID), CTP_ANS(ErrorMsg));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankAccount));
};

struct ErrRtnBankToFutureByFuture : Answer {
  using Vendor = KingstarAPI::CThostFtdcReqTransferField;
  using Client = CThostFtdcReqTransferFieldEx;
  CTP_ANSWER(OnErrRtnBankToFutureByFuture);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // Uses the ReqTransfer record, so there are no ErrorID or ErrorMsg fields. This list is
  // identical to those of ErrRtnFutureToBankByFuture, FromBankToFutureByFuture and
  // FromFutureToBankByFuture.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial), CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord), CTP_ANS(AccountID), CTP_ANS(Password), CTP_ANS(InstallID), CTP_ANS(FutureSerial), CTP_ANS(UserID), CTP_ANS(VerifyCertNoFlag), CTP_ANS(CurrencyID), CTP_ANS(TradeAmount), CTP_ANS(FutureFetchAmount), CTP_ANS(FeePayFlag), CTP_ANS(CustFee), CTP_ANS(BrokerFee), CTP_ANS(Message), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID), CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag), CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID), CTP_ANS(TransferStatus));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankAccount));
};

struct ErrRtnFutureToBankByFuture : Answer {
  using Vendor = KingstarAPI::CThostFtdcReqTransferField;
  using Client = CThostFtdcReqTransferFieldEx;
  CTP_ANSWER(OnErrRtnFutureToBankByFuture);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial), CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord), CTP_ANS(AccountID), CTP_ANS(Password), CTP_ANS(InstallID), CTP_ANS(FutureSerial), CTP_ANS(UserID), CTP_ANS(VerifyCertNoFlag), CTP_ANS(CurrencyID), CTP_ANS(TradeAmount), CTP_ANS(FutureFetchAmount), CTP_ANS(FeePayFlag), CTP_ANS(CustFee), CTP_ANS(BrokerFee), CTP_ANS(Message), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID), CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag), CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID), CTP_ANS(TransferStatus));
  // Differs from ErrRtnBankToFutureByFuture only in callback and in showing CustomerName instead
  // of BankAccount.
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(CustomerName));
};

struct ErrRtnQueryBankBalanceByFuture : Answer {
  using Vendor = KingstarAPI::CThostFtdcReqQueryAccountField;
  using Client = CThostFtdcReqQueryAccountFieldEx;
  CTP_ANSWER(OnErrRtnQueryBankBalanceByFuture);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // The ReqQueryAccount list has no amount fields and no TransferStatus.
  // QueryBankAccountMoneyByFuture copies the same list.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial), CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord), CTP_ANS(AccountID), CTP_ANS(Password), CTP_ANS(InstallID), CTP_ANS(FutureSerial), CTP_ANS(UserID), CTP_ANS(VerifyCertNoFlag), CTP_ANS(CurrencyID), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID), CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag), CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(CustomerName));
};

struct FromBankToFutureByFuture : Answer {
  using Vendor = KingstarAPI::CThostFtdcReqTransferField;
  using Client = CThostFtdcReqTransferFieldEx;
  CTP_ANSWER(OnRspFromBankToFutureByFuture);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // The response callback receives the ReqTransfer record, not RspTransfer, so the client gets no
  // ErrorID or ErrorMsg fields from this copy.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial), CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord), CTP_ANS(AccountID), CTP_ANS(Password), CTP_ANS(InstallID), CTP_ANS(FutureSerial), CTP_ANS(UserID), CTP_ANS(VerifyCertNoFlag), CTP_ANS(CurrencyID), CTP_ANS(TradeAmount), CTP_ANS(FutureFetchAmount), CTP_ANS(FeePayFlag), CTP_ANS(CustFee), CTP_ANS(BrokerFee), CTP_ANS(Message), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID), CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag), CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID), CTP_ANS(TransferStatus));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(TradeCode));
};

struct FromFutureToBankByFuture : Answer {
  using Vendor = KingstarAPI::CThostFtdcReqTransferField;
  using Client = CThostFtdcReqTransferFieldEx;
  CTP_ANSWER(OnRspFromFutureToBankByFuture);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // Same as FromBankToFutureByFuture except for the callback and showing TradingDay in place of
  // TradeCode.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial), CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord), CTP_ANS(AccountID), CTP_ANS(Password), CTP_ANS(InstallID), CTP_ANS(FutureSerial), CTP_ANS(UserID), CTP_ANS(VerifyCertNoFlag), CTP_ANS(CurrencyID), CTP_ANS(TradeAmount), CTP_ANS(FutureFetchAmount), CTP_ANS(FeePayFlag), CTP_ANS(CustFee), CTP_ANS(BrokerFee), CTP_ANS(Message), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID), CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag), CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID), CTP_ANS(TransferStatus));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(TradingDay));
};

struct QueryBankAccountMoneyByFuture : Answer {
  using Vendor = KingstarAPI::CThostFtdcReqQueryAccountField;
  using Client = CThostFtdcReqQueryAccountFieldEx;
  CTP_ANSWER(OnRspQueryBankAccountMoneyByFuture);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // Matches ErrRtnQueryBankBalanceByFuture field for field; only the callback and the shown
  // BankSerial differ.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial), CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord), CTP_ANS(AccountID), CTP_ANS(Password), CTP_ANS(InstallID), CTP_ANS(FutureSerial), CTP_ANS(UserID), CTP_ANS(VerifyCertNoFlag), CTP_ANS(CurrencyID), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID), CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag), CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankSerial));
};

struct QryTransferSerial : Answer {
  using Vendor = KingstarAPI::CThostFtdcTransferSerialField;
  using Client = CThostFtdcTransferSerialFieldEx;
  CTP_ANSWER(OnRspQryTransferSerial);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // The transfer-serial record lists neither BankPassWord nor Password. It carries FutureAccType,
  // InvestorID, AvailabilityFlag, OperatorCode and BankNewAccount, which the other transfer
  // records here do not.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(PlateSerial), CTP_ANS(TradeDate), CTP_ANS(TradingDay), CTP_ANS(TradeTime), CTP_ANS(TradeCode), CTP_ANS(SessionID), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BankAccType), CTP_ANS(BankAccount), CTP_ANS(BankSerial), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(FutureAccType), CTP_ANS(AccountID), CTP_ANS(InvestorID), CTP_ANS(FutureSerial), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CurrencyID), CTP_ANS(TradeAmount), CTP_ANS(CustFee), CTP_ANS(BrokerFee), CTP_ANS(AvailabilityFlag), CTP_ANS(OperatorCode), CTP_ANS(BankNewAccount), CTP_ANS(ErrorID), CTP_ANS(ErrorMsg));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID));
};

struct QryExecOrder : Answer {
  using Vendor = KingstarAPI::CThostFtdcExecOrderField;
  using Client = CThostFtdcExecOrderFieldEx;
  CTP_ANSWER(OnRspQryExecOrder);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // RtnExecOrder below copies the same list from the same record. This query uses Zeroed and the
  // return keeps Null, and the two show different fields.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(InstrumentID), CTP_ANS(ExecOrderRef), CTP_ANS(UserID), CTP_ANS(Volume), CTP_ANS(RequestID), CTP_ANS(BusinessUnit), CTP_ANS(OffsetFlag), CTP_ANS(HedgeFlag), CTP_ANS(ExecOrderLocalID), CTP_ANS(ExchangeID), CTP_ANS(ParticipantID), CTP_ANS(ClientID), CTP_ANS(ExchangeInstID), CTP_ANS(TraderID), CTP_ANS(InstallID), CTP_ANS(OrderSubmitStatus), CTP_ANS(NotifySequence), CTP_ANS(TradingDay), CTP_ANS(SettlementID), CTP_ANS(ExecOrderSysID), CTP_ANS(InsertDate), CTP_ANS(InsertTime), CTP_ANS(CancelTime), CTP_ANS(ExecResult), CTP_ANS(ClearingPartID), CTP_ANS(SequenceNo), CTP_ANS(FrontID), CTP_ANS(SessionID), CTP_ANS(UserProductInfo), CTP_ANS(StatusMsg), CTP_ANS(ActiveUserID), CTP_ANS(BrokerExecOrderSeq));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(InvestorID), CTP_SHOW(TraderID));
};

struct ExecOrderInsert : Answer {
  using Vendor = KingstarAPI::CThostFtdcInputExecOrderField;
  using Client = CThostFtdcInputExecOrderFieldEx;
  CTP_ANSWER(OnRspExecOrderInsert);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // RequestID here is a field of the copied record; it is separate from the request id the client
  // hears, which kIds governs. ErrRtnExecOrderInsert copies the same ten fields.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(InstrumentID), CTP_ANS(ExecOrderRef), CTP_ANS(UserID), CTP_ANS(Volume), CTP_ANS(RequestID), CTP_ANS(BusinessUnit), CTP_ANS(OffsetFlag), CTP_ANS(HedgeFlag));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(InstrumentID), CTP_SHOW(ExecOrderRef));
};

struct ExecOrderAction : Answer {
  using Vendor = KingstarAPI::CThostFtdcInputExecOrderActionField;
  using Client = CThostFtdcInputExecOrderActionFieldEx;
  CTP_ANSWER(OnRspExecOrderAction);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // Uses the input action record, whose twelve fields carry no action date, time, status or
  // message. Those appear only in the ExecOrderAction record used by ErrRtnExecOrderAction.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(ExecOrderActionRef), CTP_ANS(ExecOrderRef), CTP_ANS(RequestID), CTP_ANS(FrontID), CTP_ANS(SessionID), CTP_ANS(ExchangeID), CTP_ANS(ExecOrderSysID), CTP_ANS(ActionFlag), CTP_ANS(UserID), CTP_ANS(InstrumentID));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(UserID), CTP_SHOW(InstrumentID));
};

struct RtnExecOrder : Answer {
  using Vendor = KingstarAPI::CThostFtdcExecOrderField;
  using Client = CThostFtdcExecOrderFieldEx;
  CTP_ANSWER(OnRtnExecOrder);
  // Keeps the Null default, unlike QryExecOrder, which copies the same fields from the same
  // record.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(InstrumentID), CTP_ANS(ExecOrderRef), CTP_ANS(UserID), CTP_ANS(Volume), CTP_ANS(RequestID), CTP_ANS(BusinessUnit), CTP_ANS(OffsetFlag), CTP_ANS(HedgeFlag), CTP_ANS(ExecOrderLocalID), CTP_ANS(ExchangeID), CTP_ANS(ParticipantID), CTP_ANS(ClientID), CTP_ANS(ExchangeInstID), CTP_ANS(TraderID), CTP_ANS(InstallID), CTP_ANS(OrderSubmitStatus), CTP_ANS(NotifySequence), CTP_ANS(TradingDay), CTP_ANS(SettlementID), CTP_ANS(ExecOrderSysID), CTP_ANS(InsertDate), CTP_ANS(InsertTime), CTP_ANS(CancelTime), CTP_ANS(ExecResult), CTP_ANS(ClearingPartID), CTP_ANS(SequenceNo), CTP_ANS(FrontID), CTP_ANS(SessionID), CTP_ANS(UserProductInfo), CTP_ANS(StatusMsg), CTP_ANS(ActiveUserID), CTP_ANS(BrokerExecOrderSeq));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(UserID), CTP_SHOW(ExecOrderLocalID));
};

struct ErrRtnExecOrderInsert : Answer {
  using Vendor = KingstarAPI::CThostFtdcInputExecOrderField;
  using Client = CThostFtdcInputExecOrderFieldEx;
  CTP_ANSWER(OnErrRtnExecOrderInsert);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // Same record and kCopied as ExecOrderInsert, and likewise Zeroed; only the callback and the
  // shown UserID differ.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(InstrumentID), CTP_ANS(ExecOrderRef), CTP_ANS(UserID), CTP_ANS(Volume), CTP_ANS(RequestID), CTP_ANS(BusinessUnit), CTP_ANS(OffsetFlag), CTP_ANS(HedgeFlag));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(UserID), CTP_SHOW(ExecOrderRef));
};

struct ErrRtnExecOrderAction : Answer {
  using Vendor = KingstarAPI::CThostFtdcExecOrderActionField;
  using Client = CThostFtdcExecOrderActionFieldEx;
  CTP_ANSWER(OnErrRtnExecOrderAction);
  static constexpr ctpans::Absent kAbsent = ctpans::Absent::Zeroed;
  // The full action record adds exchange-side fields such as ActionDate, ActionTime,
  // ActionLocalID, OrderActionStatus and StatusMsg to those of the input action record.
  static constexpr auto kCopied = ctpans::FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(ExecOrderActionRef), CTP_ANS(ExecOrderRef), CTP_ANS(RequestID), CTP_ANS(FrontID), CTP_ANS(SessionID), CTP_ANS(ExchangeID), CTP_ANS(ExecOrderSysID), CTP_ANS(ActionFlag), CTP_ANS(ActionDate), CTP_ANS(ActionTime), CTP_ANS(TraderID), CTP_ANS(InstallID), CTP_ANS(ExecOrderLocalID), CTP_ANS(ActionLocalID), CTP_ANS(ParticipantID), CTP_ANS(ClientID), CTP_ANS(BusinessUnit), CTP_ANS(OrderActionStatus), CTP_ANS(UserID), CTP_ANS(StatusMsg), CTP_ANS(InstrumentID));
  static constexpr auto kShown = ctpans::FieldList(CTP_SHOW(StatusMsg), CTP_SHOW(InstrumentID));
};

}  // namespace ksans
