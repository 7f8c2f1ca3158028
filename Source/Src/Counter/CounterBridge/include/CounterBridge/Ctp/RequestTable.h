/*
 * Each struct in ctpreq ties a client record (Client) to a vendor record (Vendor) and to a member
 * function of CThostFtdcTraderApi (kSend), with kName holding that function's name as text.
 * kCopied lists the fields taken from client to vendor, and kLogged the fields the detail line
 * names. A struct inherits Request's kLoginGuard of Required unless it declares its own, which
 * hides the base's by name. Three macros build the repetitive entries, and each is undefined after
 * its last use so none leaks into files that include this header. Every member is a compile-time
 * constant, so the table holds no state.
 */
#pragma once
// The requests of the CTP adapters, one description each: the client and vendor records, the
// vendor operation (whose name is also the request's name in the log), the fields copied, the
// fields the detail line names, and whether the request needs a login. The adapters send them
// all through one mechanism (CtpTradeApiBase::Send); the order insert and order action add the
// session's order references and keep their own detail lines.
#include <string_view>

#include "Vendors/Ctp/CtpTraderApi.h"
#include "CounterCommon/RequestFields.h"
#include "CounterBridge/ThostFtdcUserApiStructEx.h"

namespace ctpreq {

// Read from each request struct's kLoginGuard; a struct that declares none gets Required through
// Request.
enum class LoginGuard {
  Required,        // -13 while not logged in
  NotRequired,     // login and logout
  PasswordUpdate,  // as the adapter's traits say
};

// A derived struct's own static kLoginGuard hides this one rather than clashing with it, so a
// lookup through the derived type finds the derived value and falls back to Required only when
// none is declared.
struct Request {
  static constexpr LoginGuard kLoginGuard = LoginGuard::Required;
};

// #operation stringizes the token, so CTP_OPERATION(ReqUserLogin) gives kName "ReqUserLogin" and
// kSend &CThostFtdcTraderApi::ReqUserLogin; the logged name cannot drift from the function called,
// and a token naming no member fails to compile. The macro ends without a semicolon, so each use
// supplies one.
#define CTP_OPERATION(operation)                            \
  static constexpr std::string_view kName = #operation;     \
  static constexpr auto kSend = &CThostFtdcTraderApi::operation

// ---------------------------------------------------------------------------------------------
// Session and orders

struct UserLogin : Request {
  using Client = CThostFtdcReqUserLoginFieldEx;
  using Vendor = CThostFtdcReqUserLoginField;
  CTP_OPERATION(ReqUserLogin);
  // A guarded login could never be sent, since nothing is logged in before it.
  static constexpr LoginGuard kLoginGuard = LoginGuard::NotRequired;
  // UserProductInfo is the configured one, never the client's.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(TradingDay), REQ_COPY(BrokerID), REQ_COPY(UserID), REQ_COPY(Password),
      REQ_COPY(InterfaceProductInfo), REQ_COPY(ProtocolInfo), REQ_COPY(MacAddress),
      REQ_COPY(OneTimePassword), REQ_COPY(ClientIPAddress));
  // Password is copied to the vendor record, but only BrokerID and UserID are named in the line.
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(UserID));
};

struct UserLogout : Request {
  using Client = CThostFtdcUserLogoutFieldEx;
  using Vendor = CThostFtdcUserLogoutField;
  CTP_OPERATION(ReqUserLogout);
  // Not guarded, like the login; here kCopied and kLogged name the same two fields.
  static constexpr LoginGuard kLoginGuard = LoginGuard::NotRequired;
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(UserID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(UserID));
};

struct UserPasswordUpdate : Request {
  using Client = CThostFtdcUserPasswordUpdateFieldEx;
  using Vendor = CThostFtdcUserPasswordUpdateField;
  CTP_OPERATION(ReqUserPasswordUpdate);
  // Resolved from the adapter's traits: CstkTradeApiTraits sets kPasswordUpdatesNeedLogin false,
  // so for that adapter this update goes out with or without a login.
  static constexpr LoginGuard kLoginGuard = LoginGuard::PasswordUpdate;
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(UserID),
                                                       REQ_COPY(OldPassword), REQ_COPY(NewPassword));
  // OldPassword and NewPassword are copied but kept out of the line.
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(UserID));
};

struct TradingAccountPasswordUpdate : Request {
  using Client = CThostFtdcTradingAccountPasswordUpdateFieldEx;
  using Vendor = CThostFtdcTradingAccountPasswordUpdateField;
  CTP_OPERATION(ReqTradingAccountPasswordUpdate);
  // Guarded by the same traits switch as the user password update.
  static constexpr LoginGuard kLoginGuard = LoginGuard::PasswordUpdate;
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(AccountID), REQ_COPY(OldPassword),
                           REQ_COPY(NewPassword), REQ_COPY(CurrencyID));
  // AccountID takes the place of UserID in the line; CurrencyID and both passwords are copied
  // without being named.
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(AccountID));
};

// OrderRef comes from the account's session; UserID, BusinessUnit, IsSwapOrder, ExchangeID and
// the fields after it stay empty.
struct OrderInsert : Request {
  using Client = CThostFtdcInputOrderFieldEx;
  using Vendor = CThostFtdcInputOrderField;
  // OrderRef is left out of kCopied, so the client's own OrderRef never reaches the vendor record
  // through this list.
  CTP_OPERATION(ReqOrderInsert);
  // No kLogged is declared here; every other entry except OrderAction has one.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID), REQ_COPY(OrderPriceType),
      REQ_COPY(Direction), REQ_COPY(CombOffsetFlag), REQ_COPY(CombHedgeFlag), REQ_COPY(LimitPrice),
      REQ_COPY(VolumeTotalOriginal), REQ_COPY(TimeCondition), REQ_COPY(GTDDate),
      REQ_COPY(VolumeCondition), REQ_COPY(MinVolume), REQ_COPY(ContingentCondition),
      REQ_COPY(StopPrice), REQ_COPY(ForceCloseReason), REQ_COPY(IsAutoSuspend), REQ_COPY(RequestID),
      REQ_COPY(UserForceClose));
};

// FrontID, SessionID and OrderRef come from the session's order map.
struct OrderAction : Request {
  using Client = CThostFtdcInputOrderActionFieldEx;
  using Vendor = CThostFtdcInputOrderActionField;
  // FrontID, SessionID and OrderRef are absent from kCopied, so the client's values of them are
  // not carried by this list, while ExchangeID and OrderSysID are.
  CTP_OPERATION(ReqOrderAction);
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(OrderActionRef), REQ_COPY(RequestID),
      REQ_COPY(ExchangeID), REQ_COPY(OrderSysID), REQ_COPY(ActionFlag), REQ_COPY(LimitPrice),
      REQ_COPY(VolumeChange), REQ_COPY(InstrumentID));
};

// ExecOrderRef is made from the request id.
struct ExecOrderInsert : Request {
  using Client = CThostFtdcInputExecOrderFieldEx;
  using Vendor = CThostFtdcInputExecOrderField;
  // ExecOrderRef is named in kLogged though absent from kCopied.
  CTP_OPERATION(ReqExecOrderInsert);
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID), REQ_COPY(UserID),
      REQ_COPY(Volume), REQ_COPY(RequestID), REQ_COPY(BusinessUnit), REQ_COPY(OffsetFlag),
      REQ_COPY(HedgeFlag), REQ_COPY(ActionType), REQ_COPY(PosiDirection),
      REQ_COPY(ReservePositionFlag), REQ_COPY(CloseFlag));
  static constexpr auto kLogged = reqfields::FieldList(
      REQ_LOG(UserID), REQ_LOG(ExecOrderRef), REQ_LOG(InvestorID), REQ_LOG(InstrumentID),
      REQ_LOG(Volume), REQ_LOG(BusinessUnit), REQ_LOG(OffsetFlag), REQ_LOG(HedgeFlag));
};

struct ExecOrderAction : Request {
  using Client = CThostFtdcInputExecOrderActionFieldEx;
  using Vendor = CThostFtdcInputExecOrderActionField;
  // Unlike OrderAction, FrontID, SessionID and ExecOrderRef are copied straight from the client
  // record.
  CTP_OPERATION(ReqExecOrderAction);
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(ExecOrderActionRef), REQ_COPY(ExecOrderRef),
      REQ_COPY(RequestID), REQ_COPY(FrontID), REQ_COPY(SessionID), REQ_COPY(ExchangeID),
      REQ_COPY(ExecOrderSysID), REQ_COPY(ActionFlag), REQ_COPY(UserID), REQ_COPY(InstrumentID));
  // Names only UserID and ExecOrderRef; BrokerID and InvestorID are copied but not named.
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(UserID), REQ_LOG(ExecOrderRef));
};

struct ParkedOrderInsert : Request {
  using Client = CThostFtdcParkedOrderFieldEx;
  using Vendor = CThostFtdcParkedOrderField;
  // Unlike OrderInsert, OrderRef is copied from the client, along with the client's Status,
  // ErrorID and ErrorMsg.
  CTP_OPERATION(ReqParkedOrderInsert);
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID), REQ_COPY(OrderRef),
      REQ_COPY(UserID), REQ_COPY(OrderPriceType), REQ_COPY(Direction), REQ_COPY(CombOffsetFlag),
      REQ_COPY(CombHedgeFlag), REQ_COPY(LimitPrice), REQ_COPY(VolumeTotalOriginal),
      REQ_COPY(TimeCondition), REQ_COPY(GTDDate), REQ_COPY(VolumeCondition), REQ_COPY(MinVolume),
      REQ_COPY(ContingentCondition), REQ_COPY(StopPrice), REQ_COPY(ForceCloseReason),
      REQ_COPY(IsAutoSuspend), REQ_COPY(BusinessUnit), REQ_COPY(RequestID), REQ_COPY(UserForceClose),
      REQ_COPY(ExchangeID), REQ_COPY(ParkedOrderID), REQ_COPY(UserType), REQ_COPY(Status),
      REQ_COPY(ErrorID), REQ_COPY(ErrorMsg), REQ_COPY(IsSwapOrder));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(InstrumentID));
};

struct ParkedOrderAction : Request {
  using Client = CThostFtdcParkedOrderActionFieldEx;
  using Vendor = CThostFtdcParkedOrderActionField;
  // Copies FrontID, SessionID and OrderRef from the client, unlike OrderAction.
  CTP_OPERATION(ReqParkedOrderAction);
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(OrderActionRef), REQ_COPY(OrderRef),
      REQ_COPY(RequestID), REQ_COPY(FrontID), REQ_COPY(SessionID), REQ_COPY(ExchangeID),
      REQ_COPY(OrderSysID), REQ_COPY(ActionFlag), REQ_COPY(LimitPrice), REQ_COPY(VolumeChange),
      REQ_COPY(UserID), REQ_COPY(InstrumentID), REQ_COPY(ParkedOrderActionID), REQ_COPY(UserType),
      REQ_COPY(Status), REQ_COPY(ErrorID), REQ_COPY(ErrorMsg));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(InstrumentID));
};

// ---------------------------------------------------------------------------------------------
// Plain translations: queries, bank and service requests

// The many requests that copy and name only BrokerID, InvestorID and InstrumentID.
#define CTP_BROKER_INVESTOR_INSTRUMENT(name, operation, client, vendor, ...)                     \
  struct name : Request {                                                                        \
    using Client = client;                                                                       \
    using Vendor = vendor;                                                                       \
    CTP_OPERATION(operation);                                                                    \
    static constexpr auto kCopied = reqfields::FieldList(                                        \
        REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID) __VA_OPT__(, ) __VA_ARGS__); \
    static constexpr auto kLogged =                                                              \
        reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(InstrumentID));     \
  }

// __VA_OPT__(, ) inserts the comma only when extra REQ_COPY entries follow (C++20), so QryOrder
// copies five fields and QryInvestorPosition exactly three; the extras are copied but never named,
// since kLogged is fixed at the three common fields.
CTP_BROKER_INVESTOR_INSTRUMENT(QryOrder, ReqQryOrder, CThostFtdcQryOrderFieldEx, CThostFtdcQryOrderField,
                               REQ_COPY(ExchangeID), REQ_COPY(OrderSysID));
CTP_BROKER_INVESTOR_INSTRUMENT(QryTrade, ReqQryTrade, CThostFtdcQryTradeFieldEx, CThostFtdcQryTradeField,
                               REQ_COPY(ExchangeID), REQ_COPY(TradeID));
// No extras: copies and names exactly BrokerID, InvestorID and InstrumentID.
CTP_BROKER_INVESTOR_INSTRUMENT(QryInvestorPosition, ReqQryInvestorPosition,
                               CThostFtdcQryInvestorPositionFieldEx, CThostFtdcQryInvestorPositionField);
CTP_BROKER_INVESTOR_INSTRUMENT(QryInvestorPositionDetail, ReqQryInvestorPositionDetail,
                               CThostFtdcQryInvestorPositionDetailFieldEx,
                               CThostFtdcQryInvestorPositionDetailField);
// HedgeFlag is copied but not named in the line.
CTP_BROKER_INVESTOR_INSTRUMENT(QryInstrumentMarginRate, ReqQryInstrumentMarginRate,
                               CThostFtdcQryInstrumentMarginRateFieldEx,
                               CThostFtdcQryInstrumentMarginRateField, REQ_COPY(HedgeFlag));
CTP_BROKER_INVESTOR_INSTRUMENT(QryInstrumentCommissionRate, ReqQryInstrumentCommissionRate,
                               CThostFtdcQryInstrumentCommissionRateFieldEx,
                               CThostFtdcQryInstrumentCommissionRateField);
CTP_BROKER_INVESTOR_INSTRUMENT(QryOptionInstrCommRate, ReqQryOptionInstrCommRate,
                               CThostFtdcQryOptionInstrCommRateFieldEx, CThostFtdcQryOptionInstrCommRateField);
// HedgeFlag, InputPrice and UnderlyingPrice are copied; the line still shows only the common
// three.
CTP_BROKER_INVESTOR_INSTRUMENT(QryOptionInstrTradeCost, ReqQryOptionInstrTradeCost,
                               CThostFtdcQryOptionInstrTradeCostFieldEx,
                               CThostFtdcQryOptionInstrTradeCostField, REQ_COPY(HedgeFlag),
                               REQ_COPY(InputPrice), REQ_COPY(UnderlyingPrice));
// An insert sharing the query macro; the macro declares no kLoginGuard, so it stays Required
// through Request.
CTP_BROKER_INVESTOR_INSTRUMENT(ForQuoteInsert, ReqForQuoteInsert, CThostFtdcInputForQuoteFieldEx,
                               CThostFtdcInputForQuoteField, REQ_COPY(ForQuoteRef), REQ_COPY(UserID));
// The insert-time range is copied but not named.
CTP_BROKER_INVESTOR_INSTRUMENT(QryForQuote, ReqQryForQuote, CThostFtdcQryForQuoteFieldEx,
                               CThostFtdcQryForQuoteField, REQ_COPY(ExchangeID), REQ_COPY(InsertTimeStart),
                               REQ_COPY(InsertTimeEnd));
// Both parked-order queries add ExchangeID to the copied fields only.
CTP_BROKER_INVESTOR_INSTRUMENT(QryParkedOrder, ReqQryParkedOrder, CThostFtdcQryParkedOrderFieldEx,
                               CThostFtdcQryParkedOrderField, REQ_COPY(ExchangeID));
CTP_BROKER_INVESTOR_INSTRUMENT(QryParkedOrderAction, ReqQryParkedOrderAction,
                               CThostFtdcQryParkedOrderActionFieldEx, CThostFtdcQryParkedOrderActionField,
                               REQ_COPY(ExchangeID));
#undef CTP_BROKER_INVESTOR_INSTRUMENT

// The requests that copy and name only BrokerID and InvestorID.
#define CTP_BROKER_INVESTOR(name, operation, client, vendor)                                        \
  struct name : Request {                                                                           \
    using Client = client;                                                                          \
    using Vendor = vendor;                                                                          \
    CTP_OPERATION(operation);                                                                       \
    static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID)); \
    static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID));   \
  }

// This macro takes no extra fields, so an entry needing one more field gets a struct of its own,
// as QryInvestorPositionCombineDetail below does.
CTP_BROKER_INVESTOR(QrySettlementInfoConfirm, ReqQrySettlementInfoConfirm,
                    CThostFtdcQrySettlementInfoConfirmFieldEx, CThostFtdcQrySettlementInfoConfirmField);
CTP_BROKER_INVESTOR(QryTradingNotice, ReqQryTradingNotice, CThostFtdcQryTradingNoticeFieldEx,
                    CThostFtdcQryTradingNoticeField);
CTP_BROKER_INVESTOR(QryInvestor, ReqQryInvestor, CThostFtdcQryInvestorFieldEx, CThostFtdcQryInvestorField);
// Copies and names only BrokerID and InvestorID, like the other entries built by this macro.
CTP_BROKER_INVESTOR(QryCFMMCTradingAccountKey, ReqQryCFMMCTradingAccountKey,
                    CThostFtdcQryCFMMCTradingAccountKeyFieldEx, CThostFtdcQryCFMMCTradingAccountKeyField);
CTP_BROKER_INVESTOR(QueryCFMMCTradingAccountToken, ReqQueryCFMMCTradingAccountToken,
                    CThostFtdcQueryCFMMCTradingAccountTokenFieldEx,
                    CThostFtdcQueryCFMMCTradingAccountTokenField);
#undef CTP_BROKER_INVESTOR

// Uses CombInstrumentID rather than InstrumentID, which is why neither macro fits.
struct QryInvestorPositionCombineDetail : Request {
  using Client = CThostFtdcQryInvestorPositionCombineDetailFieldEx;
  using Vendor = CThostFtdcQryInvestorPositionCombineDetailField;
  CTP_OPERATION(ReqQryInvestorPositionCombineDetail);
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(CombInstrumentID));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(CombInstrumentID));
};

struct QryTradingAccount : Request {
  using Client = CThostFtdcQryTradingAccountFieldEx;
  using Vendor = CThostFtdcQryTradingAccountField;
  CTP_OPERATION(ReqQryTradingAccount);
  // CurrencyID is copied but not named.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(CurrencyID));
  // The only entry whose logged field comes with an explicit label text: the field is InvestorID
  // and the text passed is "UserID".
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG_AS("UserID", InvestorID));
};

struct QryInstrument : Request {
  using Client = CThostFtdcQryInstrumentFieldEx;
  using Vendor = CThostFtdcQryInstrumentField;
  // Carries no BrokerID or InvestorID; ExchangeInstID is copied but not named.
  CTP_OPERATION(ReqQryInstrument);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(InstrumentID), REQ_COPY(ExchangeID),
                                                       REQ_COPY(ExchangeInstID), REQ_COPY(ProductID));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(ExchangeID), REQ_LOG(ProductID), REQ_LOG(InstrumentID));
};

struct SettlementInfoConfirm : Request {
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  using Vendor = CThostFtdcSettlementInfoConfirmField;
  CTP_OPERATION(ReqSettlementInfoConfirm);
  // ConfirmDate is copied but left out of kLogged, which names ConfirmTime alone of the two.
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID),
                                                       REQ_COPY(ConfirmDate), REQ_COPY(ConfirmTime));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(ConfirmTime));
};

struct QrySettlementInfo : Request {
  using Client = CThostFtdcQrySettlementInfoFieldEx;
  using Vendor = CThostFtdcQrySettlementInfoField;
  CTP_OPERATION(ReqQrySettlementInfo);
  // TradingDay is copied but not named.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(TradingDay));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID));
};

struct QryTransferBank : Request {
  using Client = CThostFtdcQryTransferBankFieldEx;
  using Vendor = CThostFtdcQryTransferBankField;
  CTP_OPERATION(ReqQryTransferBank);
  // Carries no BrokerID; the same two bank fields are copied and named.
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BankID), REQ_COPY(BankBrchID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BankBrchID));
};

struct QryContractBank : Request {
  using Client = CThostFtdcQryContractBankFieldEx;
  using Vendor = CThostFtdcQryContractBankField;
  CTP_OPERATION(ReqQryContractBank);
  // BrokerID is copied but only the bank fields are named.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(BankID), REQ_COPY(BankBrchID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BankBrchID));
};

// The two transfers copy the whole record, TradeCode to TransferStatus; the bank and account
// passwords go to the counter and never into a line.
#define CTP_TRANSFER(name, operation)                                                                  \
  struct name : Request {                                                                              \
    using Client = CThostFtdcReqTransferFieldEx;                                                       \
    using Vendor = CThostFtdcReqTransferField;                                                         \
    CTP_OPERATION(operation);                                                                          \
    static constexpr auto kCopied = reqfields::FieldList(                                              \
        REQ_COPY(TradeCode), REQ_COPY(BankID), REQ_COPY(BankBranchID), REQ_COPY(BrokerID),             \
        REQ_COPY(BrokerBranchID), REQ_COPY(TradeDate), REQ_COPY(TradeTime), REQ_COPY(BankSerial),      \
        REQ_COPY(TradingDay), REQ_COPY(PlateSerial), REQ_COPY(LastFragment), REQ_COPY(SessionID),      \
        REQ_COPY(CustomerName), REQ_COPY(IdCardType), REQ_COPY(IdentifiedCardNo), REQ_COPY(CustType),  \
        REQ_COPY(BankAccount), REQ_COPY(BankPassWord), REQ_COPY(AccountID), REQ_COPY(Password),        \
        REQ_COPY(InstallID), REQ_COPY(FutureSerial), REQ_COPY(UserID), REQ_COPY(VerifyCertNoFlag),     \
        REQ_COPY(CurrencyID), REQ_COPY(TradeAmount), REQ_COPY(FutureFetchAmount), REQ_COPY(FeePayFlag), \
        REQ_COPY(CustFee), REQ_COPY(BrokerFee), REQ_COPY(Message), REQ_COPY(Digest),                   \
        REQ_COPY(BankAccType), REQ_COPY(DeviceID), REQ_COPY(BankSecuAccType), REQ_COPY(BrokerIDByBank), \
        REQ_COPY(BankSecuAcc), REQ_COPY(BankPwdFlag), REQ_COPY(SecuPwdFlag), REQ_COPY(OperNo),         \
        REQ_COPY(RequestID), REQ_COPY(TID), REQ_COPY(TransferStatus));                                 \
    static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BrokerID));          \
  }

// Both transfers share Client, Vendor and field lists; only the operation, and so kName and kSend,
// differs.
CTP_TRANSFER(FromBankToFutureByFuture, ReqFromBankToFutureByFuture);
// Same expansion with the opposite operation.
CTP_TRANSFER(FromFutureToBankByFuture, ReqFromFutureToBankByFuture);
#undef CTP_TRANSFER

struct QueryBankAccountMoneyByFuture : Request {
  using Client = CThostFtdcReqQueryAccountFieldEx;
  using Vendor = CThostFtdcReqQueryAccountField;
  CTP_OPERATION(ReqQueryBankAccountMoneyByFuture);
  // The transfer record's fields without TradeAmount, FutureFetchAmount, FeePayFlag, CustFee,
  // BrokerFee, Message and TransferStatus; BankPassWord and Password are copied while the line
  // names only BankID and BrokerID.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(TradeCode), REQ_COPY(BankID), REQ_COPY(BankBranchID), REQ_COPY(BrokerID),
      REQ_COPY(BrokerBranchID), REQ_COPY(TradeDate), REQ_COPY(TradeTime), REQ_COPY(BankSerial),
      REQ_COPY(TradingDay), REQ_COPY(PlateSerial), REQ_COPY(LastFragment), REQ_COPY(SessionID),
      REQ_COPY(CustomerName), REQ_COPY(IdCardType), REQ_COPY(IdentifiedCardNo), REQ_COPY(CustType),
      REQ_COPY(BankAccount), REQ_COPY(BankPassWord), REQ_COPY(AccountID), REQ_COPY(Password),
      REQ_COPY(FutureSerial), REQ_COPY(InstallID), REQ_COPY(UserID), REQ_COPY(VerifyCertNoFlag),
      REQ_COPY(CurrencyID), REQ_COPY(Digest), REQ_COPY(BankAccType), REQ_COPY(DeviceID),
      REQ_COPY(BankSecuAccType), REQ_COPY(BrokerIDByBank), REQ_COPY(BankSecuAcc), REQ_COPY(BankPwdFlag),
      REQ_COPY(SecuPwdFlag), REQ_COPY(OperNo), REQ_COPY(RequestID), REQ_COPY(TID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BrokerID));
};

struct QryTransferSerial : Request {
  using Client = CThostFtdcQryTransferSerialFieldEx;
  using Vendor = CThostFtdcQryTransferSerialField;
  CTP_OPERATION(ReqQryTransferSerial);
  // AccountID is copied but only BankID and BrokerID are named.
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(AccountID), REQ_COPY(BankID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BrokerID));
};

struct QryAccountregister : Request {
  using Client = CThostFtdcQryAccountregisterFieldEx;
  using Vendor = CThostFtdcQryAccountregisterField;
  CTP_OPERATION(ReqQryAccountregister);
  // AccountID, BankBranchID and CurrencyID are copied without being named.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(AccountID), REQ_COPY(BankID),
                           REQ_COPY(BankBranchID), REQ_COPY(CurrencyID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BrokerID));
};

struct QryExecOrder : Request {
  using Client = CThostFtdcQryExecOrderFieldEx;
  using Vendor = CThostFtdcQryExecOrderField;
  CTP_OPERATION(ReqQryExecOrder);
  // InsertTimeStart and InsertTimeEnd are copied; BrokerID and both times are left out of kLogged.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID), REQ_COPY(ExchangeID),
      REQ_COPY(ExecOrderSysID), REQ_COPY(InsertTimeStart), REQ_COPY(InsertTimeEnd));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(InstrumentID), REQ_LOG(InvestorID),
                                                       REQ_LOG(ExchangeID), REQ_LOG(ExecOrderSysID));
};

struct QryNotice : Request {
  using Client = CThostFtdcQryNoticeFieldEx;
  using Vendor = CThostFtdcQryNoticeField;
  CTP_OPERATION(ReqQryNotice);
  // The smallest entry: the single field BrokerID, copied and named.
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID));
};

struct QryBrokerTradingParams : Request {
  using Client = CThostFtdcQryBrokerTradingParamsFieldEx;
  using Vendor = CThostFtdcQryBrokerTradingParamsField;
  CTP_OPERATION(ReqQryBrokerTradingParams);
  // kCopied and kLogged name the same three fields.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(CurrencyID));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(CurrencyID));
};

struct RemoveParkedOrder : Request {
  using Client = CThostFtdcRemoveParkedOrderFieldEx;
  using Vendor = CThostFtdcRemoveParkedOrderField;
  CTP_OPERATION(ReqRemoveParkedOrder);
  // Guarded by Request's default; kCopied and kLogged name the same three fields.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(ParkedOrderID));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(ParkedOrderID));
};

struct RemoveParkedOrderAction : Request {
  using Client = CThostFtdcRemoveParkedOrderActionFieldEx;
  using Vendor = CThostFtdcRemoveParkedOrderActionField;
  CTP_OPERATION(ReqRemoveParkedOrderAction);
  // As RemoveParkedOrder, with ParkedOrderActionID in place of ParkedOrderID.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(ParkedOrderActionID));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(ParkedOrderActionID));
};

#undef CTP_OPERATION

}  // namespace ctpreq
