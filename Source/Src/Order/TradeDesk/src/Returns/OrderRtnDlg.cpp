// The returns list page: its template, its columns and the rows of a refresh.
#include "TradeDesk/OrderRtnDlg.h"

#include <algorithm>
#include <cstring>

#include "CellTexts.h"
#include "ReturnRows.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"

namespace {

namespace columns = order_rtn_columns;
using fixed_text::Text;

constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;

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

struct ColumnDef {
  const char* title;
  int width;   // pixels
  int format;  // 0 left, 1 right
};

constexpr ColumnDef kColumns[columns::kCount] = {
    {"操作", 50, 0},     {"报单编号", 80, 0}, {"合约", 90, 0},     {"挂单状态", 80, 0}, {"买卖", 50, 0},
    {"开平", 50, 0},     {"报单价格", 80, 0}, {"报单手数", 70, 0}, {"未成交手数", 80, 0},
    {"成交手数", 70, 0}, {"详细信息", 120, 0}, {"本地单号", 80, 0}, {"委托时间", 80, 0},
    {"交易日期", 80, 0}, {"投保", 60, 0},     {"交易所", 60, 0},   {"触发条件", 150, 1},
};

constexpr const char* kCellAlign = "LLLLLLRRRRLLLLLLR";
constexpr COLORREF kListBackground = RGB(219, 230, 253);

constexpr const char* kFilterTexts[] = {"全部委托单", "未完全成交", "已完全成交", "所有成交单", "所有取消单",
                                        "成功委托单", "失败委托单", "买进成交单", "卖出成交单"};

// The stock-option counter's lock and unlock of the underlying: no row at a refresh.
bool IsLockOrUnlock(const CThostFtdcOrderFieldEx& order) { return order.StkBiz == 408 || order.StkBiz == 409; }

CString TextOf(std::string_view text) { return CString(std::string(text).c_str()); }

CString Number(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

CString Price(double value) {
  CString text;
  text.Format("%.4lf", value);
  return text;
}

}  // namespace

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
END_MESSAGE_MAP()

COrderRtnDlg::COrderRtnDlg(CWnd* pView)
    : CDialog(IDD_ORDER_RTN, pView), m_pView(pView), m_rows(std::make_unique<tradedesk::ReturnRows>(m_listOrders)) {}

COrderRtnDlg::~COrderRtnDlg() = default;

BOOL COrderRtnDlg::CreateDlg() {
  if (!Create(IDD_ORDER_RTN, m_pView)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

void COrderRtnDlg::SetOwnerWnd(CWnd* pOwner) { m_pOwnerWnd = pOwner; }

// Esc never closes the page.
void COrderRtnDlg::OnCancel() {}

void COrderRtnDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LST_RTN_ORDERS, m_listOrders);
  DDX_Control(pDX, IDC_CMB_RTN_FILTER, m_cmbFilter);
  DDX_Control(pDX, IDC_BTN_RTN_REFRESH, m_btnRefresh);
  DDX_Control(pDX, IDC_BTN_RTN_EXPORT, m_btnExport);
  DDX_Control(pDX, IDC_BTN_RTN_CANCELALL, m_btnCancelAll);
  DDX_Radio(pDX, IDC_RDO_RTN_ALL, m_nFilter);
}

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
  m_listOrders.ModifyStyle(0, LVS_REPORT | LVS_SINGLESEL);
  m_listOrders.ModifyStyle(0, LVS_OWNERDRAWFIXED);
  m_listOrders.SetExtendedStyle(m_listOrders.GetExtendedStyle() | LVS_EX_GRIDLINES);
  m_font.CreatePointFont(90, "Tahoma");
  m_listOrders.SetFont(&m_font);
  m_listOrders.SetBkColor(kListBackground);
  m_listOrders.SetTextBkColor(kListBackground);
  m_listOrders.SetCellAlignText(kCellAlign);
  m_listOrders.m_bOwnDraw = 1;
  m_listOrders.m_bFullRowSelect = 1;
  for (int column = 0; column < columns::kCount; ++column) {
    const ColumnDef& def = kColumns[column];
    m_listOrders.InsertColumn(column, def.title, def.format == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, def.width);
  }
}

CString COrderRtnDlg::GetHedgeFlagText(char cHedgeFlag) { return tradedesk::returns::HedgeText(cHedgeFlag); }

void COrderRtnDlg::FillOrderRows(std::vector<CThostFtdcOrderFieldEx>& orders) {
  // Descending by OrderSysID, compared strictly: orders without a number yet are equal keys,
  // and a comparison that holds for equal keys is no ordering at all.
  std::sort(orders.begin(), orders.end(), [](const CThostFtdcOrderFieldEx& a, const CThostFtdcOrderFieldEx& b) {
    return Text(a.OrderSysID) > Text(b.OrderSysID);
  });
  for (const CThostFtdcOrderFieldEx& order : orders) {
    if (!IsLockOrUnlock(order)) AppendOrderRow(order);
  }
}

void COrderRtnDlg::AppendOrderRow(const CThostFtdcOrderFieldEx& order) {
  using namespace tradedesk::returns;
  const int row = m_rows->Append();
  if (row < 0) return;
  m_listOrders.SetCellSpecialType(row, columns::kAction, CELL_SPECIAL_BUTTONS, {"撤", "追"});
  const CString cells[columns::kCount] = {
      "",
      TextOf(Text(order.OrderSysID)),
      InstrumentText(Text(order.InstrumentID), Text(order.ProductID), Text(order.ExpireMonth), order.OptionsType,
                     order.StrikePrice),
      Order_GetOrderStatusMsg(order.OrderStatus),
      DirectionText(order.Direction),
      OffsetText(order.CombOffsetFlag[0]),
      Price(order.LimitPrice),
      Number(order.VolumeTotalOriginal),
      Number(order.VolumeTotal),
      Number(order.VolumeTraded),
      TextOf(Text(order.StatusMsg)),
      TextOf(Text(order.OrderLocalID)),
      TextOf(Text(order.InsertTime)),
      TextOf(Text(order.InsertDate)),
      HedgeText(order.CombHedgeFlag[0]),
      TextOf(Text(order.ExchangeID)),
      TriggerText(order.ContingentCondition, order.StopPrice),
  };
  for (int column = 1; column < columns::kCount; ++column) m_rows->SetText(row, column, cells[column]);
  m_rows->SetTradedByTrades(row, order.VolumeTraded);
  m_listOrders.SetCellTextColor(row, columns::kStatus, StatusColor(order.OrderStatus));
  m_listOrders.SetCellTextColor(row, columns::kDirection, DirectionColor(order.Direction));
}

int COrderRtnDlg::FindRowByLocalID(const CString& strLocalID) const {
  return m_rows->FindByLocalID(strLocalID.GetString());
}

int COrderRtnDlg::FindRowByOrder(const CString& strLocalID, const CString& strSysID) const {
  return m_rows->FindByOrder(strLocalID.GetString(), strSysID.GetString());
}
