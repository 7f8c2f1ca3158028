/*
 * Each answer is a struct that derives from StkAnswer and redeclares only the flags it changes; by
 * name lookup the redeclared member hides the base default. JZ_STK_ANSWER adds the callback name
 * and a pointer to the client callback. kCopied and kShown list the fields copied by name and the
 * fields the detail line shows. A Compute member fills client fields that need parsing or
 * conversion, and it takes the counter record by non-const reference because Terminated writes
 * into it.
 */
#pragma once
// The stock sink's answers, described in the option sink's vocabulary (AnswerFields.h): counter
// and client records, the callback's name and the client's slot, the fields copied by name, the
// fields the detail line shows and what the answer computes (Compute: false drops the row). The
// stock counter answers one row per callback; the options below say where its lines and flags
// differ from answer to answer. The login, heartbeat, order, cancel and fill-push answers are
// written out in JZ_STK_TradeSpi.cpp.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "AnswerTable.h"
#include "CounterBridge/Common/CounterFields.h"
#include "CounterBridge/Ma/FieldFormat.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Ma/maCliTradeApi.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace jzstkans {

using jzans::FieldList;
using jzans::Low32;

// Where the ": iMsgCode=%d, szMsgText=%s" line of the first row goes.
enum class MessageLine {
  Plain,        // "Name: ..."
  Prefixed,     // "CJZ_STK_TradeSpi::Name: ..."
  OnErrorOnly,  // "Name: ...", only when the code is not 0
};

// Defaults every answer inherits; a struct overrides one by declaring a static member of the same
// name.
struct StkAnswer {
  static constexpr bool kEntryLine = true;      // "CJZ_STK_TradeSpi::Name  p_iFieldNum=%d, p_pszErrInfo=%d"
  static constexpr bool kRequestIdLine = false;  // "CJZ_STK_TradeSpi::Name, nRequestID=[%I64d]"
  static constexpr MessageLine kMessage = MessageLine::Plain;
  static constexpr bool kLastAlways = false;     // else last = (number of rows == row index)
  static constexpr bool kRecordOnly = false;     // the client's slot takes the record alone
  static constexpr jzans::DetailSwitch kDetail = jzans::DetailSwitch::EnableLog;
  static constexpr bool kInstrumentRowLine = false;  // "Name, nRequestID=[%d]" per row with ENABLE_LOG -1
};

// kName is the stringized callback name. kSlot is a pointer to the CThostFtdcTraderSpiEx member
// that receives the client record.
#define JZ_STK_ANSWER(name, slot)                   \
  static constexpr std::string_view kName = #name; \
  static constexpr auto kSlot = &CThostFtdcTraderSpiEx::slot

// The counter's text, terminated even when it fills its field.
template <std::size_t N>
std::string_view Terminated(char (&field)[N]) {
  // Writes the terminator into the caller's record itself, so the field's last byte is replaced
  // for every later reader of that record.
  field[N - 1] = '\0';
  return fixed_text::Text(field);
}

// Only a board starting with '1' maps to "SSE"; any other first character, including none, maps to
// "SZE".
inline const char* ShanghaiOrShenzhen(bool shanghai) { return shanghai ? "SSE" : "SZE"; }

// Instrument rows: the detail line is switched by the instrument setting, the entry line is
// dropped, and the message line appears only for a nonzero code.
struct QryStkInfo : StkAnswer {
  using Vendor = macli::CRspStkQryInfoExField;
  using Client = CThostFtdcInstrumentFieldEx;
  JZ_STK_ANSWER(OnRspQryStkInfoEx, OnRspQryInstrument);
  static constexpr bool kEntryLine = false;
  static constexpr MessageLine kMessage = MessageLine::OnErrorOnly;
  static constexpr jzans::DetailSwitch kDetail = jzans::DetailSwitch::EnableInstrument;
  static constexpr bool kInstrumentRowLine = true;
  static constexpr auto kCopied = FieldList(
      JZ_ANS(szStkbd), JZ_ANS(szQryPos), JZ_ANS(szStkCode), JZ_ANS(szStkName), JZ_ANS(chStkCls), JZ_ANS(chStkStatus),
      JZ_ANS(chCurrency), JZ_ANS(szStkUplmtRatio), JZ_ANS(szStkLwlmtRatio), JZ_ANS(szStkUplmtPrice),
      JZ_ANS(szStkLwlmtPrice), JZ_ANS(llStkUplmtQty), JZ_ANS(llStkLwlmtQty), JZ_ANS(llStkLotSize),
      JZ_ANS(chStkLotFlag), JZ_ANS(szStkSpread), JZ_ANS(chStkCalMktval), JZ_ANS(chStkSuspended), JZ_ANS(szBondInt),
      JZ_ANS(iBuyUnit), JZ_ANS(iSaleUnit), JZ_ANS(chStkLevel), JZ_ANS(iStkDeadline), JZ_ANS(szRemindMessage),
      JZ_ANS_TO(szStkCode, InstrumentID), JZ_ANS_TO(szStkName, InstrumentName), JZ_ANS_TO(szStkCode, ProductID));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(szQryPos), JZ_SHOW(szStkbd), JZ_SHOW(szStkCode), JZ_SHOW(szStkName), JZ_SHOW(chStkCls),
      JZ_SHOW(chStkStatus), JZ_SHOW(chCurrency), JZ_SHOW(szStkUplmtRatio), JZ_SHOW(szStkLwlmtRatio),
      JZ_SHOW(szStkUplmtPrice), JZ_SHOW(szStkLwlmtPrice), JZ_SHOW(llStkUplmtQty), JZ_SHOW(llStkLwlmtQty),
      JZ_SHOW(llStkLotSize), JZ_SHOW(chStkLotFlag), JZ_SHOW(szStkSpread), JZ_SHOW(chStkCalMktval),
      JZ_SHOW(chStkSuspended), JZ_SHOW(szBondInt), JZ_SHOW(iBuyUnit), JZ_SHOW(iSaleUnit), JZ_SHOW(chStkLevel),
      JZ_SHOW(iStkDeadline), JZ_SHOW(szRemindMessage));

  // Here the exchange test is the reverse of ShanghaiOrShenzhen: only a board starting with '0'
  // gives "SZE", and everything else, including an empty board, gives "SSE".
  static bool Compute(Vendor& v, Client& c) {
    const std::string_view board = Terminated(v.szStkbd);
    const char first = board.empty() ? '\0' : board[0];
    reqfields::CopyText(c.ExchangeID, first == '0' ? "SZE" : "SSE");
    // Only the board's first character is stored in ExchangeInstID.
    c.ExchangeInstID[0] = first;
    c.ProductClass = '7';
    // For a deadline written as YYYYMMDD, dividing by 10000 keeps the four year digits, and (/100)
    // % 100 keeps the two month digits. A deadline of 0 gives year 0 and month 0.
    c.DeliveryYear = v.iStkDeadline / 10000;
    c.DeliveryMonth = (v.iStkDeadline / 100) % 100;
    // The market and limit volume bounds share the counter's quantity limits: both maxima come
    // from the upper limit and both minima from the lower one, each through Low32.
    c.MaxMarketOrderVolume = Low32(v.llStkUplmtQty);
    c.MaxLimitOrderVolume = Low32(v.llStkUplmtQty);
    c.MinMarketOrderVolume = Low32(v.llStkLwlmtQty);
    c.MinLimitOrderVolume = Low32(v.llStkLwlmtQty);
    c.VolumeMultiple = 1;
    // Only board "12" gets a tick of 0.001; every other board gets 0.01.
    c.PriceTick = board == "12" ? 0.001 : 0.01;
    jzfmt::FormatField(c.ExpireDate, "%d", v.iStkDeadline);
    c.UnderlyingMultiple = 1.0;
    return true;
  }
};

// Fund rows also log the request id line.
struct QryExpendableFund : StkAnswer {
  using Vendor = macli::CRspStkExpendableFundField;
  using Client = CThostFtdcTradingAccountFieldEx;
  JZ_STK_ANSWER(OnRspQryExpendableFund, OnRspQryTradingAccount);
  static constexpr bool kRequestIdLine = true;
  static constexpr auto kCopied = FieldList(
      JZ_ANS(llCustCode), JZ_ANS(llCuacctCode), JZ_ANS(chCurrency), JZ_ANS(iIntOrg), JZ_ANS(szMarketValue),
      JZ_ANS(szFundValue), JZ_ANS(szStkValue), JZ_ANS(szFundPrebln), JZ_ANS(szFundBln), JZ_ANS(szFundAvl),
      JZ_ANS(szFundFrz), JZ_ANS(szFundUfz), JZ_ANS(szFundTrdFrz), JZ_ANS(szFundTrdUfz), JZ_ANS(szFundTrdOtd),
      JZ_ANS(szFundTrdBln), JZ_ANS(chFundStatus), JZ_ANS(chCuacctAttr), JZ_ANS(szStkFundText));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(chCurrency), JZ_SHOW(iIntOrg), JZ_SHOW(szMarketValue),
      JZ_SHOW(szFundValue), JZ_SHOW(szStkValue), JZ_SHOW(szFundPrebln), JZ_SHOW(szFundBln), JZ_SHOW(szFundAvl),
      JZ_SHOW(szFundFrz), JZ_SHOW(szFundUfz), JZ_SHOW(szFundTrdFrz), JZ_SHOW(szFundTrdUfz), JZ_SHOW(szFundTrdOtd),
      JZ_SHOW(szFundTrdBln), JZ_SHOW(chFundStatus), JZ_SHOW(chCuacctAttr));

  static bool Compute(Vendor& v, Client& c) {
    // AccountID is the capital account code written in decimal, for example 42 becomes "42".
    jzfmt::FormatField(c.AccountID, "%I64d", v.llCuacctCode);
    reqfields::CopyText(c.CurrencyID, jzans::QryExpendableFund::CurrencyId(v.chCurrency));
    c.PreCredit = number_text::LeadingReal(v.szFundPrebln);
    c.TotalFrozen = number_text::LeadingReal(v.szFundFrz);
    c.Balance = number_text::LeadingReal(v.szFundBln);
    // Available and WithdrawableFund are both parsed from szFundAvl, so the client sees the same
    // amount in both.
    c.Available = number_text::LeadingReal(v.szFundAvl);
    c.WithdrawableFund = number_text::LeadingReal(v.szFundAvl);
    return true;
  }
};

// Position rows also log the request id line.
struct QryExpendableShares : StkAnswer {
  using Vendor = macli::CRspStkExpendableSharesField;
  using Client = CThostFtdcInvestorPositionFieldEx;
  JZ_STK_ANSWER(OnRspQryExpendableShares, OnRspQryInvestorPosition);
  // Only this answer and ChgFundPwd declare kNullLine; StkAnswer gives no default for it.
  static constexpr std::string_view kNullLine = "OnRspQryExpendableShares CFirstSetField is NULL";
  static constexpr bool kRequestIdLine = true;
  static constexpr auto kCopied = FieldList(
      JZ_ANS(szQryPos), JZ_ANS(llCustCode), JZ_ANS(llCuacctCode), JZ_ANS(iIntOrg), JZ_ANS(szStkbd), JZ_ANS(szStkpbu),
      JZ_ANS(szTrdacct), JZ_ANS(chCurrency), JZ_ANS(szStkCode), JZ_ANS(szStkName), JZ_ANS(llStkPrebln),
      JZ_ANS(llStkBln), JZ_ANS(llStkAvl), JZ_ANS(llStkFrz), JZ_ANS(llStkUfz), JZ_ANS(llStkTrdFrz), JZ_ANS(llStkTrdUfz),
      JZ_ANS(llStkTrdOtd), JZ_ANS(szStkBcost), JZ_ANS(szStkBcostRlt), JZ_ANS(szStkPlamt), JZ_ANS(szStkPlamtRlt),
      JZ_ANS(szMktVal), JZ_ANS(chStkPosFlag), JZ_ANS(szStkPosText1), JZ_ANS(szStkPosText2), JZ_ANS(chStkPosFlag2),
      JZ_ANS(llStkPosNum1), JZ_ANS(szStkPosText3), JZ_ANS(szStkPosText4), JZ_ANS(llStkPosNum2), JZ_ANS(llStkPosNum3),
      JZ_ANS(szStkPosText5), JZ_ANS(llStkPosNum4), JZ_ANS_TO(szStkCode, InstrumentID),
      JZ_ANS_TO(szTrdacct, InvestorID));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(szQryPos), JZ_SHOW(iIntOrg), JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(szStkbd),
      JZ_SHOW(szStkpbu), JZ_SHOW(chCurrency), JZ_SHOW(szStkCode), JZ_SHOW(szStkName), JZ_SHOW(llStkPrebln),
      JZ_SHOW(llStkBln), JZ_SHOW(llStkAvl), JZ_SHOW(llStkFrz), JZ_SHOW(llStkUfz), JZ_SHOW(llStkTrdFrz),
      JZ_SHOW(llStkTrdUfz), JZ_SHOW(llStkTrdOtd), JZ_SHOW(szStkBcost), JZ_SHOW(szStkBcostRlt), JZ_SHOW(szStkPlamt),
      JZ_SHOW(szStkPlamtRlt), JZ_SHOW(szMktVal), JZ_SHOW(szTrdacct));

  static bool Compute(Vendor& v, Client& c) {
    // Yesterday's position comes from the previous balance, today's from the current balance, each
    // through Low32.
    c.YdPosition = Low32(v.llStkPrebln);
    c.Position = Low32(v.llStkBln);
    // The position cost is parsed from the realised cost text szStkBcostRlt, not from szStkBcost.
    c.PositionCost = number_text::LeadingReal(v.szStkBcostRlt);
    reqfields::CopyText(c.ExchangeID, ShanghaiOrShenzhen(v.szStkbd[0] == '1'));
    return true;
  }
};

// Rows of orders the counter split off (a raw order id over 5 characters) are dropped.
struct QryCurrDayOrder : StkAnswer {
  using Vendor = macli::CRspStkCurrDayOrderField;
  using Client = CThostFtdcOrderFieldEx;
  JZ_STK_ANSWER(OnRspQryCurrDayOrder, OnRspQryOrder);
  static constexpr bool kRequestIdLine = true;
  static constexpr auto kCopied = FieldList(
      JZ_ANS_TO(szOrderId, OrderSysID),
      JZ_ANS_TO(szTrdacct, InvestorID), JZ_ANS_TO(szStkCode, InstrumentID), JZ_ANS_TO(szOfferRetMsg, StatusMsg),
      JZ_ANS_TO(iStkBiz, StkBiz), JZ_ANS_TO(iStkBizAction, StkBizAction), JZ_ANS_TO(szOrderFrzAmt, OrderFrzAmt),
      JZ_ANS_TO(szOrderUfzAmt, OrderUfzAmt));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(iTrdDate), JZ_SHOW(iOrderDate), JZ_SHOW(szOrderTime), JZ_SHOW(szOrderId), JZ_SHOW(chOrderStatus),
      JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction), JZ_SHOW(szStkCode),
      JZ_SHOW(szOrderPrice), JZ_SHOW(llOrderQty), JZ_SHOW(szOrderAmt), JZ_SHOW(szOrderFrzAmt),
      JZ_SHOW(szOrderUfzAmt), JZ_SHOW(llOfferQty), JZ_SHOW(llWithdrawnQty), JZ_SHOW(llMatchedQty),
      JZ_SHOW(chIsWithdraw), JZ_SHOW(chIsWithdrawn), JZ_SHOW(iOrderBsn), JZ_SHOW(szMatchedAmt), JZ_SHOW(szTrdacct),
      JZ_SHOW(szRawOrderId), JZ_SHOW(szOfferRetMsg), JZ_SHOW(szBondInt), JZ_SHOW(iOfferStime));

  static bool Compute(Vendor& v, Client& c) {
    // Example: a raw order id "123456" has six characters, so the row is dropped, while "12345" is
    // kept.
    if (Terminated(v.szRawOrderId).size() > 5) return false;
    jzfmt::FormatField(c.InsertDate, "%d", v.iOrderDate);
    // The order serial is zero-padded to nine digits, so 42 becomes "000000042".
    jzfmt::FormatField(c.OrderLocalID, "%09d", v.iOrderBsn);
    // The exchange comes from chStkex here: '0' gives "SZE" and any other value gives "SSE".
    reqfields::CopyText(c.ExchangeID, v.chStkex == '0' ? "SZE" : "SSE");
    c.InstrumentKind = '7';
    BizToDirectionOffset(v.iStkBiz, v.iStkBizAction, &c.Direction, c.CombOffsetFlag, c.CombHedgeFlag);
    BizActionToPriceType(v.iStkBizAction, &c.OrderPriceType, &c.TimeCondition);
    c.LimitPrice = number_text::LeadingReal(v.szOrderPrice);
    // The volume still open is ordered quantity minus matched quantity, for example 1000 - 300 =
    // 700. The original volume comes from llOfferQty instead.
    c.VolumeTotal = Low32(v.llOrderQty - v.llMatchedQty);
    c.VolumeTotalOriginal = Low32(v.llOfferQty);
    c.VolumeTraded = Low32(v.llMatchedQty);
    c.OrderStatus = CounterStatusToOrderStatus(v.chOrderStatus);
    jzfmt::FormatField(c.ClientID, "%I64d", v.llCustCode);
    // The time part of the counter's order time, as far as the text reaches.
    const std::string_view time = Terminated(v.szOrderTime);
    // Example: an order time text of 23 characters gives characters 11 to 18. A text of 12 to 18
    // characters gives whatever follows position 11, because substr stops at the end.
    if (time.size() > 11) reqfields::CopyText(c.InsertTime, time.substr(11, 8));
    // GTDDate carries the trading date of the row.
    jzfmt::FormatField(c.GTDDate, "%d", v.iTrdDate);
    return true;
  }
};

// Rows of reversed fills (':' in the match number, no quantity) are dropped.
struct QryCurrDayFill : StkAnswer {
  using Vendor = macli::CRspStkCurrDayFillField;
  using Client = CThostFtdcTradeFieldEx;
  JZ_STK_ANSWER(OnRspQryCurrDayFill, OnRspQryTrade);
  static constexpr bool kRequestIdLine = true;
  static constexpr auto kCopied = FieldList(
      JZ_ANS_TO(szTrdacct, InvestorID), JZ_ANS_TO(szMatchedSn, TradeID), JZ_ANS_TO(szOrderId, OrderSysID),
      JZ_ANS_TO(szMatchedTime, TradeTime), JZ_ANS_TO(szStkCode, InstrumentID), JZ_ANS_TO(iStkBiz, StkBiz),
      JZ_ANS_TO(iStkBizAction, StkBizAction));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(iOrderDate), JZ_SHOW(szMatchedTime), JZ_SHOW(szMatchedSn), JZ_SHOW(szMatchedPrice),
      JZ_SHOW(szMatchedQty), JZ_SHOW(iOrderSn), JZ_SHOW(iOrderBsn), JZ_SHOW(szOrderId), JZ_SHOW(iIntOrg),
      JZ_SHOW(llCustCode), JZ_SHOW(llCuacctCode), JZ_SHOW(szStkbd), JZ_SHOW(szStkpbu),
      REQ_LOG_AS("szStkTrdacct", szTrdacct), JZ_SHOW(iStkBiz), JZ_SHOW(iStkBizAction), JZ_SHOW(szBondInt),
      JZ_SHOW(szStkCode), JZ_SHOW(szStkName), JZ_SHOW(chCurrency), JZ_SHOW(szOrderPrice), JZ_SHOW(llOrderQty),
      JZ_SHOW(szOrderAmt), JZ_SHOW(szOrderFrzAmt), JZ_SHOW(chIsWithdraw), JZ_SHOW(chMatchedType),
      JZ_SHOW(szMatchedAmt), JZ_SHOW(iCuacctSn), JZ_SHOW(chOrderStatus));

  static bool Compute(Vendor& v, Client& c) {
    const std::string_view quantity = Terminated(v.szMatchedQty);
    // A row is dropped only when both tests hold. A match number containing ':' with quantity
    // "100" is kept, and an empty quantity without ':' is kept too.
    if (Terminated(v.szMatchedSn).find(':') != std::string_view::npos && quantity.empty()) return false;
    jzfmt::FormatField(c.TradeDate, "%d", v.iOrderDate);
    // The exchange comes from the board's first character, so only '0' gives "SZE".
    reqfields::CopyText(c.ExchangeID, v.szStkbd[0] == '0' ? "SZE" : "SSE");
    // BizToDirectionOffset writes a combined offset and hedge text. The fill keeps only the first
    // character of each, so each goes through a two-character buffer.
    char offset[2] = {};
    char hedge[2] = {};
    BizToDirectionOffset(v.iStkBiz, v.iStkBizAction, &c.Direction, offset, hedge);
    c.OffsetFlag = offset[0];
    c.HedgeFlag = hedge[0];
    c.Price = number_text::LeadingReal(v.szMatchedPrice);
    // Only the leading decimal digits of the matched quantity are used.
    c.Volume = number_text::ParseLeadingDecimal<int>(v.szMatchedQty).value;
    jzfmt::FormatField(c.ClientID, "%I64d", v.llCustCode);
    // The order serial is padded to nine digits, as for orders.
    jzfmt::FormatField(c.OrderLocalID, "%09d", v.iOrderBsn);
    c.TradeType = '7';
    return true;
  }
};

// Maximum quantity rows log the request id and are all flagged as last. This answer has no
// Compute, so only the listed fields reach the client.
struct MaxTradeQty : StkAnswer {
  using Vendor = macli::CRspStkMaxTradeQtyField;
  using Client = CRspMaxTradeQtyFieldEx;
  JZ_STK_ANSWER(OnRspMaxTradeQty, OnRspMaxTradeQty);
  static constexpr bool kRequestIdLine = true;
  // Every row is flagged last, so the row-count test is not used.
  static constexpr bool kLastAlways = true;
  static constexpr auto kCopied = FieldList(JZ_ANS(chStkex), JZ_ANS(szStkbd), JZ_ANS(szTrdacct), JZ_ANS(szStkCode),
                                            JZ_ANS(llOrderQty));
  // The line keeps the counter's own spacing.
  static constexpr auto kShown =
      FieldList(REQ_LOG_SEP(",  ", chStkex), JZ_SHOW(szStkbd), REQ_LOG_SEP(",   ", szTrdacct),
                JZ_UNVALUED_SEP(",  ", szOptNum), JZ_SHOW(szStkCode), JZ_SHOW(llOrderQty));
};

// Bank basic information is copied by name only, with the default lines and flags.
struct BankTransBasicInfo : StkAnswer {
  using Vendor = macli::CRspStkBankTransBasicInfoField;
  using Client = CThostFtdcContractBankFieldEx;
  JZ_STK_ANSWER(OnRspQryBankTransBasicInfo, OnRspQryContractBank);
  static constexpr auto kCopied = FieldList(
      JZ_ANS(szBankCode), JZ_ANS(chSourceType), JZ_ANS(chBankTranType), JZ_ANS(chFundPwdFlag), JZ_ANS(chBankPwdFlag),
      JZ_ANS(chCheckBankId), JZ_ANS(chCheckIdNo), JZ_ANS(iIntOrg), JZ_ANS(chCurrency), JZ_ANS(chStatus));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(szBankCode), JZ_SHOW(chSourceType), JZ_SHOW(chBankTranType), JZ_SHOW(chFundPwdFlag),
      JZ_SHOW(chBankPwdFlag), JZ_SHOW(chCheckBankId), JZ_SHOW(chCheckIdNo), JZ_SHOW(iIntOrg), JZ_SHOW(chCurrency),
      JZ_SHOW(chStatus));
};

// The bank transfer answer passes back the serial number, error id and error text, copied by name
// only.
struct BankStkTrans : StkAnswer {
  using Vendor = macli::CRspStkBankStkTransField;
  using Client = CRspOptBankDeriTransFieldEx;
  JZ_STK_ANSWER(OnRspBankStkTrans, OnRspBankDeriTrans);
  static constexpr auto kCopied = FieldList(JZ_ANS(iSNo), JZ_ANS(iSysErrorId), JZ_ANS(szErrorMsg));
  static constexpr auto kShown = FieldList(JZ_SHOW(iSNo), JZ_SHOW(iSysErrorId), JZ_SHOW(szErrorMsg));
};

// The balance goes to the client alone, without the response record.
struct FundBala : StkAnswer {
  using Vendor = macli::CRspStkFundBalaField;
  using Client = CThostFtdcNotifyQueryAccountFieldEx;
  JZ_STK_ANSWER(OnRspQryFundBala, OnRtnQueryBankBalanceByFuture);
  // The client slot receives the record without the response record.
  static constexpr bool kRecordOnly = true;
  static constexpr auto kCopied =
      FieldList(JZ_ANS(iSNo), JZ_ANS(szErrorMsg), JZ_ANS(iSysErrId), JZ_ANS(llFundEffect),
                JZ_ANS_TO(iSNo, PlateSerial), JZ_ANS_TO(iSysErrId, ErrorID), JZ_ANS_TO(szErrorMsg, ErrorMsg));
  static constexpr auto kShown =
      FieldList(JZ_SHOW(iSNo), JZ_SHOW(szErrorMsg), JZ_SHOW(iSysErrId), JZ_SHOW(llFundEffect));
  static bool Compute(Vendor& v, Client& c) {
    // The 64-bit fund change becomes a double; very large values may lose precision.
    c.BankFetchAmount = static_cast<double>(v.llFundEffect);
    return true;
  }
};

// The transfer serial; its time and bank code go out as given.
struct BankStkTransInfo : StkAnswer {
  using Vendor = macli::CRspStkBankStkTransInfoField;
  using Client = CThostFtdcTransferSerialFieldEx;
  JZ_STK_ANSWER(OnRspQryBankStkTrans, OnRspQryTransferSerial);
  static constexpr auto kCopied = FieldList(
      JZ_ANS(llCustCode), JZ_ANS(llCuacctCode), JZ_ANS(chCurrency), JZ_ANS(szRemark), JZ_ANS(iOperDate),
      JZ_ANS(iOperTime), JZ_ANS(szBankCode), JZ_ANS(chBankTranId), JZ_ANS(iSNo), JZ_ANS(llFundEffect),
      JZ_ANS(llFundBal), JZ_ANS_TO(chBankFlag, chFlag2312), JZ_ANS(chSourceType), JZ_ANS(szBankMsgId),
      JZ_ANS(szBankMsg), JZ_ANS(szErrorMsg), JZ_ANS(iSysErrId), JZ_ANS_TO(iSNo, PlateSerial),
      JZ_ANS_TO(szBankCode, BankBranchID), JZ_ANS_TO(iSysErrId, ErrorID), JZ_ANS_TO(szErrorMsg, ErrorMsg));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(iOperDate), JZ_SHOW(iOperTime), JZ_SHOW(llCuacctCode), JZ_SHOW(chCurrency), JZ_SHOW(llCustCode),
      JZ_SHOW(szBankCode), JZ_SHOW(chBankTranId), JZ_SHOW(iSNo), JZ_SHOW(llFundEffect), JZ_SHOW(llFundBal),
      JZ_SHOW(szRemark), JZ_SHOW(chSourceType), JZ_SHOW(szBankMsgId), JZ_SHOW(szBankMsg), JZ_SHOW(szErrorMsg),
      JZ_SHOW(iSysErrId));
  static bool Compute(Vendor& v, Client& c) {
    // TradeDate and TradingDay both take the operation date. The time is written with %d and no
    // padding, so 93000 stays "93000".
    jzfmt::FormatField(c.TradeDate, "%d", v.iOperDate);
    jzfmt::FormatField(c.TradingDay, "%d", v.iOperDate);
    jzfmt::FormatField(c.TradeTime, "%d", v.iOperTime);
    // AccountID takes the customer code and InvestorID the capital account code. This is the
    // opposite of QryExpendableFund, where AccountID comes from llCuacctCode.
    jzfmt::FormatField(c.AccountID, "%I64d", v.llCustCode);
    jzfmt::FormatField(c.InvestorID, "%I64d", v.llCuacctCode);
    // CurrencyName turns the counter's one-character currency into the text copied to CurrencyID.
    reqfields::CopyText(c.CurrencyID, std::string_view(CurrencyName(v.chCurrency)));
    c.TradeAmount = static_cast<double>(v.llFundEffect);
    return true;
  }
};

// The password change writes its message line with the "CJZ_STK_TradeSpi::" prefix and its detail
// line under kDetailName.
struct ChgTrdPwd : StkAnswer {
  using Vendor = macli::CRspStkChgTrdPwdField;
  using Client = CThostFtdcUserPasswordUpdateFieldEx;
  JZ_STK_ANSWER(OnRspChgTrdPwd, OnRspUserPasswordUpdate);
  static constexpr MessageLine kMessage = MessageLine::Prefixed;
  static constexpr std::string_view kDetailName = "CJZ_STK_TradeSpi::OnRspChgTrdPwd";
  static constexpr auto kCopied = FieldList(JZ_ANS(szMsgOk), JZ_ANS(szCustCert));
  static constexpr auto kShown = FieldList(JZ_SHOW(szMsgOk), JZ_SHOW(szCustCert));
};

// The fund password change keeps the plain message line but uses a prefixed name for its null and
// detail lines.
struct ChgFundPwd : StkAnswer {
  using Vendor = macli::CRspStkChgFundPwdField;
  using Client = CThostFtdcTradingAccountPasswordUpdateFieldEx;
  JZ_STK_ANSWER(OnRspChgFundPwd, OnRspTradingAccountPasswordUpdate);
  static constexpr std::string_view kNullLine = "CJZ_STK_TradeSpi::OnRspChgFundPwd p_pFirstSetField is NULL";
  static constexpr std::string_view kDetailName = "CJZ_STK_TradeSpi::OnRspChgFundPwd";
  static constexpr auto kCopied = FieldList(JZ_ANS(szMsgOk));
  static constexpr auto kShown = FieldList(JZ_SHOW(szMsgOk));
};

// Statement rows use every default: entry line, plain message line, row-count last flag and the
// log setting for details. No Compute is declared, so the listed fields are copied by name only.
struct QryStatement : StkAnswer {
  using Vendor = macli::CRspStkStatementField;
  using Client = CRspStkStatementFieldEx;
  JZ_STK_ANSWER(OnRspQryStatement, OnRspQryStatement);
  static constexpr auto kCopied = FieldList(
      JZ_ANS(szQryPos), JZ_ANS(iClearDate), JZ_ANS(iBizDate), JZ_ANS(iOrderDate), JZ_ANS(iOrderTime),
      JZ_ANS(iDigestId), JZ_ANS(szDigestName), JZ_ANS(llCustId), JZ_ANS(szCustName), JZ_ANS(szIntOrg),
      JZ_ANS(llCuacctCode), JZ_ANS(chCurrency), JZ_ANS(chStkex), JZ_ANS(szTrdacct), JZ_ANS(llFundEffect),
      JZ_ANS(llFundBal), JZ_ANS(iStkBal), JZ_ANS(szOrderId), JZ_ANS(szStkCode), JZ_ANS(szStkName), JZ_ANS(szBsFlag),
      JZ_ANS(iMatchedQty), JZ_ANS(llMatchedPrice), JZ_ANS(llMatchedAmt));
  static constexpr auto kShown = FieldList(
      JZ_SHOW(szQryPos), JZ_SHOW(iClearDate), JZ_SHOW(iBizDate), JZ_SHOW(iOrderDate), JZ_SHOW(iOrderTime),
      JZ_SHOW(iDigestId), JZ_SHOW(szDigestName), JZ_SHOW(llCustId), JZ_SHOW(szCustName), JZ_SHOW(szIntOrg),
      JZ_SHOW(llCuacctCode), JZ_SHOW(chCurrency), JZ_SHOW(chStkex), JZ_SHOW(szTrdacct), JZ_SHOW(llFundEffect),
      JZ_SHOW(llFundBal), JZ_SHOW(iStkBal), JZ_SHOW(szOrderId), JZ_SHOW(szStkCode), JZ_SHOW(szStkName),
      JZ_SHOW(szBsFlag), JZ_SHOW(iMatchedQty), JZ_SHOW(llMatchedPrice), JZ_SHOW(llMatchedAmt));
};

#undef JZ_STK_ANSWER

}  // namespace jzstkans
