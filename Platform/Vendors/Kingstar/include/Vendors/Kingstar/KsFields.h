#pragma once
// The records of the Kingstar trader API stand-in, as that library of its time declares them:
// plain structures of fixed-width fields with natural alignment. Texts are NUL-terminated 8-bit
// text (code page 936) whose width includes the terminator; single characters carry the codes of
// vendor::ftdc. Widths the counter fixes: InvestorID 13, InstrumentID 31, UserID 16, the order
// and exercise local ids 13, message texts 81.
#include <cstddef>

#include "Vendors/Channel/FtdcCodes.h"

namespace KingstarAPI {

using namespace vendor::ftdc;

// ---------------------------------------------------------------------------------------------
// Requests, queries and the answers that follow the client records field for field

struct CThostFtdcReqUserLoginField {
  // Each width counts the terminating NUL, so TradingDay holds at most eight characters, UserID
  // fifteen and Password forty.
  char TradingDay[9];
  char BrokerID[11];
  char UserID[16];
  char Password[41];
  char UserProductInfo[11];
  char InterfaceProductInfo[11];
  char ProtocolInfo[11];
  char MacAddress[21];
  char OneTimePassword[41];
  char ClientIPAddress[16];
};

// Uses the same BrokerID and UserID widths as the login request.
struct CThostFtdcUserLogoutField {
  char BrokerID[11];
  char UserID[16];
};

// Both passwords share the login request's 41-byte Password width, so each holds at most forty
// characters.
struct CThostFtdcUserPasswordUpdateField {
  char BrokerID[11];
  char UserID[16];
  char OldPassword[41];
  char NewPassword[41];
};

// MakeRspInfo in KsControl.h sets ErrorID and copies its text into ErrorMsg. Four bytes of int
// plus 81 of text make 85, padded to 88 for the int's alignment, which the first static_assert
// below checks.
struct CThostFtdcRspInfoField {
  int ErrorID;
  char ErrorMsg[81];
};

// Every key is a text field, and the insert time bounds hold eight characters each.
struct CThostFtdcQryOrderField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExchangeID[9];
  char OrderSysID[21];
  char InsertTimeStart[9];
  char InsertTimeEnd[9];
};

// Same shape as the order query, with TradeID and trade times in place of OrderSysID and insert
// times; both ids are 21 bytes wide.
struct CThostFtdcQryTradeField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExchangeID[9];
  char TradeID[21];
  char TradeTimeStart[9];
  char TradeTimeEnd[9];
};

// Field for field the same as the position detail query below; only the answer records differ.
struct CThostFtdcQryInvestorPositionField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
};

struct CThostFtdcQryTradingAccountField {
  char BrokerID[11];
  char InvestorID[13];
};

struct CThostFtdcQryInvestorPositionDetailField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
};

struct CThostFtdcQryInstrumentField {
  char InstrumentID[31];
  char ExchangeID[9];
  char ExchangeInstID[31];
  char ProductID[31];
};

// Adds one HedgeFlag character after the same three keys the commission rate query carries.
struct CThostFtdcQryInstrumentMarginRateField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char HedgeFlag;
};

struct CThostFtdcQryInstrumentCommissionRateField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
};

struct CThostFtdcSettlementInfoConfirmField {
  char BrokerID[11];
  char InvestorID[13];
  char ConfirmDate[9];
  char ConfirmTime[9];
};

struct CThostFtdcQrySettlementInfoConfirmField {
  char BrokerID[11];
  char InvestorID[13];
};

struct CThostFtdcQrySettlementInfoField {
  char BrokerID[11];
  char InvestorID[13];
  char TradingDay[9];
};

// The contract bank query below is this record preceded by BrokerID. Both spell the branch field
// BankBrchID, while the transfer records spell it BankBranchID, so a copy between them must pair
// the fields by hand.
struct CThostFtdcQryTransferBankField {
  char BankID[4];
  char BankBrchID[5];
};

struct CThostFtdcQryContractBankField {
  char BrokerID[11];
  char BankID[4];
  char BankBrchID[5];
};

struct CThostFtdcQryTransferSerialField {
  char BrokerID[11];
  char AccountID[13];
  char BankID[4];
};

// ExecOrderSysID is 13 bytes wide here, narrower than the 21-byte OrderSysID of the order query.
struct CThostFtdcQryExecOrderField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExchangeID[9];
  char ExecOrderSysID[13];
  char InsertTimeStart[9];
  char InsertTimeEnd[9];
};

// CThostFtdcExecOrderField repeats these fields in this order through HedgeFlag before adding its
// own, so that prefix has the same offsets in both.
struct CThostFtdcInputExecOrderField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExecOrderRef[13];
  char UserID[16];
  int Volume;
  int RequestID;
  char BusinessUnit[21];
  char OffsetFlag;
  char HedgeFlag;
};

// CThostFtdcExecOrderActionField repeats these fields through ActionFlag; UserID and InstrumentID
// sit after its added fields instead.
struct CThostFtdcInputExecOrderActionField {
  char BrokerID[11];
  char InvestorID[13];
  int ExecOrderActionRef;
  char ExecOrderRef[13];
  int RequestID;
  int FrontID;
  int SessionID;
  char ExchangeID[9];
  char ExecOrderSysID[13];
  char ActionFlag;
  char UserID[16];
  char InstrumentID[31];
};

// Unlike the position query, InstrumentID comes before BrokerID and InvestorID here, so the key
// fields do not share offsets with the query record.
struct CThostFtdcInvestorPositionField {
  char InstrumentID[31];
  char BrokerID[11];
  char InvestorID[13];
  char PosiDirection;
  char HedgeFlag;
  char PositionDate;
  // The texts and three flag characters take 31+11+13+3 = 58 bytes, so two bytes of padding put
  // YdPosition at 60; after four ints end at 76, LongFrozenAmount is padded to 80.
  int YdPosition;
  int Position;
  int LongFrozen;
  int ShortFrozen;
  double LongFrozenAmount;
  double ShortFrozenAmount;
  int OpenVolume;
  int CloseVolume;
  double OpenAmount;
  double CloseAmount;
  double PositionCost;
  double PreMargin;
  double UseMargin;
  double FrozenMargin;
  double FrozenCash;
  double FrozenCommission;
  double CashIn;
  double Commission;
  double CloseProfit;
  double PositionProfit;
  double PreSettlementPrice;
  double SettlementPrice;
  char TradingDay[9];
  int SettlementID;
  double OpenCost;
  double ExchangeMargin;
  int CombPosition;
  int CombLongFrozen;
  int CombShortFrozen;
  double CloseProfitByDate;
  double CloseProfitByTrade;
  int TodayPosition;
  double MarginRateByMoney;
  double MarginRateByVolume;
  int StrikeFrozen;
  double StrikeFrozenAmount;
};

// ExchangeInstID and ProductID share InstrumentID's 31-byte width, matching the keys of the
// instrument query.
struct CThostFtdcInstrumentField {
  char InstrumentID[31];
  char ExchangeID[9];
  char InstrumentName[21];
  char ExchangeInstID[31];
  char ProductID[31];
  char ProductClass;
  int DeliveryYear;
  int DeliveryMonth;
  int MaxMarketOrderVolume;
  int MinMarketOrderVolume;
  int MaxLimitOrderVolume;
  int MinLimitOrderVolume;
  int VolumeMultiple;
  double PriceTick;
  char CreateDate[9];
  char OpenDate[9];
  char ExpireDate[9];
  char StartDelivDate[9];
  char EndDelivDate[9];
  char InstLifePhase;
  int IsTrading;
  char PositionType;
  char PositionDateType;
  double LongMarginRatio;
  double ShortMarginRatio;
};

// Content holds at most 500 characters per record.
struct CThostFtdcSettlementInfoField {
  char TradingDay[9];
  int SettlementID;
  char BrokerID[11];
  char InvestorID[13];
  int SequenceNo;
  char Content[501];
};

struct CThostFtdcInstrumentStatusField {
  char ExchangeID[9];
  char ExchangeInstID[31];
  char SettlementGroupID[9];
  char InstrumentID[31];
  char InstrumentStatus;
  int TradingSegmentSN;
  char EnterTime[9];
  char EnterReason;
};

// Repeats the bank query keys, then adds the name and IsActive as an int rather than a character
// code.
struct CThostFtdcTransferBankField {
  char BankID[4];
  char BankBrchID[5];
  char BankName[101];
  int IsActive;
};

struct CThostFtdcContractBankField {
  char BrokerID[11];
  char BankID[4];
  char BankBrchID[5];
  char BankName[101];
};

// TradeAmount lands at 384 and FeePayFlag at 400, so seven bytes of padding put CustFee at 408;
// the last two static_asserts pin CustFee and BrokerFee.
struct CThostFtdcReqTransferField {
  char TradeCode[7];
  char BankID[4];
  char BankBranchID[5];
  char BrokerID[11];
  char BrokerBranchID[31];
  char TradeDate[9];
  char TradeTime[9];
  char BankSerial[13];
  char TradingDay[9];
  int PlateSerial;
  char LastFragment;
  int SessionID;
  char CustomerName[51];
  char IdCardType;
  char IdentifiedCardNo[51];
  char CustType;
  char BankAccount[41];
  char BankPassWord[41];
  char AccountID[13];
  char Password[41];
  int InstallID;
  int FutureSerial;
  char UserID[16];
  char VerifyCertNoFlag;
  char CurrencyID[4];
  double TradeAmount;
  double FutureFetchAmount;
  char FeePayFlag;
  double CustFee;
  double BrokerFee;
  char Message[129];
  char Digest[36];
  char BankAccType;
  char DeviceID[3];
  char BankSecuAccType;
  char BrokerIDByBank[33];
  char BankSecuAcc[41];
  char BankPwdFlag;
  char SecuPwdFlag;
  char OperNo[17];
  int RequestID;
  int TID;
  char TransferStatus;
};

// The request record's fields in the same order, followed by ErrorID and ErrorMsg with the widths
// of CThostFtdcRspInfoField.
struct CThostFtdcRspTransferField {
  char TradeCode[7];
  char BankID[4];
  char BankBranchID[5];
  char BrokerID[11];
  char BrokerBranchID[31];
  char TradeDate[9];
  char TradeTime[9];
  char BankSerial[13];
  char TradingDay[9];
  int PlateSerial;
  char LastFragment;
  int SessionID;
  char CustomerName[51];
  char IdCardType;
  char IdentifiedCardNo[51];
  char CustType;
  char BankAccount[41];
  char BankPassWord[41];
  char AccountID[13];
  char Password[41];
  int InstallID;
  int FutureSerial;
  char UserID[16];
  char VerifyCertNoFlag;
  char CurrencyID[4];
  double TradeAmount;
  double FutureFetchAmount;
  char FeePayFlag;
  double CustFee;
  double BrokerFee;
  char Message[129];
  char Digest[36];
  char BankAccType;
  char DeviceID[3];
  char BankSecuAccType;
  char BrokerIDByBank[33];
  char BankSecuAcc[41];
  char BankPwdFlag;
  char SecuPwdFlag;
  char OperNo[17];
  int RequestID;
  int TID;
  char TransferStatus;
  int ErrorID;
  char ErrorMsg[81];
};

// The transfer request's fields less TradeAmount, FutureFetchAmount, FeePayFlag, CustFee,
// BrokerFee, Message and TransferStatus; offsets differ from CustomerName's neighbours onward only
// where those are missing.
struct CThostFtdcReqQueryAccountField {
  char TradeCode[7];
  char BankID[4];
  char BankBranchID[5];
  char BrokerID[11];
  char BrokerBranchID[31];
  char TradeDate[9];
  char TradeTime[9];
  char BankSerial[13];
  char TradingDay[9];
  int PlateSerial;
  char LastFragment;
  int SessionID;
  char CustomerName[51];
  char IdCardType;
  char IdentifiedCardNo[51];
  char CustType;
  char BankAccount[41];
  char BankPassWord[41];
  char AccountID[13];
  char Password[41];
  int InstallID;
  int FutureSerial;
  char UserID[16];
  char VerifyCertNoFlag;
  char CurrencyID[4];
  char Digest[36];
  char BankAccType;
  char DeviceID[3];
  char BankSecuAccType;
  char BrokerIDByBank[33];
  char BankSecuAcc[41];
  char BankPwdFlag;
  char SecuPwdFlag;
  char OperNo[17];
  int RequestID;
  int TID;
};

// This record repeats the account query request field for field, then appends the two bank amounts
// and the error pair.
struct CThostFtdcNotifyQueryAccountField {
  char TradeCode[7];
  char BankID[4];
  char BankBranchID[5];
  char BrokerID[11];
  char BrokerBranchID[31];
  char TradeDate[9];
  char TradeTime[9];
  char BankSerial[13];
  char TradingDay[9];
  int PlateSerial;
  char LastFragment;
  int SessionID;
  char CustomerName[51];
  char IdCardType;
  char IdentifiedCardNo[51];
  char CustType;
  char BankAccount[41];
  char BankPassWord[41];
  char AccountID[13];
  char Password[41];
  int InstallID;
  int FutureSerial;
  char UserID[16];
  char VerifyCertNoFlag;
  char CurrencyID[4];
  char Digest[36];
  char BankAccType;
  char DeviceID[3];
  char BankSecuAccType;
  char BrokerIDByBank[33];
  char BankSecuAcc[41];
  char BankPwdFlag;
  char SecuPwdFlag;
  char OperNo[17];
  int RequestID;
  int TID;
  double BankUseAmount;
  double BankFetchAmount;
  int ErrorID;
  char ErrorMsg[81];
};

// The fields come in an order of their own, unlike the transfer request and answer; only the
// closing ErrorID and ErrorMsg match CThostFtdcRspInfoField's widths.
struct CThostFtdcTransferSerialField {
  int PlateSerial;
  char TradeDate[9];
  char TradingDay[9];
  char TradeTime[9];
  char TradeCode[7];
  int SessionID;
  char BankID[4];
  char BankBranchID[5];
  char BankAccType;
  char BankAccount[41];
  char BankSerial[13];
  char BrokerID[11];
  char BrokerBranchID[31];
  char FutureAccType;
  char AccountID[13];
  char InvestorID[13];
  int FutureSerial;
  char IdCardType;
  char IdentifiedCardNo[51];
  char CurrencyID[4];
  double TradeAmount;
  double CustFee;
  double BrokerFee;
  char AvailabilityFlag;
  char OperatorCode[17];
  char BankNewAccount[41];
  int ErrorID;
  char ErrorMsg[81];
};

// ExecOrderLocalID is one of the 13-wide local ids the counter fixes.
struct CThostFtdcExecOrderField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExecOrderRef[13];
  char UserID[16];
  int Volume;
  int RequestID;
  char BusinessUnit[21];
  char OffsetFlag;
  char HedgeFlag;
  char ExecOrderLocalID[13];
  char ExchangeID[9];
  char ParticipantID[11];
  char ClientID[11];
  char ExchangeInstID[31];
  char TraderID[21];
  int InstallID;
  char OrderSubmitStatus;
  int NotifySequence;
  char TradingDay[9];
  int SettlementID;
  char ExecOrderSysID[13];
  char InsertDate[9];
  char InsertTime[9];
  char CancelTime[9];
  char ExecResult;
  char ClearingPartID[11];
  int SequenceNo;
  int FrontID;
  int SessionID;
  char UserProductInfo[11];
  char StatusMsg[81];
  char ActiveUserID[16];
  int BrokerExecOrderSeq;
};

// ExecOrderLocalID and ActionLocalID share the 13-byte local id width.
struct CThostFtdcExecOrderActionField {
  char BrokerID[11];
  char InvestorID[13];
  int ExecOrderActionRef;
  char ExecOrderRef[13];
  int RequestID;
  int FrontID;
  int SessionID;
  char ExchangeID[9];
  char ExecOrderSysID[13];
  char ActionFlag;
  char ActionDate[9];
  char ActionTime[9];
  char TraderID[21];
  int InstallID;
  char ExecOrderLocalID[13];
  char ActionLocalID[13];
  char ParticipantID[11];
  char ClientID[11];
  char BusinessUnit[21];
  char OrderActionStatus;
  char UserID[16];
  char StatusMsg[81];
  char InstrumentID[31];
};

// ---------------------------------------------------------------------------------------------
// Session, orders and trades, account and position detail

struct CThostFtdcRspUserLoginField {
  // Five texts of 9+9+11+16+41 = 86 bytes end before FrontID, which padding moves to 88 as
  // asserted below.
  char TradingDay[9];
  char LoginTime[9];
  char BrokerID[11];
  char UserID[16];
  char SystemName[41];
  int FrontID;
  int SessionID;
  // Same 13-byte width as OrderRef in the input order and order records.
  char MaxOrderRef[13];
  char SHFETime[9];
  char DCETime[9];
  char CZCETime[9];
  char FFEXTime[9];
};

// CombOffsetFlag and CombHedgeFlag are five bytes wide, four characters plus terminator, unlike
// the single-character Direction.
struct CThostFtdcInputOrderField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char OrderRef[13];
  char UserID[16];
  char OrderPriceType;
  char Direction;
  char CombOffsetFlag[5];
  char CombHedgeFlag[5];
  double LimitPrice;
  int VolumeTotalOriginal;
  char TimeCondition;
  char GTDDate[9];
  char VolumeCondition;
  int MinVolume;
  char ContingentCondition;
  double StopPrice;
  char ForceCloseReason;
  int IsAutoSuspend;
  char BusinessUnit[21];
  int RequestID;
  int UserForceClose;
  int IsSwapOrder;
};

// FrontID, SessionID and OrderRef have the names, types and widths of the login answer's FrontID,
// SessionID and MaxOrderRef.
struct CThostFtdcInputOrderActionField {
  char BrokerID[11];
  char InvestorID[13];
  int OrderActionRef;
  char OrderRef[13];
  int RequestID;
  int FrontID;
  int SessionID;
  char ExchangeID[9];
  char OrderSysID[21];
  char ActionFlag;
  double LimitPrice;
  int VolumeChange;
  char UserID[16];
  char InstrumentID[31];
};

// Repeats the input order's fields in order through RequestID, so that prefix has the same
// offsets; UserForceClose and IsSwapOrder move further down, so they cannot be copied by offset.
struct CThostFtdcOrderField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char OrderRef[13];
  char UserID[16];
  char OrderPriceType;
  char Direction;
  char CombOffsetFlag[5];
  char CombHedgeFlag[5];
  double LimitPrice;
  int VolumeTotalOriginal;
  char TimeCondition;
  char GTDDate[9];
  char VolumeCondition;
  int MinVolume;
  char ContingentCondition;
  double StopPrice;
  char ForceCloseReason;
  int IsAutoSuspend;
  char BusinessUnit[21];
  int RequestID;
  char OrderLocalID[13];
  char ExchangeID[9];
  char ParticipantID[11];
  char ClientID[11];
  char ExchangeInstID[31];
  char TraderID[21];
  int InstallID;
  char OrderSubmitStatus;
  int NotifySequence;
  char TradingDay[9];
  int SettlementID;
  char OrderSysID[21];
  char OrderSource;
  char OrderStatus;
  char OrderType;
  int VolumeTraded;
  int VolumeTotal;
  char InsertDate[9];
  char InsertTime[9];
  char ActiveTime[9];
  char SuspendTime[9];
  char UpdateTime[9];
  char CancelTime[9];
  char ActiveTraderID[21];
  char ClearingPartID[11];
  int SequenceNo;
  int FrontID;
  int SessionID;
  char UserProductInfo[11];
  char StatusMsg[81];
  int UserForceClose;
  char ActiveUserID[16];
  int BrokerOrderSeq;
  char RelativeOrderSysID[21];
  int ZCETotalTradedVolume;
  int IsSwapOrder;
};

// Matches the input order action through VolumeChange; UserID and InstrumentID move to after
// StatusMsg.
struct CThostFtdcOrderActionField {
  char BrokerID[11];
  char InvestorID[13];
  int OrderActionRef;
  char OrderRef[13];
  int RequestID;
  int FrontID;
  int SessionID;
  char ExchangeID[9];
  char OrderSysID[21];
  char ActionFlag;
  double LimitPrice;
  int VolumeChange;
  char ActionDate[9];
  char ActionTime[9];
  char TraderID[21];
  int InstallID;
  char OrderLocalID[13];
  char ActionLocalID[13];
  char ParticipantID[11];
  char ClientID[11];
  char BusinessUnit[21];
  char OrderActionStatus;
  char UserID[16];
  char StatusMsg[81];
  char InstrumentID[31];
};

// Carries single OffsetFlag and HedgeFlag characters rather than the order's five-byte combined
// flags.
struct CThostFtdcTradeField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char OrderRef[13];
  char UserID[16];
  char ExchangeID[9];
  char TradeID[21];
  char Direction;
  char OrderSysID[21];
  char ParticipantID[11];
  char ClientID[11];
  char TradingRole;
  char ExchangeInstID[31];
  char OffsetFlag;
  char HedgeFlag;
  double Price;
  int Volume;
  char TradeDate[9];
  char TradeTime[9];
  char TradeType;
  char PriceSource;
  char TraderID[21];
  char OrderLocalID[13];
  char ClearingPartID[11];
  char BusinessUnit[21];
  int SequenceNo;
  char TradingDay[9];
  int SettlementID;
  int BrokerOrderSeq;
  char TradeSource;
};

// Keyed by AccountID, while its query record CThostFtdcQryTradingAccountField carries InvestorID
// in the same 13-byte width.
struct CThostFtdcTradingAccountField {
  char BrokerID[11];
  char AccountID[13];
  double PreMortgage;
  double PreCredit;
  double PreDeposit;
  double PreBalance;
  double PreMargin;
  double InterestBase;
  double Interest;
  double Deposit;
  double Withdraw;
  double FrozenMargin;
  double FrozenCash;
  double FrozenCommission;
  double CurrMargin;
  double CashIn;
  double Commission;
  double CloseProfit;
  double PositionProfit;
  double Balance;
  double Available;
  double WithdrawQuota;
  double Reserve;
  char TradingDay[9];
  int SettlementID;
  double Credit;
  double Mortgage;
  double ExchangeMargin;
  double DeliveryMargin;
  double ExchangeDeliveryMargin;
  double ReserveBalance;
};

// As in the position record, InstrumentID comes first and the broker and investor keys follow.
struct CThostFtdcInvestorPositionDetailField {
  char InstrumentID[31];
  char BrokerID[11];
  char InvestorID[13];
  char HedgeFlag;
  char Direction;
  char OpenDate[9];
  char TradeID[21];
  int Volume;
  double OpenPrice;
  char TradingDay[9];
  int SettlementID;
  char TradeType;
  char CombInstrumentID[31];
  char ExchangeID[9];
  double CloseProfitByDate;
  double CloseProfitByTrade;
  double PositionProfitByDate;
  double PositionProfitByTrade;
  double Margin;
  double ExchMargin;
  double MarginRateByMoney;
  double MarginRateByVolume;
  double LastSettlementPrice;
  double SettlementPrice;
  int CloseVolume;
  double CloseAmount;
};

// Answers of the two rate queries (the adapters built on this library leave them unanswered).
struct CThostFtdcInstrumentMarginRateField {
  char InstrumentID[31];
  char InvestorRange;
  char BrokerID[11];
  char InvestorID[13];
  char HedgeFlag;
  // HedgeFlag ends the texts at byte 56, so padding puts the first ratio at 56 after rounding up
  // from 57.
  double LongMarginRatioByMoney;
  double LongMarginRatioByVolume;
  double ShortMarginRatioByMoney;
  double ShortMarginRatioByVolume;
  int IsRelative;
};

// Lacks the HedgeFlag the margin rate record carries after InvestorID.
struct CThostFtdcInstrumentCommissionRateField {
  char InstrumentID[31];
  char InvestorRange;
  char BrokerID[11];
  char InvestorID[13];
  double OpenRatioByMoney;
  double OpenRatioByVolume;
  double CloseRatioByMoney;
  double CloseRatioByVolume;
  double CloseTodayRatioByMoney;
  double CloseTodayRatioByVolume;
};

// The layout of the records the adapters convert field by field (natural alignment).
static_assert(sizeof(CThostFtdcRspInfoField) == 88);
// The texts and flags before LimitPrice take 11+13+31+13+16+1+1+5+5 = 96 bytes, so the double
// needs no padding; the record ends at 180 and rounds up to 184 for eight-byte alignment.
static_assert(sizeof(CThostFtdcInputOrderField) == 184);
static_assert(offsetof(CThostFtdcInputOrderField, LimitPrice) == 96);
// After FrontID and SessionID at 88 and 92, MaxOrderRef starts at 96; it and four 9-byte times
// reach 145, rounded to 148 for the ints.
static_assert(sizeof(CThostFtdcRspUserLoginField) == 148);
static_assert(offsetof(CThostFtdcRspUserLoginField, FrontID) == 88);
static_assert(offsetof(CThostFtdcRspUserLoginField, MaxOrderRef) == 96);
// BrokerID and AccountID fill 24 bytes, and 21 doubles of 8 bytes bring TradingDay to 24 + 168 =
// 192.
static_assert(offsetof(CThostFtdcTradingAccountField, TradingDay) == 192);
// TradingDay ends at 201, padding puts SettlementID at 204, and five doubles from 208 put
// ReserveBalance at 248 and the end at 256.
static_assert(offsetof(CThostFtdcTradingAccountField, ReserveBalance) == 248);
static_assert(sizeof(CThostFtdcTradingAccountField) == 256);
static_assert(offsetof(CThostFtdcReqTransferField, CustFee) == 408);
static_assert(offsetof(CThostFtdcReqTransferField, BrokerFee) == 416);

}  // namespace KingstarAPI
