// The money bar's visible side: fonts and colours, the painted row of captions over values, the
// text of each caption, and the chosen captions per counter group with their settings file, menu
// and chooser.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "TradeDesk/src/Dialogs/ColumnSetDlg.h"
#include "TradeDesk/src/Positions/PositionColumns.h"
#include "TradeDesk/src/Shared/BoldFont.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/src/Shared/PaintBuffer.h"
#include "SharedState/SyncInfo.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/EditControls.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/AccountTB.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace {

// The description of what a paint draws, kept in one string whose room is reused (UI thread only).
std::string& PaintDescription() {
  static std::string description;
  return description;
}

// A font as a description names it: its handle (0 for none).
long long FontKey(const CFont* font) {
  return font == nullptr ? 0 : static_cast<long long>(reinterpret_cast<std::intptr_t>(font->m_hObject));
}

// Appends numbers to a description, each followed by a separator.
void Describe(std::string& description, std::initializer_list<long long> numbers) {
  for (const long long number : numbers) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    description.append(text, end).append(1, ';');
  }
}

constexpr COLORREF kAvailableColour = RGB(255, 192, 64);
constexpr COLORREF kCaptionColour = RGB(200, 200, 200);
constexpr int kMinCellWidth = 70;
constexpr UINT kCellTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kBarColumnMenuItem = 10001;
const char* const kGroupNamesTB[3] = {"FO", "SO", "STK"};

CString Whole(double value, bool grouped) {
  CString text;
  text.Format("%.0f", value);
  return grouped ? FormatThousands(text) : text;
}

CString Percent(double numerator, double denominator) {
  if (std::fabs(denominator) < 1e-6) return "0.0%";
  CString text;
  text.Format("%.1f%%", numerator / denominator * 100);
  return text;
}

// A caption and how its value is made from the record.
struct CaptionValue {
  const char* caption;
  double (*value)(const AccountAmountInfo&);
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

const CaptionValue kStockCaptions[] = {
    {"资金余额", [](const AccountAmountInfo& i) { return i.DynamicEquity; }},
    {"可用资金", [](const AccountAmountInfo& i) { return i.Available; }},
    {"可取资金", [](const AccountAmountInfo& i) { return i.WithdrawQuota; }},
    {"市值", [](const AccountAmountInfo& i) { return i.MarketValue; }},
    {"总资产", [](const AccountAmountInfo& i) { return i.TotalAssets; }},
    {"冻结资金", [](const AccountAmountInfo& i) { return i.FrozenFunds; }},
};

bool IsStockBar() { return Order_IsCTP_STKCounter() || Order_IsJZ_STKCounter(); }

CString ColumnFilePath() {
  CString path;
  path.Format("%s\\O_AmountInfoColumn.ini", BKOrderInterface::GetBKInterface().PathGetSysPath(0).GetString());
  return path;
}

// The font of the bar: "宋体", bold, default character set, `points` high on the context.
CFont* MakeFont(CDC& dc, int points) {
  auto* made = new CFont;
  tradedesk::CreateBoldSongFont(*made, dc, points);
  return made;
}

}  // namespace

CString FormatThousands(const CString& text) {
  std::string digits = text.str();
  std::string sign;
  if (digits.find('-') != std::string::npos && !digits.empty() && digits[0] == '-') {
    sign = "-";
    digits.erase(0, digits.find_first_not_of('-') == std::string::npos ? digits.size() : digits.find_first_not_of('-'));
  }
  const std::size_t point = digits.find('.');
  const long end = static_cast<long>(point == std::string::npos ? digits.size() : point);
  for (long at = end - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return CString((sign + digits).c_str());
}

int CAccountTB::CurrentGroup() {
  if (Order_IsCTP_OPTCounter() || Order_IsJZCounter()) return 1;
  if (Order_IsCTP_STKCounter() || Order_IsJZ_STKCounter()) return 2;
  return 0;
}

void CAccountTB::CreateFonts() {
  if (m_pFontValue != nullptr) return;
  CDC* dc = GetDC();
  if (dc == nullptr) return;
  m_pFontValue = MakeFont(*dc, 12);
  m_pFontCaption = MakeFont(*dc, 9);
  m_pFontBig = MakeFont(*dc, 15);
  ReleaseDC(dc);
}

void CAccountTB::vChangeCast() {
  m_crBackground = CSyncInfo::GetSettingCFG().SYS_crGetOtherColor("COLOR_LISTCTL_BACKGROUND");
  m_crDataNumber = CSyncInfo::GetSettingCFG().SYS_crGetOtherColor("COLOR_LISTCTL_DATANUMBER");
  Invalidate(TRUE);
}

void CAccountTB::OnDraw(CDC* pDC) { OnMyDrawEx(pDC); }

void CAccountTB::OnMyDraw(CDC* pDC) {
  if (pDC != nullptr) {
    OnMyDrawEx(pDC);
    return;
  }
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  OnMyDrawEx(&dc);
}

void CAccountTB::OnMyDrawEx(CDC* pDC) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || m_pFontCaption == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // Drawn into the picture kept with the bar, then shown: a push makes no picture of its own.
  CDC* buffer = m_pPaintBuffer->Begin(client);
  CDC& dc = buffer != nullptr ? *buffer : *pDC;
  CBrush background(m_crBackground);
  // The kept picture is drawn again only where it changed: a push changes a few figures, and a
  // cell whose texts, place, fonts and colours are as the picture shows them stays as it is.
  std::string& drawn = PaintDescription();
  drawn.clear();
  Describe(drawn, {client.left, client.top, client.right, client.bottom, static_cast<long long>(m_crBackground),
                   static_cast<long long>(m_crDataNumber)});
  Describe(drawn, {FontKey(m_pFontCaption), FontKey(m_pFontValue), FontKey(m_pFontBig)});
  const bool whole = !m_pPaintBuffer->Shows(0, drawn) || buffer == nullptr;
  if (whole) dc.FillRect(&client, &background);
  CPen pen(PS_SOLID, 1, m_crDataNumber);
  CPen* oldPen = dc.SelectObject(&pen);
  CFont* oldFont = dc.SelectObject(m_pFontCaption);
  dc.SetBkMode(TRANSPARENT);
  CRect captionRect(1, client.top + 3, client.right, 16);
  CRect valueRect(1, 17, client.right, client.bottom - 2);

  AccountAmountInfo info{};
  Order_AcctBankRollGetData(info, Order_GetQryAmountFlag());
  CStringArray captions;
  captions.Copy(m_arrCheckedColumn[CurrentGroup()]);
  for (int i = 0; i < captions.GetSize(); ++i) {
    const CString& caption = captions[i];
    const CString value = GetValueOfColumnName(caption, info);
    dc.SelectObject(m_pFontCaption);
    int width = std::max(static_cast<int>(dc.GetTextExtent(caption).cx), kMinCellWidth);
    const bool available = caption == "可用资金";
    dc.SelectObject(available ? m_pFontBig : m_pFontValue);
    // A figure wider than its caption's cell widens the cell: it is never cut.
    width = std::max(width, static_cast<int>(dc.GetTextExtent(value).cx));
    drawn.clear();
    drawn.append(caption.GetString()).append(1, '\n').append(value.GetString()).append(1, '\n');
    Describe(drawn, {captionRect.left, width});
    const bool shown = m_pPaintBuffer->Shows(static_cast<std::size_t>(i) + 1, drawn) && !whole;
    if (shown) {
      valueRect.left += width + 9;
      captionRect.left += width + 9;
      continue;
    }
    // The cell from its separator to the next one's.
    const CRect cell(captionRect.left, client.top, captionRect.left + width + 9, client.bottom);
    if (!whole) dc.FillRect(&cell, &background);
    dc.SetTextColor(available ? kAvailableColour : m_crDataNumber);
    valueRect.right = valueRect.left + width + 8;
    dc.DrawText(value, &valueRect, kCellTextFormat);
    valueRect.left = valueRect.right + 1;
    dc.SelectObject(m_pFontCaption);
    dc.SetTextColor(kCaptionColour);
    dc.MoveTo(captionRect.left, client.top + 3);
    dc.LineTo(captionRect.left, client.bottom - 2);
    captionRect.right = captionRect.left + width + 8;
    dc.DrawText(caption, &captionRect, kCellTextFormat);
    captionRect.left = captionRect.right + 1;
  }
  // What is left of the row after the cells, where fewer or narrower cells stood before.
  if (!whole && captionRect.left < client.right) {
    const CRect rest(captionRect.left, client.top, client.right, client.bottom);
    dc.FillRect(&rest, &background);
  }
  if (captions.GetSize() > 0) captionRect.right = captionRect.left - 1;
  const int x = captionRect.right + 1;
  dc.SelectObject(oldFont);
  dc.SelectObject(oldPen);
  if (buffer != nullptr) m_pPaintBuffer->Show(*pDC);
  if (x != m_nBtnLeft) MoveButton(x, client.top + 8, (client.bottom - 7) - (client.top + 8));
}

void CAccountTB::MoveButton(int x, int top, int height) {
  m_nBtnLeft = x;
  if (m_pBtnQuery != nullptr && m_pBtnQuery->GetSafeHwnd() != nullptr) m_pBtnQuery->MoveWindow(x, top, 70, height, TRUE);
}

CString CAccountTB::GetValueOfColumnName(const CString& name, const AccountAmountInfo& info) {
  if (IsStockBar()) {
    for (const CaptionValue& entry : kStockCaptions) {
      if (name == entry.caption) return Whole(entry.value(info), true);
    }
    return CString();
  }
  if (name == "风险度") return Percent(info.UsedMargin, info.DynamicEquity);
  if (name == "参考风险度") return Percent(info.ReferenceRiskBase, info.DynamicMarketEquity);
  for (const CaptionValue& entry : kMoneyCaptions) {
    if (name == entry.caption) return Whole(entry.value(info), entry.grouped);
  }
  return CString();
}

// ---- Column settings

int CAccountTB::LoadColumnInfo() {
  const CString path = ColumnFilePath();
  int count = static_cast<int>(GetPrivateProfileIntA("Total", "Count", 0, path));
  count = std::min(count, 3);
  for (int group = 0; group < count; ++group) {
    CString section;
    section.Format("CheckColumn_%s", kGroupNamesTB[group]);
    positions::ReadTitles(path, section, "CheckCount", m_arrCheckColumn[group]);
    section.Format("CheckedColumn_%s", kGroupNamesTB[group]);
    positions::ReadTitles(path, section, "CheckedCount", m_arrCheckedColumn[group]);
  }
  return 1;
}

void CAccountTB::SaveColumnInfo(int group) {
  if (IsStockBar() || group < 0 || group > 2) return;
  CString section;
  section.Format("CheckedColumn_%s", kGroupNamesTB[group]);
  positions::WriteTitles(ColumnFilePath(), section, "CheckedCount", m_arrCheckedColumn[group]);
}

LRESULT CAccountTB::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
  tradedesk::ShowColumnMenu(*this, kBarColumnMenuItem, wParam, lParam);
  return Default();
}

void CAccountTB::SetColumnInfo() {
  const int group = CurrentGroup();
  CColumnSetDlg chooser(this);
  chooser.m_arrCheckColumn.Copy(m_arrCheckColumn[group]);
  chooser.m_arrCheckedColumn.Copy(m_arrCheckedColumn[group]);
  if (chooser.DoModal() != IDOK) return;
  m_arrCheckedColumn[group].Copy(chooser.m_arrCheckedColumn);
  SaveColumnInfo(group);
  OnMyDraw(nullptr);
}
