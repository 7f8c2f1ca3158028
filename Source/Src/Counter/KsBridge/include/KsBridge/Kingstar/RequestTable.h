/*
 * Each struct is a compile-time description with no data: the Client and Vendor record types,
 * kName and kSend from KS_OPERATION, kCopied and kLogged from the reqfields lists, and
 * kLoginGuard. kLoginGuard comes from Request unless the struct declares its own. One generic
 * sender in CTradeApi reads these members, so adding a request means adding a struct here with all
 * of them. Only UserLogin, UserLogout and UserPasswordUpdate redeclare kLoginGuard.
 */
#pragma once
// The requests of KsBridge, one description each: the client and vendor records, the vendor
// operation (whose name is also the request's name in its detail line), the fields copied field
// by field across the two packings, the fields the detail line names, and whether the request
// needs a login. CTradeApi sends them all through one mechanism; the order insert and the order
// action add the session's order keys and keep their own copies and lines.
#include <string_view>

#include "CounterCommon/RequestFields.h"
#include "KsBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Kingstar/KsTraderApi.h"

namespace ksreq {

// Chooses whether the sender refuses a request before a login.
enum class LoginGuard {
  Required,     // -1 while not logged in
  NotRequired,  // login, logout and the password change
};

// The base supplies the default guard. A derived struct that declares its own kLoginGuard hides
// this one, and lookup through the derived type finds the derived value.
struct Request {
  static constexpr LoginGuard kLoginGuard = LoginGuard::Required;
};

// Stringizes the operation, so kName reads, for example, "ReqUserLogin", and kSend is the
// member-function pointer of that same operation. The name in the detail line cannot drift from
// the call made. The semicolon comes from the line that uses the macro.
#define KS_OPERATION(operation)                         \
  static constexpr std::string_view kName = #operation; \
  static constexpr auto kSend = &KingstarAPI::CThostFtdcTraderApi::operation

// Login needs no earlier login. Of its copied fields, only BrokerID and UserID reach the detail
// line, so the password and one-time password are copied but never logged.
struct UserLogin : Request {
  using Client = CThostFtdcReqUserLoginFieldEx;
  using Vendor = KingstarAPI::CThostFtdcReqUserLoginField;
  KS_OPERATION(ReqUserLogin);
  static constexpr LoginGuard kLoginGuard = LoginGuard::NotRequired;
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(TradingDay), REQ_COPY(BrokerID), REQ_COPY(UserID), REQ_COPY(Password), REQ_COPY(UserProductInfo), REQ_COPY(InterfaceProductInfo), REQ_COPY(ProtocolInfo), REQ_COPY(MacAddress), REQ_COPY(OneTimePassword), REQ_COPY(ClientIPAddress));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(UserID));
};

// Logout carries only the two ids, both copied and logged.
struct UserLogout : Request {
  using Client = CThostFtdcUserLogoutFieldEx;
  using Vendor = KingstarAPI::CThostFtdcUserLogoutField;
  KS_OPERATION(ReqUserLogout);
  static constexpr LoginGuard kLoginGuard = LoginGuard::NotRequired;
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(UserID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(UserID));
};

// Both passwords are copied to the vendor's record, while the detail line names only the broker
// and user.
struct UserPasswordUpdate : Request {
  using Client = CThostFtdcUserPasswordUpdateFieldEx;
  using Vendor = KingstarAPI::CThostFtdcUserPasswordUpdateField;
  KS_OPERATION(ReqUserPasswordUpdate);
  static constexpr LoginGuard kLoginGuard = LoginGuard::NotRequired;
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(UserID), REQ_COPY(OldPassword), REQ_COPY(NewPassword));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(UserID));
};

// OrderSysID is copied but left out of the detail line.
struct QryOrder : Request {
  using Client = CThostFtdcQryOrderFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryOrderField;
  KS_OPERATION(ReqQryOrder);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID), REQ_COPY(ExchangeID), REQ_COPY(OrderSysID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(InstrumentID));
};

// TradeID is copied but left out of the detail line.
struct QryTrade : Request {
  using Client = CThostFtdcQryTradeFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryTradeField;
  KS_OPERATION(ReqQryTrade);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID), REQ_COPY(ExchangeID), REQ_COPY(TradeID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(InstrumentID));
};

// The copied and logged lists hold the same three fields.
struct QryInvestorPosition : Request {
  using Client = CThostFtdcQryInvestorPositionFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryInvestorPositionField;
  KS_OPERATION(ReqQryInvestorPosition);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(InstrumentID));
};

// The detail line names InvestorID's value under the label UserID.
struct QryTradingAccount : Request {
  using Client = CThostFtdcQryTradingAccountFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryTradingAccountField;
  KS_OPERATION(ReqQryTradingAccount);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG_AS("UserID", InvestorID));
};

// The copied and logged lists hold the same three fields.
struct QryInvestorPositionDetail : Request {
  using Client = CThostFtdcQryInvestorPositionDetailFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryInvestorPositionDetailField;
  KS_OPERATION(ReqQryInvestorPositionDetail);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(InstrumentID));
};

// The only request here that copies neither BrokerID nor InvestorID. It selects by instrument,
// exchange and product ids.
struct QryInstrument : Request {
  using Client = CThostFtdcQryInstrumentFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryInstrumentField;
  KS_OPERATION(ReqQryInstrument);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(InstrumentID), REQ_COPY(ExchangeID), REQ_COPY(ExchangeInstID), REQ_COPY(ProductID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(ExchangeID), REQ_LOG(ProductID), REQ_LOG(InstrumentID));
};

// HedgeFlag is copied only for the margin rate; the commission-rate query below has no such field
// in its list.
struct QryInstrumentMarginRate : Request {
  using Client = CThostFtdcQryInstrumentMarginRateFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryInstrumentMarginRateField;
  KS_OPERATION(ReqQryInstrumentMarginRate);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID), REQ_COPY(HedgeFlag));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(InstrumentID));
};

struct QryInstrumentCommissionRate : Request {
  using Client = CThostFtdcQryInstrumentCommissionRateFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryInstrumentCommissionRateField;
  KS_OPERATION(ReqQryInstrumentCommissionRate);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(InstrumentID));
};

// ConfirmDate and ConfirmTime are both copied, but only ConfirmTime appears in the detail line.
struct SettlementInfoConfirm : Request {
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  using Vendor = KingstarAPI::CThostFtdcSettlementInfoConfirmField;
  KS_OPERATION(ReqSettlementInfoConfirm);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(ConfirmDate), REQ_COPY(ConfirmTime));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID), REQ_LOG(ConfirmTime));
};

struct QrySettlementInfoConfirm : Request {
  using Client = CThostFtdcQrySettlementInfoConfirmFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQrySettlementInfoConfirmField;
  KS_OPERATION(ReqQrySettlementInfoConfirm);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID));
};

// TradingDay is copied but not logged.
struct QrySettlementInfo : Request {
  using Client = CThostFtdcQrySettlementInfoFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQrySettlementInfoField;
  KS_OPERATION(ReqQrySettlementInfo);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(TradingDay));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BrokerID), REQ_LOG(InvestorID));
};

// The detail line names the bank and branch ids, the same fields that are copied.
struct QryTransferBank : Request {
  using Client = CThostFtdcQryTransferBankFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryTransferBankField;
  KS_OPERATION(ReqQryTransferBank);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BankID), REQ_COPY(BankBrchID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BankBrchID));
};

// BrokerID is copied but not logged.
struct QryContractBank : Request {
  using Client = CThostFtdcQryContractBankFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryContractBankField;
  KS_OPERATION(ReqQryContractBank);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(BankID), REQ_COPY(BankBrchID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BankBrchID));
};

// Bank-to-futures and futures-to-bank share one client record, one vendor record and one field
// list; only the vendor operation differs. The bank and account passwords are among the copied
// fields, while the detail line names just BankID and BrokerID.
struct FromBankToFutureByFuture : Request {
  using Client = CThostFtdcReqTransferFieldEx;
  using Vendor = KingstarAPI::CThostFtdcReqTransferField;
  KS_OPERATION(ReqFromBankToFutureByFuture);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(TradeCode), REQ_COPY(BankID), REQ_COPY(BankBranchID), REQ_COPY(BrokerID), REQ_COPY(BrokerBranchID), REQ_COPY(TradeDate), REQ_COPY(TradeTime), REQ_COPY(BankSerial), REQ_COPY(TradingDay), REQ_COPY(PlateSerial), REQ_COPY(LastFragment), REQ_COPY(SessionID), REQ_COPY(CustomerName), REQ_COPY(IdCardType), REQ_COPY(IdentifiedCardNo), REQ_COPY(CustType), REQ_COPY(BankAccount), REQ_COPY(BankPassWord), REQ_COPY(AccountID), REQ_COPY(Password), REQ_COPY(InstallID), REQ_COPY(FutureSerial), REQ_COPY(UserID), REQ_COPY(VerifyCertNoFlag), REQ_COPY(CurrencyID), REQ_COPY(TradeAmount), REQ_COPY(FutureFetchAmount), REQ_COPY(FeePayFlag), REQ_COPY(CustFee), REQ_COPY(BrokerFee), REQ_COPY(Message), REQ_COPY(Digest), REQ_COPY(BankAccType), REQ_COPY(DeviceID), REQ_COPY(BankSecuAccType), REQ_COPY(BrokerIDByBank), REQ_COPY(BankSecuAcc), REQ_COPY(BankPwdFlag), REQ_COPY(SecuPwdFlag), REQ_COPY(OperNo), REQ_COPY(RequestID), REQ_COPY(TID), REQ_COPY(TransferStatus));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BrokerID));
};

// The same list as the bank-to-futures transfer, sent through the other operation.
struct FromFutureToBankByFuture : Request {
  using Client = CThostFtdcReqTransferFieldEx;
  using Vendor = KingstarAPI::CThostFtdcReqTransferField;
  KS_OPERATION(ReqFromFutureToBankByFuture);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(TradeCode), REQ_COPY(BankID), REQ_COPY(BankBranchID), REQ_COPY(BrokerID), REQ_COPY(BrokerBranchID), REQ_COPY(TradeDate), REQ_COPY(TradeTime), REQ_COPY(BankSerial), REQ_COPY(TradingDay), REQ_COPY(PlateSerial), REQ_COPY(LastFragment), REQ_COPY(SessionID), REQ_COPY(CustomerName), REQ_COPY(IdCardType), REQ_COPY(IdentifiedCardNo), REQ_COPY(CustType), REQ_COPY(BankAccount), REQ_COPY(BankPassWord), REQ_COPY(AccountID), REQ_COPY(Password), REQ_COPY(InstallID), REQ_COPY(FutureSerial), REQ_COPY(UserID), REQ_COPY(VerifyCertNoFlag), REQ_COPY(CurrencyID), REQ_COPY(TradeAmount), REQ_COPY(FutureFetchAmount), REQ_COPY(FeePayFlag), REQ_COPY(CustFee), REQ_COPY(BrokerFee), REQ_COPY(Message), REQ_COPY(Digest), REQ_COPY(BankAccType), REQ_COPY(DeviceID), REQ_COPY(BankSecuAccType), REQ_COPY(BrokerIDByBank), REQ_COPY(BankSecuAcc), REQ_COPY(BankPwdFlag), REQ_COPY(SecuPwdFlag), REQ_COPY(OperNo), REQ_COPY(RequestID), REQ_COPY(TID), REQ_COPY(TransferStatus));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BrokerID));
};

// The transfer's list without the amount and fee fields, Message and TransferStatus, since a
// balance query moves no money.
struct QueryBankAccountMoneyByFuture : Request {
  using Client = CThostFtdcReqQueryAccountFieldEx;
  using Vendor = KingstarAPI::CThostFtdcReqQueryAccountField;
  KS_OPERATION(ReqQueryBankAccountMoneyByFuture);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(TradeCode), REQ_COPY(BankID), REQ_COPY(BankBranchID), REQ_COPY(BrokerID), REQ_COPY(BrokerBranchID), REQ_COPY(TradeDate), REQ_COPY(TradeTime), REQ_COPY(BankSerial), REQ_COPY(TradingDay), REQ_COPY(PlateSerial), REQ_COPY(LastFragment), REQ_COPY(SessionID), REQ_COPY(CustomerName), REQ_COPY(IdCardType), REQ_COPY(IdentifiedCardNo), REQ_COPY(CustType), REQ_COPY(BankAccount), REQ_COPY(BankPassWord), REQ_COPY(AccountID), REQ_COPY(Password), REQ_COPY(InstallID), REQ_COPY(FutureSerial), REQ_COPY(UserID), REQ_COPY(VerifyCertNoFlag), REQ_COPY(CurrencyID), REQ_COPY(Digest), REQ_COPY(BankAccType), REQ_COPY(DeviceID), REQ_COPY(BankSecuAccType), REQ_COPY(BrokerIDByBank), REQ_COPY(BankSecuAcc), REQ_COPY(BankPwdFlag), REQ_COPY(SecuPwdFlag), REQ_COPY(OperNo), REQ_COPY(RequestID), REQ_COPY(TID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BrokerID));
};

// Copies the broker, account and bank ids, and logs the bank and broker.
struct QryTransferSerial : Request {
  using Client = CThostFtdcQryTransferSerialFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryTransferSerialField;
  KS_OPERATION(ReqQryTransferSerial);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(AccountID), REQ_COPY(BankID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(BankID), REQ_LOG(BrokerID));
};

// Copies the insert-time window, InsertTimeStart to InsertTimeEnd, along with the ids. The detail
// line names only the instrument and investor.
struct QryExecOrder : Request {
  using Client = CThostFtdcQryExecOrderFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryExecOrderField;
  KS_OPERATION(ReqQryExecOrder);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID), REQ_COPY(ExchangeID), REQ_COPY(ExecOrderSysID), REQ_COPY(InsertTimeStart), REQ_COPY(InsertTimeEnd));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(InstrumentID), REQ_LOG(InvestorID));
};

// ExecOrderRef and UserID are the two fields logged.
struct ExecOrderInsert : Request {
  using Client = CThostFtdcInputExecOrderFieldEx;
  using Vendor = KingstarAPI::CThostFtdcInputExecOrderField;
  KS_OPERATION(ReqExecOrderInsert);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(InstrumentID), REQ_COPY(ExecOrderRef), REQ_COPY(UserID), REQ_COPY(Volume), REQ_COPY(RequestID), REQ_COPY(BusinessUnit), REQ_COPY(OffsetFlag), REQ_COPY(HedgeFlag));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(UserID), REQ_LOG(ExecOrderRef));
};

// Copies both ways of naming the exec order: the reference with FrontID and SessionID, and the
// exchange with ExecOrderSysID. ActionFlag carries what the action does.
struct ExecOrderAction : Request {
  using Client = CThostFtdcInputExecOrderActionFieldEx;
  using Vendor = KingstarAPI::CThostFtdcInputExecOrderActionField;
  KS_OPERATION(ReqExecOrderAction);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(BrokerID), REQ_COPY(InvestorID), REQ_COPY(ExecOrderActionRef), REQ_COPY(ExecOrderRef), REQ_COPY(RequestID), REQ_COPY(FrontID), REQ_COPY(SessionID), REQ_COPY(ExchangeID), REQ_COPY(ExecOrderSysID), REQ_COPY(ActionFlag), REQ_COPY(UserID), REQ_COPY(InstrumentID));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(UserID), REQ_LOG(ExecOrderRef));
};

#undef KS_OPERATION

}  // namespace ksreq
