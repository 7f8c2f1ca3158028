// The CFFEX give-up view and its dialog: the asynchronous query, the list rebuilt from each
// answer, and the give-up of the checked rows or of all rows.
#include "TradeDesk/CFFEXOptionNotExecuteView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "OptionServicesResource.h"
#include "PriceBridge/PriceBridge.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace {

using namespace option_ids;
using fixed_text::SetText;
using tradedesk::ListColumnDef;

// Smallest size the dialog takes in OnSize, whatever the owner view's client area is; an owner
// area of 400 by 250 still gives a 500 by 300 dialog.
constexpr int kGiveUpMinWidth = 500;
constexpr int kGiveUpMinHeight = 300;
// Pixel offset of the list's top edge inside the dialog after OnSize, below the row of buttons; it
// replaces the list's position in the template.
constexpr int kGiveUpListTop = 40;
constexpr UINT kQueryBoxStyle = 0x80;  // the query's notice box as the counter's users know it

const afx::DialogTemplateRegistration g_giveUpTemplate({
    kGiveUpTemplate, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 333, 200, "宋体", 9,
    {
        {kGiveUpQuery, WC_BUTTON, "查询资料", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 5, 5, 55, 14},
        {kGiveUpAll, WC_BUTTON, "申请放弃全部", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 65, 5, 65, 14},
        {kGiveUpChecked, WC_BUTTON, "申请放弃选中", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 135, 5, 65, 14},
        {kGiveUpList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 0, 26, 333, 174},
    }});

// One entry per list column, in display order; the first column shows the row's check box and no
// text, and the kCol indices used below are positions in this table.
constexpr ListColumnDef kGiveUpColumns[] = {
    {7001, "放弃", 45, 0},          {7002, "产品编号", 66, 0},       {7003, "CallPut", 60, 0},
    {7004, "执行价", 60, 1},        {7005, "交割年月", 66, 0},       {7006, "交易所", 80, 0},
    {7007, "持仓手数", 80, 1},      {7008, "盯市盈亏", 80, 1},       {7009, "交易所行权费", 100, 1},
    {7010, "交易所行权盈亏", 100, 1}, {7011, "公司行权费", 80, 1},    {7012, "最终行权盈亏", 100, 1},
    {7013, "操作结果", 100, 1},
};
// Adding or removing a column means changing both this table and the dialog's kColumnCount.
static_assert(std::size(kGiveUpColumns) == CCFFEXOptionNotExecuteDlg::kColumnCount);

template <std::size_t N>
CString GiveUpText(const char (&field)[N]) {
  // Reads the fixed-size char field through fixed_text::Text and turns it into a CString for the
  // list and for case-insensitive comparisons.
  return CString(std::string(fixed_text::Text(field)).c_str());
}

CString GiveUpMoney(double value) {
  CString text;
  // Two decimals, so 2.5 shows as "2.50"; GiveUpRow and OnRspExecOpt parse these texts back, so a
  // value is only as exact as this format.
  text.Format("%.2lf", value);
  return text;
}

// The five money values of a line, in the list's order.
double* GiveUpMoneyField(CThostFtdcExecuteOptionsFieldEx& line, int index) {
  // The pointer order must match the five money columns that start at kColFirstMoney; callers pass
  // index 0 to 4.
  double* fields[] = {&line.MarkToMarketProfit, &line.ExchangeExecFee, &line.ExchangeExecProfit, &line.BrokerExecFee,
                      &line.FinalExecProfit};
  return fields[index];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The dialog

BEGIN_MESSAGE_MAP(CCFFEXOptionNotExecuteDlg, CDialog)
  ON_WM_SIZE()
  ON_BN_CLICKED(kGiveUpQuery, &CCFFEXOptionNotExecuteDlg::OnButtonQuery)
  ON_BN_CLICKED(kGiveUpChecked, &CCFFEXOptionNotExecuteDlg::OnButtonNotExecSelected)
  ON_BN_CLICKED(kGiveUpAll, &CCFFEXOptionNotExecuteDlg::OnButtonNotExecAll)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_RSPQUERYEXECOPT, &CCFFEXOptionNotExecuteDlg::OnRspQueryExecOpt)
END_MESSAGE_MAP()

CCFFEXOptionNotExecuteDlg::CCFFEXOptionNotExecuteDlg(CWnd* pParent)
    : CDialog(kGiveUpTemplate, pParent), m_pOwnerView(pParent) {}

// Destroys the window first if it still exists, so the dialog object is not freed while its window
// is alive.
CCFFEXOptionNotExecuteDlg::~CCFFEXOptionNotExecuteDlg() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

// Creates the dialog modeless as a child of the owner view and shows it; returns false if creation
// fails.
bool CCFFEXOptionNotExecuteDlg::bCreate() {
  if (!Create(kGiveUpTemplate, m_pOwnerView)) return false;
  ShowWindow(SW_SHOW);
  return true;
}

void CCFFEXOptionNotExecuteDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kGiveUpList, m_listExecOptions);
}

BOOL CCFFEXOptionNotExecuteDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_listExecOptions.GetSafeHwnd() != nullptr) {
    tradedesk::ListLook look;
    look.addedStyle = LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED;
    // LVS_EX_CHECKBOXES gives each row the check box that OnButtonNotExecSelected reads with
    // GetCheck.
    look.addedExtendedStyle = LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES;
    look.background = tradedesk::kListPageBackground;
    // Drawn the plain way, so that the rows' check boxes show; the selection spans the row.
    m_listExecOptions.m_bOwnDraw = 0;
    m_listExecOptions.m_bFullRowSelect = 1;
    tradedesk::SetUpList(m_listExecOptions, m_fontList, kGiveUpColumns, std::size(kGiveUpColumns), look);
  }
  // Registers this window's handle; OnDestroy clears it again so the registered handle does not
  // outlive the window.
  SetCFFEXNotExecOptDlgHwnd(m_hWnd);
  return TRUE;
}

void CCFFEXOptionNotExecuteDlg::OnDestroy() {
  SetCFFEXNotExecOptDlgHwnd(nullptr);
  CDialog::OnDestroy();
}

void CCFFEXOptionNotExecuteDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_pOwnerView == nullptr || m_bSizing) return;
  // Moving itself sizes the dialog again: once is enough.
  m_bSizing = true;
  CRect area;
  m_pOwnerView->GetClientRect(&area);
  // The dialog fills the owner's client area below m_nTopOffset.
  area.top += m_nTopOffset;
  MoveWindow(area.left, area.top, std::max(area.Width(), kGiveUpMinWidth), std::max(area.Height(), kGiveUpMinHeight));
  if (m_listExecOptions.GetSafeHwnd() != nullptr) {
    CRect client;
    GetClientRect(&client);
    // The list spans the full width, and its height is the client height minus 40, with a floor of
    // 0; a 300 pixel client gives a 260 pixel list.
    m_listExecOptions.SetWindowPos(nullptr, 0, kGiveUpListTop, client.Width(),
                                   std::max(0, client.Height() - kGiveUpListTop), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_bSizing = false;
}

void CCFFEXOptionNotExecuteDlg::OnButtonQuery() {
  // The cached result list is cleared even when the query below is not sent because the session is
  // not connected or not logged in.
  Order_ClearExecuteOptionList();
  CThostFtdcQryExecuteOptionsFieldEx query{};
  SetText(query.InvestorID, Order_GetUserID().GetString());
  if (Order_IsConnect() == 0 || Order_IsLogin() == 0) return;
  // Order_StartQuery and Order_StopQuery bracket the request; the rows arrive later through
  // WM_RSPQUERYEXECOPT, not from this call.
  Order_StartQuery();
  if (Order_ReqQryExecuteOptions(&query) != 0) {
    MessageBox("查询期权执行失败! \r\n调用查询接口失败! ", "错误提示", MB_ICONERROR);
  } else {
    MessageBox("发送查询期权执行成功! \r\n请等待查询结果!", "提示", kQueryBoxStyle);
  }
  Order_StopQuery();
}

LRESULT CCFFEXOptionNotExecuteDlg::OnRspQueryExecOpt(WPARAM, LPARAM) {
  // The list is rebuilt from scratch on each answer, so check marks and result texts from earlier
  // give-ups are lost.
  m_listExecOptions.DeleteAllItems();
  std::vector<CThostFtdcExecuteOptionsFieldEx> lines;
  Order_GetExecuteOptionList(lines);
  for (CThostFtdcExecuteOptionsFieldEx& line : lines) {
    const int row = m_listExecOptions.InsertItem(m_listExecOptions.GetItemCount(), "");
    CString callPut;
    callPut.Format("%c", line.OptionsType);
    CString volume;
    volume.Format("%d", line.PositionVolume);
    m_listExecOptions.SetItemText(row, kColProduct, GiveUpText(line.ProductID));
    m_listExecOptions.SetItemText(row, kColCallPut, callPut);
    m_listExecOptions.SetItemText(row, kColStrike, GiveUpMoney(line.StrikePrice));
    m_listExecOptions.SetItemText(row, kColMonth, GiveUpText(line.DeliveryMonth));
    m_listExecOptions.SetItemText(row, kColExchange, GiveUpText(line.ExchangeID));
    m_listExecOptions.SetItemText(row, kColVolume, volume);
    // Fills the five money columns through GiveUpMoneyField, in the same order that GiveUpRow and
    // OnRspExecOpt read them back.
    for (int i = 0; i < 5; ++i) m_listExecOptions.SetItemText(row, kColFirstMoney + i, GiveUpMoney(*GiveUpMoneyField(line, i)));
  }
  return 0;
}

void CCFFEXOptionNotExecuteDlg::OnButtonNotExecSelected() {
  // Sends one request per checked row; with no row checked, nothing is sent.
  for (int row = 0; row < m_listExecOptions.GetItemCount(); ++row) {
    if (m_listExecOptions.GetCheck(row)) GiveUpRow(row);
  }
}

void CCFFEXOptionNotExecuteDlg::OnButtonNotExecAll() {
  // Sends a request for every row, whether or not it is checked.
  for (int row = 0; row < m_listExecOptions.GetItemCount(); ++row) GiveUpRow(row);
}

void CCFFEXOptionNotExecuteDlg::GiveUpRow(int row) {
  // The request is rebuilt from the displayed cell texts, not from the queried records, so values
  // carry only the precision shown in the list.
  auto cell = [this, row](int column) { return m_listExecOptions.GetItemText(row, column); };
  CThostFtdcExecuteOptionsFieldEx request{};
  SetText(request.InvestorID, Order_GetUserID().GetString());
  SetText(request.ExchangeID, cell(kColExchange).GetString());
  SetText(request.ProductID, cell(kColProduct).GetString());
  SetText(request.DeliveryMonth, cell(kColMonth).GetString());
  request.OptionsType = cell(kColCallPut).GetString()[0];
  request.StrikePrice = number_text::LeadingReal(cell(kColStrike).GetString());
  request.Volume = number_text::LeadingInteger<int>(cell(kColVolume));
  // Volume and PositionVolume both take the shown position size, so each request covers the row's
  // whole position.
  request.PositionVolume = request.Volume;
  for (int i = 0; i < 5; ++i) *GiveUpMoneyField(request, i) = number_text::LeadingReal(cell(kColFirstMoney + i).GetString());
  const int result = Order_ReqExecuteOptions(&request);
  // Only the immediate return of the call is shown here; OnRspExecOpt later overwrites this text
  // with the exchange's answer for the matching row.
  m_listExecOptions.SetItemText(row, kColResult, result == 0 ? "请求成功，等待回应" : "调用接口失败");
}

void CCFFEXOptionNotExecuteDlg::OnRspExecOpt(const CThostFtdcExecuteOptionsFieldEx& answer,
                                             const CThostFtdcRspInfoFieldEx& rsp) {
  auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
  // A copy is needed because GiveUpMoneyField takes a non-const line.
  CThostFtdcExecuteOptionsFieldEx answered = answer;
  for (int row = 0; row < m_listExecOptions.GetItemCount(); ++row) {
    auto cell = [this, row](int column) { return m_listExecOptions.GetItemText(row, column); };
    // A row matches only if exchange, product and month agree ignoring case, the call/put letter
    // is equal and the strike is within 1e-6 of the answer's.
    if (cell(kColExchange).CompareNoCase(GiveUpText(answer.ExchangeID)) != 0 ||
        cell(kColProduct).CompareNoCase(GiveUpText(answer.ProductID)) != 0 ||
        cell(kColMonth).CompareNoCase(GiveUpText(answer.DeliveryMonth)) != 0 ||
        cell(kColCallPut).GetString()[0] != answer.OptionsType || !near(number_text::LeadingReal(cell(kColStrike).GetString()), answer.StrikePrice)) {
      continue;
    }
    const int volume = number_text::LeadingInteger<int>(cell(kColVolume));
    // The answer's Volume and PositionVolume must both equal the shown volume, as GiveUpRow sent
    // them.
    if (volume != answer.Volume || volume != answer.PositionVolume) continue;
    bool sameMoney = true;
    // All five money values must be within 1e-6 of the answer's; since they were parsed from the
    // same two-decimal text when sent, an echoed request matches.
    for (int i = 0; i < 5; ++i) sameMoney = sameMoney && near(number_text::LeadingReal(cell(kColFirstMoney + i).GetString()), *GiveUpMoneyField(answered, i));
    if (!sameMoney) continue;
    m_listExecOptions.SetItemText(row, kColResult,
                                  rsp.ErrorID == 0 ? CString("操作成功") : GiveUpText(rsp.ErrorMsg));
    // Only the first matching row is updated; if no row matches, the answer leaves the list
    // unchanged.
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// The view

IMPLEMENT_DYNCREATE(CCFFEXOptionNotExecuteView, VQDBaseView)

BEGIN_MESSAGE_MAP(CCFFEXOptionNotExecuteView, VQDBaseView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CCFFEXOptionNotExecuteView::CCFFEXOptionNotExecuteView() { m_strViewName = "欧式期权放弃执行"; }

CCFFEXOptionNotExecuteView::~CCFFEXOptionNotExecuteView() {
  // The dialog's window is destroyed before the object is released.
  if (m_pDlg != nullptr && m_pDlg->GetSafeHwnd() != nullptr) m_pDlg->DestroyWindow();
  m_pDlg.reset();
}

void CCFFEXOptionNotExecuteView::OnInitialUpdate() {
  // The dialog is created only once; if creation fails, the view neither registers itself nor runs
  // the base initial update.
  if (m_pDlg == nullptr) {
    auto dialog = std::make_unique<CCFFEXOptionNotExecuteDlg>(this);
    if (!dialog->bCreate()) return;
    m_pDlg = std::move(dialog);
  }
  // Positions the new dialog at once instead of waiting for the first real resize.
  OnSize(0, 0, 0);
  OrderQB_iAddClientOrderWnd(m_hWnd, GetParentFrame());
  VQDBaseView::OnInitialUpdate();
}

void CCFFEXOptionNotExecuteView::OnSize(UINT nType, int cx, int cy) {
  VQDBaseView::OnSize(nType, cx, cy);
  if (m_pDlg == nullptr || m_pDlg->GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  CRect dialog;
  m_pDlg->GetClientRect(&dialog);
  // Moves the dialog below the view name at its current size; the posted WM_SIZE then makes the
  // dialog's own OnSize fit it to this view's client area once the current message is done.
  m_pDlg->MoveWindow(client.left, client.top + m_nViewNameHeight, std::max(0, static_cast<int>(dialog.Width())),
                     std::max(0, static_cast<int>(dialog.Height())));
  m_pDlg->PostMessage(WM_SIZE);
}

void CCFFEXOptionNotExecuteView::OnDraw(CDC* pDC) {
  // Only the icon and the view name are drawn; the dialog covers the rest of the view.
  if (!m_bShowViewName) return;
  PaintIcon(pDC);
  vDrawViewName(pDC);
}

void CCFFEXOptionNotExecuteView::vChangeCast() {
  VQDBaseView::vChangeCast();
  // Passes the view's font on to the dialog after the base class has applied its own changes.
  if (m_pDlg != nullptr) m_pDlg->vChangeCast(GetViewFont());
}

void CCFFEXOptionNotExecuteView::SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) {
  VQDBaseView::SaveViewInfo(cfg, name, id, index);
  // The dialog saves its own settings after the base view has written its information.
  if (m_pDlg != nullptr) m_pDlg->SaveSetting();
}

void CCFFEXOptionNotExecuteView::InitialViewInfo(VQDCfgIO2*, const CString&, const int&, const int&, const CString&) {
  // The configuration arguments are not used; the qualified call runs this class's vChangeCast
  // even if a derived class overrides it.
  CCFFEXOptionNotExecuteView::vChangeCast();
}
