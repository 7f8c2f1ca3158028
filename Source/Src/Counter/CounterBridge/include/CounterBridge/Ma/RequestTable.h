/*
 * Describes each option-counter request as a struct of compile-time constants that the sending
 * code reads. Each struct names the client record and the counter record, and pairs an entry-line
 * name with a member-function pointer into macli::CCliOptTradeApi. It also holds two field lists:
 * kCopied for what moves from the client record into the counter record, and kLogged for what the
 * detail line shows. Every struct derives from Request and redeclares only the defaults it
 * changes; a redeclared static member hides the base one, so R::kNeedsLogin reads the nearest
 * declaration. DetailName picks each request's detail-line name at compile time.
 */
#pragma once
// The requests of the option counter adapter, one description each: the client and counter
// records, the client operation (the name of the entry line), the counter operation, the name of
// the detail line, the fields copied and the fields the detail line names. CJZ_TradeApi sends
// them all through one mechanism (Send).
#include <string_view>

#include "CounterCommon/RequestFields.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Ma/maCliTradeApi.h"

namespace jzreq {

// Each request picks one of these through kIdForm, and Request sets Int. In this table MaxTradeQty
// takes Int64, while StateDeliHis and IniMargin take Int64AsInt. With Int64AsInt, an id of
// 4294967301 (2^32 + 5) shows as 5.
enum class IdForm {
  Int,          // a 32-bit request id, printed with %d
  Int64,        // a 64-bit request id, printed whole
  Int64AsInt,   // a 64-bit request id, printed as its low 32 bits
};

// These are the defaults every request inherits. A derived struct overrides one by declaring a
// static member of the same name, which hides this one. In this table UserLogin turns kNeedsLogin
// off and QryInvestorPosition turns kLogsClient on.
struct Request {
  static constexpr bool kNeedsLogin = true;
  static constexpr bool kLogsClient = false;  // the detail line names client fields
  static constexpr IdForm kIdForm = IdForm::Int;
};

// The client operation (entry line, and detail line unless kDetailName says otherwise) and the
// counter operation it calls.
#define JZ_OPERATION(operation, counterOperation)       \
  static constexpr std::string_view kName = #operation; \
  static constexpr auto kSend = &macli::CCliOptTradeApi::counterOperation

// Yields kDetailName when the request declares one and kName otherwise. The requires-expression is
// checked at compile time, and Request itself declares no kDetailName, so a struct opts in only by
// declaring the member. QryContractBank gives "ReqUserBank" against its kName
// "ReqQryContractBank", while OrderInsert gives "ReqOrderInsert".
template <class R>
constexpr std::string_view DetailName() {
  if constexpr (requires { R::kDetailName; }) {
    return R::kDetailName;
  } else {
    return R::kName;
  }
}

struct UserLogin : Request {
  using Client = CThostFtdcReqUserLoginFieldEx;
  using Vendor = macli::CReqOptUserLoginField;
  // Expands to kName, the stringized client operation, and kSend, a pointer to the counter's
  // member function. Here both names match, but most requests below pair differing names, such as
  // ReqOrderInsert with ReqOrder.
  JZ_OPERATION(ReqUserLogin, ReqUserLogin);
  // This is the one request in this table that may be sent before login.
  static constexpr bool kNeedsLogin = false;
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(szAcctType), REQ_COPY(szAcctId), REQ_COPY(chUseScope), REQ_COPY(chAuthType), REQ_COPY(szAuthData),
      REQ_COPY(chEncryptType), REQ_COPY(szEncryptKey));
  // The two credential fields are listed with REQ_LOG_SECRET, and the other five with plain
  // REQ_LOG.
  static constexpr auto kLogged = reqfields::FieldList(
      REQ_LOG(szAcctType), REQ_LOG(szAcctId), REQ_LOG(chUseScope), REQ_LOG(chAuthType), REQ_LOG_SECRET(szAuthData),
      REQ_LOG(chEncryptType), REQ_LOG_SECRET(szEncryptKey));
};

// Both password updates: the counter has one call, and chUseScope tells which password changes.
template <class ClientRecord>
struct ChangePassword : Request {
  using Client = ClientRecord;
  using Vendor = macli::CReqOptChangePwdField;
  JZ_OPERATION(ReqUserPasswordUpdate, ReqChangePwd);
  // ClientRecord is a parameter, so every record this template is instantiated with must carry all
  // seven of these fields under these names.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llUserCode), REQ_COPY(chUseScope), REQ_COPY(chAuthType), REQ_COPY(szOldAuthData),
      REQ_COPY(szNewAuthData), REQ_COPY(chEncryptType), REQ_COPY(szEncryptKey));
  // All three authentication values (old, new and key) are marked secret in the detail line.
  static constexpr auto kLogged = reqfields::FieldList(
      REQ_LOG(llUserCode), REQ_LOG(chUseScope), REQ_LOG(chAuthType), REQ_LOG_SECRET(szOldAuthData),
      REQ_LOG_SECRET(szNewAuthData), REQ_LOG(chEncryptType), REQ_LOG_SECRET(szEncryptKey));
};

struct OrderInsert : Request {
  using Client = CThostFtdcInputOrderFieldEx;
  using Vendor = macli::CReqOptOrderField;
  JZ_OPERATION(ReqOrderInsert, ReqOrder);
  // REQ_COPY_TO pairs a client field with a differently named counter field: chFlag1239 and
  // szText1240 land in chOrderFlag and szOrderText. Neither of these appears in kLogged.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(iIntOrg), REQ_COPY(szStkbd), REQ_COPY(szTrdacct),
      REQ_COPY(szOptNum), REQ_COPY(szOrderPrice), REQ_COPY(llOrderQty), REQ_COPY(iStkBiz), REQ_COPY(iStkBizAction),
      REQ_COPY(szStkpbu), REQ_COPY(iOrderBsn), REQ_COPY(szClientInfo), REQ_COPY(chSecurityLevel),
      REQ_COPY(szSecurityInfo), REQ_COPY(szOrderIdEx), REQ_COPY_TO(chFlag1239, chOrderFlag),
      REQ_COPY_TO(szText1240, szOrderText));
  // The REQ_LOG_SEP entries carry their own separator text, ",  " or "; ", instead of using the
  // plain REQ_LOG form.
  static constexpr auto kLogged = reqfields::FieldList(
      REQ_LOG(llCustCode), REQ_LOG(llCuacctCode), REQ_LOG(iIntOrg), REQ_LOG_SEP(",  ", szStkbd), REQ_LOG(szTrdacct),
      REQ_LOG(szOptNum), REQ_LOG_SEP("; ", szOrderPrice), REQ_LOG(llOrderQty), REQ_LOG(iStkBiz),
      REQ_LOG_SEP("; ", iStkBizAction), REQ_LOG(szStkpbu), REQ_LOG(iOrderBsn), REQ_LOG_SEP("; ", szClientInfo),
      REQ_LOG(chSecurityLevel), REQ_LOG_SEP(",  ", szSecurityInfo), REQ_LOG(szOrderIdEx));
};

struct OrderAction : Request {
  using Client = CThostFtdcInputOrderActionFieldEx;
  using Vendor = macli::CReqOptCancelOrderField;
  JZ_OPERATION(ReqOrderAction, ReqCancelOrder);
  // The same seven fields are both copied and logged.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(llCuacctCode), REQ_COPY(iIntOrg), REQ_COPY(szStkbd), REQ_COPY(szOrderId),
                           REQ_COPY(iOrderBsn), REQ_COPY(szClientInfo), REQ_COPY(szOrderIdEx));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(llCuacctCode), REQ_LOG(iIntOrg), REQ_LOG(szStkbd), REQ_LOG(szOrderId),
                           REQ_LOG(iOrderBsn), REQ_LOG(szClientInfo), REQ_LOG(szOrderIdEx));
};

struct QryOrder : Request {
  using Client = CThostFtdcQryOrderFieldEx;
  using Vendor = macli::CReqOptCurrDayOrderField;
  JZ_OPERATION(ReqQryOrder, ReqQryCurrDayOrder);
  // szCombStraCode is copied but left out of kLogged, so the detail line shows fifteen of the
  // sixteen copied fields.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY(szTrdacct), REQ_COPY(szOptNum),
      REQ_COPY(szOptUndlCode), REQ_COPY(szCombStraCode), REQ_COPY(szOrderId), REQ_COPY(iOrderBsn),
      REQ_COPY(iStkBiz), REQ_COPY(iStkBizAction), REQ_COPY(chOrderStatus), REQ_COPY(szOwnerType),
      REQ_COPY(chQueryFlag), REQ_COPY(szQryPos), REQ_COPY(iQryNum));
  static constexpr auto kLogged = reqfields::FieldList(
      REQ_LOG(llCustCode), REQ_LOG(llCuacctCode), REQ_LOG(szStkbd), REQ_LOG(szTrdacct), REQ_LOG(szOptNum),
      REQ_LOG(szOptUndlCode), REQ_LOG(szOrderId), REQ_LOG(iOrderBsn), REQ_LOG(iStkBiz), REQ_LOG(iStkBizAction),
      REQ_LOG(chOrderStatus), REQ_LOG(szOwnerType), REQ_LOG(chQueryFlag), REQ_LOG(szQryPos), REQ_LOG(iQryNum));
};

struct QryTrade : Request {
  using Client = CThostFtdcQryTradeFieldEx;
  using Vendor = macli::CReqOptCurrDayFillField;
  JZ_OPERATION(ReqQryTrade, ReqQryCurrDayFill);
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY(szTrdacct), REQ_COPY(szOptNum),
      REQ_COPY(szOptUndlCode), REQ_COPY(szCombStraCode), REQ_COPY(szOrderId), REQ_COPY(iOrderBsn),
      REQ_COPY(iStkBiz), REQ_COPY(iStkBizAction), REQ_COPY(szOwnerType), REQ_COPY(chQueryFlag), REQ_COPY(szQryPos),
      REQ_COPY(iQryNum));
  // The detail line shows five of the fifteen copied fields, and szCombStraCode is one of them,
  // unlike in QryOrder.
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(llCustCode), REQ_LOG(llCuacctCode), REQ_LOG(szStkbd),
                                                       REQ_LOG(szCombStraCode), REQ_LOG(szOwnerType));
};

// The detail line names the client's CTP fields.
struct QryInvestorPosition : Request {
  using Client = CThostFtdcQryInvestorPositionFieldEx;
  using Vendor = macli::CReqOptExpendableCuField;
  JZ_OPERATION(ReqQryInvestorPosition, ReqQryExpendableCu);
  // This flag goes with a kLogged built from pointers into Client. BrokerID, InvestorID and
  // InstrumentID are logged, but none of them is in kCopied, so the detail line and the counter
  // record hold different fields.
  static constexpr bool kLogsClient = true;
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY(szTrdacct), REQ_COPY(szOptNum),
      REQ_COPY(szOptUndlCode), REQ_COPY(szStkpbu), REQ_COPY(chOptSide), REQ_COPY(chOptCvdFlag),
      REQ_COPY(chQueryFlag), REQ_COPY(szQryPos), REQ_COPY(iQryNum));
  static constexpr auto kLogged =
      reqfields::FieldList(reqfields::Logged{reqfields::NotSecret("BrokerID"), &Client::BrokerID},
                           reqfields::Logged{reqfields::NotSecret("InvestorID"), &Client::InvestorID},
                           reqfields::Logged{reqfields::NotSecret("InstrumentID"), &Client::InstrumentID});
};

struct QryTradingAccount : Request {
  using Client = CThostFtdcQryTradingAccountFieldEx;
  using Vendor = macli::CReqOptExpendableFundField;
  JZ_OPERATION(ReqQryTradingAccount, ReqQryExpendableFund);
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(llCustCode), REQ_COPY(llCuacctCode),
                                                       REQ_COPY(chCurrency), REQ_COPY(iValueFlag));
  // REQ_LOG_AS gives iValueFlag the label "data.iValueFlag" in place of its own name.
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(llCustCode), REQ_LOG(llCuacctCode),
                                                       REQ_LOG(chCurrency), REQ_LOG_AS("data.iValueFlag", iValueFlag));
};

struct QryInstrument : Request {
  using Client = CThostFtdcQryInstrumentFieldEx;
  using Vendor = macli::CReqOptBaseInfoField;
  JZ_OPERATION(ReqQryInstrument, ReqQryBaseInfo);
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(szStkbd), REQ_COPY(szOptNum), REQ_COPY(szOptUndlCode), REQ_COPY(chOptType), REQ_COPY(chIsRemind),
      REQ_COPY(chQueryFlag), REQ_COPY(szQryPos), REQ_COPY(iQryNum));
  static constexpr auto kLogged = reqfields::FieldList(
      REQ_LOG(szStkbd), REQ_LOG(szOptNum), REQ_LOG(szOptUndlCode), REQ_LOG(chOptType), REQ_LOG(chIsRemind),
      REQ_LOG(chQueryFlag), REQ_LOG(szQryPos), REQ_LOG(iQryNum));
};

// The statement and its confirmation send the same four fields.
template <class ClientRecord, class VendorRecord, auto kCounterCall, const char* kOperation>
struct SettlementRequest : Request {
  using Client = ClientRecord;
  using Vendor = VendorRecord;
  // kOperation arrives as a pointer template argument and becomes a string_view at compile time.
  // kCounterCall is taken as auto, so any member-pointer type fits, and the two aliases below pass
  // calls that take different counter records.
  static constexpr std::string_view kName = kOperation;
  static constexpr auto kSend = kCounterCall;
  // Every ClientRecord and VendorRecord given to this template must have these four fields by
  // name.
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(iTrdDate), REQ_COPY(llCuacctCode),
                                                       REQ_COPY(llCustCode), REQ_COPY(chCurrency));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(iTrdDate), REQ_LOG(llCuacctCode),
                                                       REQ_LOG(llCustCode), REQ_LOG(chCurrency));
};
// A string literal cannot be a template argument, so each name is a constexpr array with linkage.
// Being inline lets every translation unit that includes this header share one definition.
inline constexpr char kSettlementInfoConfirm[] = "ReqSettlementInfoConfirm";
inline constexpr char kQrySettlementInfo[] = "ReqQrySettlementInfo";
using SettlementInfoConfirm =
    SettlementRequest<CThostFtdcSettlementInfoConfirmFieldEx, macli::CReqOptSettListConfirmField,
                      &macli::CCliOptTradeApi::ReqSettListConfirm, kSettlementInfoConfirm>;
using QrySettlementInfo = SettlementRequest<CThostFtdcQrySettlementInfoFieldEx, macli::CReqOptSettListField,
                                            &macli::CCliOptTradeApi::ReqQrySettList, kQrySettlementInfo>;

struct QryContractBank : Request {
  using Client = CThostFtdcQryContractBankFieldEx;
  using Vendor = macli::CReqOptUserBankField;
  JZ_OPERATION(ReqQryContractBank, ReqUserBank);
  // Only the detail line says ReqUserBank; the entry line keeps kName.
  static constexpr std::string_view kDetailName = "ReqUserBank";
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(chCurrency), REQ_COPY(llCuacctCode));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(chCurrency), REQ_LOG(llCuacctCode));
};

// Ten counter fields in order; the names of the client's are its offsets.
struct QueryBankAccountMoney : Request {
  using Client = CThostFtdcReqQueryAccountFieldEx;
  using Vendor = macli::CReqOptBankBalaField;
  JZ_OPERATION(ReqQueryBankAccountMoneyByFuture, ReqBankBala);
  // Eight of the ten come through REQ_COPY_TO from offset-named client fields. llCuacctCode and
  // szBankCustNum keep their names, and those two are all that kLogged shows, so both passwords
  // stay out of the line.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY_TO(szText524, szFundPwd), REQ_COPY_TO(chFlag557, chCurrency), REQ_COPY(llCuacctCode),
      REQ_COPY_TO(iNumber568, iExtOrg), REQ_COPY_TO(szText572, szBankPwd), REQ_COPY_TO(szText605, szBankAcct),
      REQ_COPY_TO(chFlag638, chBankFlag), REQ_COPY_TO(szText639, szBankText), REQ_COPY(szBankCustNum),
      REQ_COPY_TO(szText873, szRemark));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(llCuacctCode), REQ_LOG(szBankCustNum));
};

// The 24 bytes from llCuacctCode travel unchanged.
struct QryTransferSerial : Request {
  using Client = CThostFtdcQryTransferSerialFieldEx;
  using Vendor = macli::CReqOptBankDeriTransHisField;
  JZ_OPERATION(ReqQryTransferSerial, ReqBankDeriTransHis);
  // The detail line takes the counter operation's name rather than the client operation's.
  static constexpr std::string_view kDetailName = "ReqBankDeriTransHis";
  // Four of the eight fields keep their names. llValue64, szText72, szText137 and szText154 land
  // in renamed counter fields, and only the first four fields are logged.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llSerialNo), REQ_COPY(chCurrency), REQ_COPY(llCuacctCode), REQ_COPY(llCustCode),
      REQ_COPY_TO(llValue64, llQryValue), REQ_COPY_TO(szText72, szQryText), REQ_COPY_TO(szText137, szBgnText),
      REQ_COPY_TO(szText154, szEndText));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(llSerialNo), REQ_LOG(chCurrency),
                                                       REQ_LOG(llCuacctCode), REQ_LOG(llCustCode));
};

struct MaxTradeQty : Request {
  using Client = CReqMaxTradeQtyFieldEx;
  using Vendor = macli::CReqOptMaxTradeQtyField;
  JZ_OPERATION(ReqMaxTradeQty, ReqMaxTradeQty);
  // This request takes a 64-bit id printed whole, and is one of three requests in this table that
  // leave the Int default.
  static constexpr IdForm kIdForm = IdForm::Int64;
  // szText76 through szText161 carry the same names in both records, so they are copied by plain
  // REQ_COPY and none of them is logged.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY(szTrdacct), REQ_COPY(szOptNum),
      REQ_COPY(szStkCode), REQ_COPY(szOrderPrice), REQ_COPY(iStkBiz), REQ_COPY(iStkBizAction), REQ_COPY(szText76),
      REQ_COPY(szText93), REQ_COPY(szText110), REQ_COPY(szText127), REQ_COPY(szText144), REQ_COPY(szText161));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(szStkbd), REQ_LOG(szStkCode), REQ_LOG(szOrderPrice),
                                                       REQ_LOG(iStkBiz), REQ_LOG(iStkBizAction));
};

// The passwords go to the counter and show in no line.
struct BankDeriTrans : Request {
  using Client = CReqOptBankDeriTransFieldEx;
  using Vendor = macli::CReqOptBankDeriTransField;
  JZ_OPERATION(ReqBankDeriTrans, ReqBankDeriTrans);
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCuacctCode), REQ_COPY(chCurrency), REQ_COPY(szFundPwd), REQ_COPY(szBankCode), REQ_COPY(szBankPwd),
      REQ_COPY(chTransType), REQ_COPY(szTransAmt), REQ_COPY_TO(chFlag103, chTransFlag),
      REQ_COPY_TO(szText104, szTransText), REQ_COPY_TO(szText137, szRemark));
  // Only the account, type and amount are logged. chTransFlag, szTransText and szRemark, filled
  // from offset-named client fields, also stay out of the line along with the passwords.
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(llCuacctCode), REQ_LOG(chTransType), REQ_LOG(szTransAmt));
};

struct StateDeliHis : Request {
  using Client = CReqOptStateDeliHisFieldEx;
  using Vendor = macli::CReqOptStateDeliHisField;
  JZ_OPERATION(ReqStateDeliHis, ReqStateDeliHis);
  // This request takes a 64-bit id shown by its low 32 bits, as IniMargin does.
  static constexpr IdForm kIdForm = IdForm::Int64AsInt;
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY(szIntOrges), REQ_COPY(szStkBizs),
      REQ_COPY(iBgnDate), REQ_COPY(iEndDate), REQ_COPY(iQryPos), REQ_COPY(iQryNum));
  static constexpr auto kLogged = reqfields::FieldList(
      REQ_LOG(llCustCode), REQ_LOG(llCuacctCode), REQ_LOG(szStkbd), REQ_LOG(szIntOrges), REQ_LOG(szStkBizs),
      REQ_LOG(iBgnDate), REQ_LOG(iEndDate), REQ_LOG(iQryPos), REQ_LOG(iQryNum));
};

struct IniMargin : Request {
  using Client = CReqIniMarginFieldEx;
  using Vendor = macli::CReqOptIniMarginField;
  JZ_OPERATION(ReqIniMargin, ReqIniMargin);
  static constexpr IdForm kIdForm = IdForm::Int64AsInt;
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(llCuacctCode), REQ_COPY(chCurrency), REQ_COPY(szStkbd), REQ_COPY(szTrdacct),
                           REQ_COPY(szOptNum), REQ_COPY(llOrderQty));
  // chCurrency is logged fifth although it is copied second, because kLogged keeps its own order,
  // separate from kCopied.
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(llCuacctCode), REQ_LOG(szStkbd), REQ_LOG(szTrdacct), REQ_LOG(szOptNum),
                           REQ_LOG(chCurrency), REQ_LOG(llOrderQty));
};

#undef JZ_OPERATION

}  // namespace jzreq
