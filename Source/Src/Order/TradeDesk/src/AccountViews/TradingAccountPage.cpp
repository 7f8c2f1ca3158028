// The funds page: its template, columns per counter kind, the row's values and the query.
#include "TradingAccountPage.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "CounterBridge/OrderStatus.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace funds_page {
namespace {

// Dialog units for the page template; the list and button positions here are replaced by OnSize
// once the page is initialised.
const afx::DialogTemplateRegistration g_fundsPageTemplate({
    kPageTemplate, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 187, 94, "宋体", 9,
    {
        {kFundsList, WC_LISTVIEW, "List1", WS_VISIBLE | LVS_REPORT | WS_BORDER | WS_TABSTOP, 6, 28, 54, 21},
        {kQueryButton, WC_BUTTON, "查询", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 114, 26, 50, 14},
    }});

// Fifteen entries, in the order of the futures row in RowTexts; entry 4014 has width 0, so it does
// not show. nFormat 1 aligns a column right and 0 aligns it left.
constexpr tradedesk::ListColumnDef kFuturesColumns[15] = {
    {4001, "静态权益", 90, 1},   {4002, "平仓盈亏", 80, 1},   {4003, "持仓盈亏", 80, 1}, {4004, "当日出入金", 80, 1},
    {4005, "手续费", 80, 1},     {4006, "动态权益", 90, 1},   {4007, "可用资金", 90, 1}, {4008, "风险度", 80, 1},
    {4009, "占用保证金", 80, 1}, {4010, "权利金", 80, 1},     {4011, "冻结保证金", 80, 1}, {4012, "冻结手续费", 80, 1},
    {4013, "交割保证金", 81, 1}, {4014, "", 0, 1},            {4015, "投资者帐号", 81, 0},
};
// Seven entries, matching the Fill::Stock row.
constexpr tradedesk::ListColumnDef kStockColumns[7] = {
    {9001, "资金余额", 90, 1}, {9002, "可用余额", 90, 1}, {9003, "可取资金", 90, 1}, {9004, "冻结资金", 90, 1},
    {9005, "市值", 90, 1},     {9006, "总资产", 90, 1},   {9007, "投资者帐号", 90, 0},
};
// Nine entries, matching both the JzOptions and the CtpOptions rows.
constexpr tradedesk::ListColumnDef kOptionColumns[9] = {
    {4901, "静态权益", 90, 1},   {4902, "权利金", 90, 1},   {4903, "浮动盈亏", 90, 1},
    {4904, "可用资金", 90, 1},   {4905, "占用保证金", 90, 1}, {4906, "动态权益", 90, 1},
    {4907, "风险度", 90, 1},     {4908, "冻结保证金", 90, 1}, {4909, "投资者帐号", 90, 0},
};

CString Money(double value) {
  CString text;
  text.Format("%.2lf", value);
  return text;
}

template <std::size_t N>
CString FieldText(const char (&field)[N]) {
  // Going through std::string gives a terminated copy even when the field fills its whole width.
  return CString(std::string(fixed_text::Text(field)).c_str());
}

// The premium: the funds record of these counters carries no field of that name; its cash
// difference (CashIn) is where the counter books the day's premium received less paid.
double PremiumOf(const CThostFtdcTradingAccountFieldEx& account) { return account.CashIn; }

}  // namespace

Layout LayoutOfCounter() {
  // Stock is tested before options, so a counter that passes both checks gets the stock layout.
  if (tradecore::IsStockCounter()) return Layout::Stock;
  if (tradecore::IsOptionCounter()) return Layout::Options;
  return Layout::Futures;
}

Fill FillOfCounter() {
  // Order matters: a JZ counter is matched first, then stock, then the CTP option counter;
  // anything else is futures.
  if (Order_IsJZCounter()) return Fill::JzOptions;
  if (tradecore::IsStockCounter()) return Fill::Stock;
  if (Order_IsCTP_OPTCounter()) return Fill::CtpOptions;
  return Fill::Futures;
}

CString RatioText(double numerator, double denominator) {
  // A denominator near zero gives "0.0%" instead of dividing; otherwise, for example, 25000 over
  // 100000 gives "25.00%".
  if (std::fabs(denominator) < 1e-6) return "0.0%";
  CString text;
  text.Format("%.2lf%%", numerator / denominator * 100);
  return text;
}

std::vector<CString> RowTexts(Fill fill, const CThostFtdcTradingAccountFieldEx& account,
                              const std::vector<CThostFtdcOrderFieldEx>& orders, double positionProfit,
                              double positionMargin) {
  const CString accountID = FieldText(account.AccountID);
  switch (fill) {
    case Fill::JzOptions: {
      // What the counter still holds back for the orders that hold funds: a working order keeps its
      // amount whether its record came with the insert's answer ('c') or a later query ('3', '1').
      double frozen = 0;
      for (const CThostFtdcOrderFieldEx& order : orders) {
        // LeadingReal reads the number at the start of the order's frozen-amount text; only orders
        // whose status Holds accepts add to it.
        if (order_status::Holds(order.OrderStatus)) frozen += number_text::LeadingReal(order.OrderFrzAmt);
      }
      // Example: margin used 20000, available 75000 and frozen 5000 give equity 100000; a position
      // margin of 20000 then gives a risk of "20.00%".
      const double equity = number_text::LeadingReal(account.szMarginUsed) + number_text::LeadingReal(account.szFundAvl) + frozen;
      return {FieldText(account.szFundPrebln), Money(PremiumOf(account)), Money(positionProfit),
              FieldText(account.szFundAvl),    FieldText(account.szMarginUsed), Money(equity),
              RatioText(positionMargin, equity), Money(frozen), accountID};
    }
    case Fill::Stock:
      // The record offers no separate withdrawable text: "可取资金" shows the available one.
      return {FieldText(account.szFundBln),    FieldText(account.szFundAvl), FieldText(account.szFundAvl),
              FieldText(account.szFundFrz),    FieldText(account.szStkValue), FieldText(account.szMarketValue),
              accountID};
    case Fill::CtpOptions:
      // The option columns, each from the CTP field of its heading.
      return {Money(account.PreBalance),
              Money(PremiumOf(account)),
              Money(account.FloatProfit + account.FloatLoss),
              Money(account.Available),
              Money(account.CurrMargin),
              Money(account.Balance),
              RatioText(account.CurrMargin, account.Balance),
              Money(account.FrozenMargin),
              accountID};
    case Fill::Futures:
      break;
  }
  // Fifteen texts in kFuturesColumns order; the empty CString fills the zero-width column 4014.
  return {Money(account.PreBalance),
          Money(account.CloseProfit),
          Money(account.FloatLoss + account.FloatProfit),
          Money(account.NetDeposit),
          Money(account.Commission),
          Money(account.Balance),
          Money(account.Available),
          RatioText(account.CurrMargin, account.Balance),
          Money(account.CurrMargin),
          Money(PremiumOf(account)),
          Money(account.FrozenMargin),
          Money(account.FrozenCommission),
          Money(account.DeliveryMargin),
          CString(),
          accountID};
}

CThostFtdcQryTradingAccountFieldEx FundsQuery() {
  CThostFtdcQryTradingAccountFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().str());
  // The codes are the ma counter's; a TradeCore that cannot give them leaves them 0.
  try {
    // If TradeCore throws while giving a code, the field keeps the zero from value-initialisation
    // and the query still goes out.
    query.llCustCode = Order_GetCustCode();
  } catch (...) {
  }
  try {
    query.llCuacctCode = Order_GetCuacctCode();
  } catch (...) {
  }
  return query;
}

}  // namespace funds_page

BEGIN_MESSAGE_MAP(CTradingAccountPage, CDialog)
  ON_WM_SIZE()
  ON_BN_CLICKED(funds_page::kQueryButton, &CTradingAccountPage::OnButtonQuery)
END_MESSAGE_MAP()

CTradingAccountPage::CTradingAccountPage(CWnd* pParent) : CDialog(funds_page::kPageTemplate, pParent) {
  // The constant tables are copied into the member arrays that InitListColumns reads.
  std::copy(std::begin(funds_page::kFuturesColumns), std::end(funds_page::kFuturesColumns), m_colFutures);
  std::copy(std::begin(funds_page::kStockColumns), std::end(funds_page::kStockColumns), m_colStock);
  std::copy(std::begin(funds_page::kOptionColumns), std::end(funds_page::kOptionColumns), m_colOptions);
}

CTradingAccountPage::~CTradingAccountPage() = default;

void CTradingAccountPage::SetOwnerWnd(CWnd* pOwnerWnd) { m_pOwnerWnd = pOwnerWnd; }

void CTradingAccountPage::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, funds_page::kFundsList, m_listAccount);
  DDX_Control(pDX, funds_page::kQueryButton, m_btnQuery);
}

BOOL CTradingAccountPage::OnInitDialog() {
  CDialog::OnInitDialog();
  // This flag lets OnSize place the controls only once they are attached through DoDataExchange.
  m_bInitialized = 1;
  InitListCtrl();
  return TRUE;
}

// Left empty, so Escape does not end this embedded page as CDialog::OnCancel would.
void CTradingAccountPage::OnCancel() {}

void CTradingAccountPage::InitListCtrl() {
  // The list draws its cells itself again once its styles are set.
  m_listAccount.m_bOwnDraw = 0;
  tradedesk::ListLook look;
  look.addedExtendedStyle = LVS_EX_GRIDLINES;
  look.background = tradedesk::kListPageBackground;
  tradedesk::SetUpList(m_listAccount, m_listFont, nullptr, 0, look);
  m_listAccount.ModifyStyle(0, LVS_OWNERDRAWFIXED);
  m_listAccount.m_bOwnDraw = 1;
  InitListColumns();
}

void CTradingAccountPage::InitListColumns() {
  m_listAccount.DeleteAllItems();
  if (CHeaderCtrl* header = m_listAccount.GetHeaderCtrl()) {
    // Column 0 is deleted as many times as there were columns, which empties the header whatever
    // the earlier layout was.
    for (int count = header->GetItemCount(); count > 0; --count) m_listAccount.DeleteColumn(0);
  }
  // One alignment letter per column; 14 right-aligned and the last, the account column,
  // left-aligned.
  m_listAccount.SetCellAlignText("RRRRRRRRRRRRRRL");
  const tradedesk::ListColumnDef* columns = m_colFutures;
  // count must equal the size of the chosen table, or InsertColumn reads past it.
  int count = 15;
  switch (funds_page::LayoutOfCounter()) {
    case funds_page::Layout::Stock:
      columns = m_colStock;
      count = 7;
      break;
    case funds_page::Layout::Options:
      columns = m_colOptions;
      count = 9;
      break;
    case funds_page::Layout::Futures:
      break;
  }
  for (int i = 0; i < count; ++i) {
    m_listAccount.InsertColumn(i, columns[i].szTitle, columns[i].nFormat == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT,
                               columns[i].nWidth);
  }
}

void CTradingAccountPage::FillListCtrl() {
  m_listAccount.DeleteAllItems();
  const CThostFtdcTradingAccountFieldEx account = Order_stGetTradingAccount();
  const funds_page::Fill fill = funds_page::FillOfCounter();
  std::vector<CThostFtdcOrderFieldEx> orders;
  double profit = 0;
  double margin = 0;
  // Only the JZ options fill uses the order list and the position profit and margin; the other
  // fills get an empty list and zeros.
  if (fill == funds_page::Fill::JzOptions) {
    Order_GetOrderList(orders);
    profit = Order_GetPositionProfit();
    margin = Order_GetPositionMargin();
  }
  const std::vector<CString> texts = funds_page::RowTexts(fill, account, orders, profit, margin);
  // The page always shows a single row; an empty text list would still insert one blank row.
  m_listAccount.InsertItem(0, texts.empty() ? CString() : texts[0]);
  for (std::size_t column = 1; column < texts.size(); ++column) {
    m_listAccount.SetItemText(0, static_cast<int>(column), texts[column]);
  }
}

void CTradingAccountPage::Refresh() {
  InitListColumns();
  FillListCtrl();
}

void CTradingAccountPage::OnButtonQuery() {
  tradedesk::SyncQuerySteps steps;
  steps.needSession = true;
  // The texts are shown when the query call fails or its answer times out.
  steps.failedCallText = "查询资金失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询资金失败! \r\n等待查询应答超时! ";
  const CThostFtdcQryTradingAccountFieldEx query = funds_page::FundsQuery();
  // After a successful query the columns are rebuilt for the current counter, and the row is
  // filled from the fresh account record.
  tradedesk::RunSyncQuery(
      *this, steps, [&query] { return Order_ReqQryTradingAccount(&query); }, {},
      [this] {
        InitListColumns();
        FillListCtrl();
      });
}

void CTradingAccountPage::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // Before OnInitDialog the controls are not attached, so there is nothing to move.
  if (!m_bInitialized) return;
  CRect button;
  m_btnQuery.GetWindowRect(&button);
  const int w = button.Width();
  const int h = button.Height();
  // Example: with cx 600 and a 75x23 button, the button goes to x 485 at y 2, and the list to
  // (2,28) with width 595 and height cy-28.
  m_btnQuery.SetWindowPos(nullptr, cx - w - 40, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_listAccount.SetWindowPos(nullptr, 2, h + 5, cx - 5, cy - h - 5, SWP_NOZORDER | SWP_NOACTIVATE);
}
