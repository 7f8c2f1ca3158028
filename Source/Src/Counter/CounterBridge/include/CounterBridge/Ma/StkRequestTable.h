/*
 * Describes the stock-counter requests in the same shape as the option table. Each struct derives
 * from jzreq::Request, names a client record and a stock counter record, and pairs a kName with a
 * CCliStkTradeApi member pointer plus kCopied and kLogged lists. Some requests add a static
 * Complete(client, vendor) that sets counter fields a field list cannot express. After several
 * structs, static_asserts pin the byte offsets of client fields that are copied by name, so a
 * change in a record's layout stops the build. DayQueryFields shares one copy list between the
 * day-order and day-fill queries.
 */
#pragma once
// The requests of the stock counter adapter, described as the option adapter's are
// (RequestTable.h) and sent by the same mechanism (JzAdapterCore.h). The counter fields named
// by the client's offsets carry names of the stand-in and are copied by name; their places are
// asserted in both records.
#include <cstddef>
#include <cstring>
#include <string_view>

#include "CounterCommon/RequestFields.h"
#include "CounterBridge/Ma/RequestTable.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Ma/maCliTradeApi.h"

namespace jzstk {

using jzreq::IdForm;
using jzreq::Request;

#define JZ_STK_OPERATION(operation, counterOperation)   \
  static constexpr std::string_view kName = #operation; \
  static constexpr auto kSend = &macli::CCliStkTradeApi::counterOperation

struct UserLogin : Request {
  using Client = CThostFtdcReqUserLoginFieldEx;
  using Vendor = macli::CReqStkUserLoginField;
  JZ_STK_OPERATION(ReqUserLogin, ReqUserLogin);
  // As in the option table, this is the one request allowed before login. Unlike the option
  // version, chEncryptType is not copied.
  static constexpr bool kNeedsLogin = false;
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(szAcctType), REQ_COPY(szAcctId), REQ_COPY(chUseScope), REQ_COPY(chAuthType),
                           REQ_COPY(szAuthData), REQ_COPY(szEncryptKey));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(szAcctType), REQ_LOG(szAcctId), REQ_LOG(chUseScope), REQ_LOG(chAuthType),
                           REQ_LOG_SECRET(szAuthData), REQ_LOG_SECRET(szEncryptKey));
};

// Only the new password is sent.
struct UserPasswordUpdate : Request {
  using Client = CThostFtdcUserPasswordUpdateFieldEx;
  using Vendor = macli::CReqStkChgTrdPwdField;
  JZ_STK_OPERATION(ReqUserPasswordUpdate, ReqChgTrdPwd);
  // The detail line carries this class-qualified name, while the entry line keeps
  // ReqUserPasswordUpdate. The other kDetailName strings in this file follow the same pattern.
  static constexpr std::string_view kDetailName = "CJZ_STK_TradeApi::ReqUserPasswordUpdate";
  // The client's szNewAuthData lands in szNewPwd, which is the one field copied, and the one
  // logged field is marked secret.
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY_TO(szNewAuthData, szNewPwd));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG_SECRET(szNewPwd));
};

// Logged out, this one answers -1.
struct TradingAccountPasswordUpdate : Request {
  using Client = CThostFtdcTradingAccountPasswordUpdateFieldEx;
  using Vendor = macli::CReqStkChgFundPwdField;
  JZ_STK_OPERATION(ReqTradingAccountPasswordUpdate, ReqChgFundPwd);
  static constexpr int kLoggedOut = -1;
  static constexpr std::string_view kDetailName = "CJZ_STK_TradeApi::ReqTradingAccountPasswordUpdate";
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(llCuacctCode), REQ_COPY(szOldFundPwd), REQ_COPY(szNewFundPwd));
  // The only logged field is llCuacctCode, under the label text given here; both password fields
  // are copied but not listed.
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG_AS("llCuacctCodentID", llCuacctCode));
};
// These pin the byte offsets of the three copied client fields. If any of them moves in
// CThostFtdcTradingAccountPasswordUpdateFieldEx, compilation fails here.
static_assert(offsetof(CThostFtdcTradingAccountPasswordUpdateFieldEx, llCuacctCode) == 672);
static_assert(offsetof(CThostFtdcTradingAccountPasswordUpdateFieldEx, szOldFundPwd) == 680);
static_assert(offsetof(CThostFtdcTradingAccountPasswordUpdateFieldEx, szNewFundPwd) == 713);

// From the order's counter block; only the code comes from the CTP part.
struct OrderInsert : Request {
  using Client = CThostFtdcInputOrderFieldEx;
  using Vendor = macli::CReqStkOrderField;
  JZ_STK_OPERATION(ReqOrderInsert, ReqOrder);
  // InstrumentID is the one CTP field read. The szText, chFlag1552 and iNumber1564 fields feed
  // counter fields through REQ_COPY_TO, and none of those targets reaches kLogged, which logs
  // szStkCode under its counter name.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY_TO(InstrumentID, szStkCode),
      REQ_COPY(szOrderPrice), REQ_COPY(llOrderQty), REQ_COPY(iStkBiz), REQ_COPY(iStkBizAction), REQ_COPY(szStkpbu),
      REQ_COPY(iOrderBsn), REQ_COPY_TO(szText1273, szOrderText), REQ_COPY(szClientInfo), REQ_COPY(chSecurityLevel),
      REQ_COPY(szSecurityInfo), REQ_COPY_TO(szText1530, szOrderText860), REQ_COPY_TO(szText1539, szOrderText869),
      REQ_COPY_TO(szText1542, szOrderText872), REQ_COPY(szTrdacct), REQ_COPY(iCuacctSn),
      REQ_COPY_TO(chFlag1552, chOrderFlag892), REQ_COPY_TO(szText1553, szOrderText893),
      REQ_COPY_TO(iNumber1564, iOrderNumber904), REQ_COPY_TO(szText1568, szOrderText908), REQ_COPY(szTrdacctLink),
      REQ_COPY(szInitTrdAmt), REQ_COPY(iRepchDay), REQ_COPY(szLoanerTrdacct), REQ_COPY(szRepaySno), REQ_COPY(iItemno),
      REQ_COPY(chAutoBuyFlag), REQ_COPY(chCloseOutMode), REQ_COPY(chRtgsFlag), REQ_COPY(szMeetingSeq),
      REQ_COPY(szVoteId), REQ_COPY(szOppLofCode));
  static constexpr auto kLogged = reqfields::FieldList(
      REQ_LOG(llCustCode), REQ_LOG(llCuacctCode), REQ_LOG(szStkbd), REQ_LOG(szTrdacct), REQ_LOG(szStkCode),
      REQ_LOG(szOrderPrice), REQ_LOG(llOrderQty), REQ_LOG(iStkBiz), REQ_LOG(iStkBizAction), REQ_LOG(szStkpbu),
      REQ_LOG(iOrderBsn), REQ_LOG(szClientInfo), REQ_LOG(chSecurityLevel), REQ_LOG(szSecurityInfo),
      REQ_LOG(iCuacctSn), REQ_LOG(szTrdacctLink), REQ_LOG(szInitTrdAmt), REQ_LOG(iRepchDay), REQ_LOG(szLoanerTrdacct),
      REQ_LOG(szRepaySno), REQ_LOG(iItemno), REQ_LOG(chAutoBuyFlag), REQ_LOG(chCloseOutMode), REQ_LOG(chRtgsFlag),
      REQ_LOG(szMeetingSeq), REQ_LOG(szVoteId), REQ_LOG(szOppLofCode));
};
// These check ten offsets of the client record at compile time. For each offset-named field, the
// asserted value equals the number in its name; for example, szText1530 sits at 1530.
static_assert(offsetof(CThostFtdcInputOrderFieldEx, llCustCode) == 552);
static_assert(offsetof(CThostFtdcInputOrderFieldEx, szText1273) == 1273);
static_assert(offsetof(CThostFtdcInputOrderFieldEx, szText1530) == 1530);
static_assert(offsetof(CThostFtdcInputOrderFieldEx, szText1539) == 1539);
static_assert(offsetof(CThostFtdcInputOrderFieldEx, szText1542) == 1542);
static_assert(offsetof(CThostFtdcInputOrderFieldEx, iCuacctSn) == 1548);
static_assert(offsetof(CThostFtdcInputOrderFieldEx, chFlag1552) == 1552);
static_assert(offsetof(CThostFtdcInputOrderFieldEx, szText1553) == 1553);
static_assert(offsetof(CThostFtdcInputOrderFieldEx, iNumber1564) == 1564);
static_assert(offsetof(CThostFtdcInputOrderFieldEx, szText1568) == 1568);
static_assert(offsetof(CThostFtdcInputOrderFieldEx, szOppLofCode) == 1689);

struct OrderAction : Request {
  using Client = CThostFtdcInputOrderActionFieldEx;
  using Vendor = macli::CReqStkCancelOrderField;
  JZ_STK_OPERATION(ReqOrderAction, ReqCancelOrder);
  // This cancel copies only four fields, against seven in the option adapter's cancel.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY(szOrderId), REQ_COPY(iOrderBsn));
  static constexpr auto kLogged =
      reqfields::FieldList(REQ_LOG(llCuacctCode), REQ_LOG(szStkbd), REQ_LOG(szOrderId), REQ_LOG(iOrderBsn));
};

// The day-order and day-fill queries fill one counter layout; the client records differ only
// in where the query flag and position sit.
template <class ClientRecord, class VendorRecord>
struct DayQueryFields : Request {
  using Client = ClientRecord;
  using Vendor = VendorRecord;
  // This base holds Client, Vendor and kCopied for both queries, and the derived structs reach
  // them through ordinary inheritance, adding only kName, kSend and kLogged. The client's szQryPos
  // and iQryNum land in szQueryPos and iQueryNum.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY(szStkCode), REQ_COPY(szOrderId),
      REQ_COPY(iOrderBsn), REQ_COPY(szTrdacct), REQ_COPY(chQueryFlag), REQ_COPY_TO(szQryPos, szQueryPos),
      REQ_COPY_TO(iQryNum, iQueryNum), REQ_COPY(iCuacctSn), REQ_COPY(chFlag));
};

struct QryOrder : DayQueryFields<CThostFtdcQryOrderFieldEx, macli::CReqStkQryCurrDayOrderField> {
  JZ_STK_OPERATION(ReqQryOrder, ReqQryCurrDayOrder);
  // kLogged names szQueryPos and iQueryNum, the targets of the REQ_COPY_TO pairs in the base, so
  // these log entries use the counter record's field names.
  static constexpr auto kLogged = reqfields::FieldList(
      REQ_LOG(llCustCode), REQ_LOG(llCuacctCode), REQ_LOG(szStkbd), REQ_LOG(szTrdacct), REQ_LOG(szOrderId),
      REQ_LOG(iOrderBsn), REQ_LOG(chQueryFlag), REQ_LOG(szQueryPos), REQ_LOG(iQueryNum), REQ_LOG(iCuacctSn),
      REQ_LOG(chFlag));
};

struct QryTrade : DayQueryFields<CThostFtdcQryTradeFieldEx, macli::CReqStkQryCurrDayFillField> {
  JZ_STK_OPERATION(ReqQryTrade, ReqQryCurrDayFill);
  // The detail line logs three of the twelve copied fields.
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(llCustCode), REQ_LOG(llCuacctCode), REQ_LOG(szStkbd));
};
// chQueryFlag sits at 333 in the order record and at 332 in the trade record. The shared
// REQ_COPY(chQueryFlag) still serves both, because each instantiation resolves the name in its own
// ClientRecord.
static_assert(offsetof(CThostFtdcQryOrderFieldEx, chQueryFlag) == 333);
static_assert(offsetof(CThostFtdcQryTradeFieldEx, chQueryFlag) == 332);
static_assert(offsetof(CThostFtdcQryTradeFieldEx, szQryPos) == 333);
static_assert(offsetof(CThostFtdcQryOrderFieldEx, szStkCode) == 372);

// The detail line names the client's CTP fields; the counter takes the first byte of the
// client's row count as its own.
struct QryInvestorPosition : Request {
  using Client = CThostFtdcQryInvestorPositionFieldEx;
  using Vendor = macli::CReqStkQryExpendableSharesField;
  JZ_STK_OPERATION(ReqQryInvestorPosition, ReqQryExpendableShares);
  static constexpr bool kLogsClient = true;
  // iQryNum is absent from this list, because Complete fills chQueryNum from it instead.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY(szStkCode), REQ_COPY(szStkpbu),
      REQ_COPY(chQueryFlag), REQ_COPY(szTrdacct), REQ_COPY_TO(szQryPos, szQueryPos));
  // Copies one byte of iQryNum, which spans four bytes (offsets 240 to 244 in the asserts below).
  // Which byte is copied depends on byte order. On a little-endian target, 20 gives 20 and 300
  // (0x12C) gives 44 (0x2C).
  static void Complete(const Client& client, Vendor& vendor) {
    std::memcpy(&vendor.chQueryNum, &client.iQryNum, 1);
  }
  static constexpr auto kLogged =
      reqfields::FieldList(reqfields::Logged{reqfields::NotSecret("BrokerID"), &Client::BrokerID},
                           reqfields::Logged{reqfields::NotSecret("InvestorID"), &Client::InvestorID},
                           reqfields::Logged{reqfields::NotSecret("InstrumentID"), &Client::InstrumentID});
};
// These pin the client offsets used by the copies above and by Complete's read of iQryNum.
static_assert(offsetof(CThostFtdcQryInvestorPositionFieldEx, llCustCode) == 136);
static_assert(offsetof(CThostFtdcQryInvestorPositionFieldEx, szStkbd) == 152);
static_assert(offsetof(CThostFtdcQryInvestorPositionFieldEx, szTrdacct) == 155);
static_assert(offsetof(CThostFtdcQryInvestorPositionFieldEx, szStkpbu) == 192);
static_assert(offsetof(CThostFtdcQryInvestorPositionFieldEx, chQueryFlag) == 203);
static_assert(offsetof(CThostFtdcQryInvestorPositionFieldEx, szQryPos) == 204);
static_assert(offsetof(CThostFtdcQryInvestorPositionFieldEx, iQryNum) == 240);
static_assert(offsetof(CThostFtdcQryInvestorPositionFieldEx, szStkCode) == 244);

struct QryTradingAccount : Request {
  using Client = CThostFtdcQryTradingAccountFieldEx;
  using Vendor = macli::CReqStkQryExpendableFundField;
  JZ_STK_OPERATION(ReqQryTradingAccount, ReqQryExpendableFund);
  // These are the same four fields and the same iValueFlag label as in the option adapter's
  // account query.
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(llCustCode), REQ_COPY(llCuacctCode),
                                                       REQ_COPY(chCurrency), REQ_COPY(iValueFlag));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(llCustCode), REQ_LOG(llCuacctCode),
                                                       REQ_LOG(chCurrency), REQ_LOG_AS("data.iValueFlag", iValueFlag));
};

struct QryInstrument : Request {
  using Client = CThostFtdcQryInstrumentFieldEx;
  using Vendor = macli::CReqStkQryInfoExField;
  JZ_STK_OPERATION(ReqQryInstrument, ReqQryStkInfo);
  // szStkOptNum, checked at offset 196 below, fills the counter's szOptNum, and kLogged uses the
  // counter names szOptNum, szQueryPos and iQueryNum.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(szStkbd), REQ_COPY_TO(szStkOptNum, szOptNum), REQ_COPY(chQueryFlag),
                           REQ_COPY_TO(szQryPos, szQueryPos), REQ_COPY_TO(iQryNum, iQueryNum));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(szStkbd), REQ_LOG(szOptNum), REQ_LOG(chQueryFlag),
                                                       REQ_LOG(szQueryPos), REQ_LOG(iQueryNum));
};
static_assert(offsetof(CThostFtdcQryInstrumentFieldEx, szStkOptNum) == 196);

// Reads nothing of the client's record: the bank query goes out empty.
struct QryContractBank : Request {
  using Client = CThostFtdcQryContractBankFieldEx;
  using Vendor = macli::CReqStkBankTransBasicInfoField;
  JZ_STK_OPERATION(ReqQryContractBank, ReqQryBankTransBasicInfo);
  static constexpr std::string_view kDetailName = "CJZ_STK_TradeApi::ReqQryContractBank";
  // A FieldList with no arguments copies nothing, yet kLogged still names chCurrency and
  // szBankCode.
  static constexpr auto kCopied = reqfields::FieldList();
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(chCurrency), REQ_LOG(szBankCode));
};

struct QueryBankAccountMoney : Request {
  using Client = CThostFtdcReqQueryAccountFieldEx;
  using Vendor = macli::CReqStkFundBalaField;
  JZ_STK_OPERATION(ReqQueryBankAccountMoneyByFuture, ReqQryFundBala);
  static constexpr std::string_view kDetailName = "CJZ_STK_TradeApi::ReqQueryBankAccountMoneyByFuture";
  // Both passwords arrive through REQ_COPY_TO from szText1002 and szText1040, and they are kept
  // out of kLogged.
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(llCuacctCode), REQ_COPY_TO(chFlag557, chCurrency), REQ_COPY_TO(szText1002, szFundPwd),
                           REQ_COPY(szBankCode), REQ_COPY_TO(szText1040, szBankPwd));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(llCuacctCode), REQ_LOG(szBankCode));
};
// chFlag557 feeds chCurrency here as it does in the option table's bank query.
static_assert(offsetof(CThostFtdcReqQueryAccountFieldEx, chFlag557) == 557);
static_assert(offsetof(CThostFtdcReqQueryAccountFieldEx, llCuacctCode) == 560);
static_assert(offsetof(CThostFtdcReqQueryAccountFieldEx, szText1002) == 1002);
static_assert(offsetof(CThostFtdcReqQueryAccountFieldEx, szBankCode) == 1035);
static_assert(offsetof(CThostFtdcReqQueryAccountFieldEx, szText1040) == 1040);

struct QryTransferSerial : Request {
  using Client = CThostFtdcQryTransferSerialFieldEx;
  using Vendor = macli::CReqStkBankStkTransInfoField;
  JZ_STK_OPERATION(ReqQryTransferSerial, ReqQryBankStkTrans);
  static constexpr std::string_view kDetailName = "CJZ_STK_TradeApi::ReqQryTransferSerial";
  // szSNo is the only field besides the account and the currency, and all three fields are logged.
  static constexpr auto kCopied = reqfields::FieldList(REQ_COPY(llCuacctCode), REQ_COPY(chCurrency), REQ_COPY(szSNo));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(llCuacctCode), REQ_LOG(chCurrency), REQ_LOG(szSNo));
};
static_assert(offsetof(CThostFtdcQryTransferSerialFieldEx, chCurrency) == 40);
static_assert(offsetof(CThostFtdcQryTransferSerialFieldEx, llCuacctCode) == 48);
static_assert(offsetof(CThostFtdcQryTransferSerialFieldEx, szSNo) == 171);

struct MaxTradeQty : Request {
  using Client = CReqMaxTradeQtyFieldEx;
  using Vendor = macli::CReqStkMaxTradeQtyField;
  JZ_STK_OPERATION(ReqMaxTradeQty, ReqMaxTradeQty);
  static constexpr IdForm kIdForm = IdForm::Int64;
  // chStkFlag178, szStkText179 and szStkText182 fill the counter's chStkFlag, szStkText72 and
  // szStkText75. Only five fields are logged.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY(szStkCode), REQ_COPY(szOrderPrice),
      REQ_COPY(iStkBiz), REQ_COPY(iStkBizAction), REQ_COPY_TO(chStkFlag178, chStkFlag), REQ_COPY(szTrdacct),
      REQ_COPY_TO(szStkText179, szStkText72), REQ_COPY_TO(szStkText182, szStkText75));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(szStkbd), REQ_LOG(szStkCode), REQ_LOG(szOrderPrice),
                                                       REQ_LOG(iStkBiz), REQ_LOG(iStkBizAction));
};

// The option adapter hands this record on unchanged; the stock counter's fields are copied.
struct QryCanWithdrawOrder : Request {
  using Client = CReqQryCanWithdrawOrderFieldEx;
  using Vendor = macli::CReqStkQryCanWithdrawOrderField;
  JZ_STK_OPERATION(ReqQryCanWithdrawOrder, ReqQryCanWithdrawOrder);
  static constexpr IdForm kIdForm = IdForm::Int64;
  // Four fields come from offset-named client members: szText72, chFlag141, szText19 and
  // iNumber144 fill szOrderId, chStkex, szTrdacct and iCuacctSn.
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(llCustCode), REQ_COPY(llCuacctCode), REQ_COPY(szStkbd), REQ_COPY(szOptNum),
      REQ_COPY_TO(szText72, szOrderId), REQ_COPY_TO(chFlag141, chStkex), REQ_COPY_TO(szText19, szTrdacct),
      REQ_COPY(chQueryFlag), REQ_COPY(szQueryPos), REQ_COPY(iQueryNum), REQ_COPY_TO(iNumber144, iCuacctSn));
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(szStkbd), REQ_LOG(szOptNum), REQ_LOG(chQueryFlag),
                                                       REQ_LOG(szQueryPos), REQ_LOG(iQueryNum));
};

// A bank-securities transfer: the kind is always '2', the direction the dialog's. The passwords
// go to the counter and show in no line.
struct BankDeriTrans : Request {
  using Client = CReqOptBankDeriTransFieldEx;
  using Vendor = macli::CReqStkBankStkTransField;
  JZ_STK_OPERATION(ReqBankDeriTrans, ReqBankStkTrans);
  static constexpr std::string_view kDetailName = "CJZ_STK_TradeApi::ReqBankStkTrans";
  static constexpr auto kCopied =
      reqfields::FieldList(REQ_COPY(llCuacctCode), REQ_COPY(chCurrency), REQ_COPY(szFundPwd), REQ_COPY(szBankCode),
                           REQ_COPY(szBankPwd), REQ_COPY(szTransAmt), REQ_COPY(chTransDirection));
  // The client parameter is unnamed, so the transfer kind never depends on the client record,
  // unlike chTransDirection, which is copied above.
  static void Complete(const Client&, Vendor& vendor) { vendor.chBankTranType = '2'; }
  static constexpr auto kLogged = reqfields::FieldList(REQ_LOG(llCuacctCode), REQ_LOG(chCurrency),
                                                       REQ_LOG(szBankCode), REQ_LOG(szTransAmt));
};
// The client record is the option adapter's CReqOptBankDeriTransFieldEx. These asserts pin
// szTransAmt and chTransDirection within that shared record.
static_assert(offsetof(CReqOptBankDeriTransFieldEx, szTransAmt) == 81);
static_assert(offsetof(CReqOptBankDeriTransFieldEx, chTransDirection) == 266);

struct QryStatement : Request {
  using Client = CReqStkStatementFieldEx;
  using Vendor = macli::CReqStkStatementField;
  JZ_STK_OPERATION(ReqQryStatement, ReqQryStatement);
  // Like StateDeliHis in the option table, this request takes a 64-bit id shown by its low 32
  // bits.
  static constexpr IdForm kIdForm = IdForm::Int64AsInt;
  static constexpr auto kCopied = reqfields::FieldList(
      REQ_COPY(iStrDate), REQ_COPY(iEndDate), REQ_COPY(llCuacctCode), REQ_COPY(chCurrency), REQ_COPY(chPrintFlag),
      REQ_COPY(chQryFlag), REQ_COPY(iQryNum), REQ_COPY(szQryPos));
  // All eight copied fields are logged, with chQryFlag placed ahead of chCurrency.
  static constexpr auto kLogged = reqfields::FieldList(
      REQ_LOG(iStrDate), REQ_LOG(iEndDate), REQ_LOG(llCuacctCode), REQ_LOG(chQryFlag), REQ_LOG(chCurrency),
      REQ_LOG(chPrintFlag), REQ_LOG(szQryPos), REQ_LOG(iQryNum));
};

#undef JZ_STK_OPERATION

}  // namespace jzstk
