// The position-detail dialog.
#include "PositionDetailDlg.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "PositionRules.h"
#include "TradeDesk/src/Shared/RowTexts.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderCancelData.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/PageQueries.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace {

// The smallest size Layout gives the dialog; in a smaller parent the dialog reaches past the
// parent's client area.
constexpr int kMinWidth = 500;
constexpr int kMinHeight = 300;

// An in-memory template for a child control dialog, 304 by 138 dialog units, holding only the
// report list view that covers it.
const afx::DialogTemplateRegistration g_positionDetailTemplate({
    CPositionDetailDlg::kTemplate, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 304, 138, "宋体", 9,
    {
        {CPositionDetailDlg::kDetailList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 0, 0, 304,
         138},
    }});

struct DetailDialogSeed {
  int id;
  const char* title;
  int width;
  int format;
};

// The dialog's twelve columns; format 1 is right-aligned, 0 left.
const DetailDialogSeed kDetailDialogSeeds[CPositionDetailDlg::kColumns] = {
    {3001, "成交编号", 90, 0}, {3002, "合约", 90, 0},     {3003, "买卖", 60, 0},     {3004, "手数", 60, 1},
    {3005, "开仓价", 60, 1},   {3006, "占用保证金", 80, 1}, {3007, "持仓类型", 70, 0}, {3008, "投保", 60, 0},
    {3009, "持仓盈亏", 80, 1}, {3010, "平仓盈亏", 80, 1}, {3011, "交易所", 60, 0},   {3012, "成交日期", 70, 0},
};

// The only multipliers the dialog knows itself: the CFFEX products IF and TF.
int KnownMultiplier(const CString& instrumentID) {
  // The product is the first letter when the second character is a digit, otherwise the first two.
  // For example, "T12" gives "T" and "TF12" gives "TF"; IDs shorter than two characters get no
  // multiplier.
  const std::string_view id(instrumentID.str());
  if (id.size() < 2) return 0;
  const bool digit = id[1] >= '0' && id[1] <= '9';
  const std::string_view product = id.substr(0, digit ? 1 : 2);
  if (product == "IF") return 300;
  if (product == "TF") return 10000;
  return 0;
}

// The exchange's short name; empty for an exchange the dialog does not name.
CString ExchangeText(const CString& exchangeID) {
  // The exchange ID is matched without regard to case.
  static constexpr std::pair<const char*, const char*> kNames[] = {
      {"CFFEX", "中金所"}, {"DCE", "大商所"}, {"CZCE", "郑商所"}, {"SHFE", "上期所"}};
  for (const auto& [code, name] : kNames) {
    if (exchangeID.CompareNoCase(code) == 0) return name;
  }
  return CString();
}

// Product and the yymm of the delivery month, with the option's type and strike.
CString ContractText(const CThostFtdcInvestorPositionDetailFieldEx& detail) {
  const std::string_view month = fixed_text::Text(detail.ContractMonth);
  CString text(fixed_text::Text(detail.ProductID));
  // The first two characters of the month text are dropped, so a "yyyymm" month adds "yymm" to the
  // product.
  if (month.size() > 2) text += CString(month.substr(2));
  // For example, product "m" with type 'C' and strike 3000 gives "m" plus yymm plus "-C-3000"; the
  // strike is rounded to a whole number.
  if (detail.OptionsType != 'N') {
    CString option;
    option.Format("%s-%c-%.0f", text.GetString(), detail.OptionsType, detail.StrikePrice);
    return option;
  }
  return text;
}

CString DetailMoney(const char* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPositionDetailDlg, CDialog)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CPositionDetailDlg::CPositionDetailDlg(CWnd* pParent) : CDialog(kTemplate, pParent), m_pParent(pParent) {
  // Layout places the dialog this many pixels below the top of the parent's client area.
  m_nTopOffset = 20;
  std::vector<CString> instruments;
  Order_GetInstrumentIDVec(instruments);
  for (const CString& id : instruments) {
    // Every instrument known now starts with an unknown precision, which PrecisionOf fills in on
    // first use.
    m_mapPrecision[id] = kPrecisionUnknown;
    CString exchange;
    Order_GetExchangeIDByInstrumentID(id, exchange);
    // Multipliers are recorded only for CFFEX instruments whose product KnownMultiplier names.
    if (exchange == "CFFEX") {
      if (const int multiplier = KnownMultiplier(id); multiplier > 0) m_mapMultiplier[id] = multiplier;
    }
  }
  for (int i = 0; i < kColumns; ++i) {
    // Each column definition is zeroed before it is filled, so the title buffer is NUL-terminated.
    m_colDetailDlg[i] = {};
    m_colDetailDlg[i].nColumnID = kDetailDialogSeeds[i].id;
    fixed_text::SetText(m_colDetailDlg[i].szTitle, kDetailDialogSeeds[i].title);
    m_colDetailDlg[i].nWidth = kDetailDialogSeeds[i].width;
    m_colDetailDlg[i].nFormat = kDetailDialogSeeds[i].format;
  }
}

CPositionDetailDlg::~CPositionDetailDlg() = default;

BOOL CPositionDetailDlg::Create() {
  // The dialog is created modeless from the registered template, then shown.
  if (!CDialog::Create(kTemplate, m_pParent)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CPositionDetailDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kDetailList, m_listDetail);
}

BOOL CPositionDetailDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Owner drawing is off while the columns are set up, then switched on together with
  // LVS_OWNERDRAWFIXED.
  m_listDetail.m_bOwnDraw = 0;
  tradedesk::ListLook look;
  look.addedExtendedStyle = LVS_EX_GRIDLINES;
  look.background = tradedesk::kListPageBackground;
  m_listDetail.SetCellAlignText("LLLRRRLLRRLL");
  tradedesk::SetUpList(m_listDetail, m_listFont, m_colDetailDlg, kColumns, look);
  m_listDetail.ModifyStyle(0, LVS_OWNERDRAWFIXED);
  m_listDetail.m_bOwnDraw = 1;
  // The dialog was sized before its list was bound: lay both out now.
  Layout();
  return TRUE;
}

// Both are empty, so Enter and Esc do not close the embedded dialog.
void CPositionDetailDlg::OnOK() {}
void CPositionDetailDlg::OnCancel() {}

void CPositionDetailDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  Layout();
}

void CPositionDetailDlg::Layout() {
  // With no parent window there is nothing to lay out against.
  if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr) return;
  CRect parent;
  m_pParent->GetClientRect(&parent);
  CRect placed = parent;
  placed.top += m_nTopOffset;
  if (placed.Width() < kMinWidth) placed.right = placed.left + kMinWidth;
  if (placed.Height() < kMinHeight) placed.bottom = placed.top + kMinHeight;
  // Placing the dialog sizes it again: only a change moves it.
  CRect now;
  GetWindowRect(&now);
  // The current rectangle is compared in the parent's client coordinates, the same space placed is
  // in.
  m_pParent->ScreenToClient(&now);
  if (now != placed) MoveWindow(&placed);
  if (m_listDetail.GetSafeHwnd() != nullptr) {
    // Over the dialog's own client area, its border just outside: all of the list, scroll bars
    // included, stays inside the dialog.
    CRect list;
    GetClientRect(&list);
    list.InflateRect(1, 1);
    m_listDetail.MoveWindow(&list);
  }
}

void CPositionDetailDlg::QueryAndFill() {
  // A counter that gives no details never answers their query: the dialog lists what TradeCore
  // holds.
  if (!Order_CounterAnswersPositionDetail()) {
    m_listDetail.DeleteAllItems();
    Fill();
    return;
  }
  tradedesk::SyncQuerySteps steps;
  // The query needs a session. The list is emptied and refilled in the last callback given to
  // RunSyncQuery.
  steps.needSession = true;
  steps.failedCallText = "查询持仓明细失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询持仓明细失败! \r\n等待查询应答超时! ";
  CThostFtdcQryInvestorPositionDetailFieldEx query{};
  tradedesk::RunSyncQuery(
      *this, steps,
      [&query] {
        // The IDs are set inside the request, so each request carries the current broker and user.
        fixed_text::SetText(query.BrokerID, Order_GetBrokerID().str());
        fixed_text::SetText(query.InvestorID, Order_GetUserID().str());
        return Order_ReqQryInvestorPositionDetail(&query);
      },
      &Order_ClearPositionDetailFieldList,
      [this] {
        m_listDetail.DeleteAllItems();
        Fill();
      });
}

int CPositionDetailDlg::PrecisionOf(const CString& instrumentID) {
  const auto found = m_mapPrecision.find(instrumentID);
  if (found == m_mapPrecision.end()) return 0;  // not in TradeCore's table when the dialog was made
  // The precision is fetched once per instrument and then cached in the map as a 16-bit value.
  if (found->second == kPrecisionUnknown) {
    found->second = static_cast<std::uint16_t>(Order_GetContractPrecisionByInstrumentID(instrumentID));
  }
  return found->second;
}

void CPositionDetailDlg::Fill() {
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> details;
  Order_GetPositionDetailFieldList(details);
  // Sorted by reference: the records are large.
  std::vector<const CThostFtdcInvestorPositionDetailFieldEx*> sorted;
  sorted.reserve(details.size());
  for (const auto& detail : details) sorted.push_back(&detail);
  // Sorted with TradeCore's instrument comparator over the pointed-to records.
  std::sort(sorted.begin(), sorted.end(), [](const auto* left, const auto* right) {
    return less_Detail_InstrumentID_InvestorPosition(*left, *right);
  });
  const CString tradingDay = Order_GetTradingDay();
  // Only the row index is rebuilt. m_mapContractPrice keeps its entries across fills, because
  // emplace leaves an existing contract as it is, and every entry is priced again below.
  m_rowsByContract.clear();
  // The rows are made and priced here, then handed to the list at once with their colours.
  std::vector<CString> cellTexts;
  cellTexts.reserve(sorted.size() * kColumns);
  std::vector<COLORREF> directionColors;
  std::vector<COLORREF> profitColors;
  directionColors.reserve(sorted.size());
  profitColors.reserve(sorted.size());
  for (const auto* held : sorted) {
    const CThostFtdcInvestorPositionDetailFieldEx& detail = *held;
    // Records with zero or negative volume make no row, so a row's index is the number of rows
    // kept before it.
    if (detail.Volume <= 0) continue;
    const int row = static_cast<int>(directionColors.size());
    // Cells are stored row-major, kColumns per row. The pointer is taken after resize, since
    // resize may move the buffer.
    cellTexts.resize(cellTexts.size() + kColumns);
    CString* cells = &cellTexts[cellTexts.size() - kColumns];
    cells[0] = CString(fixed_text::Text(detail.TradeID));
    const CString contract = ContractText(detail);
    m_mapContractPrice.emplace(contract, 0.0);
    cells[1] = contract;
    COLORREF directionColor = CLR_DEFAULT;
    // Direction '0' is red and '1' green; any other direction leaves the cell empty in the default
    // colour.
    if (detail.Direction == '0' || detail.Direction == '1') {
      cells[2] = tradedesk::DirectionText(detail.Direction);
      directionColor = detail.Direction == '0' ? positions::kRed : positions::kGreen;
    }
    directionColors.push_back(directionColor);
    cells[3].Format("%d", detail.Volume);
    // Instruments not in the precision map show a whole-number price.
    cells[4].Format("%.*f", PrecisionOf(CString(fixed_text::Text(detail.InstrumentID))), detail.OpenPrice);
    m_rowsByContract[contract].push_back(
        {row, number_text::LeadingReal(cells[4].GetString()), detail.Volume, detail.Direction == '1'});
    cells[5] = DetailMoney("%.2lf", detail.Margin);
    const CString openDate(fixed_text::Text(detail.OpenDate));
    // The open date is compared with the trading day, ignoring case, to tell today's position from
    // yesterday's.
    cells[6] = openDate.CompareNoCase(tradingDay) == 0 ? "今仓" : "昨仓";
    // Hedge '1' shows 投机, '3' shows 套保, and anything else shows empty.
    cells[7] = detail.HedgeFlag == '1' ? "投机" : detail.HedgeFlag == '3' ? "套保" : "";
    cells[8] = DetailMoney("%.2lf", detail.PositionProfitByTrade);
    profitColors.push_back(positions::ProfitColor(detail.PositionProfitByTrade));
    // The close-profit column always shows 0.00.
    cells[9] = DetailMoney("%.2lf", 0.0);
    cells[10] = ExchangeText(CString(fixed_text::Text(detail.ExchangeID)));
    cells[11] = openDate;
  }
  for (const auto& entry : m_mapContractPrice) {
    const CString symbol = Order_GetSymbolID(entry.first);
    // A '-' after the first character of the symbol selects the option market.
    const unsigned char market = symbol.Find('-', 1) > 0 ? positions::kMarketOption : positions::kMarketOther;
    std::vector<K9Format> values;
    Order_GetHQData(market, symbol, values);
    // Profits are rewritten in the buffered cells, before any row reaches the list.
    UpdateContractRows(entry.first, values, cellTexts, profitColors);
  }
  std::vector<const char*> texts;
  texts.reserve(cellTexts.size());
  for (const CString& cell : cellTexts) texts.push_back(cell.GetString());
  const int count = static_cast<int>(directionColors.size());
  m_listDetail.SetRedraw(FALSE);
  // All rows go in with one call, from row-major pointers into cellTexts, which outlives the call.
  const int first = m_listDetail.InsertRows(m_listDetail.GetItemCount(), kColumns, texts.data(), count);
  if (first >= 0) {
    // Colours are set only when the insert succeeded: direction in column 2, profit in column 8.
    m_listDetail.SetCellTextColors(first, 2, directionColors);
    m_listDetail.SetCellTextColors(first, 8, profitColors);
  }
  m_listDetail.SetRedraw(TRUE);
}

void CPositionDetailDlg::UpdateContractRows(const CString& contract, const std::vector<K9Format>& values,
                                            std::vector<CString>& cellTexts, std::vector<COLORREF>& profitColors) {
  const double price = positions::PriceValue(values, quote_items::kLastPrice);
  // A price that is zero, negative or NaN leaves the rows with TradeCore's profit and colour.
  if (!(price > 0)) return;
  m_mapContractPrice[contract] = price;
  // The dialog's own table, else TradeCore's; with neither the row keeps TradeCore's profit.
  const auto known = m_mapMultiplier.find(contract);
  const int multiplier = known != m_mapMultiplier.end() ? known->second : Order_GetContractPCost(contract);
  if (multiplier <= 0) return;
  const auto rows = m_rowsByContract.find(contract);
  if (rows == m_rowsByContract.end()) return;
  for (const PricedRow& priced : rows->second) {
    // For example, a last price of 3520 over an open of 3500, multiplier 300 and volume 2 gives 20
    // × 300 × 2 = 12000; for a sell it becomes -12000.
    double profit = (price - priced.open) * multiplier * priced.volume;
    if (priced.sell) profit = -profit;
    // The index is row * kColumns + 8, the position-profit column of that row in the row-major
    // buffer.
    cellTexts[static_cast<std::size_t>(priced.row) * kColumns + 8] = DetailMoney("%.2f", profit);
    // The colour follows the profit shown, not the counter's.
    profitColors[static_cast<std::size_t>(priced.row)] = positions::ProfitColor(profit);
  }
}
