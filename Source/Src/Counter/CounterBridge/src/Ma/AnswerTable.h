/*
 * Describes how each option-counter answer turns into the client's record, one struct per answer.
 * Each struct derives from Answer or BankAnswer and overrides only the shape settings that differ.
 * It names the counter and client record types, lists the fields to copy and the fields its detail
 * line shows, and may add a Compute for derived values. Build runs the copies first and Compute
 * second, so Compute sees the copied fields already set and can overwrite them; a false from
 * Compute skips the record. The helpers at the top trim counter codes in place, cut 64-bit
 * quantities to 32 bits and fill an order echo.
 */
#pragma once
// The answers of the option sink that translate as described (see AnswerFields.h): the queries
// of instruments, funds, positions, covered stock, withdrawable orders, orders and fills, the
// counter-only answers, the bank and the password answers. What an answer computes is in its
// Compute; the login, order, cancel and settlement answers are written out in JZ_TradeSpi.cpp.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "AnswerFields.h"
#include "CounterBridge/Common/CounterFields.h"
#include "CounterBridge/Common/TrimBlanks.h"
#include "CounterBridge/Ma/FieldFormat.h"
#include "CounterBridge/Ma/OptionCodeSplit.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "SinkText.h"
#include "Vendors/Ma/maCliTradeApi.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace jzans {

// The counter's text without the blanks around it; the trailing ones are cut in the counter's
// own record, so every later reader sees them gone.
template <std::size_t N>
std::string_view Trimmed(char (&field)[N]) {
  field[N - 1] = '\0';  // a counter text always ends within its field
  // The returned view points into the counter's own record, so it is valid only while that record
  // is. Each Compute that calls this uses the view before it returns.
  return TrimBlanks(field);
}

// A 'P' or 'C' anywhere in the text counts, not only at a fixed position: "XCY" gives true, and a
// text of digits alone gives false.
inline bool HasPutOrCall(std::string_view text) { return text.find_first_of("PC") != std::string_view::npos; }

// A 64-bit counter quantity in a client int: its low 32 bits.
inline int Low32(long long value) { return static_cast<int>(static_cast<unsigned long long>(value) & 0xFFFFFFFFu); }

// The client's input order echoed from either counter's order answer, named by `instrument`.
template <class Vendor>
void FillOrderEcho(const Vendor& v, std::string_view instrument, const char* tradingDay, long long requestId,
                   CThostFtdcInputOrderFieldEx& echo) {
  // Only the trading account goes into InvestorID. The other fields are derived, so the echo does
  // not depend on the client record having been copied first.
  reqfields::CopyText(echo.InvestorID, v.szTrdacct);
  reqfields::CopyText(echo.InstrumentID, instrument);
  ExchangeOfBoard(v.szStkbd, echo.ExchangeID);
  // One call fills the direction and the combined offset and hedge fields from the counter's
  // business code and business action together.
  BizToDirectionOffset(v.iStkBiz, v.iStkBizAction, &echo.Direction, echo.CombOffsetFlag, echo.CombHedgeFlag);
  BizActionToPriceType(v.iStkBizAction, &echo.OrderPriceType, &echo.TimeCondition);
  // The counter sends the price as text; the client field gets the number read from the start of
  // that text.
  echo.LimitPrice = number_text::LeadingReal(v.szOrderPrice);
  // A 64-bit quantity of 4294967301 (2^32 + 5) arrives here as 5, because only the low 32 bits are
  // kept.
  echo.VolumeTotalOriginal = Low32(v.llOrderQty);
  // GTDDate takes the trading day that the caller passes in, not a field of the counter's record.
  reqfields::CopyText(echo.GTDDate, std::string_view(tradingDay));
  echo.RequestID = Low32(requestId);
  // The order sequence number is padded with zeros to nine digits, so 42 becomes "000000042".
  jzfmt::FormatField(echo.OrderLocalID, "%09d", v.iOrderBsn);
  reqfields::CopyText(echo.szOrderId, v.szOrderId);
}

// Instrument query: the counter's option base-info answer goes to the client's instrument slot.
// There is no entry line, each record writes its own row line, and the detail line is written
// under the instrument switch.
struct QryBaseInfo : Answer {
  using Vendor = macli::CRspOptBaseInfoField;
  using Client = CThostFtdcInstrumentFieldEx;
  JZ_ANSWER(OnRspQryBaseInfo, OnRspQryInstrument);
  static constexpr Entry kEntry = Entry::None;
  static constexpr bool kInstrumentRowLine = true;
  // The list closes when a record's position, counting skipped records, equals the list's size.
  static constexpr Last kLast = Last::ListPosition;
  static constexpr DetailSwitch kDetail = DetailSwitch::EnableInstrument;
  // szOptUndlCode is copied three times: into ProductID, UnderlyingInstrID and its own client
  // field. These copies run before Compute, so none of them can overwrite a field that Compute
  // sets.
  static constexpr auto kCopied = FieldList(
      JZ_ANS_TO(szOptName, InstrumentName), JZ_ANS_TO(szOptUndlCode, ProductID),
      JZ_ANS_TO(szOptUndlCode, UnderlyingInstrID), JZ_ANS(chStkex), JZ_ANS(szStkbd), JZ_ANS(szOptNum),
      JZ_ANS(szOptName), JZ_ANS(chOptType), JZ_ANS(szOptUndlCode), JZ_ANS(szOptUndlName), JZ_ANS(chOptUndlCls),
      JZ_ANS(chOptExeType), JZ_ANS(llOptUnit), JZ_ANS(szExepcisePrice), JZ_ANS(iStartDate), JZ_ANS(iEndDate),
      JZ_ANS(iExeRciseDate), JZ_ANS(iExpireDate), JZ_ANS(chUpdVersion), JZ_ANS(llLeavesQty), JZ_ANS(szPreClosePx),
      JZ_ANS(szPreSettPrice), JZ_ANS(szUndlClsPrice), JZ_ANS(chPriceLmtType), JZ_ANS(szOptUplmtPrice),
      JZ_ANS(szOptLwlmtPrice), JZ_ANS(szMarginUnit), JZ_ANS(szMarginRatio1), JZ_ANS(szMarginRatio2),
      JZ_ANS(llOptLotSize), JZ_ANS(llOptLuplmtQty), JZ_ANS(llOptLlwlmtQty), JZ_ANS(llOptMuplmtQty),
      JZ_ANS(llOptMlwlmtQty), JZ_ANS(chOpenFlag), JZ_ANS(chSuspendedFlag), JZ_ANS(chExpireFlag), JZ_ANS(chAdjustFlag),
      JZ_ANS(chOptStatus), JZ_ANS(chOptExtraFlag), JZ_ANS(iOptExtra1), JZ_ANS(iOptExtra2), JZ_ANS(iOptExtra3));
  // szOptCode is shown raw here and is not in kCopied; Compute writes its trimmed form into both
  // code fields of the client record.
  static constexpr auto kShown = FieldList(
      JZ_SHOW(chStkex), JZ_SHOW(szStkbd), JZ_SHOW(szOptNum), JZ_SHOW(szOptCode), JZ_SHOW(szOptName),
      JZ_SHOW(chOptType), JZ_SHOW(szOptUndlCode), JZ_SHOW(szOptUndlName), JZ_SHOW(chOptUndlCls),
      JZ_SHOW(chOptExeType), JZ_SHOW(llOptUnit), JZ_SHOW(szExepcisePrice), JZ_SHOW(iStartDate), JZ_SHOW(iEndDate),
      JZ_SHOW(iExeRciseDate), JZ_SHOW(iExpireDate), JZ_SHOW(chUpdVersion), JZ_SHOW(llLeavesQty),
      JZ_SHOW(szPreClosePx), JZ_SHOW(szPreSettPrice), JZ_SHOW(szUndlClsPrice), JZ_SHOW(chPriceLmtType),
      JZ_SHOW(szOptUplmtPrice), JZ_SHOW(szOptLwlmtPrice), JZ_SHOW(szMarginUnit), JZ_SHOW(szMarginRatio1),
      JZ_SHOW(szMarginRatio2), JZ_SHOW(llOptLotSize), JZ_SHOW(llOptLuplmtQty), JZ_SHOW(llOptLlwlmtQty),
      JZ_SHOW(llOptMuplmtQty), JZ_SHOW(llOptMlwlmtQty), JZ_SHOW(chOpenFlag), JZ_SHOW(chSuspendedFlag),
      JZ_SHOW(chExpireFlag), JZ_SHOW(chAdjustFlag), JZ_SHOW(chOptStatus));

  static bool Compute(Vendor& v, Client& c) {
    const std::string_view code = Trimmed(v.szOptCode);
    reqfields::CopyText(c.InstrumentID, code);
    reqfields::CopyText(c.szOptCode, code);
    // '0' selects "SZE" and any other byte selects "SSE".
    reqfields::CopyText(c.ExchangeID, v.chStkex == '0' ? "SZE" : "SSE");
    // Only the first byte of ExchangeInstID is written here, and it holds the raw exchange byte.
    c.ExchangeInstID[0] = v.chStkex;
    // Every instrument gets the same ProductClass, whatever the record holds.
    c.ProductClass = '5';
    // iOptExtra3 is split by decimal arithmetic. For 123456 the year is 12 and the month is 34,
    // and both delivery dates get the text "123456".
    const int delivery = v.iOptExtra3;
    c.DeliveryYear = delivery / 10000;
    c.DeliveryMonth = (delivery / 100) % 100;
    jzfmt::FormatField(c.StartDelivDate, "%d", delivery);
    jzfmt::FormatField(c.EndDelivDate, "%d", delivery);
    c.MaxMarketOrderVolume = Low32(v.llOptMuplmtQty);
    c.MinMarketOrderVolume = Low32(v.llOptMlwlmtQty);
    c.MaxLimitOrderVolume = Low32(v.llOptLuplmtQty);
    c.MinLimitOrderVolume = Low32(v.llOptLlwlmtQty);
    c.VolumeMultiple = Low32(v.llOptUnit);
    // The price tick is a fixed 0.0001 and is not read from the counter's record.
    c.PriceTick = 0.0001;
    jzfmt::FormatField(c.CreateDate, "%d", v.iStartDate);
    jzfmt::FormatField(c.OpenDate, "%d", v.iStartDate);
    jzfmt::FormatField(c.ExpireDate, "%d", v.iExeRciseDate);
    // The long ratio comes from szMarginRatio2 and the short ratio from szMarginRatio1.
    c.LongMarginRatio = number_text::LeadingReal(v.szMarginRatio2);
    c.ShortMarginRatio = number_text::LeadingReal(v.szMarginRatio1);
    c.StrikePrice = number_text::LeadingReal(v.szExepcisePrice);
    // 'C' gives '1' and any other option type gives '2'.
    c.OptionsType = v.chOptType == 'C' ? '1' : '2';
    c.UnderlyingMultiple = 1.0;
    // 'E' gives '0' and any other exercise type gives '1'.
    c.ExerciseStyle = v.chOptExeType == 'E' ? '0' : '1';
    return true;
  }
};

// Fund query: the counter's expendable-fund answer fills the client's trading-account record. Its
// detail line carries the client callback's name through kDetailName.
struct QryExpendableFund : Answer {
  using Vendor = macli::CRspOptExpendableFundField;
  using Client = CThostFtdcTradingAccountFieldEx;
  JZ_ANSWER(OnRspQryExpendableFund, OnRspQryTradingAccount);
  static constexpr std::string_view kDetailName = "OnRspQryTradingAccount";
  static constexpr Last kLast = Last::ListPosition;
  static constexpr auto kCopied = FieldList(
      JZ_ANS(llCustCode), JZ_ANS(llCuacctCode), JZ_ANS(chCurrency), JZ_ANS(iIntOrg), JZ_ANS(szMarketValue),
      JZ_ANS(szFundValue), JZ_ANS(szStkValue), JZ_ANS(szFundPrebln), JZ_ANS(szFundBln), JZ_ANS(szFundAvl),
      JZ_ANS(szFundFrz), JZ_ANS(szFundUfz), JZ_ANS(szFundTrdFrz), JZ_ANS(szFundTrdUfz), JZ_ANS(szFundTrdOtd),
      JZ_ANS(szFundTrdBln), JZ_ANS(chFundStatus), JZ_ANS(szMarginUsed), JZ_ANS(szExeMargin), JZ_ANS(szFundExeFrz),
      JZ_ANS(szMarginInclRlt), JZ_ANS(szFundFeeFrz), JZ_ANS(szPayLater), JZ_ANS(szPreAdvaPay), JZ_ANS(szExpPenInt),
      JZ_ANS(szFundDraw), JZ_ANS(szFundAvlRlt), JZ_ANS(szMarginInclDyn), JZ_ANS(szDailyInAmt),
      JZ_ANS(szDailyOutAmt));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(chCurrency), JZ_SHOW(iIntOrg), JZ_SHOW(szMarketValue),
      JZ_SHOW(szFundValue), JZ_SHOW(szStkValue), JZ_SHOW(szFundPrebln), JZ_SHOW(szFundBln), JZ_SHOW(szFundAvl),
      JZ_SHOW(szFundFrz), JZ_SHOW(szFundUfz), JZ_SHOW(szFundTrdFrz), JZ_SHOW(szFundTrdUfz), JZ_SHOW(szFundTrdOtd),
      JZ_SHOW(szFundTrdBln), JZ_SHOW(chFundStatus), JZ_SHOW(szMarginUsed), JZ_SHOW(szExeMargin),
      JZ_SHOW(szFundExeFrz), JZ_SHOW(szMarginInclRlt), JZ_SHOW(szFundFeeFrz), JZ_SHOW(szPayLater),
      JZ_SHOW(szPreAdvaPay), JZ_SHOW(szExpPenInt), JZ_SHOW(szFundDraw), JZ_SHOW(szFundAvlRlt),
      JZ_SHOW(szMarginInclDyn), JZ_SHOW(szDailyInAmt), JZ_SHOW(szDailyOutAmt));

  // The currency by the byte's value: 0, 1 and 2 (not the characters '0' to '2').
  static const char* CurrencyId(char currency) {
    // The currency is compared as a raw byte value. A character '0' (byte 48) matches no case and
    // yields the empty text, so CurrencyID is copied as empty.
    switch (currency) {
      case 0: return "RMB";
      case 1: return "HKD";
      case 2: return "USD";
      default: return "";
    }
  }

  static bool Compute(Vendor& v, Client& c) {
    // The 64-bit account code is written in decimal with the 64-bit printf form.
    jzfmt::FormatField(c.AccountID, "%I64d", v.llCuacctCode);
    reqfields::CopyText(c.CurrencyID, CurrencyId(v.chCurrency));
    // PreCredit is read from the previous fund balance text, and the four amounts below are read
    // from their own counter texts.
    c.PreCredit = number_text::LeadingReal(v.szFundPrebln);
    c.TotalFrozen = number_text::LeadingReal(v.szFundFrz);
    c.FrozenMargin = number_text::LeadingReal(v.szMarginUsed);
    c.Balance = number_text::LeadingReal(v.szFundBln);
    c.Available = number_text::LeadingReal(v.szFundAvl);
    return true;
  }
};

// Position query: each expendable-contract record becomes a client position record.
struct QryExpendableCu : Answer {
  using Vendor = macli::CRspOptExpendableCuField;
  using Client = CThostFtdcInvestorPositionFieldEx;
  JZ_ANSWER(OnRspQryExpendableCu, OnRspQryInvestorPosition);
  static constexpr Last kLast = Last::ListPosition;
  // The last entry copies the trading account into InvestorID as well as into szTrdacct.
  static constexpr auto kCopied = FieldList(
      JZ_ANS(szQryPos), JZ_ANS(llCustCode), JZ_ANS(llCuacctCode), JZ_ANS(iIntOrg), JZ_ANS(chStkex), JZ_ANS(szStkbd),
      JZ_ANS(szStkpbu), JZ_ANS(szTrdacct), JZ_ANS(szSubacctCode), JZ_ANS(szOptTrdacct), JZ_ANS(chCurrency),
      JZ_ANS(szOptNum), JZ_ANS(szOptName), JZ_ANS(chOptType), JZ_ANS(chOptSide), JZ_ANS(chOptCvdFlag),
      JZ_ANS(llOptPrebln), JZ_ANS(llOptBln), JZ_ANS(llOptAvl), JZ_ANS(llOptFrz), JZ_ANS(llOptUfz),
      JZ_ANS(llOptTrdFrz), JZ_ANS(llOptTrdUfz), JZ_ANS(llOptTrdOtd), JZ_ANS(llOptTrdBln), JZ_ANS(llOptClrFrz),
      JZ_ANS(llOptClrUfz), JZ_ANS(llOptClrOtd), JZ_ANS(szOptBcost), JZ_ANS(szOptBcostRlt), JZ_ANS(szOptPlamt),
      JZ_ANS(szOptPlamtRlt), JZ_ANS(szOptMktVal), JZ_ANS(szOptPremium), JZ_ANS(szOptMargin), JZ_ANS(llOptCvdAsset),
      JZ_ANS(szOptClsProfit), JZ_ANS(szSumClsProfit), JZ_ANS(szOptFloatProfit), JZ_ANS(szOptTotalProfit),
      JZ_ANS(llOptRealPosi), JZ_ANS(szOptUndlCode), JZ_ANS(llOptClsUnmatched), JZ_ANS(llOptDailyOpenRlt),
      JZ_ANS_TO(szTrdacct, InvestorID));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(szQryPos), JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(iIntOrg), JZ_SHOW(chStkex),
      JZ_SHOW(szStkbd), JZ_SHOW(szStkpbu), JZ_SHOW(szTrdacct), JZ_SHOW(szSubacctCode), JZ_SHOW(szOptTrdacct),
      JZ_SHOW(chCurrency), JZ_SHOW(szOptNum), JZ_SHOW(szOptCode), JZ_SHOW(szOptName), JZ_SHOW(chOptType),
      JZ_SHOW(chOptSide), JZ_SHOW(chOptCvdFlag), JZ_SHOW(llOptPrebln), JZ_SHOW(llOptBln), JZ_SHOW(llOptAvl),
      JZ_SHOW(llOptFrz), JZ_SHOW(llOptUfz), JZ_SHOW(llOptTrdFrz), JZ_SHOW(llOptTrdUfz), JZ_SHOW(llOptTrdOtd),
      JZ_SHOW(llOptTrdBln), JZ_SHOW(llOptClrFrz), JZ_SHOW(llOptClrUfz), JZ_SHOW(llOptClrOtd), JZ_SHOW(szOptBcost),
      JZ_SHOW(szOptBcostRlt), JZ_SHOW(szOptPlamt), JZ_SHOW(szOptPlamtRlt), JZ_SHOW(szOptMktVal),
      JZ_SHOW(szOptPremium), JZ_SHOW(szOptMargin), JZ_SHOW(llOptCvdAsset), JZ_SHOW(szOptClsProfit),
      JZ_SHOW(szSumClsProfit), JZ_SHOW(szOptFloatProfit), JZ_SHOW(szOptTotalProfit), JZ_SHOW(llOptRealPosi),
      JZ_SHOW(szOptUndlCode), JZ_SHOW(llOptClsUnmatched), JZ_SHOW(llOptDailyOpenRlt));

  static bool Compute(Vendor& v, Client& c) {
    const std::string_view code = Trimmed(v.szOptCode);
    reqfields::CopyText(c.InstrumentID, code);
    reqfields::CopyText(c.szOptCode, code);
    // 'L' gives '2' and any other side gives '3'.
    c.PosiDirection = v.chOptSide == 'L' ? '2' : '3';
    // A cover flag of '0' gives '5' and any other gives '4'.
    c.HedgeFlag = v.chOptCvdFlag == '0' ? '5' : '4';
    // YdPosition takes the previous balance and Position takes llOptRealPosi, each cut to its low
    // 32 bits.
    c.YdPosition = Low32(v.llOptPrebln);
    c.Position = Low32(v.llOptRealPosi);
    c.PositionCost = number_text::LeadingReal(v.szOptBcostRlt);
    c.UseMargin = number_text::LeadingReal(v.szOptMargin);
    // Here '1' selects "SSE" and any other byte selects "SZE". A byte other than '0' or '1'
    // therefore maps to "SZE" here but to "SSE" in the instrument and order answers.
    reqfields::CopyText(c.ExchangeID, v.chStkex == '1' ? "SSE" : "SZE");
    return true;
  }
};

// Covered-stock query. It has no Compute, so each record is made only by copying the listed
// fields.
struct QryExpendableCvdStk : Answer {
  using Vendor = macli::CRspOptExpendableCvdStkField;
  using Client = CRsqExpendableCvdStkFieldEx;
  // Its lines carry the position answer's name.
  JZ_ANSWER(OnRspQryExpendableCu, OnRspQryExpendableCvdStk);
  static constexpr Last kLast = Last::ListPosition;
  static constexpr auto kCopied = FieldList(
      JZ_ANS(szQryPos), JZ_ANS(iIntOrg), JZ_ANS(llCustCode), JZ_ANS(llCuacctCode), JZ_ANS(szStkbd), JZ_ANS(szStkpbu),
      JZ_ANS(szTrdacct), JZ_ANS(szSubacctCode), JZ_ANS(szOptTrdacct), JZ_ANS(chCurrency), JZ_ANS(szStkCode),
      JZ_ANS(szStkName), JZ_ANS(chStkCls), JZ_ANS(llCvdStkPrebln), JZ_ANS(llCvdStkBln), JZ_ANS(llCvdStkAvl));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(szQryPos), JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(iIntOrg), JZ_SHOW(szStkbd),
      JZ_SHOW(szStkpbu), JZ_SHOW(szTrdacct), JZ_SHOW(szSubacctCode), JZ_SHOW(chCurrency), JZ_SHOW(szStkCode),
      JZ_SHOW(szStkName), JZ_SHOW(chStkCls), JZ_SHOW(llCvdStkPrebln), JZ_SHOW(llCvdStkBln), JZ_SHOW(llCvdStkAvl),
      JZ_SHOW(szOptTrdacct));
};

struct QryCanWithdrawOrder : Answer {
  using Vendor = macli::CRspOptCanWithdrawOrderField;
  using Client = CRspQryCanWithdrawOrderFieldEx;
  JZ_ANSWER(OnRspQryCanWithdrawOrder, OnRspQryCanWithdrawOrder);
  static constexpr Last kLast = Last::ListPosition;
  // Each JZ_ANS_TO pair copies a counter field into a client field of another name, such as
  // iNumber164 into iNumber148. Non-text pairs must share a type, or the static_assert in Copied
  // fails.
  static constexpr auto kCopied = FieldList(
      JZ_ANS(szQryPos), JZ_ANS(iNumber36), JZ_ANS(iNumber40), JZ_ANS(szText44), JZ_ANS(iNumber72), JZ_ANS(szText76),
      JZ_ANS(chFlag87), JZ_ANS(chFlag88), JZ_ANS(iIntOrg), JZ_ANS(llCustCode), JZ_ANS(llCuacctCode), JZ_ANS(chStkex),
      JZ_ANS(szStkbd), JZ_ANS(szStkpbu), JZ_ANS(szTrdacct), JZ_ANS(szSubacctCode), JZ_ANS_TO(iNumber164, iNumber148),
      JZ_ANS_TO(iNumber168, iNumber152), JZ_ANS_TO(szText172, szText156), JZ_ANS(szOptNum), JZ_ANS(szOptName),
      JZ_ANS(chCurrency), JZ_ANS(szOrderPrice), JZ_ANS(llOrderQty), JZ_ANS(szOrderAmt), JZ_ANS(szOrderFrzAmt),
      JZ_ANS(szOrderUfzAmt), JZ_ANS(llOfferQty), JZ_ANS(iOfferStime), JZ_ANS(llWithdrawnQty), JZ_ANS(llMatchedQty),
      JZ_ANS(szMatchedAmt), JZ_ANS(chIsWithdraw), JZ_ANS(chIsWithdrawn), JZ_ANS(chOptUndlCls), JZ_ANS(szOptUndlCode),
      JZ_ANS(szOptUndlName), JZ_ANS(llUndlFrzQty), JZ_ANS(llUndlUfzQty), JZ_ANS(llUndlWthQty),
      JZ_ANS_TO(szText464, szText448), JZ_ANS_TO(szText486, szText470), JZ_ANS_TO(szText508, szText492),
      JZ_ANS_TO(szText530, szText514));
  // szOptCode is shown raw here; Compute trims it before copying, because it is not in kCopied.
  static constexpr auto kShown = FieldList(
      JZ_SHOW(szQryPos), JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(iIntOrg), JZ_SHOW(chStkex),
      JZ_SHOW(szStkbd), JZ_SHOW(szStkpbu), JZ_SHOW(szTrdacct), JZ_SHOW(szSubacctCode), JZ_SHOW(chCurrency),
      JZ_SHOW(szOptNum), JZ_SHOW(szOptCode), JZ_SHOW(szOptName), JZ_SHOW(chCurrency), JZ_SHOW(szOrderPrice),
      JZ_SHOW(llOrderQty), JZ_SHOW(szOrderAmt), JZ_SHOW(szOrderFrzAmt), JZ_SHOW(szOrderUfzAmt), JZ_SHOW(llOfferQty),
      JZ_SHOW(iOfferStime), JZ_SHOW(llWithdrawnQty), JZ_SHOW(llMatchedQty), JZ_SHOW(szMatchedAmt),
      JZ_SHOW(chIsWithdraw), JZ_SHOW(chIsWithdrawn), JZ_SHOW(chOptUndlCls), JZ_SHOW(szOptUndlCode),
      JZ_SHOW(szOptUndlName), JZ_SHOW(llUndlFrzQty), JZ_SHOW(llUndlUfzQty), JZ_SHOW(llUndlWthQty));

  // The only computed field is the trimmed option code; every other client field comes from
  // kCopied.
  static bool Compute(Vendor& v, Client& c) {
    reqfields::CopyText(c.szOptCode, Trimmed(v.szOptCode));
    return true;
  }
};

// The counter-only answers passed as byte copies of the counter's records.
template <class V, class C>
struct ByteCopy : Answer {
  using Vendor = V;
  using Client = C;
  // The assert checks only the total size, so the two records line up field by field only if their
  // layouts match in order as well.
  static_assert(sizeof(Vendor) == sizeof(Client), "the client's record is the counter's");
  // The list is empty because Compute copies the whole record at once.
  static constexpr auto kCopied = FieldList();
  static bool Compute(Vendor& v, Client& c) {
    std::memcpy(&c, &v, sizeof c);
    return true;
  }
};

// Keeps every Answer default: an entry line with the request id, the response on every record, and
// each record marked last.
struct MaxTradeQty : ByteCopy<macli::CRspOptMaxTradeQtyField, CRspMaxTradeQtyFieldEx> {
  JZ_ANSWER(OnRspMaxTradeQty, OnRspMaxTradeQty);
  static constexpr auto kShown = FieldList(JZ_SHOW(chStkex), JZ_SHOW(szStkbd), JZ_SHOW(szTrdacct), JZ_SHOW(szOptNum),
                                           JZ_SHOW(szStkCode), JZ_SHOW(llOrderQty));
};

struct UndlStkLock : ByteCopy<macli::CRspOptUndlStkLockField, CRspUndlStkLockFieldEx> {
  JZ_ANSWER(OnRspUndlStkLock, OnRspUndlStkLock);
  // No entry line is written, and only the answer's first record carries the counter's code and
  // text.
  static constexpr Entry kEntry = Entry::None;
  static constexpr Response kResponse = Response::FirstOnly;
  static constexpr auto kShown = FieldList(
      JZ_SHOW(iOrderBsn), JZ_SHOW(szOrderId), JZ_SHOW(llCuacctCode), JZ_SHOW(llOrderQty), JZ_SHOW(szStkpbu),
      JZ_SHOW(szStkbd), JZ_SHOW(szTrdacct), JZ_SHOW(szSubacctCode), JZ_SHOW(szOptUndlCode), JZ_SHOW(szOptUndlName),
      JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction), JZ_SHOW(szOrderIdEx));
};

// History of the counter's delivery states. The response is filled only when the counter's code is
// not 0, and the message is copied bounded.
struct StateDeliHis : ByteCopy<macli::CRspOptStateDeliHisField, CRspOptStateDeliHisFieldEx> {
  JZ_ANSWER(OnRspStateDeliHis, OnRspStateDeliHis);
  static constexpr Entry kEntry = Entry::None;
  static constexpr Last kLast = Last::NumberEqualsIndex;  // one row per entry of the history
  static constexpr NullLine kNull = NullLine::Set;
  static constexpr Response kResponse = Response::OnError;
  static constexpr bool kBounded = true;
  // Fields named through JZ_UNVALUED appear in the detail line as "name=" with no value after the
  // sign.
  static constexpr auto kShown = FieldList(
      JZ_SHOW(iQryPos), JZ_SHOW(llSerialNo), JZ_SHOW(iSettDate), JZ_SHOW(iOccurDate), JZ_SHOW(szOccurTime),
      JZ_SHOW(iComeInDate), JZ_SHOW(iIntOrg), JZ_SHOW(szTrdacct), JZ_SHOW(szSubacctCode), JZ_SHOW(szOptTrdacct),
      JZ_SHOW(chTrdacctExcls), JZ_SHOW(chStkex), JZ_SHOW(szStkbd), JZ_SHOW(llCustCode), JZ_SHOW(szCustName),
      JZ_SHOW(chCustCls), JZ_SHOW(szCustType), JZ_SHOW(llCuacctCode), JZ_SHOW(chCurrency), JZ_SHOW(iStkBiz),
      JZ_SHOW(iStkBizAction), JZ_UNVALUED(llBizAmt), JZ_UNVALUED(llFundBln), JZ_UNVALUED(llFundAvl),
      JZ_UNVALUED(llFundClrFrz), JZ_UNVALUED(llFundClrUfz), JZ_SHOW(llOptUndlQty), JZ_SHOW(szOptUndlCode),
      JZ_UNVALUED(llStampDuty), JZ_UNVALUED(llHandleFee), JZ_UNVALUED(llSecuReguFee), JZ_UNVALUED(llTrdRegFee),
      JZ_UNVALUED(llClearingFee), JZ_UNVALUED(llVentureFee), JZ_UNVALUED(llTransFee), JZ_UNVALUED(llExeTrinFee),
      JZ_UNVALUED(llPaidinCom), JZ_UNVALUED(llFeeAmt), JZ_SHOW(iBizCode), JZ_SHOW(szBizName), JZ_SHOW(szRemark));
};

// The bank and password answers: entry line with the low request id, the counter's message
// line, the message through CopyTextBounded, "CJZ_TradeSpi::" before the names of their lines.
struct BankAnswer : Answer {
  static constexpr Entry kEntry = Entry::LowRequestId;
  // A missing result header writes the Set line, not the ResultSet line.
  static constexpr NullLine kNull = NullLine::Set;
  static constexpr bool kBounded = true;
  static constexpr bool kMessageLine = true;
};

// Bank transfer answer. Only the serial number is copied and shown, and the list closes when a
// record's index equals the answer's record count.
struct BankDeriTrans : BankAnswer {
  using Vendor = macli::CRspOptBankDeriTransField;
  using Client = CRspOptBankDeriTransFieldEx;
  JZ_ANSWER(OnRspBankDeriTrans, OnRspBankDeriTrans);
  static constexpr Last kLast = Last::NumberEqualsIndex;
  // The detail line's name carries the sink's class prefix; the other lines use kName.
  static constexpr std::string_view kDetailName = "CJZ_TradeSpi::OnRspBankDeriTrans";
  static constexpr auto kCopied = FieldList(JZ_ANS(llSerialNo));
  static constexpr auto kShown = FieldList(JZ_SHOW(llSerialNo));
};

struct UserBank : BankAnswer {
  using Vendor = macli::CRspOptUserBankField;
  using Client = CThostFtdcContractBankFieldEx;
  // The counter's user-bank answer fills the client's contract-bank query.
  JZ_ANSWER(OnRspUserBank, OnRspQryContractBank);
  static constexpr Last kLast = Last::NumberEqualsIndex;  // one row per contracted bank
  static constexpr std::string_view kDetailName = "CJZ_TradeSpi::OnRspUserBank";
  // szExtOrgName is copied twice, into BankName and into its own client field.
  static constexpr auto kCopied =
      FieldList(JZ_ANS_TO(szExtOrgName, BankName), JZ_ANS(chCurrency), JZ_ANS(iExtOrg), JZ_ANS(szExtOrgName));
  static constexpr auto kShown = FieldList(JZ_SHOW(chCurrency), JZ_SHOW(iExtOrg), JZ_SHOW(szExtOrgName));
  static bool Compute(Vendor& v, Client& c) {
    // BankID gets the bank code in decimal, so 7 becomes "7".
    jzfmt::FormatField(c.BankID, "%d", v.iExtOrg);
    return true;
  }
};

// Transfer history answer. kCopied is empty because Compute copies the whole counter record into
// the client record at one offset.
struct BankDeriTransHis : BankAnswer {
  using Vendor = macli::CRspOptBankDeriTransHisField;
  using Client = CThostFtdcTransferSerialFieldEx;
  JZ_ANSWER(OnRspBankDeriTransHis, OnRspQryTransferSerial);
  static constexpr Last kLast = Last::NumberEqualsIndex;  // one row per transfer
  static constexpr std::string_view kDetailName = "CJZ_TradeSpi::OnRspBankDeriTransHis";
  static constexpr auto kCopied = FieldList();
  static constexpr auto kShown = FieldList(
      JZ_SHOW(llSerialNo), JZ_SHOW(iSettDate), JZ_SHOW(iOccurDate), JZ_SHOW(szOccurTime), JZ_SHOW(iExtOrg),
      JZ_SHOW(iIntOrg), JZ_SHOW(llCustCode), JZ_SHOW(chUserType), JZ_SHOW(szCustName), JZ_SHOW(llCuacctCode),
      JZ_SHOW(chCuacctAttr), JZ_SHOW(szBankAcct), JZ_SHOW(szBdmfAcct), JZ_SHOW(szIdType), JZ_SHOW(szIdCode),
      JZ_SHOW(chCurrency), JZ_SHOW(szCubsbTrdId), JZ_UNVALUED(llBizAmt), JZ_UNVALUED(llFundBln),
      JZ_SHOW(chCubsbTrdStatus), JZ_SHOW(chCancelStatus), JZ_SHOW(szRemark));
  // The option counter's block holds the counter's record at its own offsets, from llSerialNo on.
  static bool Compute(Vendor& v, Client& c) {
    // kBlock is the client offset where the counter's record begins.
    constexpr std::size_t kBlock = offsetof(Client, llSerialNo);
    // The copy must fit in the client record.
    static_assert(kBlock + sizeof(Vendor) <= sizeof(Client));
    // These two checks confirm that the offsets agree at an inner field and near the end. For
    // example, if llSerialNo sits at 40 in the client record, the counter's llCuacctCode at 16
    // must sit at 56.
    static_assert(offsetof(Client, llCuacctCode) == kBlock + offsetof(Vendor, llCuacctCode));
    static_assert(offsetof(Client, chCubsbTrdStatus) == kBlock + offsetof(Vendor, chCubsbTrdStatus));
    // Bytes before kBlock keep whatever the client record already held.
    std::memcpy(reinterpret_cast<char*>(&c) + kBlock, &v, sizeof v);
    return true;
  }
};

// The bank balance: the client's slot takes the record alone, so the counter's code and text go
// into the record's own ErrorID and ErrorMsg.
struct BankBala : BankAnswer {
  using Vendor = macli::CRspOptBankBalaField;
  using Client = CThostFtdcNotifyQueryAccountFieldEx;
  // Bank balance answer, passed to the client's bank-balance notification slot.
  JZ_ANSWER(OnRspBankBala, OnRtnQueryBankBalanceByFuture);
  // The response is still built and logged, but the client's slot gets only the record.
  static constexpr Response kResponse = Response::NotPassed;
  static constexpr std::string_view kDetailName = "CJZ_TradeSpi::OnRspBankBala";
  static constexpr auto kCopied = FieldList(JZ_ANS(llAnsSn));
  static constexpr auto kShown = FieldList(JZ_SHOW(llAnsSn));
  static bool Compute(Vendor& v, Client& c) {
    // The answer serial number fills PlateSerial, cut to its low 32 bits.
    c.PlateSerial = Low32(v.llAnsSn);
    return true;
  }
};

// Both password requests are answered here; the client learns the result from the response.
struct ChangePwd : BankAnswer {
  using Vendor = macli::CRspOptChangePwdField;
  using Client = CThostFtdcUserPasswordUpdateFieldEx;
  // The password answer goes to the client's password-update slot.
  JZ_ANSWER(OnRspChangePwd, OnRspUserPasswordUpdate);
  static constexpr auto kCopied = FieldList();
  // Compute writes this fixed text into szMsgOk without reading the counter's record, so success
  // or failure shows only in the response.
  static constexpr std::string_view kAnswerText = "null ok";
  static bool Compute(Vendor&, Client& c) {
    reqfields::CopyText(c.szMsgOk, kAnswerText);
    return true;
  }
};

// Settlement confirmation: no fields are copied, and the client record comes from the answer's
// shape alone.
struct SettListConfirm : Answer {
  using Vendor = macli::CRspOptSettListConfirmField;
  using Client = CThostFtdcSettlementInfoConfirmFieldEx;
  JZ_ANSWER(OnRspSettListConfirm, OnRspSettlementInfoConfirm);
  // The line written for a missing header uses this name instead of kName.
  static constexpr std::string_view kNullName = "OnRspQrySettList";
  static constexpr Entry kEntry = Entry::None;
  static constexpr NullLine kNull = NullLine::Set;
  // Only the first record carries the response, and the message is copied bounded.
  static constexpr Response kResponse = Response::FirstOnly;
  static constexpr bool kBounded = true;
  // The list closes when a record's index equals the answer's record count.
  static constexpr Last kLast = Last::NumberEqualsIndex;
  static constexpr auto kCopied = FieldList();
};

}  // namespace jzans

namespace jzans {

// The order and fill queries: lists whose skipped records still count for the last flag.
struct QryCurrDayOrder : Answer {
  using Vendor = macli::CRspOptCurrDayOrderField;
  using Client = CThostFtdcOrderFieldEx;
  // Order query: each counter order for the day becomes a client order record.
  JZ_ANSWER(OnRspQryCurrDayOrder, OnRspQryOrder);
  static constexpr Last kLast = Last::ListPosition;
  // A raw order id of six or more characters skips the record. One of five characters is kept.
  static constexpr std::size_t kRawOrderIdSkipped = 6;  // raw order ids this long are not the client's
  // InsertTime is taken from the order time text starting at this offset.
  static constexpr std::size_t kInsertTimeAt = 11;      // the time in the counter's order time text
  // These copies run before Compute, so a record that Compute skips has still been partly filled.
  static constexpr auto kCopied = FieldList(
      JZ_ANS_TO(szOrderId, OrderSysID), JZ_ANS_TO(szTrdacct, InvestorID), JZ_ANS_TO(szOfferRetMsg, StatusMsg),
      JZ_ANS_TO(iStkBiz, StkBiz), JZ_ANS_TO(iStkBizAction, StkBizAction), JZ_ANS_TO(szOptUndlCode, OptUndlCode),
      JZ_ANS_TO(szOptUndlName, OptUndlName), JZ_ANS_TO(szOrderFrzAmt, OrderFrzAmt),
      JZ_ANS_TO(szOrderUfzAmt, OrderUfzAmt), JZ_ANS_TO(szMarginPreFrz, MarginPreFrz),
      JZ_ANS_TO(szMarginFrz, MarginFrz), JZ_ANS_TO(szMarginPreUfz, MarginPreUfz), JZ_ANS_TO(szMarginUfz, MarginUfz),
      JZ_ANS_TO(szOptTrdacct, OptTrdacct), JZ_ANS_TO(szCombNum, CombNum), JZ_ANS_TO(szCombStraCode, CombStraCode),
      JZ_ANS_TO(szLeg1Num, Leg1Num), JZ_ANS_TO(szLeg2Num, Leg2Num), JZ_ANS_TO(szLeg3Num, Leg3Num),
      JZ_ANS_TO(szLeg4Num, Leg4Num));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(iTrdDate), JZ_SHOW(iOrderDate), JZ_SHOW(szOrderTime), JZ_SHOW(szOrderId), JZ_SHOW(chOrderStatus),
      JZ_SHOW(chOrderValidFlag), JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(chStkex), JZ_SHOW(szStkbd),
      JZ_SHOW(szStkpbu), JZ_SHOW(szTrdacct), JZ_SHOW(szSubacctCode), JZ_SHOW(szOptTrdacct), JZ_SHOW(iStkBiz),
      JZ_SHOW(iStkBizAction), JZ_SHOW(szOwnerType), JZ_SHOW(szOptNum), JZ_SHOW(szOptCode), JZ_SHOW(szOptName),
      JZ_SHOW(szCombNum), JZ_SHOW(szCombStraCode), JZ_SHOW(szLeg1Num), JZ_SHOW(szLeg2Num), JZ_SHOW(szLeg3Num),
      JZ_SHOW(szLeg4Num), JZ_SHOW(chCurrency), JZ_SHOW(szOrderPrice), JZ_SHOW(llOrderQty), JZ_SHOW(szOrderAmt),
      JZ_SHOW(szOrderFrzAmt), JZ_SHOW(szOrderUfzAmt), JZ_SHOW(llOfferQty), JZ_SHOW(iOfferStime),
      JZ_SHOW(llWithdrawnQty), JZ_SHOW(llMatchedQty), JZ_SHOW(szMatchedAmt), JZ_SHOW(chIsWithdraw),
      JZ_SHOW(chIsWithdrawn), JZ_SHOW(chOptUndlCls), JZ_SHOW(szOptUndlCode), JZ_SHOW(szOptUndlName),
      JZ_SHOW(llUndlFrzQty), JZ_SHOW(llUndlUfzQty), JZ_SHOW(llUndlWthQty), JZ_SHOW(szOfferRetMsg),
      JZ_SHOW(iOrderBsn), JZ_SHOW(szRawOrderId), JZ_SHOW(szMarginPreFrz), JZ_SHOW(szMarginFrz),
      JZ_SHOW(szMarginPreUfz), JZ_SHOW(szMarginUfz));

  static bool Compute(Vendor& v, Client& c) {
    // The skip test runs before any computed field is written. A skipped record still counts
    // toward the list position that closes the list.
    if (fixed_text::Text(v.szRawOrderId).size() >= kRawOrderIdSkipped) return false;
    jzfmt::FormatField(c.InsertDate, "%d", v.iOrderDate);
    jzfmt::FormatField(c.OrderLocalID, "%09d", v.iOrderBsn);
    // '0' selects "SZE" and any other byte selects "SSE", the same as the instrument answer.
    reqfields::CopyText(c.ExchangeID, v.chStkex == '0' ? "SZE" : "SSE");
    const std::string_view instrument = Trimmed(v.szOptCode);
    reqfields::CopyText(c.InstrumentID, instrument);
    // A 'P' or 'C' anywhere in the code gives kind '1'; otherwise the kind is '7'.
    c.InstrumentKind = HasPutOrCall(instrument) ? '1' : '7';
    // The trimmed code is split into its parts, and those parts are written into the client
    // record.
    ApplyOptionCode(SplitOptionCode(instrument, instrument), c);
    BizToDirectionOffset(v.iStkBiz, v.iStkBizAction, &c.Direction, c.CombOffsetFlag, c.CombHedgeFlag);
    BizActionToPriceType(v.iStkBizAction, &c.OrderPriceType, &c.TimeCondition);
    c.LimitPrice = number_text::LeadingReal(v.szOrderPrice);
    // The remaining volume is the order quantity less the matched quantity: 10 ordered with 3
    // matched leaves 7.
    c.VolumeTotal = Low32(v.llOrderQty - v.llMatchedQty);
    // The original volume is read from llOfferQty, not from llOrderQty.
    c.VolumeTotalOriginal = Low32(v.llOfferQty);
    c.VolumeTraded = Low32(v.llMatchedQty);
    c.OrderStatus = CounterStatusToOrderStatus(v.chOrderStatus);
    jzfmt::FormatField(c.ClientID, "%I64d", v.llCustCode);
    // Eight characters of the time from position 11, as far as the text has them.
    const std::string_view time = fixed_text::Text(v.szOrderTime);
    // A time text of 11 characters or fewer leaves InsertTime untouched. A text of 15 characters
    // gives the four characters from offset 11 on.
    if (time.size() > kInsertTimeAt) reqfields::CopyText(c.InsertTime, time.substr(kInsertTimeAt, 8));
    // GTDDate is the trading date written in decimal.
    jzfmt::FormatField(c.GTDDate, "%d", v.iTrdDate);
    return true;
  }
};

// A fill the counter reverses (a ':' in its number and a negative quantity) is not the client's.
template <class Fill>
bool IsReversal(const Fill& fill) {
  // Both conditions must hold: a ':' with a positive quantity, or a negative quantity without a
  // ':', is kept as a normal fill.
  return fixed_text::Text(fill.szMatchedSn).find(':') != std::string_view::npos && fill.llMatchedQty < 0;
}

// Fill query: each counter fill of the day becomes a client trade record. The response is filled
// only on a nonzero code.
struct QryCurrDayFill : Answer {
  using Vendor = macli::CRspOptCurrDayFillField;
  using Client = CThostFtdcTradeFieldEx;
  JZ_ANSWER(OnRspQryCurrDayFill, OnRspQryTrade);
  static constexpr Response kResponse = Response::OnError;
  static constexpr Last kLast = Last::ListPosition;
  static constexpr auto kCopied = FieldList(
      JZ_ANS_TO(szTrdacct, InvestorID), JZ_ANS_TO(szMatchedSn, TradeID), JZ_ANS_TO(szOrderId, OrderSysID),
      JZ_ANS_TO(szMatchedTime, TradeTime), JZ_ANS_TO(iStkBiz, StkBiz), JZ_ANS_TO(iStkBizAction, StkBizAction),
      JZ_ANS_TO(szOptUndlCode, OptUndlCode), JZ_ANS_TO(szOptUndlName, OptUndlName),
      JZ_ANS_TO(szOptTrdacct, OptTrdacct), JZ_ANS_TO(szCombNum, CombNum), JZ_ANS_TO(szCombStraCode, CombStraCode),
      JZ_ANS_TO(szLeg1Num, Leg1Num), JZ_ANS_TO(szLeg2Num, Leg2Num), JZ_ANS_TO(szLeg3Num, Leg3Num),
      JZ_ANS_TO(szLeg4Num, Leg4Num), JZ_ANS_TO(szOptExtText, OptExtText));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(iTrdDate), JZ_SHOW(szMatchedTime), JZ_SHOW(szMatchedSn), JZ_SHOW(chStkex), JZ_SHOW(szStkbd),
      JZ_SHOW(szStkpbu), JZ_SHOW(szTrdacct), JZ_SHOW(szSubacctCode), JZ_SHOW(szOptTrdacct), JZ_SHOW(llCustCode),
      JZ_SHOW(llCuacctCode), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction), JZ_SHOW(szOwnerType), JZ_SHOW(szOptNum),
      JZ_SHOW(szOptCode), JZ_SHOW(szOptName), JZ_SHOW(szCombNum), JZ_SHOW(szCombStraCode), JZ_SHOW(szLeg1Num),
      JZ_SHOW(szLeg2Num), JZ_SHOW(szLeg3Num), JZ_SHOW(szLeg4Num), JZ_SHOW(szOrderId), JZ_SHOW(iOrderBsn),
      JZ_SHOW(szMatchedPrice), JZ_SHOW(llMatchedQty), JZ_SHOW(szMatchedAmt), JZ_SHOW(szOptUndlCode),
      JZ_SHOW(szOptUndlName));

  static bool Compute(Vendor& v, Client& c) {
    // A reversal is skipped before anything is computed, but it still counts toward the list
    // position that closes the list.
    if (IsReversal(v)) return false;
    jzfmt::FormatField(c.TradeDate, "%d", v.iTrdDate);
    reqfields::CopyText(c.ExchangeID, v.chStkex == '0' ? "SZE" : "SSE");
    // The helper writes its offset and hedge results as text, so it gets two zeroed bytes for
    // each, and the trade keeps only the first byte.
    char offset[2] = {};
    char hedge[2] = {};
    BizToDirectionOffset(v.iStkBiz, v.iStkBizAction, &c.Direction, offset, hedge);
    c.OffsetFlag = offset[0];
    c.HedgeFlag = hedge[0];
    c.Price = number_text::LeadingReal(v.szMatchedPrice);
    // The matched quantity is cut to its low 32 bits.
    c.Volume = Low32(v.llMatchedQty);
    jzfmt::FormatField(c.ClientID, "%I64d", v.llCustCode);
    jzfmt::FormatField(c.OrderLocalID, "%09d", v.iOrderBsn);
    // Only InstrumentID gets the trimmed code here; this answer has no separate option-code field.
    reqfields::CopyText(c.InstrumentID, Trimmed(v.szOptCode));
    return true;
  }
};

}  // namespace jzans
