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

enum class LoginGuard {
  Required,     // -1 while not logged in
  NotRequired,  // login, logout and the password change
};

struct Request {
  static constexpr LoginGuard kLoginGuard = LoginGuard::Required;
};

#define KS_OPERATION(operation)                         \
  static constexpr std::string_view kName = #operation; \
  static constexpr auto kSend = &KingstarAPI::CThostFtdcTraderApi::operation

struct UserLogin : Request {
  using Client = CThostFtdcReqUserLoginFieldEx;
  using Vendor = KingstarAPI::CThostFtdcReqUserLoginField;
  KS_OPERATION(ReqUserLogin);
  static constexpr LoginGuard kLoginGuard = LoginGuard::NotRequired;
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(TradingDay), CTP_COPY(BrokerID), CTP_COPY(UserID), CTP_COPY(Password), CTP_COPY(UserProductInfo), CTP_COPY(InterfaceProductInfo), CTP_COPY(ProtocolInfo), CTP_COPY(MacAddress), CTP_COPY(OneTimePassword), CTP_COPY(ClientIPAddress));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(UserID));
};

struct UserLogout : Request {
  using Client = CThostFtdcUserLogoutFieldEx;
  using Vendor = KingstarAPI::CThostFtdcUserLogoutField;
  KS_OPERATION(ReqUserLogout);
  static constexpr LoginGuard kLoginGuard = LoginGuard::NotRequired;
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(UserID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(UserID));
};

struct UserPasswordUpdate : Request {
  using Client = CThostFtdcUserPasswordUpdateFieldEx;
  using Vendor = KingstarAPI::CThostFtdcUserPasswordUpdateField;
  KS_OPERATION(ReqUserPasswordUpdate);
  static constexpr LoginGuard kLoginGuard = LoginGuard::NotRequired;
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(UserID), CTP_COPY(OldPassword), CTP_COPY(NewPassword));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(UserID));
};

struct QryOrder : Request {
  using Client = CThostFtdcQryOrderFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryOrderField;
  KS_OPERATION(ReqQryOrder);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID), CTP_COPY(ExchangeID), CTP_COPY(OrderSysID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(InstrumentID));
};

struct QryTrade : Request {
  using Client = CThostFtdcQryTradeFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryTradeField;
  KS_OPERATION(ReqQryTrade);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID), CTP_COPY(ExchangeID), CTP_COPY(TradeID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(InstrumentID));
};

struct QryInvestorPosition : Request {
  using Client = CThostFtdcQryInvestorPositionFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryInvestorPositionField;
  KS_OPERATION(ReqQryInvestorPosition);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(InstrumentID));
};

struct QryTradingAccount : Request {
  using Client = CThostFtdcQryTradingAccountFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryTradingAccountField;
  KS_OPERATION(ReqQryTradingAccount);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG_AS("UserID", InvestorID));
};

struct QryInvestorPositionDetail : Request {
  using Client = CThostFtdcQryInvestorPositionDetailFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryInvestorPositionDetailField;
  KS_OPERATION(ReqQryInvestorPositionDetail);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(InstrumentID));
};

struct QryInstrument : Request {
  using Client = CThostFtdcQryInstrumentFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryInstrumentField;
  KS_OPERATION(ReqQryInstrument);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(InstrumentID), CTP_COPY(ExchangeID), CTP_COPY(ExchangeInstID), CTP_COPY(ProductID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(ExchangeID), CTP_LOG(ProductID), CTP_LOG(InstrumentID));
};

struct QryInstrumentMarginRate : Request {
  using Client = CThostFtdcQryInstrumentMarginRateFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryInstrumentMarginRateField;
  KS_OPERATION(ReqQryInstrumentMarginRate);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID), CTP_COPY(HedgeFlag));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(InstrumentID));
};

struct QryInstrumentCommissionRate : Request {
  using Client = CThostFtdcQryInstrumentCommissionRateFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryInstrumentCommissionRateField;
  KS_OPERATION(ReqQryInstrumentCommissionRate);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(InstrumentID));
};

struct SettlementInfoConfirm : Request {
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  using Vendor = KingstarAPI::CThostFtdcSettlementInfoConfirmField;
  KS_OPERATION(ReqSettlementInfoConfirm);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(ConfirmDate), CTP_COPY(ConfirmTime));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID), CTP_LOG(ConfirmTime));
};

struct QrySettlementInfoConfirm : Request {
  using Client = CThostFtdcQrySettlementInfoConfirmFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQrySettlementInfoConfirmField;
  KS_OPERATION(ReqQrySettlementInfoConfirm);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID));
};

struct QrySettlementInfo : Request {
  using Client = CThostFtdcQrySettlementInfoFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQrySettlementInfoField;
  KS_OPERATION(ReqQrySettlementInfo);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(TradingDay));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BrokerID), CTP_LOG(InvestorID));
};

struct QryTransferBank : Request {
  using Client = CThostFtdcQryTransferBankFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryTransferBankField;
  KS_OPERATION(ReqQryTransferBank);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BankID), CTP_COPY(BankBrchID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BankBrchID));
};

struct QryContractBank : Request {
  using Client = CThostFtdcQryContractBankFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryContractBankField;
  KS_OPERATION(ReqQryContractBank);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(BankID), CTP_COPY(BankBrchID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BankBrchID));
};

struct FromBankToFutureByFuture : Request {
  using Client = CThostFtdcReqTransferFieldEx;
  using Vendor = KingstarAPI::CThostFtdcReqTransferField;
  KS_OPERATION(ReqFromBankToFutureByFuture);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(TradeCode), CTP_COPY(BankID), CTP_COPY(BankBranchID), CTP_COPY(BrokerID), CTP_COPY(BrokerBranchID), CTP_COPY(TradeDate), CTP_COPY(TradeTime), CTP_COPY(BankSerial), CTP_COPY(TradingDay), CTP_COPY(PlateSerial), CTP_COPY(LastFragment), CTP_COPY(SessionID), CTP_COPY(CustomerName), CTP_COPY(IdCardType), CTP_COPY(IdentifiedCardNo), CTP_COPY(CustType), CTP_COPY(BankAccount), CTP_COPY(BankPassWord), CTP_COPY(AccountID), CTP_COPY(Password), CTP_COPY(InstallID), CTP_COPY(FutureSerial), CTP_COPY(UserID), CTP_COPY(VerifyCertNoFlag), CTP_COPY(CurrencyID), CTP_COPY(TradeAmount), CTP_COPY(FutureFetchAmount), CTP_COPY(FeePayFlag), CTP_COPY(CustFee), CTP_COPY(BrokerFee), CTP_COPY(Message), CTP_COPY(Digest), CTP_COPY(BankAccType), CTP_COPY(DeviceID), CTP_COPY(BankSecuAccType), CTP_COPY(BrokerIDByBank), CTP_COPY(BankSecuAcc), CTP_COPY(BankPwdFlag), CTP_COPY(SecuPwdFlag), CTP_COPY(OperNo), CTP_COPY(RequestID), CTP_COPY(TID), CTP_COPY(TransferStatus));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BrokerID));
};

struct FromFutureToBankByFuture : Request {
  using Client = CThostFtdcReqTransferFieldEx;
  using Vendor = KingstarAPI::CThostFtdcReqTransferField;
  KS_OPERATION(ReqFromFutureToBankByFuture);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(TradeCode), CTP_COPY(BankID), CTP_COPY(BankBranchID), CTP_COPY(BrokerID), CTP_COPY(BrokerBranchID), CTP_COPY(TradeDate), CTP_COPY(TradeTime), CTP_COPY(BankSerial), CTP_COPY(TradingDay), CTP_COPY(PlateSerial), CTP_COPY(LastFragment), CTP_COPY(SessionID), CTP_COPY(CustomerName), CTP_COPY(IdCardType), CTP_COPY(IdentifiedCardNo), CTP_COPY(CustType), CTP_COPY(BankAccount), CTP_COPY(BankPassWord), CTP_COPY(AccountID), CTP_COPY(Password), CTP_COPY(InstallID), CTP_COPY(FutureSerial), CTP_COPY(UserID), CTP_COPY(VerifyCertNoFlag), CTP_COPY(CurrencyID), CTP_COPY(TradeAmount), CTP_COPY(FutureFetchAmount), CTP_COPY(FeePayFlag), CTP_COPY(CustFee), CTP_COPY(BrokerFee), CTP_COPY(Message), CTP_COPY(Digest), CTP_COPY(BankAccType), CTP_COPY(DeviceID), CTP_COPY(BankSecuAccType), CTP_COPY(BrokerIDByBank), CTP_COPY(BankSecuAcc), CTP_COPY(BankPwdFlag), CTP_COPY(SecuPwdFlag), CTP_COPY(OperNo), CTP_COPY(RequestID), CTP_COPY(TID), CTP_COPY(TransferStatus));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BrokerID));
};

struct QueryBankAccountMoneyByFuture : Request {
  using Client = CThostFtdcReqQueryAccountFieldEx;
  using Vendor = KingstarAPI::CThostFtdcReqQueryAccountField;
  KS_OPERATION(ReqQueryBankAccountMoneyByFuture);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(TradeCode), CTP_COPY(BankID), CTP_COPY(BankBranchID), CTP_COPY(BrokerID), CTP_COPY(BrokerBranchID), CTP_COPY(TradeDate), CTP_COPY(TradeTime), CTP_COPY(BankSerial), CTP_COPY(TradingDay), CTP_COPY(PlateSerial), CTP_COPY(LastFragment), CTP_COPY(SessionID), CTP_COPY(CustomerName), CTP_COPY(IdCardType), CTP_COPY(IdentifiedCardNo), CTP_COPY(CustType), CTP_COPY(BankAccount), CTP_COPY(BankPassWord), CTP_COPY(AccountID), CTP_COPY(Password), CTP_COPY(InstallID), CTP_COPY(FutureSerial), CTP_COPY(UserID), CTP_COPY(VerifyCertNoFlag), CTP_COPY(CurrencyID), CTP_COPY(Digest), CTP_COPY(BankAccType), CTP_COPY(DeviceID), CTP_COPY(BankSecuAccType), CTP_COPY(BrokerIDByBank), CTP_COPY(BankSecuAcc), CTP_COPY(BankPwdFlag), CTP_COPY(SecuPwdFlag), CTP_COPY(OperNo), CTP_COPY(RequestID), CTP_COPY(TID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BrokerID));
};

struct QryTransferSerial : Request {
  using Client = CThostFtdcQryTransferSerialFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryTransferSerialField;
  KS_OPERATION(ReqQryTransferSerial);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(AccountID), CTP_COPY(BankID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(BankID), CTP_LOG(BrokerID));
};

struct QryExecOrder : Request {
  using Client = CThostFtdcQryExecOrderFieldEx;
  using Vendor = KingstarAPI::CThostFtdcQryExecOrderField;
  KS_OPERATION(ReqQryExecOrder);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID), CTP_COPY(ExchangeID), CTP_COPY(ExecOrderSysID), CTP_COPY(InsertTimeStart), CTP_COPY(InsertTimeEnd));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(InstrumentID), CTP_LOG(InvestorID));
};

struct ExecOrderInsert : Request {
  using Client = CThostFtdcInputExecOrderFieldEx;
  using Vendor = KingstarAPI::CThostFtdcInputExecOrderField;
  KS_OPERATION(ReqExecOrderInsert);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(InstrumentID), CTP_COPY(ExecOrderRef), CTP_COPY(UserID), CTP_COPY(Volume), CTP_COPY(RequestID), CTP_COPY(BusinessUnit), CTP_COPY(OffsetFlag), CTP_COPY(HedgeFlag));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(UserID), CTP_LOG(ExecOrderRef));
};

struct ExecOrderAction : Request {
  using Client = CThostFtdcInputExecOrderActionFieldEx;
  using Vendor = KingstarAPI::CThostFtdcInputExecOrderActionField;
  KS_OPERATION(ReqExecOrderAction);
  static constexpr auto kCopied = ctpfields::FieldList(CTP_COPY(BrokerID), CTP_COPY(InvestorID), CTP_COPY(ExecOrderActionRef), CTP_COPY(ExecOrderRef), CTP_COPY(RequestID), CTP_COPY(FrontID), CTP_COPY(SessionID), CTP_COPY(ExchangeID), CTP_COPY(ExecOrderSysID), CTP_COPY(ActionFlag), CTP_COPY(UserID), CTP_COPY(InstrumentID));
  static constexpr auto kLogged = ctpfields::FieldList(CTP_LOG(UserID), CTP_LOG(ExecOrderRef));
};

#undef KS_OPERATION

}  // namespace ksreq
