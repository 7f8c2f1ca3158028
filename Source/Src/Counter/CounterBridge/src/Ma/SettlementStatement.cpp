/*
 * Renders one option settlement record as a tab-aligned text statement in the caller's buffer.
 * BuildSettlementText parses the counter's numeric text fields and derives total assets, the
 * exercise-frozen sum and the margin risk ratio. It appends titles, dashed separators, column
 * headings and value rows through a LineBuffer capped at kSettlementTextMax. ChooseFundRowFormat
 * decides, from four fund values, which of five tab layouts the fund row uses.
 */
#include "CounterBridge/Ma/SettlementStatement.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CounterBridge/Ma/FieldFormat.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace {

// One separator line is 194 dashes followed by CRLF.
void Separator(apilog::LineBuffer& out) {
  out.Append('-', 194);
  out.Append("\r\n");
}

}  // namespace

// A value counts as wide from 10 upward, and available from 1000. For example, used 50, frozen 20
// and premium 15 give F4, while used 50 with premium 3 gives F5. Used 2, frozen 20 and premium 15
// give F3. With all three below 10, available 2500 gives F2 and available 800 gives F1.
FundRowFormat ChooseFundRowFormat(double usedMargin, double exerciseFrozen, double premium, double available) {
  const bool used = usedMargin >= 10;
  const bool frozen = exerciseFrozen >= 10;
  const bool paid = premium >= 10;
  if (used) return frozen && paid ? FundRowFormat::F4 : FundRowFormat::F5;
  if (frozen) return paid ? FundRowFormat::F3 : FundRowFormat::F5;
  if (paid) return FundRowFormat::F5;
  return available >= 1000 ? FundRowFormat::F2 : FundRowFormat::F1;
}

std::size_t BuildSettlementText(const macli::CRspOptSettListField& r, char (&text)[kSettlementTextMax + 1]) {
  const double cash = number_text::LeadingReal(r.szFundBln);
  const double available = number_text::LeadingReal(r.szFundAvl);
  const double usedMargin = number_text::LeadingReal(r.szFundUsedMargin);
  // The exercise-frozen column adds the frozen exercise funds to the exercise margin.
  const double exerciseFrozen = number_text::LeadingReal(r.szFundExeFrz) + number_text::LeadingReal(r.szFundExeMargin);
  const double premium = number_text::LeadingReal(r.szPremiumPay);
  const double exerciseSettlement = number_text::LeadingReal(r.szExeSettAmt);
  // Total assets are the obligation and right position market values plus the cash balance.
  const double totalAssets = number_text::LeadingReal(r.szDutyMktVal) + number_text::LeadingReal(r.szRightMktVal) + cash;
  // Without cash the ratio is not a number; the statement shows 0.
  double riskRatio = usedMargin / cash;
  if (std::isnan(riskRatio)) riskRatio = 0;

  apilog::LineBuffer out(text, kSettlementTextMax);
  using jzfmt::Append;
  Append(out, "\t\t\t\t\t\t账户总体信息\r\n\r\n");
  Separator(out);
  Append(out, "交易日期 \t 营业部 \t 客户代码 \t 客户姓名 \t 总资产 \t  保证金风险率 \t 应追加保证金 \t 透支金额 \t 预计罚息 \r\n\r\n");
  Append(out, "%d \t %d \t %I64d \t %s \t   %.3f \t %.8f   \t %s   \t %s   \t %s \r\n\r\n", r.iTrdDate, r.iIntOrg,
         r.llCustCode, r.szCustName, totalAssets, riskRatio, r.szAddMargin, r.szPaylater, r.szExpPenInt);
  Separator(out);
  Append(out, "\t\t\t\t\t\t追加保证金通知\r\n\r\n");
  Separator(out);
  Append(out, "\t\t\t\t\t\t账户资金信息\r\n\r\n");
  Separator(out);
  Append(out, "期初结存 \t 入金 \t 出金 \t 现金资产 \t 可用资金 \t 已占用保证金 \t 行权冻结资金 \t 权利金 \t 行权交收资金 \r\n\r\n");
  // The five layouts print the same nine values in the same order. They differ only in which
  // columns are followed by a double tab.
  switch (ChooseFundRowFormat(usedMargin, exerciseFrozen, premium, available)) {
#define JZ_FUND_ROW(name, format)                                                                                  \
  case FundRowFormat::name:                                                                                        \
    Append(out, format, r.szFundPrebln, r.szDailyInAmt, r.szDailyOutAmt, cash, available, usedMargin, exerciseFrozen, \
           premium, exerciseSettlement);                                                                           \
    break;
    JZ_FUND_ROW(F1, "%s \t %s \t %s \t %.3f \t %.3f \t\t %.3f \t\t %.3f \t\t %.3f \t %.3f \r\n\r\n")
    JZ_FUND_ROW(F2, "%s \t %s \t %s \t %.3f \t %.3f \t %.3f \t\t %.3f \t\t %.3f \t %.3f \r\n\r\n")
    JZ_FUND_ROW(F3, "%s \t %s \t %s \t %.3f \t %.3f \t\t %.3f \t %.3f \t %.3f \t %.3f \r\n\r\n")
    JZ_FUND_ROW(F4, "%s \t %s \t %s \t %.3f \t %.3f \t %.3f \t %.3f \t %.3f \t %.3f \r\n\r\n")
    JZ_FUND_ROW(F5, "%s \t %s \t %s \t %.3f \t %.3f \t %.3f \t %.3f \t\t %.3f \t %.3f \r\n\r\n")
#undef JZ_FUND_ROW
  }
  Separator(out);
  Append(out, "\t\t\t\t\t\t账户持仓信息\r\n\r\n");
  Separator(out);
  Append(out, "权利仓市值 \t 义务仓市值 \t 浮动盈亏 \t 已占用买入额度 \t 买入额度 \t 佣金 \t 交易所费用\r\n\r\n");
  // Buy quota left of 10 or more takes one tab before the commission column, and a smaller value
  // takes two.
  if (r.llBuyQuotaLeft > 9) {
    Append(out, "%s   \t   %s   \t  %I64d \t\t  %I64d \t\t %I64d \t %s \t %s \r\n\r\n", r.szRightMktVal, r.szDutyMktVal,
           r.llBuyQuotaUsed, r.llBuyQuota, r.llBuyQuotaLeft, r.szCommission, r.szExchFee);
  } else {
    Append(out, "%s   \t   %s   \t  %I64d \t\t  %I64d \t\t %I64d \t\t %s \t %s \r\n\r\n", r.szRightMktVal, r.szDutyMktVal,
           r.llBuyQuotaUsed, r.llBuyQuota, r.llBuyQuotaLeft, r.szCommission, r.szExchFee);
  }
  // The text array holds kSettlementTextMax + 1 characters, so the terminator written at
  // out.size() stays inside it. The returned length does not count the terminator.
  out.EndOnWholeCharacter();
  text[out.size()] = '\0';
  return out.size();
}
