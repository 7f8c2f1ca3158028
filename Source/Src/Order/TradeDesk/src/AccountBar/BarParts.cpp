// The money bar's parts: caption texts, the chosen captions and their settings file, the fonts,
// the refresh watch and the own-rate margin's delay.
#include "BarParts.h"

#include <cmath>

#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/AccountTB.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/src/Dialogs/ColumnSetDlg.h"
#include "TradeDesk/src/Positions/PositionColumns.h"
#include "TradeDesk/src/Shared/BoldFont.h"

namespace tradedesk {
namespace {

// Section suffixes of the settings file indexed by counter group; indexes 0, 1 and 2 match
// CurrentGroup, so Load and Save both build names such as CheckedColumn_SO from it.
const char* const kBarGroupNames[3] = {"FO", "SO", "STK"};
// KeepWatching goes on only while the latest update is at most this many ticks old and the first
// of the wait at most kRefreshCapMs old, so a steady stream of updates still ends the wait at the
// cap.
constexpr DWORD kRefreshQuietMs = 1099;
constexpr DWORD kRefreshCapMs = 5000;

// Rounds to a whole number with %.0f, so 1234.6 becomes "1235"; when grouped, the digits then pass
// through FormatThousands.
CString BarWhole(double value, bool grouped) {
  CString text;
  text.Format("%.0f", value);
  return grouped ? FormatThousands(text) : text;
}

// One decimal: 25000 over 100000 gives "25.0%"; a denominator within 1e-6 of zero gives "0.0%"
// instead of dividing.
CString BarPercent(double numerator, double denominator) {
  if (std::fabs(denominator) < 1e-6) return "0.0%";
  CString text;
  text.Format("%.1f%%", numerator / denominator * 100);
  return text;
}

// A caption and how its value is made from the record.
struct CaptionValue {
  const char* caption;
  // The captureless lambdas in the tables convert to this plain function pointer.
  double (*value)(const AccountAmountInfo&);
  // Only the 今日出金 entry turns this off, so that figure skips FormatThousands.
  bool grouped = true;
};

// Non-stock counters, in the order they are compared.
const CaptionValue kMoneyCaptions[] = {
    {"静态权益", [](const AccountAmountInfo& i) { return i.StaticEquity; }},
    {"平仓盈亏", [](const AccountAmountInfo& i) { return i.CloseProfit; }},
    {"持仓盈亏", [](const AccountAmountInfo& i) { return i.PositionProfit; }},
    {"手续费", [](const AccountAmountInfo& i) { return i.FeePart2 + i.FeePart1; }},
    {"动态权益", [](const AccountAmountInfo& i) { return i.DynamicEquity; }},
    {"占用保证金", [](const AccountAmountInfo& i) { return i.UsedMargin; }},
    {"冻结手续费", [](const AccountAmountInfo& i) { return i.FrozenFee; }},
    {"冻结权利金", [](const AccountAmountInfo& i) { return i.FrozenPremium; }},
    {"冻结保证金", [](const AccountAmountInfo& i) { return i.FrozenMargin; }},
    {"可用资金", [](const AccountAmountInfo& i) { return i.Available; }},
    {"权利金收支", [](const AccountAmountInfo& i) { return i.PremiumIn - i.PremiumOut; }},
    {"权利金收入", [](const AccountAmountInfo& i) { return i.PremiumIn; }},
    {"权利金支出", [](const AccountAmountInfo& i) { return i.PremiumOut; }},
    {"下单冻结", [](const AccountAmountInfo& i) { return i.FrozenPremium + i.FrozenFee + i.FrozenMargin; }},
    {"静态市值权益", [](const AccountAmountInfo& i) { return i.StaticMarketEquity; }},
    {"动态市值权益", [](const AccountAmountInfo& i) { return i.DynamicMarketEquity; }},
    {"持仓保证金", [](const AccountAmountInfo& i) { return i.PositionMargin; }},
    {"交割保证金", [](const AccountAmountInfo& i) { return i.DeliveryMargin; }},
    {"上次结算准备金", [](const AccountAmountInfo& i) { return i.PreBalance; }},
    {"上次质押金额", [](const AccountAmountInfo& i) { return i.PreMortgage; }},
    {"上次信用额度", [](const AccountAmountInfo& i) { return i.PreCredit; }},
    {"质押金额", [](const AccountAmountInfo& i) { return i.Mortgage; }},
    {"今日出金", [](const AccountAmountInfo& i) { return i.Withdraw; }, false},
    {"今日入金", [](const AccountAmountInfo& i) { return i.Deposit; }},
    {"信用金额", [](const AccountAmountInfo& i) { return i.CreditAmount; }},
    {"货币质入", [](const AccountAmountInfo& i) { return i.CurrencyMortgageIn; }},
    {"货币质出", [](const AccountAmountInfo& i) { return i.CurrencyMortgageOut; }},
    {"期权市值", [](const AccountAmountInfo& i) { return i.OptionMarketValue; }},
    {"动态期权市值", [](const AccountAmountInfo& i) { return i.OptionMarketValue; }},
    {"静态期权市值", [](const AccountAmountInfo& i) { return i.StaticOptionMarketValue; }},
};

// On the stock counters BarCaptionText searches only this table, always grouped, and the two risk
// captions are not offered.
const CaptionValue kStockCaptions[] = {
    {"资金余额", [](const AccountAmountInfo& i) { return i.DynamicEquity; }},
    {"可用资金", [](const AccountAmountInfo& i) { return i.Available; }},
    {"可取资金", [](const AccountAmountInfo& i) { return i.WithdrawQuota; }},
    {"市值", [](const AccountAmountInfo& i) { return i.MarketValue; }},
    {"总资产", [](const AccountAmountInfo& i) { return i.TotalAssets; }},
    {"冻结资金", [](const AccountAmountInfo& i) { return i.FrozenFunds; }},
};

// Load and Save each rebuild this path from PathGetSysPath(0), so both use the same file.
CString BarColumnFilePath() {
  CString path;
  path.Format("%s\\O_AmountInfoColumn.ini", BKOrderInterface::GetBKInterface().PathGetSysPath(0).GetString());
  return path;
}

std::unique_ptr<CFont> MakeBarFont(CDC& dc, int points) {
  auto made = std::make_unique<CFont>();
  CreateBoldSongFont(*made, dc, points);
  return made;
}

}  // namespace

// Lookup is by exact caption and the first matching entry wins; an unknown caption gives an empty
// string, so a caption saved in the settings file but absent from the tables draws blank.
CString BarCaptionText(const CString& name, const AccountAmountInfo& info) {
  if (tradecore::IsStockCounter()) {
    for (const CaptionValue& entry : kStockCaptions) {
      if (name == entry.caption) return BarWhole(entry.value(info), true);
    }
    return CString();
  }
  // The risk captions are tested before the table because they are ratios: UsedMargin 30000 over
  // DynamicEquity 120000 shows "25.0%".
  if (name == "风险度") return BarPercent(info.UsedMargin, info.DynamicEquity);
  if (name == "参考风险度") return BarPercent(info.ReferenceRiskBase, info.DynamicMarketEquity);
  for (const CaptionValue& entry : kMoneyCaptions) {
    if (name == entry.caption) return BarWhole(entry.value(info), entry.grouped);
  }
  return CString();
}

// ---- Chosen captions

int BarColumns::CurrentGroup() {
  // The option test comes first, so a counter passing it gets group 1 whatever the stock test
  // would say.
  if (tradecore::IsOptionCounter()) return 1;
  if (tradecore::IsStockCounter()) return 2;
  return 0;
}

void BarColumns::Load() {
  const CString path = BarColumnFilePath();
  // Capped at 3 so kBarGroupNames is never read past its end; with 0, also the default for a
  // missing key, no group is read and the arrays keep what they held, and Count 2 reads FO and SO
  // only.
  int count = static_cast<int>(GetPrivateProfileIntA("Total", "Count", 0, path));
  count = std::min(count, 3);
  for (int group = 0; group < count; ++group) {
    CString section;
    section.Format("CheckColumn_%s", kBarGroupNames[group]);
    positions::ReadTitles(path, section, "CheckCount", choosable_[group]);
    section.Format("CheckedColumn_%s", kBarGroupNames[group]);
    positions::ReadTitles(path, section, "CheckedCount", chosen_[group]);
  }
}

const CStringArray& BarColumns::Chosen(int group) const {
  static const CStringArray kNone;
  // Out-of-range groups get one shared static empty array, so callers may iterate the result
  // without checking the group.
  return group < 0 || group > 2 ? kNone : chosen_[group];
}

bool BarColumns::Choose(CWnd& owner) {
  // Only the current counter's group is offered and updated; the other groups' choices stay as
  // they are.
  const int group = CurrentGroup();
  CColumnSetDlg chooser(&owner);
  chooser.m_arrCheckColumn.Copy(choosable_[group]);
  chooser.m_arrCheckedColumn.Copy(chosen_[group]);
  // Stored before the chooser closes: a choice the file refused is not taken.
  chooser.SaveChoiceWith([this, group](const CStringArray& titles) { return Save(group, titles); });
  // On cancel chosen_ keeps its previous titles; on OK the dialog's checked list replaces them.
  if (chooser.DoModal() != IDOK) return false;
  chosen_[group].Copy(chooser.m_arrCheckedColumn);
  return true;
}

bool BarColumns::Save(int group, const CStringArray& titles) const {
  // The stock counters use a choice but never save it.
  if (tradecore::IsStockCounter() || group < 0 || group > 2) return true;
  CString section;
  section.Format("CheckedColumn_%s", kBarGroupNames[group]);
  // Only the chosen list is written; the choosable list that Load reads from CheckColumn_ is never
  // written here.
  return positions::WriteTitles(BarColumnFilePath(), section, "CheckedCount", titles);
}

// ---- Fonts

void BarFonts::Make(CWnd& bar) {
  // The guard tests only value_, set with the others in one pass; when GetDC fails nothing is made
  // and a later call tries again.
  if (value_ != nullptr) return;
  CDC* dc = bar.GetDC();
  if (dc == nullptr) return;
  value_ = MakeBarFont(*dc, 12);
  caption_ = MakeBarFont(*dc, 9);
  big_ = MakeBarFont(*dc, 15);
  bar.ReleaseDC(dc);
}

// ---- Refresh watch and the own-rate margin's delay

void RefreshWatch::NoteUpdate(std::uint32_t now) {
  // Only the first update of a wait sets firstPending_, so later updates move lastUpdate_ but not
  // the start of the cap.
  if (!waiting_) firstPending_ = now;
  waiting_ = true;
  lastUpdate_ = now;
}

bool RefreshWatch::KeepWatching(std::uint32_t now) {
  // Trace: first update at 1000, last at 3000; at 4000 the gaps 1000 and 3000 are within limits,
  // so it goes on; at 4200 the quiet gap 1200 exceeds 1099 and the wait ends, and with updates
  // every 500 ticks it ends at the first look past 6000.
  if (now - lastUpdate_ <= kRefreshQuietMs && now - firstPending_ <= kRefreshCapMs) return true;
  // Clearing waiting_ lets the next NoteUpdate start a fresh cap.
  waiting_ = false;
  return false;
}

unsigned OwnRateMarginDelay::Arm() {
  // While a timer is pending each event gets 2000; the first event after Ran gets 500.
  if (pending_) return 2000;
  pending_ = true;
  return 500;
}

// ---- The refresh button

void RefreshButton::Make(CWnd& bar, CFont* font, UINT id) {
  if (button_ != nullptr) return;
  CRect client;
  bar.GetClientRect(&client);
  button_ = std::make_unique<CButtonEx>();
  // A 60-pixel-wide box 780 pixels from the bar's left, inset 5 pixels from the client's top and
  // bottom.
  const CRect place(client.left + 780, client.top + 5, client.left + 780 + 60, client.bottom - 5);
  button_->Create("刷新", WS_CHILD | WS_VISIBLE, place, &bar, id);
  button_->SetFont(font);
  left_ = place.left;
}

void RefreshButton::PlaceAt(int x, int top, int height) {
  // A call with the same x is skipped even if top or height changed; left_ is updated even when
  // the button has no window, so Fit later uses the new x.
  if (x == left_) return;
  left_ = x;
  if (button_ != nullptr && button_->GetSafeHwnd() != nullptr) button_->MoveWindow(x, top, 70, height, TRUE);
}

void RefreshButton::Fit(const CRect& client) {
  if (button_ == nullptr || button_->GetSafeHwnd() == nullptr) return;
  // Width 70 and a 5-pixel inset at top and bottom: a 40-pixel-high bar gives a 30-pixel button.
  button_->MoveWindow(left_, client.top + 5, 70, client.Height() - 10, TRUE);
}

}  // namespace tradedesk
