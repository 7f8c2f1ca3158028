/*
 * Declares the fixed-layout records that pass through the CTP trader API. They are grouped into
 * session, orders and trades, positions and funds, instruments, settlement and notices, rates,
 * margin monitoring, bank-futures transfer, exec orders, requests for quote and parked orders.
 * Query records hold only filter keys, and the matching answer records hold the full data. Many
 * related records share a leading run of fields with identical names, types and order, so those
 * fields sit at the same byte offsets. Compile-time offset checks at the end pin the transfer
 * records, so reordering or resizing one of their fields breaks the build instead of silently
 * shifting data. The closing ctp namespace makes the vendor::ftdc character codes visible inside
 * ctp.
 */
#pragma once
// The public records of the CTP trader API that the adapters fill and read. Every record is a
// plain structure of fixed-width fields with natural alignment; texts are NUL-terminated 8-bit
// text (code page 936) whose width includes the terminator; single characters carry the CTP
// codes (see the named codes at the end). Widths that the counter fixes: InvestorID 13,
// InstrumentID 31, UserID 16, message texts 81; the others match the client records.
#include <cstddef>

#include "Vendors/Channel/FtdcCodes.h"

// ---------------------------------------------------------------------------------------------
// Session

struct CThostFtdcRspInfoField {
  // MakeRspInfo in CtpCallback.h value-initialises this record, so every byte starts at zero. It
  // then stores the error number here and writes the message through SetText.
  int ErrorID;
  // The counter fixes this width at 81, so the message holds at most 80 characters before its
  // terminator.
  char ErrorMsg[81];
};

// Login request. Each text width counts its terminator, so BrokerID[11] holds up to 10 characters
// and Password[41] up to 40.
struct CThostFtdcReqUserLoginField {
  char TradingDay[9];
  char BrokerID[11];
  char UserID[16];
  char Password[41];
  char UserProductInfo[11];
  char InterfaceProductInfo[11];
  char ProtocolInfo[11];
  char MacAddress[21];
  char OneTimePassword[41];
  // 16 bytes leave 15 characters, exactly the length of a dotted IPv4 text such as
  // 255.255.255.255.
  char ClientIPAddress[16];
};

// Login answer. FrontID and SessionID reappear as ints in the order, order action, exec-order,
// for-quote and parked-action records. MaxOrderRef has OrderRef's width of 13, so it holds at most
// 12 characters.
struct CThostFtdcRspUserLoginField {
  char TradingDay[9];
  char LoginTime[9];
  char BrokerID[11];
  char UserID[16];
  char SystemName[41];
  int FrontID;
  int SessionID;
  char MaxOrderRef[13];
  // The per-exchange clock texts are 9 wide, like LoginTime and TradingDay, so each holds 8
  // characters.
  char SHFETime[9];
  char DCETime[9];
  char CZCETime[9];
  char FFEXTime[9];
  char INETime[9];
};

// Logout needs only the broker and user keys, at the same widths as in the login request.
struct CThostFtdcUserLogoutField {
  char BrokerID[11];
  char UserID[16];
};

// Both passwords have the 41-byte width of the login Password field.
struct CThostFtdcUserPasswordUpdateField {
  char BrokerID[11];
  char UserID[16];
  char OldPassword[41];
  char NewPassword[41];
};

// The same change for a trading account, keyed by AccountID of width 13 instead of UserID.
// CurrencyID[4] holds three characters.
struct CThostFtdcTradingAccountPasswordUpdateField {
  char BrokerID[11];
  char AccountID[13];
  char OldPassword[41];
  char NewPassword[41];
  char CurrencyID[4];
};

// ---------------------------------------------------------------------------------------------
// Orders and trades

struct CThostFtdcInputOrderField {
  // Input order. BrokerID through RequestID, 21 fields, match the head of CThostFtdcOrderField in
  // name, type and order, so they lie at the same offsets in both records.
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char OrderRef[13];
  char UserID[16];
  // Single-character fields here and below carry one named code from vendor::ftdc, not text, and
  // have no terminator.
  char OrderPriceType;
  char Direction;
  // These are 5-byte texts holding up to four code characters and a terminator. Trades instead
  // carry a single OffsetFlag and HedgeFlag code.
  char CombOffsetFlag[5];
  char CombHedgeFlag[5];
  // Offsets add up to 11+13+31+13+16 = 84, plus two codes to 86, plus two 5-byte texts to 96. So
  // LimitPrice starts at 96, already 8-aligned, with no padding.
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
  // This is the last field of the head shared with CThostFtdcOrderField. After it, this record
  // continues with UserForceClose and the order record with OrderLocalID.
  int RequestID;
  int UserForceClose;
  int IsSwapOrder;
  char ExchangeID[9];
  char InvestUnitID[17];
  char AccountID[13];
  char CurrencyID[4];
  char ClientID[11];
  char IPAddress[16];
  char MacAddress[21];
};

// Action request on an existing order. It carries both key sets that CThostFtdcOrderField holds:
// FrontID, SessionID and OrderRef, and also ExchangeID with OrderSysID. Its first twelve fields,
// through VolumeChange, match the head of CThostFtdcOrderActionField.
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

// Order as the counter reports it: the input order's fields through RequestID, followed by further
// identifiers, dates and times, status codes and volume counts.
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
  char OrderLocalID[19];
  char ExchangeID[9];
  char ClientID[11];
  char ExchangeInstID[31];
  int InstallID;
  char OrderSubmitStatus;
  int NotifySequence;
  char TradingDay[9];
  int SettlementID;
  char OrderSysID[21];
  // OrderStatus and OrderType are single codes. StatusMsg below is the only free text in the
  // record.
  char OrderStatus;
  char OrderType;
  int VolumeTraded;
  int VolumeTotal;
  char InsertDate[9];
  char InsertTime[9];
  char UpdateTime[9];
  char CancelTime[9];
  int SequenceNo;
  int FrontID;
  int SessionID;
  char UserProductInfo[11];
  // Message text width, 81 like ErrorMsg, so at most 80 characters.
  char StatusMsg[81];
  int UserForceClose;
  int BrokerOrderSeq;
  char RelativeOrderSysID[21];
  int ZCETotalTradedVolume;
  int IsSwapOrder;
};

// Reported action. After the twelve fields shared with CThostFtdcInputOrderActionField it adds
// dates, exchange-side identifiers, a status code and StatusMsg. UserID and InstrumentID move to
// the end, so their offsets differ from the input action.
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
  char OrderLocalID[19];
  char ActionLocalID[13];
  char ParticipantID[11];
  char ClientID[11];
  char BusinessUnit[21];
  char OrderActionStatus;
  char UserID[16];
  char StatusMsg[81];
  char InstrumentID[31];
};

// Trade record. OrderRef, OrderSysID, OrderLocalID, ExchangeID and BrokerOrderSeq also appear in
// CThostFtdcOrderField, so a trade can be matched to its order on any of them.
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
  char ClientID[11];
  char OffsetFlag;
  char HedgeFlag;
  double Price;
  int Volume;
  char TradeDate[9];
  char TradeTime[9];
  char TradeType;
  char OrderLocalID[19];
  int SequenceNo;
  char TradingDay[9];
  int SettlementID;
  int BrokerOrderSeq;
  char TradeSource;
};

// Order query filter. InsertTimeStart and InsertTimeEnd use the 9-byte time width.
struct CThostFtdcQryOrderField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExchangeID[9];
  char OrderSysID[21];
  char InsertTimeStart[9];
  char InsertTimeEnd[9];
};

// This has the same widths and order as the order query, with TradeID[21] where OrderSysID[21] is,
// so the two filters have identical layouts.
struct CThostFtdcQryTradeField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExchangeID[9];
  char TradeID[21];
  char TradeTimeStart[9];
  char TradeTimeEnd[9];
};

// ---------------------------------------------------------------------------------------------
// Positions and funds

struct CThostFtdcQryInvestorPositionField {
  // These three keys have the same widths and order as the position-detail, commission-rate and
  // option-commission-rate queries.
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
};

// Position answer. Unlike its query, it puts InstrumentID before BrokerID and InvestorID, so the
// keys do not sit at the query's offsets. PosiDirection, HedgeFlag and PositionDate are single
// codes.
struct CThostFtdcInvestorPositionField {
  char InstrumentID[31];
  char BrokerID[11];
  char InvestorID[13];
  char PosiDirection;
  char HedgeFlag;
  char PositionDate;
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
  int AbandonFrozen;
  // ExchangeID comes last here, after all the counts and amounts.
  char ExchangeID[9];
};

struct CThostFtdcQryInvestorPositionDetailField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
};

// Position detail. Besides the instrument keys, each record carries its own OpenDate and TradeID.
// CombInstrumentID shares the 31-byte instrument width.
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

// CombInstrumentID replaces InstrumentID at the same width, so this filter has the position
// query's layout.
struct CThostFtdcQryInvestorPositionCombineDetailField {
  char BrokerID[11];
  char InvestorID[13];
  char CombInstrumentID[31];
};

// Combined-position detail. LegID and LegMultiple are ints, and CombInstrumentID comes near the
// end rather than among the leading keys.
struct CThostFtdcInvestorPositionCombineDetailField {
  char TradingDay[9];
  char OpenDate[9];
  char ExchangeID[9];
  int SettlementID;
  char BrokerID[11];
  char InvestorID[13];
  char ComTradeID[21];
  char TradeID[21];
  char InstrumentID[31];
  char HedgeFlag;
  char Direction;
  int TotalAmt;
  double Margin;
  double ExchMargin;
  double MarginRateByMoney;
  double MarginRateByVolume;
  int LegID;
  int LegMultiple;
  char CombInstrumentID[31];
  int TradeGroupID;
};

// Account query. CurrencyID[4] narrows the answer to one three-character currency.
struct CThostFtdcQryTradingAccountField {
  char BrokerID[11];
  char InvestorID[13];
  char CurrencyID[4];
};

// BrokerID and AccountID fill 11+13 = 24 bytes, so PreMortgage starts at 24, already 8-aligned.
// Every money amount here is a double.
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
  char CurrencyID[4];
  double PreFundMortgageIn;
  double PreFundMortgageOut;
  double FundMortgageIn;
  double FundMortgageOut;
  double FundMortgageAvailable;
  double MortgageableFund;
  double SpecProductMargin;
  double SpecProductFrozenMargin;
  double SpecProductCommission;
  double SpecProductFrozenCommission;
  double SpecProductPositionProfit;
  double SpecProductCloseProfit;
  double SpecProductPositionProfitByAlg;
  double SpecProductExchangeMargin;
};

// ---------------------------------------------------------------------------------------------
// Instruments

struct CThostFtdcQryInstrumentField {
  // Instrument query. Each of its four texts is a filter key.
  char InstrumentID[31];
  char ExchangeID[9];
  char ExchangeInstID[31];
  char ProductID[31];
};

// Instrument description. InstrumentName is 32 wide, one byte more than InstrumentID and
// ExchangeInstID, so copies between them must respect the smaller width.
struct CThostFtdcInstrumentField {
  char InstrumentID[31];
  char ExchangeID[9];
  char InstrumentName[32];
  char ExchangeInstID[31];
  char ProductID[31];
  char ProductClass;
  int DeliveryYear;
  int DeliveryMonth;
  int MaxMarketOrderVolume;
  int MinMarketOrderVolume;
  int MaxLimitOrderVolume;
  int MinLimitOrderVolume;
  // VolumeMultiple is an int, while PriceTick and the margin ratios are doubles.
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
  char MaxMarginSideAlgorithm;
  char UnderlyingInstrID[31];
  double StrikePrice;
  char OptionsType;
  double UnderlyingMultiple;
  char CombinationType;
};

// Instrument status change. InstrumentStatus and EnterReason are single codes, and EnterTime uses
// the 9-byte time width.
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

// ---------------------------------------------------------------------------------------------
// Settlement, notices, investor

struct CThostFtdcSettlementInfoConfirmField {
  // Confirmation record. ConfirmDate and ConfirmTime are 9 wide.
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

// Content is 2504 wide here and in CThostFtdcTradingNoticeField, but 2501 in the notice and
// trading-notice-info records, so copying between them must respect the smaller width.
struct CThostFtdcSettlementInfoField {
  char TradingDay[9];
  int SettlementID;
  char BrokerID[11];
  char InvestorID[13];
  int SequenceNo;
  char Content[2504];
};

struct CThostFtdcQryNoticeField {
  char BrokerID[11];
};

struct CThostFtdcNoticeField {
  char BrokerID[11];
  char Content[2501];
  char SequenceLabel[2];
};

struct CThostFtdcQryTradingNoticeField {
  char BrokerID[11];
  char InvestorID[13];
};

struct CThostFtdcTradingNoticeField {
  char BrokerID[11];
  char InvestorRange;
  char InvestorID[13];
  // SequenceSeries is a short here and in CThostFtdcTradingNoticeInfoField. These are the only
  // short fields in the header.
  short SequenceSeries;
  char UserID[16];
  char SendTime[9];
  int SequenceNo;
  char FieldContent[2504];
};

// Same data as the trading notice, but SequenceSeries and SequenceNo follow FieldContent, so the
// offsets do not line up with CThostFtdcTradingNoticeField.
struct CThostFtdcTradingNoticeInfoField {
  char BrokerID[11];
  char InvestorID[13];
  char SendTime[9];
  char FieldContent[2501];
  short SequenceSeries;
  int SequenceNo;
};

struct CThostFtdcQryInvestorField {
  char BrokerID[11];
  char InvestorID[13];
};

// Investor record. It puts InvestorID before BrokerID, the reverse of its query, and
// IdentifiedCardType is a single code.
struct CThostFtdcInvestorField {
  char InvestorID[13];
  char BrokerID[11];
  char InvestorGroupID[17];
  char InvestorName[81];
  char IdentifiedCardType;
  char IdentifiedCardNo[51];
  int IsActive;
  char Telephone[41];
  char Address[101];
  char OpenDate[9];
  char Mobile[41];
  char CommModelID[17];
  char MarginModelID[17];
};

// ---------------------------------------------------------------------------------------------
// Rates and trading parameters

struct CThostFtdcQryInstrumentMarginRateField {
  // Margin-rate query. HedgeFlag is one code selecting the hedge type whose rates are wanted.
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char HedgeFlag;
};

// Ratios come both by money and by volume for each side, as doubles. IsRelative is an int.
struct CThostFtdcInstrumentMarginRateField {
  char InstrumentID[31];
  char InvestorRange;
  char BrokerID[11];
  char InvestorID[13];
  char HedgeFlag;
  double LongMarginRatioByMoney;
  double LongMarginRatioByVolume;
  double ShortMarginRatioByMoney;
  double ShortMarginRatioByVolume;
  int IsRelative;
};

struct CThostFtdcQryInstrumentCommissionRateField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
};

// Commission rates for open, close and close-today, each by money and by volume.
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

struct CThostFtdcQryOptionInstrCommRateField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
};

// Begins with exactly the fields and layout of CThostFtdcInstrumentCommissionRateField, then adds
// the two strike ratios.
struct CThostFtdcOptionInstrCommRateField {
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
  double StrikeRatioByMoney;
  double StrikeRatioByVolume;
};

struct CThostFtdcQryBrokerTradingParamsField {
  char BrokerID[11];
  char InvestorID[13];
  char CurrencyID[4];
};

// Apart from the keys and CurrencyID, every field is a single code.
struct CThostFtdcBrokerTradingParamsField {
  char BrokerID[11];
  char InvestorID[13];
  char MarginPriceType;
  char Algorithm;
  char AvailIncludeCloseProfit;
  char CurrencyID[4];
  char OptionRoyaltyPriceType;
};

// Option trade-cost query. Besides the keys and a HedgeFlag code, it carries two doubles,
// InputPrice and UnderlyingPrice.
struct CThostFtdcQryOptionInstrTradeCostField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char HedgeFlag;
  double InputPrice;
  double UnderlyingPrice;
};

struct CThostFtdcOptionInstrTradeCostField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char HedgeFlag;
  double FixedMargin;
  double MiniMargin;
  double Royalty;
  double ExchFixedMargin;
  double ExchMiniMargin;
};

// ---------------------------------------------------------------------------------------------
// Margin monitoring centre (CFMMC)

struct CThostFtdcQryCFMMCTradingAccountKeyField {
  char BrokerID[11];
  char InvestorID[13];
};

// Key record. KeyID is an int and CurrentKey a 21-byte text.
struct CThostFtdcCFMMCTradingAccountKeyField {
  char BrokerID[11];
  char ParticipantID[11];
  char AccountID[13];
  int KeyID;
  char CurrentKey[21];
};

struct CThostFtdcQueryCFMMCTradingAccountTokenField {
  char BrokerID[11];
  char InvestorID[13];
};

// Same widths and order as the key record, with Token in place of CurrentKey, so the two layouts
// are identical.
struct CThostFtdcCFMMCTradingAccountTokenField {
  char BrokerID[11];
  char ParticipantID[11];
  char AccountID[13];
  int KeyID;
  char Token[21];
};

// ---------------------------------------------------------------------------------------------
// Bank-futures transfer

struct CThostFtdcQryTransferBankField {
  // BankID[4] and BankBrchID[5] hold three and four characters.
  char BankID[4];
  char BankBrchID[5];
};

struct CThostFtdcTransferBankField {
  char BankID[4];
  char BankBrchID[5];
  char BankName[101];
  int IsActive;
};

struct CThostFtdcQryContractBankField {
  char BrokerID[11];
  char BankID[4];
  char BankBrchID[5];
};

// Contract bank. It adds BrokerID in front of the transfer-bank keys and drops IsActive.
struct CThostFtdcContractBankField {
  char BrokerID[11];
  char BankID[4];
  char BankBrchID[5];
  char BankName[101];
};

// Transfer request. The static_asserts at the end pin its offsets, including the padding after
// TradingDay, LastFragment, CurrencyID, FeePayFlag and OperNo.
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
  char LongCustomerName[161];
};

// Transfer answer. It has the request's fields through TransferStatus, then ErrorID and ErrorMsg
// where the request has LongCustomerName.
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

// Matches the transfer request through Password. After that, FutureSerial comes before InstallID,
// and there are no amount, fee or message fields.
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
  int FutureSerial;
  int InstallID;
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
  char LongCustomerName[161];
};

// Account query notice. It has the account query request's fields through TID, then BankUseAmount,
// BankFetchAmount, ErrorID and ErrorMsg, with LongCustomerName moved to the end.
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
  int FutureSerial;
  int InstallID;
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
  char LongCustomerName[161];
};

struct CThostFtdcQryTransferSerialField {
  char BrokerID[11];
  char AccountID[13];
  char BankID[4];
  char CurrencyID[4];
};

// Transfer serial. Starting with an int, it has its own layout rather than the transfer request's,
// and its later offsets are pinned at the end.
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

struct CThostFtdcQryAccountregisterField {
  char BrokerID[11];
  char AccountID[13];
  char BankID[4];
  char BankBranchID[5];
  char CurrencyID[4];
};

// Account registration. It uses TradeDay, not TradingDay, and OpenOrDestroy, CustType and
// BankAccType are single codes.
struct CThostFtdcAccountregisterField {
  char TradeDay[9];
  char BankID[4];
  char BankBranchID[5];
  char BankAccount[41];
  char BrokerID[11];
  char BrokerBranchID[31];
  char AccountID[13];
  char IdCardType;
  char IdentifiedCardNo[51];
  char CustomerName[51];
  char CurrencyID[4];
  char OpenOrDestroy;
  char RegDate[9];
  char OutDate[9];
  int TID;
  char CustType;
  char BankAccType;
};

// ---------------------------------------------------------------------------------------------
// Option exercise (exec orders)

struct CThostFtdcInputExecOrderField {
  // Exec order input. ExecOrderRef has the 13-byte width of OrderRef.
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
  char ActionType;
  char PosiDirection;
  char ReservePositionFlag;
  char CloseFlag;
};

// Action on an exec order. It carries FrontID, SessionID and ExecOrderRef as well as ExchangeID
// with ExecOrderSysID.
struct CThostFtdcInputExecOrderActionField {
  char BrokerID[11];
  char InvestorID[13];
  int ExecOrderActionRef;
  char ExecOrderRef[13];
  int RequestID;
  int FrontID;
  int SessionID;
  char ExchangeID[9];
  char ExecOrderSysID[21];
  char ActionFlag;
  char UserID[16];
  char InstrumentID[31];
};

struct CThostFtdcQryExecOrderField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExchangeID[9];
  char ExecOrderSysID[21];
  char InsertTimeStart[9];
  char InsertTimeEnd[9];
};

// The first fourteen fields, through CloseFlag, match CThostFtdcInputExecOrderField in name, type
// and order, so they share offsets.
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
  char ActionType;
  char PosiDirection;
  char ReservePositionFlag;
  char CloseFlag;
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
  char ExecOrderSysID[21];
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

// Reported exec-order action. It adds dates, exchange-side identifiers, a status code and
// StatusMsg to the input action's keys.
struct CThostFtdcExecOrderActionField {
  char BrokerID[11];
  char InvestorID[13];
  int ExecOrderActionRef;
  char ExecOrderRef[13];
  int RequestID;
  int FrontID;
  int SessionID;
  char ExchangeID[9];
  char ExecOrderSysID[21];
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
  char ActionType;
  char StatusMsg[81];
  char InstrumentID[31];
};

// ---------------------------------------------------------------------------------------------
// Requests for quote

struct CThostFtdcInputForQuoteField {
  // The five input fields open CThostFtdcForQuoteField in the same order and widths.
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ForQuoteRef[13];
  char UserID[16];
};

struct CThostFtdcQryForQuoteField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExchangeID[9];
  char InsertTimeStart[9];
  char InsertTimeEnd[9];
};

// Reported request for quote. ForQuoteStatus is a single code, and StatusMsg has the 81-byte
// message width.
struct CThostFtdcForQuoteField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ForQuoteRef[13];
  char UserID[16];
  char ForQuoteLocalID[13];
  char ExchangeID[9];
  char ParticipantID[11];
  char ClientID[11];
  char ExchangeInstID[31];
  char TraderID[21];
  int InstallID;
  char InsertDate[9];
  char InsertTime[9];
  char ForQuoteStatus;
  int FrontID;
  int SessionID;
  char StatusMsg[81];
  char ActiveUserID[16];
  int BrokerForQutoSeq;
};

struct CThostFtdcForQuoteRspField {
  char TradingDay[9];
  char InstrumentID[31];
  char ForQuoteSysID[21];
  char ForQuoteTime[9];
  char ActionDay[9];
  char ExchangeID[9];
};

// ---------------------------------------------------------------------------------------------
// Parked orders

struct CThostFtdcParkedOrderField {
  // Matches CThostFtdcInputOrderField through UserForceClose, 22 fields. After that it continues
  // with ExchangeID where the input order has IsSwapOrder, then adds the parked-order ID, status
  // codes and an error pair.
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
  char ExchangeID[9];
  char ParkedOrderID[13];
  char UserType;
  char Status;
  int ErrorID;
  char ErrorMsg[81];
  int IsSwapOrder;
};

// Matches all fourteen fields of CThostFtdcInputOrderActionField, then adds ParkedOrderActionID,
// two codes and an error pair.
struct CThostFtdcParkedOrderActionField {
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
  char ParkedOrderActionID[13];
  char UserType;
  char Status;
  int ErrorID;
  char ErrorMsg[81];
};

// Removal requests need only broker, investor and the parked identifier.
struct CThostFtdcRemoveParkedOrderField {
  char BrokerID[11];
  char InvestorID[13];
  char ParkedOrderID[13];
};

struct CThostFtdcRemoveParkedOrderActionField {
  char BrokerID[11];
  char InvestorID[13];
  char ParkedOrderActionID[13];
};

// Both parked queries have identical layouts.
struct CThostFtdcQryParkedOrderField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExchangeID[9];
};

struct CThostFtdcQryParkedOrderActionField {
  char BrokerID[11];
  char InvestorID[13];
  char InstrumentID[31];
  char ExchangeID[9];
};

// ---------------------------------------------------------------------------------------------
// Layouts the client records rely on: the transfer records are copied field for field at the
// same offsets, and the transfer serial's later fields are found by these offsets.

static_assert(offsetof(CThostFtdcReqTransferField, BankID) == 7);
// BankID starts at 7 after TradeCode[7] and takes 4 bytes, so BankBranchID starts at 7+4 = 11.
static_assert(offsetof(CThostFtdcReqTransferField, BankBranchID) == 11);
static_assert(offsetof(CThostFtdcReqTransferField, BrokerID) == 16);
static_assert(offsetof(CThostFtdcReqTransferField, BrokerBranchID) == 27);
static_assert(offsetof(CThostFtdcReqTransferField, TradeDate) == 58);
static_assert(offsetof(CThostFtdcReqTransferField, TradeTime) == 67);
static_assert(offsetof(CThostFtdcReqTransferField, BankSerial) == 76);
static_assert(offsetof(CThostFtdcReqTransferField, TradingDay) == 89);
// TradingDay starts at 89 and ends at 98, so the int is aligned up to 100, leaving two padding
// bytes.
static_assert(offsetof(CThostFtdcReqTransferField, PlateSerial) == 100);
static_assert(offsetof(CThostFtdcReqTransferField, LastFragment) == 104);
// LastFragment occupies byte 104, so SessionID is aligned up to 108, leaving three padding bytes.
static_assert(offsetof(CThostFtdcReqTransferField, SessionID) == 108);
static_assert(offsetof(CThostFtdcReqTransferField, CustomerName) == 112);
static_assert(offsetof(CThostFtdcReqTransferField, IdCardType) == 163);
static_assert(offsetof(CThostFtdcReqTransferField, IdentifiedCardNo) == 164);
static_assert(offsetof(CThostFtdcReqTransferField, CustType) == 215);
static_assert(offsetof(CThostFtdcReqTransferField, BankAccount) == 216);
static_assert(offsetof(CThostFtdcReqTransferField, BankPassWord) == 257);
static_assert(offsetof(CThostFtdcReqTransferField, AccountID) == 298);
static_assert(offsetof(CThostFtdcReqTransferField, Password) == 311);
static_assert(offsetof(CThostFtdcReqTransferField, InstallID) == 352);
static_assert(offsetof(CThostFtdcReqTransferField, FutureSerial) == 356);
static_assert(offsetof(CThostFtdcReqTransferField, UserID) == 360);
static_assert(offsetof(CThostFtdcReqTransferField, VerifyCertNoFlag) == 376);
static_assert(offsetof(CThostFtdcReqTransferField, CurrencyID) == 377);
// CurrencyID ends at 377+4 = 381, and the next multiple of 8 is 384, so three padding bytes
// precede TradeAmount.
static_assert(offsetof(CThostFtdcReqTransferField, TradeAmount) == 384);
static_assert(offsetof(CThostFtdcReqTransferField, FutureFetchAmount) == 392);
static_assert(offsetof(CThostFtdcReqTransferField, FeePayFlag) == 400);
// FeePayFlag is at 400, so CustFee is aligned to 408, leaving seven padding bytes.
static_assert(offsetof(CThostFtdcReqTransferField, CustFee) == 408);
static_assert(offsetof(CThostFtdcReqTransferField, BrokerFee) == 416);
static_assert(offsetof(CThostFtdcReqTransferField, Message) == 424);
static_assert(offsetof(CThostFtdcReqTransferField, Digest) == 553);
static_assert(offsetof(CThostFtdcReqTransferField, BankAccType) == 589);
static_assert(offsetof(CThostFtdcReqTransferField, DeviceID) == 590);
static_assert(offsetof(CThostFtdcReqTransferField, BankSecuAccType) == 593);
static_assert(offsetof(CThostFtdcReqTransferField, BrokerIDByBank) == 594);
static_assert(offsetof(CThostFtdcReqTransferField, BankSecuAcc) == 627);
static_assert(offsetof(CThostFtdcReqTransferField, BankPwdFlag) == 668);
static_assert(offsetof(CThostFtdcReqTransferField, SecuPwdFlag) == 669);
static_assert(offsetof(CThostFtdcReqTransferField, OperNo) == 670);
// OperNo ends at 670+17 = 687, so RequestID is aligned up to 688.
static_assert(offsetof(CThostFtdcReqTransferField, RequestID) == 688);
static_assert(offsetof(CThostFtdcReqTransferField, TID) == 692);
static_assert(offsetof(CThostFtdcReqTransferField, TransferStatus) == 696);
// Char arrays need no alignment, so LongCustomerName follows TransferStatus at 696+1 = 697.
static_assert(offsetof(CThostFtdcReqTransferField, LongCustomerName) == 697);

// The answer shares the request's offsets; the checks here sample that shared run through
// TransferStatus at 696.
static_assert(offsetof(CThostFtdcRspTransferField, Password) == 311);
static_assert(offsetof(CThostFtdcRspTransferField, TradeAmount) == 384);
static_assert(offsetof(CThostFtdcRspTransferField, Message) == 424);
static_assert(offsetof(CThostFtdcRspTransferField, OperNo) == 670);
static_assert(offsetof(CThostFtdcRspTransferField, RequestID) == 688);
static_assert(offsetof(CThostFtdcRspTransferField, TransferStatus) == 696);
// TransferStatus ends at 697, so ErrorID is aligned up to 700. ErrorMsg then follows at 704.
static_assert(offsetof(CThostFtdcRspTransferField, ErrorID) == 700);
static_assert(offsetof(CThostFtdcRspTransferField, ErrorMsg) == 704);

// Password is still at 311 here, but the following pair is swapped relative to the transfer
// request. FutureSerial is at 352 here, where the transfer request has InstallID.
static_assert(offsetof(CThostFtdcReqQueryAccountField, Password) == 311);
static_assert(offsetof(CThostFtdcReqQueryAccountField, FutureSerial) == 352);
static_assert(offsetof(CThostFtdcReqQueryAccountField, InstallID) == 356);
static_assert(offsetof(CThostFtdcReqQueryAccountField, UserID) == 360);
static_assert(offsetof(CThostFtdcReqQueryAccountField, VerifyCertNoFlag) == 376);
static_assert(offsetof(CThostFtdcReqQueryAccountField, CurrencyID) == 377);
// With no amount, fee or message fields, Digest follows CurrencyID directly at 377+4 = 381, not at
// 553 as in the transfer request.
static_assert(offsetof(CThostFtdcReqQueryAccountField, Digest) == 381);
static_assert(offsetof(CThostFtdcReqQueryAccountField, BankAccType) == 417);
static_assert(offsetof(CThostFtdcReqQueryAccountField, DeviceID) == 418);
static_assert(offsetof(CThostFtdcReqQueryAccountField, BankSecuAccType) == 421);
static_assert(offsetof(CThostFtdcReqQueryAccountField, BrokerIDByBank) == 422);
static_assert(offsetof(CThostFtdcReqQueryAccountField, BankSecuAcc) == 455);
static_assert(offsetof(CThostFtdcReqQueryAccountField, BankPwdFlag) == 496);
static_assert(offsetof(CThostFtdcReqQueryAccountField, SecuPwdFlag) == 497);
static_assert(offsetof(CThostFtdcReqQueryAccountField, OperNo) == 498);
// OperNo ends at 498+17 = 515, so RequestID is aligned up to 516.
static_assert(offsetof(CThostFtdcReqQueryAccountField, RequestID) == 516);
static_assert(offsetof(CThostFtdcReqQueryAccountField, TID) == 520);

// These offsets agree with the account query request through TID, so the shared fields sit at the
// same bytes.
static_assert(offsetof(CThostFtdcNotifyQueryAccountField, Password) == 311);
static_assert(offsetof(CThostFtdcNotifyQueryAccountField, FutureSerial) == 352);
static_assert(offsetof(CThostFtdcNotifyQueryAccountField, Digest) == 381);
static_assert(offsetof(CThostFtdcNotifyQueryAccountField, OperNo) == 498);
static_assert(offsetof(CThostFtdcNotifyQueryAccountField, TID) == 520);
// TID ends at 524, and the next multiple of 8 is 528. ErrorID follows the two doubles at 544, and
// ErrorMsg at 548.
static_assert(offsetof(CThostFtdcNotifyQueryAccountField, BankUseAmount) == 528);
static_assert(offsetof(CThostFtdcNotifyQueryAccountField, BankFetchAmount) == 536);
static_assert(offsetof(CThostFtdcNotifyQueryAccountField, ErrorID) == 544);
static_assert(offsetof(CThostFtdcNotifyQueryAccountField, ErrorMsg) == 548);

// FutureAccType sits at 150 and AccountID spans 151 to 164, so InvestorID starts at 164.
static_assert(offsetof(CThostFtdcTransferSerialField, InvestorID) == 164);
// InvestorID ends at 164+13 = 177, so FutureSerial is aligned up to 180.
static_assert(offsetof(CThostFtdcTransferSerialField, FutureSerial) == 180);
// BankNewAccount ends at 282+41 = 323, so ErrorID is aligned up to 324.
static_assert(offsetof(CThostFtdcTransferSerialField, ErrorID) == 324);

// ---------------------------------------------------------------------------------------------
// Named codes of the character fields, as the counter sends and expects them.

namespace ctp {
using namespace vendor::ftdc;
}  // namespace ctp
