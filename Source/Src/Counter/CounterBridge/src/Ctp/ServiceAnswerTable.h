/*
 * Maps each vendor record type to the client's Ex record at compile time, using only type aliases
 * and static constexpr members. Each struct names Vendor and Client and ties itself to a callback
 * with CTP_ANSWER. It lists the fields copied across in kCopied and the fields each sink shows in
 * kShownFutures and kShownStock, and it may override kEntry, kAbsent or kStockSinkAnswers from
 * Answer. Intermediate bases hold the types and lists that several callbacks share, so a leaf
 * often adds only its callback and shown lists. Long field lists live in macros that are undefined
 * once the structs using them are declared.
 */
#pragma once
// The bank-transfer, exercise, for-quote and parked-order answers of the CTP sinks, one
// description each (see AnswerFields.h); the futures sink's bank lines end with "!".
#include <string_view>

#include "CounterCommon/AnswerFields.h"
#include "Vendors/Ctp/CtpTraderApi.h"
#include "CounterBridge/ThostFtdcBankStructEx.h"
#include "CounterBridge/ThostFtdcExecOrderStructEx.h"
#include "CounterBridge/ThostFtdcParkedOrderStructEx.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace ctpans {

// ---------------------------------------------------------------------------------------------
// Bank-futures transfers

struct BankAnswer : Answer {
  // Every struct below that derives from BankAnswer, directly or through RtnTransfer,
  // ReqTransferAnswer or ReqQueryAccountAnswer, inherits this member, so changing a bank struct's
  // base changes its line ending.
  static constexpr std::string_view kFuturesEnd = "!";
};

// Sets kAbsent to Zeroed, while QryContractBank keeps the Answer default.
struct QryTransferBank : BankAnswer {
  using Vendor = CThostFtdcTransferBankField;
  using Client = CThostFtdcTransferBankFieldEx;
  CTP_ANSWER(OnRspQryTransferBank);
  static constexpr Absent kAbsent = Absent::Zeroed;
  // IsActive is copied, but neither sink shows it.
  static constexpr auto kCopied = FieldList(CTP_ANS(BankID), CTP_ANS(BankBrchID), CTP_ANS(BankName), CTP_ANS(IsActive));
  // The futures sink adds the branch, and the stock sink shows only the bank id and name.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BankID), CTP_SHOW(BankName), CTP_SHOW(BankBrchID));
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BankID), CTP_SHOW(BankName));
};

// Copies BrokerID where QryTransferBank copies IsActive, and sets no kAbsent, so the Answer base's
// choice applies.
struct QryContractBank : BankAnswer {
  using Vendor = CThostFtdcContractBankField;
  using Client = CThostFtdcContractBankFieldEx;
  CTP_ANSWER(OnRspQryContractBank);
  static constexpr auto kCopied = FieldList(CTP_ANS(BrokerID), CTP_ANS(BankID), CTP_ANS(BankBrchID), CTP_ANS(BankName));
  // BrokerID leads both lines here; the stock sink drops the bank and branch ids.
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankName), CTP_SHOW(BankID), CTP_SHOW(BankBrchID));
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankName));
};

// The fields the transfer records share, TradeCode to TransferStatus.
#define CTP_TRANSFER_COPIED                                                                                          \
  CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID),            \
      CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial),        \
      CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType),                         \
      CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord), CTP_ANS(AccountID), \
      CTP_ANS(Password), CTP_ANS(InstallID), CTP_ANS(FutureSerial), CTP_ANS(UserID), CTP_ANS(VerifyCertNoFlag),      \
      CTP_ANS(CurrencyID), CTP_ANS(TradeAmount), CTP_ANS(FutureFetchAmount), CTP_ANS(FeePayFlag), CTP_ANS(CustFee),  \
      CTP_ANS(BrokerFee), CTP_ANS(Message), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID),                \
      CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag),                 \
      CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID), CTP_ANS(TransferStatus)

// The transfer return: every field of the vendor's record.
struct RtnTransfer : BankAnswer {
  using Vendor = CThostFtdcRspTransferField;
  using Client = CThostFtdcRspTransferFieldEx;
  // RtnTransfer names no callback itself. The two leaves after it each supply one and inherit this
  // entry kind, the Zeroed rule and all three field lists.
  static constexpr Entry kEntry = Entry::Into;
  static constexpr Absent kAbsent = Absent::Zeroed;
  // ErrorID and ErrorMsg after the shared transfer fields are the only copied difference from
  // ReqTransferAnswer.
  static constexpr auto kCopied = FieldList(CTP_TRANSFER_COPIED, CTP_ANS(ErrorID), CTP_ANS(ErrorMsg));
  // The futures line shows the error pair and the customer, and the stock line only BrokerID and
  // TradeCode.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankAccount), CTP_SHOW(CustomerName),
                                                  CTP_SHOW(ErrorID), CTP_SHOW(ErrorMsg));
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(TradeCode));
};
// Differs from RtnFromFutureToBankByFuture only in its callback, so a list change in RtnTransfer
// affects both directions.
struct RtnFromBankToFutureByFuture : RtnTransfer {
  CTP_ANSWER(OnRtnFromBankToFutureByFuture);
};
struct RtnFromFutureToBankByFuture : RtnTransfer {
  CTP_ANSWER(OnRtnFromFutureToBankByFuture);
};

// The first 17 fields of every bank balance record, up to BankAccount.
#define CTP_BANK_HEAD_SHOWN                                                                          \
  CTP_SHOW(TradeCode), CTP_SHOW(BankID), CTP_SHOW(BankBranchID), CTP_SHOW(BrokerID),                 \
      CTP_SHOW(BrokerBranchID), CTP_SHOW(TradeDate), CTP_SHOW(TradeTime), CTP_SHOW(BankSerial),       \
      CTP_SHOW(TradingDay), CTP_SHOW(PlateSerial), CTP_SHOW(LastFragment), CTP_SHOW(SessionID),       \
      CTP_SHOW(CustomerName), CTP_SHOW(IdCardType), CTP_SHOW(IdentifiedCardNo), CTP_SHOW(CustType),   \
      CTP_SHOW(BankAccount), CTP_SECRET_WORD(BankPassWord), CTP_WORD(AccountID), CTP_SECRET_WORD(Password)
// Used only together with CTP_BANK_HEAD_SHOWN, in RtnQueryBankBalanceByFuture and
// RspQueryBankAccountMoneyByFuture. It ends with LongCustomerName, which CTP_BANK_ACCOUNT_COPIED
// leaves out, so the full shown list names one field that the copied list does not.
#define CTP_BANK_TAIL_SHOWN                                                                          \
  CTP_SHOW(FutureSerial), CTP_SHOW(InstallID), CTP_SHOW(UserID), CTP_SHOW(VerifyCertNoFlag),         \
      CTP_SHOW(CurrencyID), CTP_SHOW(Digest), CTP_SHOW(BankAccType), CTP_SHOW(DeviceID),              \
      CTP_SHOW(BankSecuAccType), CTP_SHOW(BrokerIDByBank), CTP_SHOW(BankSecuAcc), CTP_SHOW(BankPwdFlag), \
      CTP_SHOW(SecuPwdFlag), CTP_SHOW(OperNo), CTP_SHOW(RequestID), CTP_SHOW(TID), CTP_SHOW(LongCustomerName)

// The fields the bank balance records share, TradeCode to TID; the vendor's long customer name
// has no place in the client's records.
#define CTP_BANK_ACCOUNT_COPIED                                                                        \
  CTP_ANS(TradeCode), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID),  \
      CTP_ANS(TradeDate), CTP_ANS(TradeTime), CTP_ANS(BankSerial), CTP_ANS(TradingDay), CTP_ANS(PlateSerial), \
      CTP_ANS(LastFragment), CTP_ANS(SessionID), CTP_ANS(CustomerName), CTP_ANS(IdCardType),                \
      CTP_ANS(IdentifiedCardNo), CTP_ANS(CustType), CTP_ANS(BankAccount), CTP_ANS(BankPassWord),            \
      CTP_ANS(AccountID), CTP_ANS(Password), CTP_ANS(FutureSerial), CTP_ANS(InstallID), CTP_ANS(UserID),    \
      CTP_ANS(VerifyCertNoFlag), CTP_ANS(CurrencyID), CTP_ANS(Digest), CTP_ANS(BankAccType), CTP_ANS(DeviceID), \
      CTP_ANS(BankSecuAccType), CTP_ANS(BrokerIDByBank), CTP_ANS(BankSecuAcc), CTP_ANS(BankPwdFlag),        \
      CTP_ANS(SecuPwdFlag), CTP_ANS(OperNo), CTP_ANS(RequestID), CTP_ANS(TID)

// Sets no kAbsent, unlike its error counterpart ErrRtnQueryBankBalanceByFuture, which gets Zeroed
// from ReqQueryAccountAnswer.
struct RtnQueryBankBalanceByFuture : BankAnswer {
  using Vendor = CThostFtdcNotifyQueryAccountField;
  using Client = CThostFtdcNotifyQueryAccountFieldEx;
  CTP_ANSWER(OnRtnQueryBankBalanceByFuture);
  static constexpr Entry kEntry = Entry::Into;
  // BankUseAmount, BankFetchAmount, ErrorID and ErrorMsg are copied but appear in neither shown
  // list.
  static constexpr auto kCopied = FieldList(CTP_BANK_ACCOUNT_COPIED, CTP_ANS(BankUseAmount), CTP_ANS(BankFetchAmount),
                                            CTP_ANS(ErrorID), CTP_ANS(ErrorMsg));
  // The futures sink shows the whole balance record, with BankPassWord and Password through the
  // secret-word entries of the head macro.
  static constexpr auto kShownFutures = FieldList(CTP_BANK_HEAD_SHOWN, CTP_BANK_TAIL_SHOWN);
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankAccount));
};

// Base for the request-shaped transfer answers. It copies only the shared transfer fields under
// the Zeroed rule and leaves the callback, entry kind and shown lists to each leaf.
struct ReqTransferAnswer : BankAnswer {
  using Vendor = CThostFtdcReqTransferField;
  using Client = CThostFtdcReqTransferFieldEx;
  static constexpr Absent kAbsent = Absent::Zeroed;
  static constexpr auto kCopied = FieldList(CTP_TRANSFER_COPIED);
};

struct ErrRtnBankToFutureByFuture : ReqTransferAnswer {
  CTP_ANSWER(OnErrRtnBankToFutureByFuture);
  // The two error returns set kEntry to Into, and the two Rsp answers below leave it at the Answer
  // default.
  static constexpr Entry kEntry = Entry::Into;
  // AccountID and TransferStatus appear here but not in the reverse direction's error line, which
  // shows CustomerName and TradeCode instead.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankAccount), CTP_SHOW(AccountID),
                                                  CTP_SHOW(BankSerial), CTP_SHOW(TransferStatus));
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankAccount));
};

struct ErrRtnFutureToBankByFuture : ReqTransferAnswer {
  CTP_ANSWER(OnErrRtnFutureToBankByFuture);
  static constexpr Entry kEntry = Entry::Into;
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(BrokerID), CTP_SHOW(CustomerName), CTP_SHOW(TradeCode), CTP_SHOW(BankSerial));
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(CustomerName));
};

// Copies the same fields as the error returns, but with no kEntry override.
struct RspFromBankToFutureByFuture : ReqTransferAnswer {
  CTP_ANSWER(OnRspFromBankToFutureByFuture);
  // This line matches the futures line of the reverse direction except that it shows TradeCode
  // where that one shows TradingDay.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(CustomerName), CTP_SHOW(TradeCode),
                                                  CTP_SHOW(BankSerial), CTP_SHOW(TransferStatus));
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(TradeCode));
};

struct RspFromFutureToBankByFuture : ReqTransferAnswer {
  CTP_ANSWER(OnRspFromFutureToBankByFuture);
  // Shows TradingDay where RspFromBankToFutureByFuture shows TradeCode, on both lines.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(CustomerName), CTP_SHOW(TradingDay),
                                                  CTP_SHOW(BankSerial), CTP_SHOW(TransferStatus));
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(TradingDay));
};

// Base for the balance-query answers; its copied list stops at TID, with none of
// RtnQueryBankBalanceByFuture's amounts or error pair.
struct ReqQueryAccountAnswer : BankAnswer {
  using Vendor = CThostFtdcReqQueryAccountField;
  using Client = CThostFtdcReqQueryAccountFieldEx;
  static constexpr Absent kAbsent = Absent::Zeroed;
  static constexpr auto kCopied = FieldList(CTP_BANK_ACCOUNT_COPIED);
};

struct ErrRtnQueryBankBalanceByFuture : ReqQueryAccountAnswer {
  CTP_ANSWER(OnErrRtnQueryBankBalanceByFuture);
  // Into entry, plus the Zeroed rule inherited from ReqQueryAccountAnswer.
  static constexpr Entry kEntry = Entry::Into;
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(BrokerID), CTP_SHOW(CustomerName), CTP_SHOW(TradeCode), CTP_SHOW(BankSerial));
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(CustomerName));
};

struct RspQueryBankAccountMoneyByFuture : ReqQueryAccountAnswer {
  CTP_ANSWER(OnRspQueryBankAccountMoneyByFuture);
  // Shows the full balance record like RtnQueryBankBalanceByFuture, though its stock line picks
  // BankSerial instead of BankAccount.
  static constexpr auto kShownFutures = FieldList(CTP_BANK_HEAD_SHOWN, CTP_BANK_TAIL_SHOWN);
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(BankSerial));
};

#undef CTP_BANK_HEAD_SHOWN
#undef CTP_BANK_TAIL_SHOWN
#undef CTP_BANK_ACCOUNT_COPIED
#undef CTP_TRANSFER_COPIED

// FutureAccType, InvestorID, AvailabilityFlag, OperatorCode and BankNewAccount lie outside both
// shared macros, so this list is written out by hand.
struct QryTransferSerial : BankAnswer {
  using Vendor = CThostFtdcTransferSerialField;
  using Client = CThostFtdcTransferSerialFieldEx;
  CTP_ANSWER(OnRspQryTransferSerial);
  static constexpr Absent kAbsent = Absent::Zeroed;
  static constexpr auto kCopied = FieldList(
      CTP_ANS(PlateSerial), CTP_ANS(TradeDate), CTP_ANS(TradingDay), CTP_ANS(TradeTime), CTP_ANS(TradeCode),
      CTP_ANS(SessionID), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BankAccType), CTP_ANS(BankAccount),
      CTP_ANS(BankSerial), CTP_ANS(BrokerID), CTP_ANS(BrokerBranchID), CTP_ANS(FutureAccType), CTP_ANS(AccountID),
      CTP_ANS(InvestorID), CTP_ANS(FutureSerial), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo), CTP_ANS(CurrencyID),
      CTP_ANS(TradeAmount), CTP_ANS(CustFee), CTP_ANS(BrokerFee), CTP_ANS(AvailabilityFlag), CTP_ANS(OperatorCode),
      CTP_ANS(BankNewAccount), CTP_ANS(ErrorID), CTP_ANS(ErrorMsg));
  // Of the many copied fields, the futures sink shows four and the stock sink two.
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(PlateSerial), CTP_SHOW(BankAccount));
  static constexpr auto kShownStock = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID));
};

// The registration record's own fields, TradeDay, OpenOrDestroy, RegDate and OutDate, are copied,
// but neither sink shows them.
struct QryAccountregister : Answer {  // the one bank line without "!"
  using Vendor = CThostFtdcAccountregisterField;
  using Client = CThostFtdcAccountregisterFieldEx;
  CTP_ANSWER(OnRspQryAccountregister);
  static constexpr Absent kAbsent = Absent::Zeroed;
  static constexpr auto kCopied =
      FieldList(CTP_ANS(TradeDay), CTP_ANS(BankID), CTP_ANS(BankBranchID), CTP_ANS(BankAccount), CTP_ANS(BrokerID),
                CTP_ANS(BrokerBranchID), CTP_ANS(AccountID), CTP_ANS(IdCardType), CTP_ANS(IdentifiedCardNo),
                CTP_ANS(CustomerName), CTP_ANS(CurrencyID), CTP_ANS(OpenOrDestroy), CTP_ANS(RegDate), CTP_ANS(OutDate),
                CTP_ANS(TID), CTP_ANS(CustType), CTP_ANS(BankAccType));
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(AccountID), CTP_SHOW(CustomerName));
  // Assigning the futures list keeps both sinks' lines identical, so a later change to
  // kShownFutures carries over to the stock sink.
  static constexpr auto kShownStock = kShownFutures;
};

// ---------------------------------------------------------------------------------------------
// Option exercise. InstrumentID goes through the stock sink's translation in all six; HedgeFlag
// in the insert answer, the return and the insert error return, not in the query answer.

#define CTP_EXEC_ORDER_COPIED(hedge)                                                                      \
  CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS(ExecOrderRef), CTP_ANS(UserID), \
      CTP_ANS(Volume), CTP_ANS(RequestID), CTP_ANS(BusinessUnit), CTP_ANS(OffsetFlag), hedge(HedgeFlag),         \
      CTP_ANS(ActionType), CTP_ANS(PosiDirection), CTP_ANS(ReservePositionFlag), CTP_ANS(CloseFlag)
// Fields only the full exec-order record has. QryExecOrder and RtnExecOrder append them to the
// head, while the input-record answers copy the head alone.
#define CTP_EXEC_ORDER_TAIL_COPIED                                                                         \
  CTP_ANS(ExecOrderLocalID), CTP_ANS(ExchangeID), CTP_ANS(ParticipantID), CTP_ANS(ClientID),                  \
      CTP_ANS(ExchangeInstID), CTP_ANS(TraderID), CTP_ANS(InstallID), CTP_ANS(OrderSubmitStatus),            \
      CTP_ANS(NotifySequence), CTP_ANS(TradingDay), CTP_ANS(SettlementID), CTP_ANS(ExecOrderSysID),          \
      CTP_ANS(InsertDate), CTP_ANS(InsertTime), CTP_ANS(CancelTime), CTP_ANS(ExecResult), CTP_ANS(ClearingPartID), \
      CTP_ANS(SequenceNo), CTP_ANS(FrontID), CTP_ANS(SessionID), CTP_ANS(UserProductInfo), CTP_ANS(StatusMsg),   \
      CTP_ANS(ActiveUserID), CTP_ANS(BrokerExecOrderSeq)

// Holds only the record types. Each leaf gives its own kCopied, because the query and the return
// pass different macros for HedgeFlag.
struct ExecOrderAnswer : Answer {
  using Vendor = CThostFtdcExecOrderField;
  using Client = CThostFtdcExecOrderFieldEx;
};

struct QryExecOrder : ExecOrderAnswer {
  CTP_ANSWER(OnRspQryExecOrder);
  // Passing CTP_ANS as the hedge argument makes HedgeFlag an ordinary copy in this list.
  static constexpr auto kCopied = FieldList(CTP_EXEC_ORDER_COPIED(CTP_ANS), CTP_EXEC_ORDER_TAIL_COPIED);
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(InvestorID), CTP_SHOW(TraderID), CTP_SHOW(Volume), CTP_SHOW(RequestID), CTP_SHOW(SettlementID),
                CTP_SHOW(SequenceNo), CTP_SHOW(FrontID), CTP_SHOW(SessionID));
  static constexpr auto kShownStock = kShownFutures;
};

struct RtnExecOrder : ExecOrderAnswer {
  CTP_ANSWER(OnRtnExecOrder);
  // Into entry here, while QryExecOrder keeps the Answer default.
  static constexpr Entry kEntry = Entry::Into;
  static constexpr auto kCopied = FieldList(CTP_EXEC_ORDER_COPIED(CTP_ANS_HEDGE), CTP_EXEC_ORDER_TAIL_COPIED);
  // Uses CTP_SHOW for the reference, user, local id and broker sequence, and CTP_WORD for Volume
  // through SessionID; both sinks use this list.
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(ExecOrderRef), CTP_SHOW(UserID), CTP_SHOW(ExecOrderLocalID), CTP_WORD(Volume),
                CTP_WORD(RequestID), CTP_WORD(InstallID), CTP_WORD(OrderSubmitStatus), CTP_WORD(SettlementID),
                CTP_WORD(SequenceNo), CTP_WORD(FrontID), CTP_WORD(SessionID), CTP_SHOW(BrokerExecOrderSeq));
  static constexpr auto kShownStock = kShownFutures;
};

// Input-record answers copy only the head, with HedgeFlag through CTP_ANS_HEDGE, under the Zeroed
// rule.
struct InputExecOrderAnswer : Answer {
  using Vendor = CThostFtdcInputExecOrderField;
  using Client = CThostFtdcInputExecOrderFieldEx;
  static constexpr Absent kAbsent = Absent::Zeroed;
  static constexpr auto kCopied = FieldList(CTP_EXEC_ORDER_COPIED(CTP_ANS_HEDGE));
};

struct RspExecOrderInsert : InputExecOrderAnswer {
  CTP_ANSWER(OnRspExecOrderInsert);
  // Shows the copied head except BrokerID, ActionType, PosiDirection, ReservePositionFlag and
  // CloseFlag.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(InstrumentID), CTP_SHOW(ExecOrderRef), CTP_SHOW(InvestorID),
                                                  CTP_SHOW(UserID), CTP_SHOW(Volume), CTP_SHOW(RequestID),
                                                  CTP_SHOW(BusinessUnit), CTP_SHOW(OffsetFlag), CTP_SHOW(HedgeFlag));
  static constexpr auto kShownStock = kShownFutures;
};

struct ErrRtnExecOrderInsert : InputExecOrderAnswer {
  CTP_ANSWER(OnErrRtnExecOrderInsert);
  // Same copied head and Zeroed rule as the insert answer, with Into entry and a two-field line.
  static constexpr Entry kEntry = Entry::Into;
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(UserID), CTP_SHOW(ExecOrderRef));
  static constexpr auto kShownStock = kShownFutures;
};

#undef CTP_EXEC_ORDER_COPIED
#undef CTP_EXEC_ORDER_TAIL_COPIED

struct RspExecOrderAction : Answer {
  using Vendor = CThostFtdcInputExecOrderActionField;
  using Client = CThostFtdcInputExecOrderActionFieldEx;
  CTP_ANSWER(OnRspExecOrderAction);
  static constexpr Absent kAbsent = Absent::Zeroed;
  // The fields from ExecOrderActionRef to UserID are copied plainly, and only InstrumentID takes
  // the instrument variant.
  static constexpr auto kCopied =
      FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(ExecOrderActionRef), CTP_ANS(ExecOrderRef),
                CTP_ANS(RequestID), CTP_ANS(FrontID), CTP_ANS(SessionID), CTP_ANS(ExchangeID), CTP_ANS(ExecOrderSysID),
                CTP_ANS(ActionFlag), CTP_ANS(UserID), CTP_ANS_INSTRUMENT(InstrumentID));
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(UserID), CTP_SHOW(InstrumentID));
  static constexpr auto kShownStock = kShownFutures;
};

// The vendor's action type has no place in the client's record.
struct ErrRtnExecOrderAction : Answer {
  using Vendor = CThostFtdcExecOrderActionField;
  using Client = CThostFtdcExecOrderActionFieldEx;
  CTP_ANSWER(OnErrRtnExecOrderAction);
  static constexpr Entry kEntry = Entry::Into;
  static constexpr Absent kAbsent = Absent::Zeroed;
  // ActionDate through StatusMsg extend the input action's fields, and InstrumentID is again the
  // one field with the instrument variant.
  static constexpr auto kCopied = FieldList(
      CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(ExecOrderActionRef), CTP_ANS(ExecOrderRef), CTP_ANS(RequestID),
      CTP_ANS(FrontID), CTP_ANS(SessionID), CTP_ANS(ExchangeID), CTP_ANS(ExecOrderSysID), CTP_ANS(ActionFlag),
      CTP_ANS(ActionDate), CTP_ANS(ActionTime), CTP_ANS(TraderID), CTP_ANS(InstallID), CTP_ANS(ExecOrderLocalID),
      CTP_ANS(ActionLocalID), CTP_ANS(ParticipantID), CTP_ANS(ClientID), CTP_ANS(BusinessUnit),
      CTP_ANS(OrderActionStatus), CTP_ANS(UserID), CTP_ANS(StatusMsg), CTP_ANS_INSTRUMENT(InstrumentID));
  // StatusMsg and OrderActionStatus lead the line, and the action ids and sys id are copied but
  // not shown.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(StatusMsg), CTP_SHOW(InstrumentID), CTP_SHOW(RequestID),
                                                  CTP_SHOW(FrontID), CTP_SHOW(SessionID), CTP_SHOW(OrderActionStatus));
  static constexpr auto kShownStock = kShownFutures;
};

// ---------------------------------------------------------------------------------------------
// For-quote requests

struct InputForQuoteAnswer : Answer {
  using Vendor = CThostFtdcInputForQuoteField;
  using Client = CThostFtdcInputForQuoteFieldEx;
  // The copy and shown lists sit on the base, so both for-quote insert answers copy and show the
  // same five fields.
  static constexpr auto kCopied = FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS_INSTRUMENT(InstrumentID),
                                            CTP_ANS(ForQuoteRef), CTP_ANS(UserID));
  // ForQuoteRef and UserID use the _BR form of the show entry, and the first three the plain form.
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(InstrumentID), CTP_SHOW(BrokerID), CTP_SHOW(InvestorID),
                                                  CTP_SHOW_BR(ForQuoteRef), CTP_SHOW_BR(UserID));
  static constexpr auto kShownStock = kShownFutures;
};

struct RspForQuoteInsert : InputForQuoteAnswer {
  // Adds only the callback, so kEntry and kAbsent stay at the Answer defaults, unlike
  // ErrRtnForQuoteInsert.
  CTP_ANSWER(OnRspForQuoteInsert);
};

struct ErrRtnForQuoteInsert : InputForQuoteAnswer {
  CTP_ANSWER(OnErrRtnForQuoteInsert);
  // Into entry and the Zeroed rule are this answer's only differences from RspForQuoteInsert.
  static constexpr Entry kEntry = Entry::Into;
  static constexpr Absent kAbsent = Absent::Zeroed;
};

struct RtnForQuoteRsp : Answer {
  using Vendor = CThostFtdcForQuoteRspField;
  using Client = CThostFtdcForQuoteRspFieldEx;
  CTP_ANSWER(OnRtnForQuoteRsp);
  // The only answer in this header with Entry::Bare.
  static constexpr Entry kEntry = Entry::Bare;
  static constexpr auto kCopied = FieldList(CTP_ANS(TradingDay), CTP_ANS_INSTRUMENT(InstrumentID),
                                            CTP_ANS(ForQuoteSysID), CTP_ANS(ForQuoteTime), CTP_ANS(ActionDay));
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(TradingDay), CTP_SHOW(InstrumentID), CTP_SHOW(ForQuoteSysID),
                                                  CTP_SHOW(ForQuoteTime), CTP_SHOW(ActionDay));
  static constexpr auto kShownStock = kShownFutures;
};

struct QryForQuote : Answer {
  using Vendor = CThostFtdcForQuoteField;
  using Client = CThostFtdcForQuoteFieldEx;
  CTP_ANSWER(OnRspQryForQuote);
  static constexpr auto kCopied = FieldList(
      CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS(ForQuoteRef), CTP_ANS(UserID),
      CTP_ANS(ForQuoteLocalID), CTP_ANS(ExchangeID), CTP_ANS(ParticipantID), CTP_ANS(ClientID), CTP_ANS(ExchangeInstID),
      CTP_ANS(TraderID), CTP_ANS(InstallID), CTP_ANS(InsertDate), CTP_ANS(InsertTime), CTP_ANS(ForQuoteStatus),
      CTP_ANS(FrontID), CTP_ANS(SessionID), CTP_ANS(StatusMsg), CTP_ANS(ActiveUserID), CTP_ANS(BrokerForQutoSeq));
  // Shows the insert and status fields, but none of ExchangeID, ParticipantID, ClientID, FrontID
  // or SessionID.
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(InstrumentID), CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(ForQuoteRef),
                CTP_SHOW(ForQuoteLocalID), CTP_SHOW(InsertDate), CTP_SHOW(InsertTime), CTP_SHOW(ForQuoteStatus),
                CTP_SHOW(StatusMsg));
  static constexpr auto kShownStock = kShownFutures;
};

// ---------------------------------------------------------------------------------------------
// Parked orders. The stock sink keeps only the first hedge flag (its counter is single-leg).

struct ParkedOrderAnswer : Answer {
  using Vendor = CThostFtdcParkedOrderField;
  using Client = CThostFtdcParkedOrderFieldEx;
  // Both parked-order answers copy this list. CombHedgeFlag and InstrumentID take their special
  // variants, and every other field is a plain copy.
  static constexpr auto kCopied = FieldList(
      CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS_INSTRUMENT(InstrumentID), CTP_ANS(OrderRef), CTP_ANS(UserID),
      CTP_ANS(OrderPriceType), CTP_ANS(Direction), CTP_ANS(CombOffsetFlag), CTP_ANS_COMB_HEDGE(CombHedgeFlag),
      CTP_ANS(LimitPrice), CTP_ANS(VolumeTotalOriginal), CTP_ANS(TimeCondition), CTP_ANS(GTDDate),
      CTP_ANS(VolumeCondition), CTP_ANS(MinVolume), CTP_ANS(ContingentCondition), CTP_ANS(StopPrice),
      CTP_ANS(ForceCloseReason), CTP_ANS(IsAutoSuspend), CTP_ANS(BusinessUnit), CTP_ANS(RequestID),
      CTP_ANS(UserForceClose), CTP_ANS(ExchangeID), CTP_ANS(ParkedOrderID), CTP_ANS(UserType), CTP_ANS(Status),
      CTP_ANS(ErrorID), CTP_ANS(ErrorMsg), CTP_ANS(IsSwapOrder));
};

struct RspParkedOrderInsert : ParkedOrderAnswer {
  CTP_ANSWER(OnRspParkedOrderInsert);
  // After the first four fields, every entry uses the _BR form, and Status is shown under the
  // explicit text given to CTP_SHOW_BR_AS.
  static constexpr auto kShownFutures = FieldList(
      CTP_SHOW(InstrumentID), CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(OrderRef), CTP_SHOW_BR(OrderPriceType),
      CTP_SHOW_BR(Direction), CTP_SHOW_BR(LimitPrice), CTP_SHOW_BR(VolumeTotalOriginal), CTP_SHOW_BR(ErrorMsg),
      CTP_SHOW_BR_AS("pParkedOrder->Status", Status));
  static constexpr auto kShownStock = kShownFutures;
};

struct QryParkedOrder : ParkedOrderAnswer {
  CTP_ANSWER(OnRspQryParkedOrder);
  // Plain CTP_SHOW entries throughout; VolumeCondition and Status replace the insert line's price
  // type, direction and original volume.
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(InstrumentID), CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(OrderRef),
                CTP_SHOW(LimitPrice), CTP_SHOW(VolumeCondition), CTP_SHOW(Status), CTP_SHOW(ErrorMsg));
  static constexpr auto kShownStock = kShownFutures;
};

struct ParkedOrderActionAnswer : Answer {
  using Vendor = CThostFtdcParkedOrderActionField;
  using Client = CThostFtdcParkedOrderActionFieldEx;
  // Shared by the action insert and query answers; ErrorID is copied, but neither leaf shows it.
  static constexpr auto kCopied =
      FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(OrderActionRef), CTP_ANS(OrderRef), CTP_ANS(RequestID),
                CTP_ANS(FrontID), CTP_ANS(SessionID), CTP_ANS(ExchangeID), CTP_ANS(OrderSysID), CTP_ANS(ActionFlag),
                CTP_ANS(LimitPrice), CTP_ANS(VolumeChange), CTP_ANS(UserID), CTP_ANS_INSTRUMENT(InstrumentID),
                CTP_ANS(ParkedOrderActionID), CTP_ANS(UserType), CTP_ANS(Status), CTP_ANS(ErrorID), CTP_ANS(ErrorMsg));
};

struct RspParkedOrderAction : ParkedOrderActionAnswer {
  CTP_ANSWER(OnRspParkedOrderAction);
  // Three answers here set this flag to false: both parked-order action answers and
  // RspRemoveParkedOrderAction. RspRemoveParkedOrder keeps the base value.
  static constexpr bool kStockSinkAnswers = false;
  // Status is shown under the explicit text passed to CTP_SHOW_AS, the plain counterpart of the
  // insert answer's _BR form.
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(InstrumentID), CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(OrderRef),
                CTP_SHOW(ActionFlag), CTP_SHOW(VolumeChange), CTP_SHOW(LimitPrice), CTP_SHOW(ParkedOrderActionID),
                CTP_SHOW(ErrorMsg), CTP_SHOW_AS("pParkedOrder->Status", Status));
  // kShownStock is still defined, although kStockSinkAnswers is false.
  static constexpr auto kShownStock = kShownFutures;
};

struct QryParkedOrderAction : ParkedOrderActionAnswer {
  CTP_ANSWER(OnRspQryParkedOrderAction);
  static constexpr bool kStockSinkAnswers = false;
  // Same entries as the action insert line, minus ActionFlag and ParkedOrderActionID, and with
  // plain Status.
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(InstrumentID), CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(OrderRef),
                CTP_SHOW(LimitPrice), CTP_SHOW(VolumeChange), CTP_SHOW(Status), CTP_SHOW(ErrorMsg));
  static constexpr auto kShownStock = kShownFutures;
};

struct RspRemoveParkedOrder : Answer {
  using Vendor = CThostFtdcRemoveParkedOrderField;
  using Client = CThostFtdcRemoveParkedOrderFieldEx;
  CTP_ANSWER(OnRspRemoveParkedOrder);
  // Copies and shows the same three fields, and keeps the base value of kStockSinkAnswers.
  static constexpr auto kCopied = FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(ParkedOrderID));
  static constexpr auto kShownFutures = FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(ParkedOrderID));
  static constexpr auto kShownStock = kShownFutures;
};

struct RspRemoveParkedOrderAction : Answer {
  using Vendor = CThostFtdcRemoveParkedOrderActionField;
  using Client = CThostFtdcRemoveParkedOrderActionFieldEx;
  CTP_ANSWER(OnRspRemoveParkedOrderAction);
  // Unlike RspRemoveParkedOrder, this answer turns the stock-sink flag off, while keeping
  // identical lines for both sinks.
  static constexpr bool kStockSinkAnswers = false;
  static constexpr auto kCopied = FieldList(CTP_ANS(BrokerID), CTP_ANS(InvestorID), CTP_ANS(ParkedOrderActionID));
  static constexpr auto kShownFutures =
      FieldList(CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(ParkedOrderActionID));
  static constexpr auto kShownStock = kShownFutures;
};


}  // namespace ctpans
