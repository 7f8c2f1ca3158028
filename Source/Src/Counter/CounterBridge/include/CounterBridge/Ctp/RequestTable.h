#pragma once
// The requests of the CTP adapters, one description each: the client and vendor records, the
// vendor operation (whose name is also the request's name in the log), the fields copied, the
// fields the detail line names, and whether the request needs a login. The adapters send them
// all through one mechanism (CtpTradeApiBase::Send); the order insert and order action add the
// session's order references and keep their own detail lines.
#include <string_view>

#include "Vendors/Ctp/CtpTraderApi.h"
#include "CounterBridge/Ctp/RequestFields.h"
#include "CounterBridge/ThostFtdcUserApiStructEx.h"

namespace ctpreq {

enum class LoginGuard {
  Required,        // -13 while not logged in
  NotRequired,     // login and logout
  PasswordUpdate,  // as the adapter's traits say
};

struct Request {
  static constexpr LoginGuard kLoginGuard = LoginGuard::Required;
};

#define CTP_OPERATION(operation)                            \
  static constexpr std::string_view kName = #operation;     \
  static constexpr auto kSend = &CThostFtdcTraderApi::operation

// ---------------------------------------------------------------------------------------------
// Session and orders

struct UserLogin : Request {
  using Client = CThostFtdcReqUserLoginFieldEx;
  using Vendor = CThostFtdcReqUserLoginField;
  CTP_OPERATION(ReqUserLogin);
  static constexpr LoginGuard kLoginGuard = LoginGuard::NotRequired;
  // UserProductInfo is the configured one, never the client's.
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_COPY(TradingDay), CTP_COPY(BrokerID), CTP_COPY(UserID), CTP_COPY(Password),
      CTP_COPY(InterfaceProductInfo), CTP_COPY(ProtocolInfo), CTP_COPY(MacAddress),
      CTP_COPY(OneTimePassword), CTP_COPY(ClientIPAddress));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(UserID));
};

struct UserLogout : Request {
  using Client = CThostFtdcUserLogoutFieldEx;
  using Vendor = CThostFtdcUserLogoutField;
  CTP_OPERATION(ReqUserLogout);
  static constexpr LoginGuard kLoginGuard = LoginGuard::NotRequired;
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(UserID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(UserID));
};

struct UserPasswordUpdate : Request {
  using Client = CThostFtdcUserPasswordUpdateFieldEx;
  using Vendor = CThostFtdcUserPasswordUpdateField;
  CTP_OPERATION(ReqUserPasswordUpdate);
  static constexpr LoginGuard kLoginGuard = LoginGuard::PasswordUpdate;
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(UserID),
                                                       CTP_COPY(OldPassword), CTP_COPY(NewPassword));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(UserID));
};

struct TradingAccountPasswordUpdate : Request {
  using Client = CThostFtdcTradingAccountPasswordUpdateFieldEx;
  using Vendor = CThostFtdcTradingAccountPasswordUpdateField;
  CTP_OPERATION(ReqTradingAccountPasswordUpdate);
  static constexpr LoginGuard kLoginGuard = LoginGuard::PasswordUpdate;
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(AccountID), CTP_COPY(OldPassword),
                           CTP_COPY(NewPassword), CTP_COPY(CurrencyID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(AccountID));
};

// OrderRef comes from the account's session; UserID, BusinessUnit, IsSwapOrder, ExchangeID and
// the fields after it stay empty.
struct OrderInsert : Request {
  using Client = CThostFtdcInputOrderFieldEx;
  using Vendor = CThostFtdcInputOrderField;
  CTP_OPERATION(ReqOrderInsert);
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID), CTP_COPY(OrderPriceType),
      CTP_COPY(Direction), CTP_COPY(CombOffsetFlag), CTP_COPY(CombHedgeFlag), CTP_COPY(LimitPrice),
      CTP_COPY(VolumeTotalOriginal), CTP_COPY(TimeCondition), CTP_COPY(GTDDate),
      CTP_COPY(VolumeCondition), CTP_COPY(MinVolume), CTP_COPY(ContingentCondition),
      CTP_COPY(StopPrice), CTP_COPY(ForceCloseReason), CTP_COPY(IsAutoSuspend), CTP_COPY(RequestID),
      CTP_COPY(UserForceClose));
};

// FrontID, SessionID and OrderRef come from the session's order map.
struct OrderAction : Request {
  using Client = CThostFtdcInputOrderActionFieldEx;
  using Vendor = CThostFtdcInputOrderActionField;
  CTP_OPERATION(ReqOrderAction);
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(OrderActionRef), CTP_COPY(RequestID),
      CTP_COPY(ExchangeID), CTP_COPY(OrderSysID), CTP_COPY(ActionFlag), CTP_COPY(LimitPrice),
      CTP_COPY(VolumeChange), CTP_COPY(InstrumentID));
};

// ExecOrderRef is made from the request id.
struct ExecOrderInsert : Request {
  using Client = CThostFtdcInputExecOrderFieldEx;
  using Vendor = CThostFtdcInputExecOrderField;
  CTP_OPERATION(ReqExecOrderInsert);
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID), CTP_COPY(UserID),
      CTP_COPY(Volume), CTP_COPY(RequestID), CTP_COPY(BusinessUnit), CTP_COPY(OffsetFlag),
      CTP_COPY(HedgeFlag), CTP_COPY(ActionType), CTP_COPY(PosiDirection),
      CTP_COPY(ReservePositionFlag), CTP_COPY(CloseFlag));
  static constexpr auto kLogged = ctpfields::FieldList(
      CTP_LOG(UserID), CTP_LOG(ExecOrderRef), CTP_LOG(InvestorID), CTP_LOG(InstrumentID),
      CTP_LOG(Volume), CTP_LOG(BusinessUnit), CTP_LOG(OffsetFlag), CTP_LOG(HedgeFlag));
};

struct ExecOrderAction : Request {
  using Client = CThostFtdcInputExecOrderActionFieldEx;
  using Vendor = CThostFtdcInputExecOrderActionField;
  CTP_OPERATION(ReqExecOrderAction);
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(ExecOrderActionRef), CTP_COPY(ExecOrderRef),
      CTP_COPY(RequestID), CTP_COPY(FrontID), CTP_COPY(SessionID), CTP_COPY(ExchangeID),
      CTP_COPY(ExecOrderSysID), CTP_COPY(ActionFlag), CTP_COPY(UserID), CTP_COPY(InstrumentID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(UserID), CTP_LOG(ExecOrderRef));
};

struct ParkedOrderInsert : Request {
  using Client = CThostFtdcParkedOrderFieldEx;
  using Vendor = CThostFtdcParkedOrderField;
  CTP_OPERATION(ReqParkedOrderInsert);
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID), CTP_COPY(OrderRef),
      CTP_COPY(UserID), CTP_COPY(OrderPriceType), CTP_COPY(Direction), CTP_COPY(CombOffsetFlag),
      CTP_COPY(CombHedgeFlag), CTP_COPY(LimitPrice), CTP_COPY(VolumeTotalOriginal),
      CTP_COPY(TimeCondition), CTP_COPY(GTDDate), CTP_COPY(VolumeCondition), CTP_COPY(MinVolume),
      CTP_COPY(ContingentCondition), CTP_COPY(StopPrice), CTP_COPY(ForceCloseReason),
      CTP_COPY(IsAutoSuspend), CTP_COPY(BusinessUnit), CTP_COPY(RequestID), CTP_COPY(UserForceClose),
      CTP_COPY(ExchangeID), CTP_COPY(ParkedOrderID), CTP_COPY(UserType), CTP_COPY(Status),
      CTP_COPY(ErrorID), CTP_COPY(ErrorMsg), CTP_COPY(IsSwapOrder));
  static constexpr auto kLogged =
      ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(InstrumentID));
};

struct ParkedOrderAction : Request {
  using Client = CThostFtdcParkedOrderActionFieldEx;
  using Vendor = CThostFtdcParkedOrderActionField;
  CTP_OPERATION(ReqParkedOrderAction);
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(OrderActionRef), CTP_COPY(OrderRef),
      CTP_COPY(RequestID), CTP_COPY(FrontID), CTP_COPY(SessionID), CTP_COPY(ExchangeID),
      CTP_COPY(OrderSysID), CTP_COPY(ActionFlag), CTP_COPY(LimitPrice), CTP_COPY(VolumeChange),
      CTP_COPY(UserID), CTP_COPY(InstrumentID), CTP_COPY(ParkedOrderActionID), CTP_COPY(UserType),
      CTP_COPY(Status), CTP_COPY(ErrorID), CTP_COPY(ErrorMsg));
  static constexpr auto kLogged =
      ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(InstrumentID));
};

// ---------------------------------------------------------------------------------------------
// Plain translations: queries, bank and service requests

// The many requests that copy and name only BrokerID, InvestorID and InstrumentID.
#define CTP_BROKER_INVESTOR_INSTRUMENT(name, operation, client, vendor, ...)                     \
  struct name : Request {                                                                        \
    using Client = client;                                                                       \
    using Vendor = vendor;                                                                       \
    CTP_OPERATION(operation);                                                                    \
    static constexpr auto kCopied = ctpfields::FieldList(                                        \
        CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID) __VA_OPT__(, ) __VA_ARGS__); \
    static constexpr auto kLogged =                                                              \
        ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(InstrumentID));     \
  }

CTP_BROKER_INVESTOR_INSTRUMENT(QryOrder, ReqQryOrder, CThostFtdcQryOrderFieldEx, CThostFtdcQryOrderField,
                               CTP_COPY(ExchangeID), CTP_COPY(OrderSysID));
CTP_BROKER_INVESTOR_INSTRUMENT(QryTrade, ReqQryTrade, CThostFtdcQryTradeFieldEx, CThostFtdcQryTradeField,
                               CTP_COPY(ExchangeID), CTP_COPY(TradeID));
CTP_BROKER_INVESTOR_INSTRUMENT(QryInvestorPosition, ReqQryInvestorPosition,
                               CThostFtdcQryInvestorPositionFieldEx, CThostFtdcQryInvestorPositionField);
CTP_BROKER_INVESTOR_INSTRUMENT(QryInvestorPositionDetail, ReqQryInvestorPositionDetail,
                               CThostFtdcQryInvestorPositionDetailFieldEx,
                               CThostFtdcQryInvestorPositionDetailField);
CTP_BROKER_INVESTOR_INSTRUMENT(QryInstrumentMarginRate, ReqQryInstrumentMarginRate,
                               CThostFtdcQryInstrumentMarginRateFieldEx,
                               CThostFtdcQryInstrumentMarginRateField, CTP_COPY(HedgeFlag));
CTP_BROKER_INVESTOR_INSTRUMENT(QryInstrumentCommissionRate, ReqQryInstrumentCommissionRate,
                               CThostFtdcQryInstrumentCommissionRateFieldEx,
                               CThostFtdcQryInstrumentCommissionRateField);
CTP_BROKER_INVESTOR_INSTRUMENT(QryOptionInstrCommRate, ReqQryOptionInstrCommRate,
                               CThostFtdcQryOptionInstrCommRateFieldEx, CThostFtdcQryOptionInstrCommRateField);
CTP_BROKER_INVESTOR_INSTRUMENT(QryOptionInstrTradeCost, ReqQryOptionInstrTradeCost,
                               CThostFtdcQryOptionInstrTradeCostFieldEx,
                               CThostFtdcQryOptionInstrTradeCostField, CTP_COPY(HedgeFlag),
                               CTP_COPY(InputPrice), CTP_COPY(UnderlyingPrice));
CTP_BROKER_INVESTOR_INSTRUMENT(ForQuoteInsert, ReqForQuoteInsert, CThostFtdcInputForQuoteFieldEx,
                               CThostFtdcInputForQuoteField, CTP_COPY(ForQuoteRef), CTP_COPY(UserID));
CTP_BROKER_INVESTOR_INSTRUMENT(QryForQuote, ReqQryForQuote, CThostFtdcQryForQuoteFieldEx,
                               CThostFtdcQryForQuoteField, CTP_COPY(ExchangeID), CTP_COPY(InsertTimeStart),
                               CTP_COPY(InsertTimeEnd));
CTP_BROKER_INVESTOR_INSTRUMENT(QryParkedOrder, ReqQryParkedOrder, CThostFtdcQryParkedOrderFieldEx,
                               CThostFtdcQryParkedOrderField, CTP_COPY(ExchangeID));
CTP_BROKER_INVESTOR_INSTRUMENT(QryParkedOrderAction, ReqQryParkedOrderAction,
                               CThostFtdcQryParkedOrderActionFieldEx, CThostFtdcQryParkedOrderActionField,
                               CTP_COPY(ExchangeID));
#undef CTP_BROKER_INVESTOR_INSTRUMENT

// The requests that copy and name only BrokerID and InvestorID.
#define CTP_BROKER_INVESTOR(name, operation, client, vendor)                                        \
  struct name : Request {                                                                           \
    using Client = client;                                                                          \
    using Vendor = vendor;                                                                          \
    CTP_OPERATION(operation);                                                                       \
    static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID)); \
    static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID));   \
  }

CTP_BROKER_INVESTOR(QrySettlementInfoConfirm, ReqQrySettlementInfoConfirm,
                    CThostFtdcQrySettlementInfoConfirmFieldEx, CThostFtdcQrySettlementInfoConfirmField);
CTP_BROKER_INVESTOR(QryTradingNotice, ReqQryTradingNotice, CThostFtdcQryTradingNoticeFieldEx,
                    CThostFtdcQryTradingNoticeField);
CTP_BROKER_INVESTOR(QryInvestor, ReqQryInvestor, CThostFtdcQryInvestorFieldEx, CThostFtdcQryInvestorField);
CTP_BROKER_INVESTOR(QryCFMMCTradingAccountKey, ReqQryCFMMCTradingAccountKey,
                    CThostFtdcQryCFMMCTradingAccountKeyFieldEx, CThostFtdcQryCFMMCTradingAccountKeyField);
CTP_BROKER_INVESTOR(QueryCFMMCTradingAccountToken, ReqQueryCFMMCTradingAccountToken,
                    CThostFtdcQueryCFMMCTradingAccountTokenFieldEx,
                    CThostFtdcQueryCFMMCTradingAccountTokenField);
#undef CTP_BROKER_INVESTOR

struct QryInvestorPositionCombineDetail : Request {
  using Client = CThostFtdcQryInvestorPositionCombineDetailFieldEx;
  using Vendor = CThostFtdcQryInvestorPositionCombineDetailField;
  CTP_OPERATION(ReqQryInvestorPositionCombineDetail);
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(CombInstrumentID));
  static constexpr auto kLogged =
      ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(CombInstrumentID));
};

struct QryTradingAccount : Request {
  using Client = CThostFtdcQryTradingAccountFieldEx;
  using Vendor = CThostFtdcQryTradingAccountField;
  CTP_OPERATION(ReqQryTradingAccount);
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(CurrencyID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG_AS("UserID", InvestorID));
};

struct QryInstrument : Request {
  using Client = CThostFtdcQryInstrumentFieldEx;
  using Vendor = CThostFtdcQryInstrumentField;
  CTP_OPERATION(ReqQryInstrument);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(InstrumentID), CTP_COPY(ExchangeID),
                                                       CTP_COPY(ExchangeInstID), CTP_COPY(ProductID));
  static constexpr auto kLogged =
      ctpfields::FieldList(CTP_LOG(ExchangeID), CTP_LOG(ProductID), CTP_LOG(InstrumentID));
};

struct SettlementInfoConfirm : Request {
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  using Vendor = CThostFtdcSettlementInfoConfirmField;
  CTP_OPERATION(ReqSettlementInfoConfirm);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID),
                                                       CTP_COPY(ConfirmDate), CTP_COPY(ConfirmTime));
  static constexpr auto kLogged =
      ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(ConfirmTime));
};

struct QrySettlementInfo : Request {
  using Client = CThostFtdcQrySettlementInfoFieldEx;
  using Vendor = CThostFtdcQrySettlementInfoField;
  CTP_OPERATION(ReqQrySettlementInfo);
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(TradingDay));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID));
};

struct QryTransferBank : Request {
  using Client = CThostFtdcQryTransferBankFieldEx;
  using Vendor = CThostFtdcQryTransferBankField;
  CTP_OPERATION(ReqQryTransferBank);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BankID), CTP_COPY(BankBrchID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BankBrchID));
};

struct QryContractBank : Request {
  using Client = CThostFtdcQryContractBankFieldEx;
  using Vendor = CThostFtdcQryContractBankField;
  CTP_OPERATION(ReqQryContractBank);
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(BankID), CTP_COPY(BankBrchID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BankBrchID));
};

// The two transfers copy the whole record, TradeCode to TransferStatus; the bank and account
// passwords go to the counter and never into a line.
#define CTP_TRANSFER(name, operation)                                                                  \
  struct name : Request {                                                                              \
    using Client = CThostFtdcReqTransferFieldEx;                                                       \
    using Vendor = CThostFtdcReqTransferField;                                                         \
    CTP_OPERATION(operation);                                                                          \
    static constexpr auto kCopied = ctpfields::FieldList(                                              \
        CTP_COPY(TradeCode), CTP_COPY(BankID), CTP_COPY(BankBranchID), CTP_COPY(BrokerID),             \
        CTP_COPY(BrokerBranchID), CTP_COPY(TradeDate), CTP_COPY(TradeTime), CTP_COPY(BankSerial),      \
        CTP_COPY(TradingDay), CTP_COPY(PlateSerial), CTP_COPY(LastFragment), CTP_COPY(SessionID),      \
        CTP_COPY(CustomerName), CTP_COPY(IdCardType), CTP_COPY(IdentifiedCardNo), CTP_COPY(CustType),  \
        CTP_COPY(BankAccount), CTP_COPY(BankPassWord), CTP_COPY(AccountID), CTP_COPY(Password),        \
        CTP_COPY(InstallID), CTP_COPY(FutureSerial), CTP_COPY(UserID), CTP_COPY(VerifyCertNoFlag),     \
        CTP_COPY(CurrencyID), CTP_COPY(TradeAmount), CTP_COPY(FutureFetchAmount), CTP_COPY(FeePayFlag), \
        CTP_COPY(CustFee), CTP_COPY(BrokerFee), CTP_COPY(Message), CTP_COPY(Digest),                   \
        CTP_COPY(BankAccType), CTP_COPY(DeviceID), CTP_COPY(BankSecuAccType), CTP_COPY(BrokerIDByBank), \
        CTP_COPY(BankSecuAcc), CTP_COPY(BankPwdFlag), CTP_COPY(SecuPwdFlag), CTP_COPY(OperNo),         \
        CTP_COPY(RequestID), CTP_COPY(TID), CTP_COPY(TransferStatus));                                 \
    static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BrokerID));          \
  }

CTP_TRANSFER(FromBankToFutureByFuture, ReqFromBankToFutureByFuture);
CTP_TRANSFER(FromFutureToBankByFuture, ReqFromFutureToBankByFuture);
#undef CTP_TRANSFER

struct QueryBankAccountMoneyByFuture : Request {
  using Client = CThostFtdcReqQueryAccountFieldEx;
  using Vendor = CThostFtdcReqQueryAccountField;
  CTP_OPERATION(ReqQueryBankAccountMoneyByFuture);
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_COPY(TradeCode), CTP_COPY(BankID), CTP_COPY(BankBranchID), CTP_COPY(BrokerID),
      CTP_COPY(BrokerBranchID), CTP_COPY(TradeDate), CTP_COPY(TradeTime), CTP_COPY(BankSerial),
      CTP_COPY(TradingDay), CTP_COPY(PlateSerial), CTP_COPY(LastFragment), CTP_COPY(SessionID),
      CTP_COPY(CustomerName), CTP_COPY(IdCardType), CTP_COPY(IdentifiedCardNo), CTP_COPY(CustType),
      CTP_COPY(BankAccount), CTP_COPY(BankPassWord), CTP_COPY(AccountID), CTP_COPY(Password),
      CTP_COPY(FutureSerial), CTP_COPY(InstallID), CTP_COPY(UserID), CTP_COPY(VerifyCertNoFlag),
      CTP_COPY(CurrencyID), CTP_COPY(Digest), CTP_COPY(BankAccType), CTP_COPY(DeviceID),
      CTP_COPY(BankSecuAccType), CTP_COPY(BrokerIDByBank), CTP_COPY(BankSecuAcc), CTP_COPY(BankPwdFlag),
      CTP_COPY(SecuPwdFlag), CTP_COPY(OperNo), CTP_COPY(RequestID), CTP_COPY(TID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BrokerID));
};

struct QryTransferSerial : Request {
  using Client = CThostFtdcQryTransferSerialFieldEx;
  using Vendor = CThostFtdcQryTransferSerialField;
  CTP_OPERATION(ReqQryTransferSerial);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(AccountID), CTP_COPY(BankID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BrokerID));
};

struct QryAccountregister : Request {
  using Client = CThostFtdcQryAccountregisterFieldEx;
  using Vendor = CThostFtdcQryAccountregisterField;
  CTP_OPERATION(ReqQryAccountregister);
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(AccountID), CTP_COPY(BankID),
                           CTP_COPY(BankBranchID), CTP_COPY(CurrencyID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BrokerID));
};

struct QryExecOrder : Request {
  using Client = CThostFtdcQryExecOrderFieldEx;
  using Vendor = CThostFtdcQryExecOrderField;
  CTP_OPERATION(ReqQryExecOrder);
  static constexpr auto kCopied = ctpfields::FieldList(
      CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID), CTP_COPY(ExchangeID),
      CTP_COPY(ExecOrderSysID), CTP_COPY(InsertTimeStart), CTP_COPY(InsertTimeEnd));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(InstrumentID), CTP_LOG(InvestorID),
                                                       CTP_LOG(ExchangeID), CTP_LOG(ExecOrderSysID));
};

struct QryNotice : Request {
  using Client = CThostFtdcQryNoticeFieldEx;
  using Vendor = CThostFtdcQryNoticeField;
  CTP_OPERATION(ReqQryNotice);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID));
};

struct QryBrokerTradingParams : Request {
  using Client = CThostFtdcQryBrokerTradingParamsFieldEx;
  using Vendor = CThostFtdcQryBrokerTradingParamsField;
  CTP_OPERATION(ReqQryBrokerTradingParams);
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(CurrencyID));
  static constexpr auto kLogged =
      ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(CurrencyID));
};

struct RemoveParkedOrder : Request {
  using Client = CThostFtdcRemoveParkedOrderFieldEx;
  using Vendor = CThostFtdcRemoveParkedOrderField;
  CTP_OPERATION(ReqRemoveParkedOrder);
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(ParkedOrderID));
  static constexpr auto kLogged =
      ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(ParkedOrderID));
};

struct RemoveParkedOrderAction : Request {
  using Client = CThostFtdcRemoveParkedOrderActionFieldEx;
  using Vendor = CThostFtdcRemoveParkedOrderActionField;
  CTP_OPERATION(ReqRemoveParkedOrderAction);
  static constexpr auto kCopied =
      ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(ParkedOrderActionID));
  static constexpr auto kLogged =
      ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(ParkedOrderActionID));
};

#undef CTP_OPERATION

}  // namespace ctpreq
