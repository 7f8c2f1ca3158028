/*
 * Display texts come from small code-to-text tables searched by TextOfCode, each with its own
 * fallback for unknown codes. CtpQuantities and JzQuantities split a position into yesterday,
 * today and exercisable amounts by two different rules. ParseQuantity bounds typed quantities to
 * int.
 */
#include "ExerciseRows.h"

#include <climits>
#include <cstdint>

#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/NumberText.h"

namespace exercise_rows {
namespace {

struct CodeText {
  char code;
  const char* text;
};

// A linear scan where the first matching code wins. An unmatched code returns the fallback.
template <std::size_t N>
CString TextOfCode(const CodeText (&table)[N], char code, const char* otherwise) {
  for (const CodeText& entry : table) {
    if (entry.code == code) return entry.text;
  }
  return otherwise;
}

// Keeps the low 32 bits as a signed int: 4294967297 gives 1 and 4294967295 gives -1.
int Low32(long long value) { return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value))); }

}  // namespace

PositionQuantities CtpQuantities(const CThostFtdcInvestorPositionFieldEx& position) {
  PositionQuantities quantities;
  int excess = 0;
  // Closes use yesterday's position first. YdPosition 10 with CloseVolume 4 leaves yesterday 6.
  // CloseVolume 13 leaves yesterday 0 and an excess of 3.
  if (position.CloseVolume <= position.YdPosition) {
    quantities.yesterday = position.YdPosition - position.CloseVolume;
  } else {
    excess = position.CloseVolume - position.YdPosition;
  }
  // The excess comes out of today's opens only when OpenVolume is positive. OpenVolume 5 with
  // excess 3 gives today 2.
  quantities.today = position.OpenVolume > 0 && excess > 0 ? position.OpenVolume - excess : position.OpenVolume;
  int frozenClose = 0;
  // Direction '2' takes ShortFrozen and '3' takes LongFrozen. Any other direction subtracts no
  // close freeze.
  if (position.PosiDirection == '2') frozenClose = position.ShortFrozen;
  if (position.PosiDirection == '3') frozenClose = position.LongFrozen;
  // Position 10, close freeze 2, strike freeze 1 and abandon freeze 0 give 7. The result is not
  // clamped and can be negative.
  quantities.exercisable = position.Position - frozenClose - position.StrikeFrozen - position.AbandonFrozen;
  return quantities;
}

PositionQuantities JzQuantities(const CThostFtdcInvestorPositionFieldEx& position) {
  PositionQuantities quantities;
  // Previous balance less the net of the two trade amounts: 10 - (3 - 1) gives 8. A negative
  // result is clamped to 0 below.
  const int yesterday = Low32(position.llOptPrebln) - (Low32(position.llOptTrdUfz) - Low32(position.llOptTrdBln));
  quantities.yesterday = yesterday > 0 ? yesterday : 0;
  // Today is whatever of Position the clamped yesterday does not cover.
  quantities.today = position.Position - quantities.yesterday;
  quantities.exercisable = Low32(position.llOptAvl) - position.AbandonFrozen - position.StrikeFrozen;
  return quantities;
}

CString PositionHedgeText(char hedgeFlag, bool jzCounter) {
  static constexpr CodeText kCtp[] = {{'1', "投机"}, {'3', "套保"}};
  static constexpr CodeText kJz[] = {{'1', "投机"}, {'3', "套保"}, {'4', "备兑"}, {'5', "非备兑"}};
  return jzCounter ? TextOfCode(kJz, hedgeFlag, "") : TextOfCode(kCtp, hedgeFlag, "");
}

CString OffsetText(char offsetFlag) {
  static constexpr CodeText kTexts[] = {{'0', "开仓"}, {'1', "平仓"}, {'2', "强平"},    {'3', "平今"},
                                        {'4', "平昨"}, {'5', "强减"}, {'6', "本地强平"}};
  // An unknown offset is shown as its own character, so '9' becomes "9".
  const char own[2] = {offsetFlag, '\0'};
  return TextOfCode(kTexts, offsetFlag, own);
}

CString ExecResultText(char execResult) {
  static constexpr CodeText kTexts[] = {
      {'n', "没有执行"},   {'c', "已经取消"},   {'0', "执行成功"},     {'1', "期权持仓不够"},
      {'2', "资金不够"},   {'3', "会员不存在"}, {'4', "客户不存在"},   {'6', "合约不存在"},
      {'7', "没有执行权限"}, {'8', "不合理的数量"}, {'9', "没有足够的历史成交"}};
  // Unknown results read "未知", unlike the other lists, which fall back to "".
  return TextOfCode(kTexts, execResult, "未知");
}

CString SubmitStatusText(char submitStatus) {
  static constexpr CodeText kTexts[] = {{'0', "已经提交"},       {'1', "撤单已经提交"},   {'2', "修改已经提交"},
                                        {'3', "已经接受"},       {'4', "报单已经被拒绝"}, {'5', "撤单已经被拒绝"},
                                        {'6', "改单已经被拒绝"}};
  return TextOfCode(kTexts, submitStatus, "");
}

CString ActionTypeText(char actionType) {
  static constexpr CodeText kTexts[] = {{'1', "执行"}, {'2', "放弃"}};
  return TextOfCode(kTexts, actionType, "");
}

CString ExecHedgeText(char hedgeFlag) {
  static constexpr CodeText kTexts[] = {{'1', "投机"}, {'2', "套利"}, {'3', "套保"}};
  return TextOfCode(kTexts, hedgeFlag, "");
}

bool ParseQuantity(const CString& text, int& quantity) {
  std::uint64_t value = 0;
  // INT_MAX has ten digits, so longer text is refused before parsing. "00000000001" fails even
  // though its value is 1.
  if (text.GetLength() > 10 || !number_text::ParseDigits(text.str(), INT_MAX, value)) return false;
  quantity = static_cast<int>(value);
  return true;
}

}  // namespace exercise_rows
