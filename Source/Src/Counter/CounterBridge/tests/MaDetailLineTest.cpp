// Every detail line of both ma sinks, whole: the line's name, then each counter field the line
// names, in its order, with the line's own spacing. The records are zero, so the lines show the
// names, separators and kinds of value (numbers 0, texts and flags nothing, names shown without
// their value nothing either).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CounterBridge/Ma/JZ_STK_TradeApi.h"
#include "CounterBridge/Ma/JZ_TradeApi.h"
#include "MaSinkFixture.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ConsoleLocale.h"
#include "Vendors/Ma/MaControl.h"

namespace {

// One zero row of the answer, as the only row of its request.
template <class Record>
int Row(CJZ_STK_TradeSpi& sink,
        int (CJZ_STK_TradeSpi::*callback)(macli::CFirstSetField*, Record*, long long, int, int)) {
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  // Value-initialised, so every number is 0 and every char array is empty; the expected lines rely
  // on that.
  Record row{};
  // Every case passes the same trailing numbers, so cases differ only in the record type and the
  // callback; the result is the callback's own return, which the test expects to be 0.
  return (sink.*callback)(&first, &row, 7, 1, 1);
}

// deliver feeds one zero record to the stock sink and returns what the callback returned.
struct StkDetailCase {
  const char* name;
  std::function<int(CJZ_STK_TradeSpi&)> deliver;
  std::string expected;  // the line after its millisecond stamp
};

// Failures name the case, not its bytes.
void PrintTo(const StkDetailCase& c, std::ostream* out) { *out << c.name; }

// Each entry pairs one callback with the whole line it must log for a zero record; name only
// identifies the case in failure output through PrintTo.
const StkDetailCase kStkDetailLines[] = {
    {"Login",
     [](CJZ_STK_TradeSpi& sink) { return Row<macli::CRspStkUserLoginField>(sink, &CJZ_STK_TradeSpi::OnRspUserLogin); },
     "OnRspUserLogin, llCustCode=0, llCuacctCode=0, chStkex=, szStkbd=, szStkTrdacct="
     ", iIntOrg=0, chTrdacctStatus=, szStkpub=, szAcctType=, szAcctId=, szTrdacctName="
     ", szSessionId="},
    {"Order", [](CJZ_STK_TradeSpi& sink) { return Row<macli::CRspStkOrderField>(sink, &CJZ_STK_TradeSpi::OnRspOrder); },
     "OnRspOrder, iOrderBsn=0, szOrderId=, llCuacctCode=0, szOrderPrice=, llOrderQty=0"
     ", szOrderAmt=, szOrderFrzAmt=, szStkpbu=, szStkbd=, szTrdacct=, szOptCode=, szOptName="
     ", iStkBiz=0, iStkBizAction=0, iCuacctSn=0"},
    {"Cancel",
     [](CJZ_STK_TradeSpi& sink) {
       return Row<macli::CRspStkCancelOrderField>(sink, &CJZ_STK_TradeSpi::OnRspCancelOrder);
     },
     "OnRspCancelOrder, iOrderBsn=0, szOrderId=, llCuacctCode=0, szOrderPrice=, llOrderQty=0"
     ", szOrderAmt=, szOrderFrzAmt=, szStkpbu=, szStkbd=, szTrdacct=, szStkCode=, szStkName="
     ", iStkBiz=0, iStkBizAction=0, chCancelStatus=, szMsgOk=, szCancelList="},
    {"OrderQuery",
     [](CJZ_STK_TradeSpi& sink) {
       return Row<macli::CRspStkCurrDayOrderField>(sink, &CJZ_STK_TradeSpi::OnRspQryCurrDayOrder);
     },
     "OnRspQryCurrDayOrder, iTrdDate=0, iOrderDate=0, szOrderTime=, szOrderId=, chOrderStatus="
     ", llCustCode=0, llCuacctCode=0, iStkBiz=0, iStkBizAction=0, szStkCode=, szOrderPrice="
     ", llOrderQty=0, szOrderAmt=, szOrderFrzAmt=, szOrderUfzAmt=, llOfferQty=0"
     ", llWithdrawnQty=0, llMatchedQty=0, chIsWithdraw=, chIsWithdrawn=, iOrderBsn=0"
     ", szMatchedAmt=, szTrdacct=, szRawOrderId=, szOfferRetMsg=, szBondInt=, iOfferStime=0"},
    {"FillQuery",
     [](CJZ_STK_TradeSpi& sink) {
       return Row<macli::CRspStkCurrDayFillField>(sink, &CJZ_STK_TradeSpi::OnRspQryCurrDayFill);
     },
     "OnRspQryCurrDayFill, iOrderDate=0, szMatchedTime=, szMatchedSn=, szMatchedPrice="
     ", szMatchedQty=, iOrderSn=0, iOrderBsn=0, szOrderId=, iIntOrg=0, llCustCode=0"
     ", llCuacctCode=0, szStkbd=, szStkpbu=, szStkTrdacct=, iStkBiz=0, iStkBizAction=0"
     ", szBondInt=, szStkCode=, szStkName=, chCurrency=, szOrderPrice=, llOrderQty=0"
     ", szOrderAmt=, szOrderFrzAmt=, chIsWithdraw=, chMatchedType=, szMatchedAmt=, iCuacctSn=0"
     ", chOrderStatus="},
    {"FillPush",
     [](CJZ_STK_TradeSpi& sink) {
       // A push has no first set or request numbers, so the callback gets only the zero record.
       macli::CRtnStkOrderFillField row{};
       return sink.OnRtnOrderFill(&row);
     },
     "OnRtnOrderFill, iMatchedDate=0, szMatchedTime=, chStkex=, szStkbd=, szMatchedSn="
     ", szStkCode=, szOrderId=, szTrdacct=, llMatchedQty=0, szMatchedPrice=, szOrderFrzAmt="
     ", szRltSettAmt=, szFundAvl=, llStkAvl=0, chIsWithdraw=, iOrderBsn=0, iCuacctSn=0"
     ", chMatchedType=, iStkBiz=0, iStkBizAction=0, szOfferRetMsg="},
    {"Positions",
     [](CJZ_STK_TradeSpi& sink) {
       return Row<macli::CRspStkExpendableSharesField>(sink, &CJZ_STK_TradeSpi::OnRspQryExpendableShares);
     },
     "OnRspQryExpendableShares, szQryPos=, iIntOrg=0, llCustCode=0, llCuacctCode=0, szStkbd="
     ", szStkpbu=, chCurrency=, szStkCode=, szStkName=, llStkPrebln=0, llStkBln=0, llStkAvl=0"
     ", llStkFrz=0, llStkUfz=0, llStkTrdFrz=0, llStkTrdUfz=0, llStkTrdOtd=0, szStkBcost="
     ", szStkBcostRlt=, szStkPlamt=, szStkPlamtRlt=, szMktVal=, szTrdacct="},
    {"Funds",
     [](CJZ_STK_TradeSpi& sink) {
       return Row<macli::CRspStkExpendableFundField>(sink, &CJZ_STK_TradeSpi::OnRspQryExpendableFund);
     },
     "OnRspQryExpendableFund, llCustCode=0, llCuacctCode=0, chCurrency=, iIntOrg=0"
     ", szMarketValue=, szFundValue=, szStkValue=, szFundPrebln=, szFundBln=, szFundAvl="
     ", szFundFrz=, szFundUfz=, szFundTrdFrz=, szFundTrdUfz=, szFundTrdOtd=, szFundTrdBln="
     ", chFundStatus=, chCuacctAttr="},
    {"Instrument",
     [](CJZ_STK_TradeSpi& sink) {
       return Row<macli::CRspStkQryInfoExField>(sink, &CJZ_STK_TradeSpi::OnRspQryStkInfoEx);
     },
     "OnRspQryStkInfoEx, szQryPos=, szStkbd=, szStkCode=, szStkName=, chStkCls=, chStkStatus="
     ", chCurrency=, szStkUplmtRatio=, szStkLwlmtRatio=, szStkUplmtPrice=, szStkLwlmtPrice="
     ", llStkUplmtQty=0, llStkLwlmtQty=0, llStkLotSize=0, chStkLotFlag=, szStkSpread="
     ", chStkCalMktval=, chStkSuspended=, szBondInt=, iBuyUnit=0, iSaleUnit=0, chStkLevel="
     ", iStkDeadline=0, szRemindMessage="},
    {"MaximumQuantity",
     [](CJZ_STK_TradeSpi& sink) {
       // The expected line keeps this callback's extra spaces after the commas, and the comparison
       // is whole-line, so those spaces must be logged exactly as written.
       return Row<macli::CRspStkMaxTradeQtyField>(sink, &CJZ_STK_TradeSpi::OnRspMaxTradeQty);
     },
     "OnRspMaxTradeQty,  chStkex=, szStkbd=,   szTrdacct=,  szOptNum=, szStkCode="
     ", llOrderQty=0"},
    {"ContractBank",
     [](CJZ_STK_TradeSpi& sink) {
       return Row<macli::CRspStkBankTransBasicInfoField>(sink, &CJZ_STK_TradeSpi::OnRspQryBankTransBasicInfo);
     },
     "OnRspQryBankTransBasicInfo, szBankCode=, chSourceType=, chBankTranType=, chFundPwdFlag="
     ", chBankPwdFlag=, chCheckBankId=, chCheckIdNo=, iIntOrg=0, chCurrency=, chStatus="},
    {"BankTransfer",
     [](CJZ_STK_TradeSpi& sink) {
       return Row<macli::CRspStkBankStkTransField>(sink, &CJZ_STK_TradeSpi::OnRspBankStkTrans);
     },
     "OnRspBankStkTrans, iSNo=0, iSysErrorId=0, szErrorMsg="},
    {"BankBalance",
     [](CJZ_STK_TradeSpi& sink) { return Row<macli::CRspStkFundBalaField>(sink, &CJZ_STK_TradeSpi::OnRspQryFundBala); },
     "OnRspQryFundBala, iSNo=0, szErrorMsg=, iSysErrId=0, llFundEffect=0"},
    {"TransferSerial",
     [](CJZ_STK_TradeSpi& sink) {
       return Row<macli::CRspStkBankStkTransInfoField>(sink, &CJZ_STK_TradeSpi::OnRspQryBankStkTrans);
     },
     "OnRspQryBankStkTrans, iOperDate=0, iOperTime=0, llCuacctCode=0, chCurrency="
     ", llCustCode=0, szBankCode=, chBankTranId=, iSNo=0, llFundEffect=0, llFundBal=0"
     ", szRemark=, chSourceType=, szBankMsgId=, szBankMsg=, szErrorMsg=, iSysErrId=0"},
    {"TradingPassword",
     [](CJZ_STK_TradeSpi& sink) { return Row<macli::CRspStkChgTrdPwdField>(sink, &CJZ_STK_TradeSpi::OnRspChgTrdPwd); },
     "CJZ_STK_TradeSpi::OnRspChgTrdPwd, szMsgOk=, szCustCert="},
    {"FundPassword",
     [](CJZ_STK_TradeSpi& sink) {
       // The password lines begin with the class-qualified name, so the prefix DetailLines builds
       // from them includes CJZ_STK_TradeSpi::.
       return Row<macli::CRspStkChgFundPwdField>(sink, &CJZ_STK_TradeSpi::OnRspChgFundPwd);
     },
     "CJZ_STK_TradeSpi::OnRspChgFundPwd, szMsgOk="},
    {"Statement",
     [](CJZ_STK_TradeSpi& sink) {
       return Row<macli::CRspStkStatementField>(sink, &CJZ_STK_TradeSpi::OnRspQryStatement);
     },
     "OnRspQryStatement, szQryPos=, iClearDate=0, iBizDate=0, iOrderDate=0, iOrderTime=0"
     ", iDigestId=0, szDigestName=, llCustId=0, szCustName=, szIntOrg=, llCuacctCode=0"
     ", chCurrency=, chStkex=, szTrdacct=, llFundEffect=0, llFundBal=0, iStkBal=0, szOrderId="
     ", szStkCode=, szStkName=, szBsFlag=, iMatchedQty=0, llMatchedPrice=0, llMatchedAmt=0"},
};

// MaSinkTest supplies sink(), OpenLog and LogLines for the stock API; WithParamInterface adds
// GetParam over the case table.
class MaStkDetailLineTest : public ma_client::MaSinkTest<CJZ_STK_TradeApi>,
                            public ::testing::WithParamInterface<StkDetailCase> {};

// The lines of the log that begin as the expected line does, up to its first comma.
std::vector<std::string> DetailLines(const std::vector<std::string>& lines, const std::string& expected) {
  // The prefix keeps its comma: "OnRspBankStkTrans, iSNo=0, ..." gives "OnRspBankStkTrans,", so a
  // line for a longer name with the same start is not picked. With no comma, find gives npos, npos
  // + 1 wraps to 0, the prefix is empty and every line would match.
  const std::string name = expected.substr(0, expected.find(',') + 1);
  std::vector<std::string> details;
  for (const std::string& text : lines) {
    // Every line starting with the prefix is kept, a repeat included, so the check below can see a
    // duplicate.
    if (text.starts_with(name)) details.push_back(text);
  }
  return details;
}

TEST_P(MaStkDetailLineTest, NamesEveryFieldOfItsRecord) {
  OpenLog(1, 1);
  // Stops the case before the log is read if the delivery did not return 0.
  ASSERT_EQ(GetParam().deliver(sink()), 0);
  // A one-element ElementsAre passes only when exactly one log line carries the name and equals
  // the expected text in full, so a missing, extra or reordered field, a changed separator or a
  // second line each fail.
  EXPECT_THAT(DetailLines(LogLines(), GetParam().expected), ::testing::ElementsAre(GetParam().expected));
}

// ValuesIn makes one test per table entry, in table order.
INSTANTIATE_TEST_SUITE_P(StockSink, MaStkDetailLineTest, ::testing::ValuesIn(kStkDetailLines),
                         testing_support::CaseName());

// ---------------------------------------------------------------------------------------------
// The option sink

// One zero record of the answer: as a list, or as the only record of its request.
template <class Record>
int OptList(CJZ_TradeSpi& sink,
            int (CJZ_TradeSpi::*callback)(macli::CFirstSetField*, macli::CRecordList<Record>&, long long)) {
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  // The option sink takes some answers as one list per call rather than one record per call, and
  // the member-pointer type decides which helper a case must use.
  macli::CRecordList<Record> rows(1);
  return (sink.*callback)(&first, rows, 7);
}
// The same single-row delivery as Row, for the option sink's callbacks that take one record per
// call.
template <class Record>
int OptRow(CJZ_TradeSpi& sink, int (CJZ_TradeSpi::*callback)(macli::CFirstSetField*, Record*, long long, int, int)) {
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  Record row{};
  return (sink.*callback)(&first, &row, 7, 1, 1);
}

// The same shape as StkDetailCase, but bound to the option sink, so each suite has its own
// parameter type and PrintTo.
struct OptDetailCase {
  const char* name;
  std::function<int(CJZ_TradeSpi&)> deliver;
  std::string expected;
};
void PrintTo(const OptDetailCase& c, std::ostream* out) { *out << c.name; }

// Login, Instrument, the fund, position and query answers go through OptList; order, cancel, lock,
// quantity, settlement and bank answers go through OptRow; pushes call the sink directly.
const OptDetailCase kOptDetailLines[] = {
    {"Login",
     [](CJZ_TradeSpi& sink) { return OptList<macli::CRspOptUserLoginField>(sink, &CJZ_TradeSpi::OnRspUserLogin); },
     "OnRspUserLogin, llCustCode=0, llCuacctCode=0, chStkex=, szStkbd=, szTrdacct=, iIntOrg=0"
     ", chTrdacctStatus=, szStkpub=, szAcctType=, szAcctId=, szTrdacctName=, szSession="},
    {"Instrument",
     [](CJZ_TradeSpi& sink) { return OptList<macli::CRspOptBaseInfoField>(sink, &CJZ_TradeSpi::OnRspQryBaseInfo); },
     "OnRspQryBaseInfo, chStkex=, szStkbd=, szOptNum=, szOptCode=, szOptName=, chOptType="
     ", szOptUndlCode=, szOptUndlName=, chOptUndlCls=, chOptExeType=, llOptUnit=0"
     ", szExepcisePrice=, iStartDate=0, iEndDate=0, iExeRciseDate=0, iExpireDate=0"
     ", chUpdVersion=, llLeavesQty=0, szPreClosePx=, szPreSettPrice=, szUndlClsPrice="
     ", chPriceLmtType=, szOptUplmtPrice=, szOptLwlmtPrice=, szMarginUnit=, szMarginRatio1="
     ", szMarginRatio2=, llOptLotSize=0, llOptLuplmtQty=0, llOptLlwlmtQty=0, llOptMuplmtQty=0"
     ", llOptMlwlmtQty=0, chOpenFlag=, chSuspendedFlag=, chExpireFlag=, chAdjustFlag="
     ", chOptStatus="},
    {"Order", [](CJZ_TradeSpi& sink) { return OptRow<macli::CRspOptOrderField>(sink, &CJZ_TradeSpi::OnRspOrder); },
     "OnRspOrder, iOrderBsn=0, szOrderId=, llCuacctCode=0, szOrderPrice=, llOrderQty=0"
     ", szOrderAmt=, szOrderFrzAmt=, szStkpbu=, szStkbd=, szTrdacct=, szSubacctCode="
     ", szOptNum=, szOptCode=, szOptName=, szOptUndlCode=, szOptUndlName=, iStkBiz=0"
     ", iStkBizAction=0, szOrderIdEx="},
    {"Cancel",
     [](CJZ_TradeSpi& sink) { return OptRow<macli::CRspOptCancelOrderField>(sink, &CJZ_TradeSpi::OnRspCancelOrder); },
     "OnRspCancelOrder, iOrderBsn=0, szOrderId=, llCuacctCode=0, szOrderPrice=, llOrderQty=0"
     ", szOrderAmt=, szOrderFrzAmt=, szStkpbu=, szStkbd=, szTrdacct=, szSubacctCode="
     ", szStkCode=, szStkName=, iStkBiz=0, iStkBizAction=0, chCancelStatus=, szOrderIdEx="},
    {"Lock",
     [](CJZ_TradeSpi& sink) { return OptRow<macli::CRspOptUndlStkLockField>(sink, &CJZ_TradeSpi::OnRspUndlStkLock); },
     "OnRspUndlStkLock, iOrderBsn=0, szOrderId=, llCuacctCode=0, llOrderQty=0, szStkpbu="
     ", szStkbd=, szTrdacct=, szSubacctCode=, szOptUndlCode=, szOptUndlName=, iStkBiz=0"
     ", iStkBizAction=0, szOrderIdEx="},
    {"MaximumQuantity",
     [](CJZ_TradeSpi& sink) { return OptRow<macli::CRspOptMaxTradeQtyField>(sink, &CJZ_TradeSpi::OnRspMaxTradeQty); },
     "OnRspMaxTradeQty, chStkex=, szStkbd=, szTrdacct=, szOptNum=, szStkCode=, llOrderQty=0"},
    {"Funds",
     [](CJZ_TradeSpi& sink) {
       // The expected line begins with OnRspQryTradingAccount rather than the callback's name;
       // DetailLines selects by that text, so it is the logged name that is checked.
       return OptList<macli::CRspOptExpendableFundField>(sink, &CJZ_TradeSpi::OnRspQryExpendableFund);
     },
     "OnRspQryTradingAccount, llCustCode=0, llCuacctCode=0, chCurrency=, iIntOrg=0"
     ", szMarketValue=, szFundValue=, szStkValue=, szFundPrebln=, szFundBln=, szFundAvl="
     ", szFundFrz=, szFundUfz=, szFundTrdFrz=, szFundTrdUfz=, szFundTrdOtd=, szFundTrdBln="
     ", chFundStatus=, szMarginUsed=, szExeMargin=, szFundExeFrz=, szMarginInclRlt="
     ", szFundFeeFrz=, szPayLater=, szPreAdvaPay=, szExpPenInt=, szFundDraw=, szFundAvlRlt="
     ", szMarginInclDyn=, szDailyInAmt=, szDailyOutAmt="},
    {"Positions",
     [](CJZ_TradeSpi& sink) {
       return OptList<macli::CRspOptExpendableCuField>(sink, &CJZ_TradeSpi::OnRspQryExpendableCu);
     },
     "OnRspQryExpendableCu, szQryPos=, llCustCode=0, llCuacctCode=0, iIntOrg=0, chStkex="
     ", szStkbd=, szStkpbu=, szTrdacct=, szSubacctCode=, szOptTrdacct=, chCurrency=, szOptNum="
     ", szOptCode=, szOptName=, chOptType=, chOptSide=, chOptCvdFlag=, llOptPrebln=0"
     ", llOptBln=0, llOptAvl=0, llOptFrz=0, llOptUfz=0, llOptTrdFrz=0, llOptTrdUfz=0"
     ", llOptTrdOtd=0, llOptTrdBln=0, llOptClrFrz=0, llOptClrUfz=0, llOptClrOtd=0, szOptBcost="
     ", szOptBcostRlt=, szOptPlamt=, szOptPlamtRlt=, szOptMktVal=, szOptPremium=, szOptMargin="
     ", llOptCvdAsset=0, szOptClsProfit=, szSumClsProfit=, szOptFloatProfit="
     ", szOptTotalProfit=, llOptRealPosi=0, szOptUndlCode=, llOptClsUnmatched=0"
     ", llOptDailyOpenRlt=0"},
    {"CoveredStock",
     [](CJZ_TradeSpi& sink) {
       // This line shares the prefix "OnRspQryExpendableCu," with the Positions case, so the check
       // passes only if this delivery leaves exactly one line with that prefix, and that line is
       // the covered-stock one.
       return OptList<macli::CRspOptExpendableCvdStkField>(sink, &CJZ_TradeSpi::OnRspQryExpendableCvdStk);
     },
     "OnRspQryExpendableCu, szQryPos=, llCustCode=0, llCuacctCode=0, iIntOrg=0, szStkbd="
     ", szStkpbu=, szTrdacct=, szSubacctCode=, chCurrency=, szStkCode=, szStkName=, chStkCls="
     ", llCvdStkPrebln=0, llCvdStkBln=0, llCvdStkAvl=0, szOptTrdacct="},
    {"OrderQuery",
     [](CJZ_TradeSpi& sink) {
       return OptList<macli::CRspOptCurrDayOrderField>(sink, &CJZ_TradeSpi::OnRspQryCurrDayOrder);
     },
     "OnRspQryCurrDayOrder, iTrdDate=0, iOrderDate=0, szOrderTime=, szOrderId=, chOrderStatus="
     ", chOrderValidFlag=, llCustCode=0, llCuacctCode=0, chStkex=, szStkbd=, szStkpbu="
     ", szTrdacct=, szSubacctCode=, szOptTrdacct=, iStkBiz=0, iStkBizAction=0, szOwnerType="
     ", szOptNum=, szOptCode=, szOptName=, szCombNum=, szCombStraCode=, szLeg1Num=, szLeg2Num="
     ", szLeg3Num=, szLeg4Num=, chCurrency=, szOrderPrice=, llOrderQty=0, szOrderAmt="
     ", szOrderFrzAmt=, szOrderUfzAmt=, llOfferQty=0, iOfferStime=0, llWithdrawnQty=0"
     ", llMatchedQty=0, szMatchedAmt=, chIsWithdraw=, chIsWithdrawn=, chOptUndlCls="
     ", szOptUndlCode=, szOptUndlName=, llUndlFrzQty=0, llUndlUfzQty=0, llUndlWthQty=0"
     ", szOfferRetMsg=, iOrderBsn=0, szRawOrderId=, szMarginPreFrz=, szMarginFrz="
     ", szMarginPreUfz=, szMarginUfz="},
    {"FillQuery",
     [](CJZ_TradeSpi& sink) {
       return OptList<macli::CRspOptCurrDayFillField>(sink, &CJZ_TradeSpi::OnRspQryCurrDayFill);
     },
     "OnRspQryCurrDayFill, iTrdDate=0, szMatchedTime=, szMatchedSn=, chStkex=, szStkbd="
     ", szStkpbu=, szTrdacct=, szSubacctCode=, szOptTrdacct=, llCustCode=0, llCuacctCode=0"
     ", iStkBiz=0, iStkBizAction=0, szOwnerType=, szOptNum=, szOptCode=, szOptName="
     ", szCombNum=, szCombStraCode=, szLeg1Num=, szLeg2Num=, szLeg3Num=, szLeg4Num="
     ", szOrderId=, iOrderBsn=0, szMatchedPrice=, llMatchedQty=0, szMatchedAmt="
     ", szOptUndlCode=, szOptUndlName="},
    {"Withdrawable",
     [](CJZ_TradeSpi& sink) {
       // The expected line names chCurrency twice; since whole lines are compared, the logged line
       // must repeat it too.
       return OptList<macli::CRspOptCanWithdrawOrderField>(sink, &CJZ_TradeSpi::OnRspQryCanWithdrawOrder);
     },
     "OnRspQryCanWithdrawOrder, szQryPos=, llCustCode=0, llCuacctCode=0, iIntOrg=0, chStkex="
     ", szStkbd=, szStkpbu=, szTrdacct=, szSubacctCode=, chCurrency=, szOptNum=, szOptCode="
     ", szOptName=, chCurrency=, szOrderPrice=, llOrderQty=0, szOrderAmt=, szOrderFrzAmt="
     ", szOrderUfzAmt=, llOfferQty=0, iOfferStime=0, llWithdrawnQty=0, llMatchedQty=0"
     ", szMatchedAmt=, chIsWithdraw=, chIsWithdrawn=, chOptUndlCls=, szOptUndlCode="
     ", szOptUndlName=, llUndlFrzQty=0, llUndlUfzQty=0, llUndlWthQty=0"},
    {"OrderPush",
     [](CJZ_TradeSpi& sink) {
       // As with chCurrency above, llWithdrawnQty appears twice in the expected line and must
       // appear twice in the log.
       macli::CRtnOptOrderField row{};
       return sink.OnRtnOrder(&row);
     },
     "OnRtnOrder, chStkex=, szStkbd=, iOrderDate=0, szStkCode=, iOrderBsn=0, szOrderId="
     ", llCustCode=0, llCuacctCode=0, iCuacctSn=0, szTrdacct=, szOrderPrice=, llOrderQty=0"
     ", szOrderAmt=, szOrderFrzAmt=, chOrderStatus=, iStkBiz=0, iStkBizAction=0"
     ", llWithdrawnQty=0, llWithdrawnQty=0, szStkpbu="},
    {"FillPush",
     [](CJZ_TradeSpi& sink) {
       macli::CRtnOptOrderFillField row{};
       return sink.OnRtnOrderFill(&row);
     },
     "OnRtnOrderFill, iMatchedDate=0, szMatchedTime=, chStkex=, szStkbd=, szMatchedSn="
     ", szStkCode=, szOrderId=, szTrdacct=, llMatchedQty=0, szMatchedPrice=, szMatchedAmt="
     ", szRltSettAmt=, szFundAvl=, llStkAvl=0, chIsWithdraw=, iOrderBsn=0, iCuacctSn=0"
     ", chMatchedType=, iStkBiz=0, iStkBizAction=0, szOfferRetMsg="},
    {"ContractPush",
     [](CJZ_TradeSpi& sink) {
       // Another push: only the zero record, no first set.
       macli::CRtnOptContractField row{};
       return sink.OnRtnContract(&row);
     },
     "OnRtnContract, chStkex=, szStkbd=, szStkCode=, szTrdacct=, llCustCode=0, llCuacctCode=0"
     ", iStkBiz=0, iStkBizAction=0, szSubacctCode=, szOptTrdacct=, szOwnerType=, szOptCode="
     ", szOptName=, chCurrency=, chOptUndlCls=, szOptUndlCode=, szOptUndlName="
     ", szMarginPreFrz=, szMarginFrz=, szMarginPreUfz=, szMarginUfz="},
    {"Settlement",
     [](CJZ_TradeSpi& sink) { return OptRow<macli::CRspOptSettListField>(sink, &CJZ_TradeSpi::OnRspQrySettList); },
     "OnRspQrySettList, iTrdDate=0, iIntOrg=0, llCuacctCode=0, llCustCode=0, szCustName="
     ", chCurrency=, szFundPrebln=, szFundBln=, szFundAvl=, szFundExeFrz=, szFundUsedMargin="
     ", szPaylater=, szPremiumPay="},
    {"BankTransfer",
     [](CJZ_TradeSpi& sink) {
       // Class-qualified like the bank, history and password lines after it, so the prefix
       // includes CJZ_TradeSpi::.
       return OptRow<macli::CRspOptBankDeriTransField>(sink, &CJZ_TradeSpi::OnRspBankDeriTrans);
     },
     "CJZ_TradeSpi::OnRspBankDeriTrans, llSerialNo=0"},
    {"ContractBank",
     [](CJZ_TradeSpi& sink) { return OptRow<macli::CRspOptUserBankField>(sink, &CJZ_TradeSpi::OnRspUserBank); },
     "CJZ_TradeSpi::OnRspUserBank, chCurrency=, iExtOrg=0, szExtOrgName="},
    {"DeliveryHistory",
     [](CJZ_TradeSpi& sink) { return OptRow<macli::CRspOptStateDeliHisField>(sink, &CJZ_TradeSpi::OnRspStateDeliHis); },
     "OnRspStateDeliHis, iQryPos=0, llSerialNo=0, iSettDate=0, iOccurDate=0, szOccurTime="
     ", iComeInDate=0, iIntOrg=0, szTrdacct=, szSubacctCode=, szOptTrdacct=, chTrdacctExcls="
     ", chStkex=, szStkbd=, llCustCode=0, szCustName=, chCustCls=, szCustType=, llCuacctCode=0"
     ", chCurrency=, iStkBiz=0, iStkBizAction=0, llBizAmt=, llFundBln=, llFundAvl="
     ", llFundClrFrz=, llFundClrUfz=, llOptUndlQty=0, szOptUndlCode=, llStampDuty="
     ", llHandleFee=, llSecuReguFee=, llTrdRegFee=, llClearingFee=, llVentureFee=, llTransFee="
     ", llExeTrinFee=, llPaidinCom=, llFeeAmt=, iBizCode=0, szBizName=, szRemark="},
    {"TransferHistory",
     [](CJZ_TradeSpi& sink) {
       // The ll fields shown with nothing after the equals sign are checked that way.
       return OptRow<macli::CRspOptBankDeriTransHisField>(sink, &CJZ_TradeSpi::OnRspBankDeriTransHis);
     },
     "CJZ_TradeSpi::OnRspBankDeriTransHis, llSerialNo=0, iSettDate=0, iOccurDate=0"
     ", szOccurTime=, iExtOrg=0, iIntOrg=0, llCustCode=0, chUserType=, szCustName="
     ", llCuacctCode=0, chCuacctAttr=, szBankAcct=, szBdmfAcct=, szIdType=, szIdCode="
     ", chCurrency=, szCubsbTrdId=, llBizAmt=, llFundBln=, chCubsbTrdStatus=, chCancelStatus="
     ", szRemark="},
    {"BankBalance",
     [](CJZ_TradeSpi& sink) { return OptRow<macli::CRspOptBankBalaField>(sink, &CJZ_TradeSpi::OnRspBankBala); },
     "CJZ_TradeSpi::OnRspBankBala, llAnsSn=0"},
    {"Password",
     [](CJZ_TradeSpi& sink) { return OptRow<macli::CRspOptChangePwdField>(sink, &CJZ_TradeSpi::OnRspChangePwd); },
     "CJZ_TradeSpi::OnRspChangePwd, null ok"},
};

// MaSinkTest supplies sink(), OpenLog and LogLines for the option API; GetParam reads the option
// table.
class MaOptDetailLineTest : public ma_client::MaSinkTest<CJZ_TradeApi>,
                            public ::testing::WithParamInterface<OptDetailCase> {};

TEST_P(MaOptDetailLineTest, NamesEveryFieldOfItsRecord) {
  OpenLog(1, 1);
  testing::internal::CaptureStdout();  // the login answer counts its records on the console
  // The delivery runs while stdout is captured, so the login answer's console count stays off the
  // test output.
  ASSERT_EQ(GetParam().deliver(sink()), 0);
  // Ends the capture and restores stdout; the captured text is not needed and is discarded.
  testing::internal::GetCapturedStdout();
  EXPECT_THAT(DetailLines(LogLines(), GetParam().expected), ::testing::ElementsAre(GetParam().expected));
}

// The login answer counts its records on the console; on a UTF-8 console the count's text is
// UTF-8, whatever the module's own code page.
class MaOptConsoleTest : public ma_client::MaSinkTest<CJZ_TradeApi> {};

TEST_F(MaOptConsoleTest, TheLoginAnswersLineIsUtf8OnAUtf8Console) {
  // Held as a local for the whole body, so the login answer below prints under the UTF-8 console
  // setting it asks for.
  const testing_support::ConsoleLocale locale(nullptr, nullptr, "zh_CN.UTF-8");
  // The capture starts after the locale is set, so it holds only what the login answer prints.
  testing::internal::CaptureStdout();
  ASSERT_EQ(OptList<macli::CRspOptUserLoginField>(sink(), &CJZ_TradeSpi::OnRspUserLogin), 0);
  // Compared byte for byte: the UTF-8 bytes, the count [1] for the one-record list OptList passes
  // and the trailing newline must all match.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "OnRspUserLogin\xE8\xBF\x94\xE5\x9B\x9E\xE5\x86\x85\xE5\xAE\xB9\xE6\x80\xBB\xE8\xAE\xA1[1]:\n")
      << "OnRspUserLogin返回内容总计[1]: in UTF-8";
}

// One test per option table entry, in table order.
INSTANTIATE_TEST_SUITE_P(OptionSink, MaOptDetailLineTest, ::testing::ValuesIn(kOptDetailLines),
                         testing_support::CaseName());

}  // namespace
