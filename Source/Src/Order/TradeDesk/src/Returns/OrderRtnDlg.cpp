// The returns list page: its template, its columns and the rows of a refresh.
#include "TradeDesk/OrderRtnDlg.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "CellTexts.h"
#include "KnownOrders.h"
#include "ReturnRows.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/src/Shared/RowTexts.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"

namespace {

namespace columns = order_rtn_columns;
using fixed_text::Text;

// Every filter radio uses this style. Only the first adds WS_GROUP, so the four form one group,
// and DDX_Radio at 390 reads the checked one as a 0-based index in m_nFilter.
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;

// The page's template is built in code and registered under IDD_ORDER_RTN. Positions and sizes are
// in dialog units. The filter combo box and the "导出Excel" button have no WS_VISIBLE, so they are
// created hidden. The four radios and the two visible buttons share the top strip above the list.
const afx::DialogTemplateRegistration g_orderRtnTemplate({
    IDD_ORDER_RTN, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 474, 195, "宋体", 9,
    {
        {IDC_CMB_RTN_FILTER, WC_COMBOBOX, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 170, 3, 80, 120},
        {IDC_BTN_RTN_CANCELALL, WC_BUTTON, "全部撤单", WS_VISIBLE | WS_TABSTOP, 170, 2, 50, 13},
        {IDC_BTN_RTN_REFRESH, WC_BUTTON, "刷新", WS_VISIBLE | WS_TABSTOP, 224, 2, 40, 13},
        {IDC_BTN_RTN_EXPORT, WC_BUTTON, "导出Excel", WS_TABSTOP, 268, 2, 50, 13},
        {static_cast<UINT>(-1), WC_STATIC, "无回报请重新整理", 0, 322, 4, 80, 10},
        {IDC_LST_RTN_ORDERS, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 0, 17, 474, 178},
        {IDC_RDO_RTN_ALL, WC_BUTTON, "全部单", kRadio | WS_GROUP, 4, 3, 38, 12},
        {IDC_RDO_RTN_PENDING, WC_BUTTON, "挂单", kRadio, 44, 3, 30, 12},
        {IDC_RDO_RTN_TRADED, WC_BUTTON, "已成交", kRadio, 76, 3, 38, 12},
        {IDC_RDO_RTN_CANCELLED, WC_BUTTON, "已撤单", kRadio, 116, 3, 38, 12},
    }});

// The column table; the position is the column index, the id is not read.
constexpr tradedesk::ListColumnDef kColumns[columns::kCount] = {
    {0, "操作", 50, 0},      {1, "报单编号", 80, 0},   {2, "合约", 90, 0},      {3, "挂单状态", 80, 0},
    {4, "买卖", 50, 0},      {5, "开平", 50, 0},       {6, "报单价格", 80, 0},  {7, "报单手数", 70, 0},
    {8, "未成交手数", 80, 0}, {9, "成交手数", 70, 0},  {10, "详细信息", 120, 0}, {11, "本地单号", 80, 0},
    {12, "委托时间", 80, 0}, {13, "交易日期", 80, 0},  {14, "投保", 60, 0},     {15, "交易所", 60, 0},
    {16, "触发条件", 150, 1},
};

// Each letter aligns the column at its position, 17 letters for the 17 columns of kColumns. 报单价格
// through 成交手数 (columns 6 to 9) and 触发条件 (16) take R for right; the rest take L.
constexpr const char* kCellAlign = "LLLLLLRRRRLLLLLLR";

// The status a kept row shows: the one its fill implies, else the order's own.
char ShownStatus(const tradedesk::KnownRow& row) {
  // A nonzero status from the fill takes precedence over the order's own. 0 means the fill implies
  // none, and the order's own status is shown. Filtering and colouring both go through here, so a
  // row is filtered by the same status it displays.
  const char byFill = tradedesk::returns::FillShown(row.own, row.tradedByTrades).status;
  return byFill != 0 ? byFill : row.status;
}

// These go into the combo box in this order at 396, and selection 0 is set there.
constexpr const char* kFilterTexts[] = {"全部委托单", "未完全成交", "已完全成交", "所有成交单", "所有取消单",
                                        "成功委托单", "失败委托单", "买进成交单", "卖出成交单"};

}  // namespace

// The four radios share OnFilterRadio. The list's cell-button and double-click messages reach
// OnListCellButton and OnListDblClick, which cancel or chase the clicked row.
BEGIN_MESSAGE_MAP(COrderRtnDlg, CDialog)
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_BTN_RTN_REFRESH, &COrderRtnDlg::OnQueryOrders)
  ON_CBN_SELCHANGE(IDC_CMB_RTN_FILTER, &COrderRtnDlg::OnSelchangeFilter)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_LISTCTRL_SELCHANGE, &COrderRtnDlg::OnListSelChange)
  ON_BN_CLICKED(IDC_RDO_RTN_ALL, &COrderRtnDlg::OnFilterRadio)
  ON_BN_CLICKED(IDC_RDO_RTN_PENDING, &COrderRtnDlg::OnFilterRadio)
  ON_BN_CLICKED(IDC_RDO_RTN_TRADED, &COrderRtnDlg::OnFilterRadio)
  ON_BN_CLICKED(IDC_RDO_RTN_CANCELLED, &COrderRtnDlg::OnFilterRadio)
  ON_BN_CLICKED(IDC_BTN_RTN_CANCELALL, &COrderRtnDlg::OnCancelAll)
  ON_BN_CLICKED(IDC_BTN_RTN_EXPORT, &COrderRtnDlg::OnExportCsv)
  ON_MESSAGE(WM_LISTCTRL_CELLBTN, &COrderRtnDlg::OnListCellButton)
  ON_MESSAGE(WM_LISTCTRL_DBLCLK, &COrderRtnDlg::OnListDblClick)
END_MESSAGE_MAP()

COrderRtnDlg::COrderRtnDlg(CWnd* pView)
    : CDialog(IDD_ORDER_RTN, pView),
      m_pView(pView),
      m_rows(std::make_unique<tradedesk::ReturnRows>(m_listOrders)),
      m_knownOrders(std::make_unique<tradedesk::KnownOrders>()) {}

// Defaulted in this file, where ReturnRows.h and KnownOrders.h are included, so the
// std::unique_ptr members m_rows and m_knownOrders are destroyed with their types complete.
COrderRtnDlg::~COrderRtnDlg() = default;

// Create runs OnInitDialog before returning, so the list already holds the rows of the first
// refresh when ShowWindow makes the page visible. On failure nothing is shown.
BOOL COrderRtnDlg::CreateDlg() {
  if (!Create(IDD_ORDER_RTN, m_pView)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

// The owner is only stored here.
void COrderRtnDlg::SetOwnerWnd(CWnd* pOwner) { m_pOwnerWnd = pOwner; }

// Esc never closes the page.
void COrderRtnDlg::OnCancel() {}

// DDX_Radio maps the checked button of the group starting at IDC_RDO_RTN_ALL to the index
// m_nFilter, in both directions, depending on the UpdateData direction.
void COrderRtnDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LST_RTN_ORDERS, m_listOrders);
  DDX_Control(pDX, IDC_CMB_RTN_FILTER, m_cmbFilter);
  DDX_Control(pDX, IDC_BTN_RTN_REFRESH, m_btnRefresh);
  DDX_Control(pDX, IDC_BTN_RTN_EXPORT, m_btnExport);
  DDX_Control(pDX, IDC_BTN_RTN_CANCELALL, m_btnCancelAll);
  DDX_Radio(pDX, IDC_RDO_RTN_ALL, m_nFilter);
}

// The combo box is filled and the list's columns are set up before RefreshOrderList, so the first
// rows go into a list that already has its columns. m_nFilter is set before UpdateData(FALSE) so
// that the "全部单" radio shows as checked.
BOOL COrderRtnDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_vecInstruments.clear();
  for (const char* text : kFilterTexts) m_cmbFilter.AddString(text);
  m_cmbFilter.SetCurSel(0);
  SetUpList();
  m_nFilter = ORF_ALL;
  UpdateData(FALSE);
  RefreshOrderList();
  return TRUE;
}

void COrderRtnDlg::SetUpList() {
  m_listOrders.m_bOwnDraw = 0;  // plain drawing while the styles change
  tradedesk::ListLook look;
  look.addedStyle = LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED;
  look.addedExtendedStyle = LVS_EX_GRIDLINES;
  look.background = tradedesk::kListPageBackground;
  // The alignment string is handed over while own drawing is still off; 412 turns it back on.
  m_listOrders.SetCellAlignText(kCellAlign);
  m_listOrders.m_bOwnDraw = 1;
  m_listOrders.m_bFullRowSelect = 1;
  // The shared helper applies the styles collected in look, the font and the kColumns table to the
  // list.
  tradedesk::SetUpList(m_listOrders, m_font, kColumns, columns::kCount, look);
}

// The text comes from the shared tradedesk::HedgeFlagText.
CString COrderRtnDlg::GetHedgeFlagText(char cHedgeFlag) { return tradedesk::HedgeFlagText(cHedgeFlag); }

// The vector is sorted in place, so the caller sees it reordered.
void COrderRtnDlg::FillOrderRows(std::vector<CThostFtdcOrderFieldEx>& orders) {
  // Descending by OrderSysID, compared strictly: orders without a number yet are equal keys,
  // and a comparison that holds for equal keys is no ordering at all.
  std::sort(orders.begin(), orders.end(), [](const CThostFtdcOrderFieldEx& a, const CThostFtdcOrderFieldEx& b) {
    // OrderSysID is compared as text, character by character. It matches numeric order only for
    // numbers of equal width: "99" sorts before "100" in this descending order.
    return Text(a.OrderSysID) > Text(b.OrderSysID);
  });
  for (const CThostFtdcOrderFieldEx& order : orders) {
    // Lock and unlock business orders, by StkBiz, get no row.
    if (!tradedesk::returns::IsLockOrUnlock(order.StkBiz)) AppendOrderRow(order);
  }
}

// The rows the filter admits by the status they show, handed to the list at once; their buttons,
// the fill their trades show and their colours after.
void COrderRtnDlg::AppendFilteredRows() {
  // Only rows marked listed, and whose shown status the current m_nFilter admits, are picked. The
  // rows not picked stay known but are not shown.
  m_knownOrders->Pick([this](const tradedesk::KnownRow& row) {
    return row.listed && tradedesk::returns::FilterAdmits(m_nFilter, ShownStatus(row));
  });
  const std::vector<const tradedesk::KnownRow*>& shown = m_knownOrders->Picked();
  // PickedTexts runs parallel to Picked, so list row first+i belongs to shown[i]. A negative
  // result means no rows were appended.
  const int first = m_rows->AppendRows(m_knownOrders->PickedTexts().data(), static_cast<int>(shown.size()));
  if (first < 0 || shown.empty()) return;
  // The "撤" and "追" buttons are set on the action column of the whole appended block in one call.
  m_listOrders.SetCellsSpecialType(first, static_cast<int>(shown.size()), columns::kAction, CELL_SPECIAL_BUTTONS,
                                   {"撤", "追"});
  // Colours are collected per row, then handed to the list in one call per column, starting at
  // first.
  std::vector<COLORREF> statusColors;
  std::vector<COLORREF> directionColors;
  statusColors.reserve(shown.size());
  directionColors.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const tradedesk::KnownRow& known = *shown[i];
    const int row = first + static_cast<int>(i);
    // The cells show the order's own volumes: only a row whose trades told more is written again.
    if (known.tradedByTrades > known.own.traded) {
      ShowFill(row, known.own, known.tradedByTrades);
    } else {
      // Otherwise only the order's volumes are stored on the row, so a later trade return compares
      // against them.
      m_rows->SetOwnVolumes(row, known.own);
    }
    // The status colour follows the same shown status the filter used.
    statusColors.push_back(tradedesk::returns::StatusColor(ShownStatus(known)));
    directionColors.push_back(known.directionColor);
  }
  m_listOrders.SetCellTextColors(first, columns::kStatus, statusColors);
  m_listOrders.SetCellTextColors(first, columns::kDirection, directionColors);
}

// The array is indexed by column and must keep the order of order_rtn_columns and kColumns. Cell 0
// stays empty because the action column holds buttons. The left and traded cells come from own,
// not from the record's fields.
std::array<CString, columns::kCount> COrderRtnDlg::OrderCells(const CThostFtdcOrderFieldEx& order,
                                                               const CString& statusText,
                                                               const tradedesk::returns::OrderVolumes& own) {
  using namespace tradedesk;
  using returns::FieldText;
  return {
      "",
      FieldText(Text(order.OrderSysID)),
      // Bounded copies: a record's field may fill its width without a terminator.
      RowInstrumentText(FieldText(Text(order.InstrumentID)), FieldText(Text(order.ProductID)),
                        FieldText(Text(order.ExpireMonth)), order.OptionsType, order.StrikePrice),
      statusText,
      DirectionText(order.Direction),
      OffsetText(order.CombOffsetFlag[0]),
      returns::PriceText(order.LimitPrice),
      returns::NumberText(order.VolumeTotalOriginal),
      tradedesk::VolumeText(own.left),
      tradedesk::VolumeText(own.traded),
      FieldText(Text(order.StatusMsg)),
      FieldText(Text(order.OrderLocalID)),
      FieldText(Text(order.InsertTime)),
      FieldText(Text(order.InsertDate)),
      HedgeFlagText(order.CombHedgeFlag[0]),
      FieldText(Text(order.ExchangeID)),
      TriggerConditionText(order.ContingentCondition, order.StopPrice),
  };
}

// One order becomes one row at the bottom of the list. This serves FillOrderRows and OnOrderRtn
// for an order that has no row yet.
void COrderRtnDlg::AppendOrderRow(const CThostFtdcOrderFieldEx& order) {
  using namespace tradedesk;
  // A negative index means no row was added, and nothing else is written.
  const int row = m_rows->Append();
  if (row < 0) return;
  m_listOrders.SetCellSpecialType(row, columns::kAction, CELL_SPECIAL_BUTTONS, {"撤", "追"});
  const returns::OrderVolumes own = returns::VolumesOf(order);
  // The status text is taken from own.status, the status VolumesOf worked out, not read straight
  // from order.OrderStatus.
  const std::array<CString, columns::kCount> cells = OrderCells(order, Order_GetOrderStatusMsg(own.status), own);
  // The new row's cells are empty: an empty text needs no writing.
  for (int column = 1; column < columns::kCount; ++column) {
    if (!cells[static_cast<std::size_t>(column)].IsEmpty()) m_rows->SetText(row, column, cells[static_cast<std::size_t>(column)]);
  }
  // Trades TradeCore took before the order's first return here show as a refresh shows them.
  const returns::ShownFill fill = ShowFill(row, own, TradedByTrades(row, Text(order.OrderLocalID)));
  // The status colour prefers the status the fill implies, as at 339.
  m_listOrders.SetCellTextColor(row, columns::kStatus, returns::StatusColor(fill.status != 0 ? fill.status : own.status));
  m_listOrders.SetCellTextColor(row, columns::kDirection, DirectionColor(order.Direction));
}

// Callers treat a negative result as "no row".
int COrderRtnDlg::FindRowByLocalID(const CString& strLocalID) const {
  return m_rows->FindByLocalID(strLocalID.GetString());
}

// The row is searched by both ids. As at 506, a negative result means none.
int COrderRtnDlg::FindRowByOrder(const CString& strLocalID, const CString& strSysID) const {
  return m_rows->FindByOrder(strLocalID.GetString(), strSysID.GetString());
}
