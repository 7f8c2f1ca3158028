/*
 * A dialog for moving money between the futures account and a contracted bank, and for listing
 * transfer serials. On opening it registers its window with TradeCore, fills the bank list by a
 * blocking query and caps the password edits. Clicking a bank stores its codes. A direction radio
 * asks for the amount that can move that way and sets m_nTransferDirection (-1 futures to bank, 1
 * bank to futures). The transfer button builds a record with the transfer builders and sends it
 * under the next request id. m_transferWait then holds the button until TradeCore posts that id's
 * answer or refusal, or its timer runs out; each answer refreshes the amount of the direction
 * shown.
 */
#include "TradeDesk/AccountTransferDlg.h"

#include <memory>
#include <vector>

#include "TradeDesk/src/Shared/ListSetup.h"
#include "TransferRecords.h"
#include "TradeDesk/src/Shared/AwaitedRequest.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/src/Shared/PasswordWipe.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Win32/FixedText.h"

namespace {

using tradedesk::SyncQueryEnd;
using tradedesk::SyncQuerySteps;
namespace transfer = tradedesk::transfer;

// The status shown for every answer not marked '1', and for every answer that comes as a bank
// response.
constexpr const char* kStatusNormal = "正常";
// The timer of the transfer's wait for its answer, then of the button's return.
constexpr UINT_PTR kTransferWaitTimer = 1;

// Column indexes 0 to 3 are the ones QueryContractBanks fills with SetItemText; adding a column
// means filling it there too.
const tradedesk::ListColumnDef kBankColumns[] = {
    {0, "经纪公司代码", 75, 0},
    {1, "银行代码", 76, 0},
    {2, "银行分中心代码", 80, 0},
    {3, "银行名称", 70, 1},
};

// Twelve columns in the order SerialCells pushes its cells; InsertListRow writes as many cells as
// SerialCells returns, so the two must change together.
const tradedesk::ListColumnDef kSerialColumns[] = {
    {0, "平台流水号", 85, 0},  {1, "操作日期", 66, 0},       {2, "操作时间", 70, 0},
    {3, "交易代码", 70, 0},    {4, "银行简称", 70, 0},       {5, "银行帐号", 70, 0},
    {6, "金额", 70, 1},        {7, "币种代码", 70, 0},       {8, "有效标志", 70, 0},
    {9, "应收客户费用", 90, 1}, {10, "应收期货公司费用", 100, 1}, {11, "错误信息", 90, 0},
};

// Labels are visible static text; the bank account label below leaves this out so that it stays
// hidden.
constexpr DWORD kTransferLabel = WS_VISIBLE | SS_LEFT;
// Read-only boxes the dialog fills itself: bank code and name, and the amount that can be
// transferred.
constexpr DWORD kReadOnly = WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY;
// Boxes the user types in; the two password boxes add ES_PASSWORD to these.
constexpr DWORD kTyped = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// The dialog is built from this template, registered under IDD_ACCOUNT_TRANSFER. WS_GROUP on the
// first radio starts the group of two auto radios, so checking one unchecks the other.
const afx::DialogTemplateRegistration g_transferTemplate({
    IDD_ACCOUNT_TRANSFER, "银期转账", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 420, 262,
    "宋体", 9,
    {
        {IDC_LST_BANKS, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 5, 5, 215, 62},
        {0, WC_STATIC, "银行代码", kTransferLabel, 228, 8, 40, 10},
        {IDC_EDT_BANK_ID, WC_EDIT, "", kReadOnly, 270, 6, 80, 12},
        {0, WC_STATIC, "银行简称", kTransferLabel, 228, 26, 40, 10},
        {IDC_EDT_BANK_NAME, WC_EDIT, "", kReadOnly, 270, 24, 140, 12},
        {0, WC_STATIC, "银行帐号", SS_LEFT, 228, 44, 40, 10},  // hidden
        {IDC_EDT_BANK_ACCOUNT, WC_EDIT, "", WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 270, 42, 140, 12},  // hidden
        {0, WC_STATIC, "期货密码", kTransferLabel, 5, 76, 40, 10},
        {IDC_EDT_FUTURES_PASSWORD, WC_EDIT, "", kTyped | ES_PASSWORD, 48, 74, 90, 12},
        {0, WC_STATIC, "银行密码", kTransferLabel, 150, 76, 40, 10},
        {IDC_EDT_BANK_PASSWORD, WC_EDIT, "", kTyped | ES_PASSWORD, 193, 74, 90, 12},
        {IDC_RDO_FUTURE2BANK, WC_BUTTON, "期货资金转银行账户", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 5,
         92, 100, 12},
        {IDC_RDO_BANK2FUTURE, WC_BUTTON, "银行资金转期货账户", WS_VISIBLE | BS_AUTORADIOBUTTON, 150, 92, 100, 12},
        {0, WC_STATIC, "可转资金", kTransferLabel, 5, 112, 40, 10},
        {IDC_EDT_TRANSFERABLE, WC_EDIT, "", kReadOnly, 48, 110, 90, 12},
        {0, WC_STATIC, "转账金额", kTransferLabel, 150, 112, 40, 10},
        {IDC_EDT_TRANSFER_AMOUNT, WC_EDIT, "", kTyped, 193, 110, 90, 12},
        {IDC_BTN_TRANSFER, WC_BUTTON, "转账", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 292, 109, 40, 14},
        {IDC_BTN_QUERY_SERIALS, WC_BUTTON, "查询转账明细", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 340, 109, 70, 14},
        {IDC_LST_SERIALS, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 5, 130, 410, 108},
        {IDCANCEL, WC_BUTTON, "关闭", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 185, 243, 50, 14},
    }});

// Shared set-up for both lists; owner-draw is added after SetUpList, so every row is drawn by the
// list class, not by the system.
void SetUpTransferList(CListCtrlEx& list, CFont& font, const tradedesk::ListColumnDef* columns, std::size_t count) {
  tradedesk::ListLook look;
  look.addedExtendedStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
  look.background = tradedesk::kListPageBackground;
  tradedesk::SetUpList(list, font, columns, count, look);
  list.ModifyStyle(0, LVS_OWNERDRAWFIXED);
}

// What TradeCore holds for the request records.
transfer::SessionValues SessionNow() {
  // A fresh snapshot from TradeCore on each call, so a record always carries the session's current
  // broker, user and keys.
  transfer::SessionValues session;
  session.brokerID = Order_GetBrokerID();
  session.userID = Order_GetUserID();
  session.cuacctCode = Order_GetCuacctCode();
  session.encryptType = Order_GetENCRYPT_TYPE();
  session.encryptKey = Order_GetENCRYPT_KEY();
  // One past the id TradeCore reports now; the dialog waits for answers under this id, so it has
  // to be the id TradeCore sends the next request under.
  session.requestID = Order_iGetRequestID(false) + 1;
  return session;
}

// TradeCore hands each transfer answer and refusal, and the ma balance answer, with the request id
// it answers as WPARAM.
int AnswerRequestId(WPARAM wParam) { return static_cast<int>(wParam); }

// An empty string when the dialog has no control with that id.
CString EditText(const CWnd* dialog, UINT id) {
  CString text;
  if (const CWnd* edit = dialog->GetDlgItem(static_cast<int>(id))) edit->GetWindowText(text);
  return text;
}

// The box of a transfer the call did not send, by form and direction.
const char* TransferCallFailedText(bool maForm, bool intoAccount) {
  if (maForm) {
    return intoAccount ? "银行资金转期权请求失败! \r\n调用转账接口失败! " : "期权资金转银行请求失败! \r\n调用转账接口失败! ";
  }
  return intoAccount ? "期货发起银行资金转期货请求失败! \r\n调用转账接口失败! "
                     : "期货发起期货资金转银行请求失败! \r\n调用转账接口失败! ";
}

// The counter refused the transfer the dialog waits for; the order windows tell the user why.
const UINT g_uMsgTransferRefused = RegisterWindowMessageA(order_messages::kMsgShowRspErrInfo);

}  // namespace

// TradeCore posts the WM_TRANSFER… and WM_QUERYBANKBALARSP messages to the window registered in
// OnInitDialog.
BEGIN_MESSAGE_MAP(CAccountTransferDlg, CDialog)
  ON_NOTIFY(NM_CLICK, IDC_LST_BANKS, &CAccountTransferDlg::OnClickListBank)
  ON_BN_CLICKED(IDC_RDO_FUTURE2BANK, &CAccountTransferDlg::OnRadioFuture2Bank)
  ON_BN_CLICKED(IDC_RDO_BANK2FUTURE, &CAccountTransferDlg::OnRadioBank2Future)
  ON_BN_CLICKED(IDC_BTN_TRANSFER, &CAccountTransferDlg::OnBtnTransferMoney)
  ON_BN_CLICKED(IDC_BTN_QUERY_SERIALS, &CAccountTransferDlg::OnBtnSearchTransfer)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_TRANSFERFUTURE2BANKRTN, &CAccountTransferDlg::OnTransferFuture2BankRTN)
  ON_MESSAGE(WM_TRANSFERBANK2FUTURERTN, &CAccountTransferDlg::OnTransferBank2FutureRTN)
  ON_MESSAGE(WM_TRANSFERBANKRSP, &CAccountTransferDlg::OnTransferBankRSP)
  ON_MESSAGE(WM_QUERYBANKBALARSP, &CAccountTransferDlg::OnQueryBankBalaRSP)
  ON_REGISTERED_MESSAGE(g_uMsgTransferRefused, &CAccountTransferDlg::OnTransferRefused)
END_MESSAGE_MAP()

CAccountTransferDlg::CAccountTransferDlg(CWnd* pParent)
    : CDialog(IDD_ACCOUNT_TRANSFER, pParent),
      m_transferWait(std::make_unique<tradedesk::AwaitedRequest>(*this, kTransferWaitTimer,
                                                                  std::vector<int>{IDC_BTN_TRANSFER})) {}

CAccountTransferDlg::~CAccountTransferDlg() = default;

// Creates the dialog as a modeless window from the same template; OnCancel and PostNcDestroy then
// destroy and delete it.
BOOL CAccountTransferDlg::CreateByID() { return Create(IDD_ACCOUNT_TRANSFER, m_pParentWnd); }

void CAccountTransferDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EDT_TRANSFER_AMOUNT, m_edtAmount);
  DDX_Control(pDX, IDC_EDT_BANK_PASSWORD, m_edtBankPassword);
  DDX_Control(pDX, IDC_EDT_FUTURES_PASSWORD, m_edtFuturesPassword);
  DDX_Control(pDX, IDC_LST_SERIALS, m_listTransfer);
  DDX_Control(pDX, IDC_LST_BANKS, m_listBank);
}

// The trade API's own counter type comes first; without an API, the JZ counter, then the JZ_STK
// counter, and CTP when neither is set.
int CAccountTransferDlg::CounterType() const {
  if (const CThostFtdcTraderApiEx* api = Order_GetTradeApi()) return api->m_nCounterType;
  if (Order_IsJZCounter()) return Order_GetJZCounter();
  if (Order_IsJZ_STKCounter()) return Order_GetJZ_STKCounter();
  return kCounterCtp;
}

BOOL CAccountTransferDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // From here TradeCore posts answers to this window; OnDestroy removes it.
  Order_iAddBankTranferDlgHwnd(m_hWnd, this);
  SetUpTransferList(m_listBank, m_bankFont, kBankColumns, std::size(kBankColumns));
  SetUpTransferList(m_listTransfer, m_serialFont, kSerialColumns, std::size(kSerialColumns));
  // A password typed past its field's width would be cut in the record: the edits stop there.
  const int limit = transfer::PasswordLimit(CounterType());
  // The limit is one less than the record field's width, which leaves room for the terminator.
  m_edtFuturesPassword.SetLimitText(static_cast<UINT>(limit));
  m_edtBankPassword.SetLimitText(static_cast<UINT>(limit));
  // Blocks until the contract banks arrive or the wait times out, so the list is filled before the
  // dialog shows.
  QueryContractBanks();
  return TRUE;
}

void CAccountTransferDlg::QueryContractBanks() {
  CThostFtdcQryContractBankFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().GetString());
  query.llCuacctCode = Order_GetCuacctCode();
  // When not connected or not logged in, nothing is asked and nothing is shown: the bank list
  // stays empty.
  if (Order_IsConnect() == 0 || Order_IsLogin() == 0) return;
  SyncQuerySteps steps;
  steps.testBusy = false;
  steps.failedCallText = "查询签约银行失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询签约银行失败!\r\n等待查询应答超时!";
  // The list TradeCore holds is cleared before the call; the rows are filled only once an answer
  // has come.
  tradedesk::RunSyncQuery(
      *this, steps, [&] { return Order_ReqQryContractBank(&query); }, [] { Order_ClearContractBankList(); },
      [this] {
        std::vector<CThostFtdcContractBankFieldEx> banks;
        Order_GetContractBankList(banks);
        for (std::size_t i = 0; i < banks.size(); ++i) {
          // Row i is entry i of TradeCore's list, and OnClickListBank relies on that to map a
          // clicked row back to its bank.
          const int row = m_listBank.InsertItem(static_cast<int>(i), CString(fixed_text::Text(banks[i].BrokerID)));
          m_listBank.SetItemText(row, 1, CString(fixed_text::Text(banks[i].BankID)));
          m_listBank.SetItemText(row, 2, CString(fixed_text::Text(banks[i].BankBrchID)));
          m_listBank.SetItemText(row, 3, CString(fixed_text::Text(banks[i].BankName)));
        }
      });
}

void CAccountTransferDlg::OnClickListBank(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // iItem is -1 when the click falls below the last row.
  const int row = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR)->iItem;
  if (row < 0 || row >= m_listBank.GetItemCount()) return;
  std::vector<CThostFtdcContractBankFieldEx> banks;
  Order_GetContractBankList(banks);
  // TradeCore's list may have shrunk since the rows were filled.
  if (static_cast<std::size_t>(row) >= banks.size()) return;
  const CThostFtdcContractBankFieldEx& bank = banks[static_cast<std::size_t>(row)];
  // All three stay for the request records; only the code and the name are shown, and the branch
  // code is kept for the records alone.
  m_strBankID = CString(fixed_text::Text(bank.BankID));
  m_strBankBrchID = CString(fixed_text::Text(bank.BankBrchID));
  m_strBankName = CString(fixed_text::Text(bank.BankName));
  SetDlgItemText(IDC_EDT_BANK_ID, m_strBankID);
  SetDlgItemText(IDC_EDT_BANK_NAME, m_strBankName);
}

void CAccountTransferDlg::OnRadioFuture2Bank() {
  // The query runs first, so ShowDirection shows its outcome.
  AskFuturesAvailable();
  ShowDirection();
}

void CAccountTransferDlg::OnRadioBank2Future() {
  AskBankBalance();
  ShowDirection();
}

void CAccountTransferDlg::ShowDirection() {
  // The radios always show where a press sends money: a query that failed (or was not asked)
  // kept the direction before it, so the radio just clicked gives way to that one's.
  CheckDlgButton(IDC_RDO_FUTURE2BANK, m_nTransferDirection == -1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_RDO_BANK2FUTURE, m_nTransferDirection == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CAccountTransferDlg::AskFuturesAvailable() {
  // The user turned to the other direction: no balance answer is waited for now.
  m_awaitedBalanceRequest = 0;
  SyncQuerySteps steps;
  steps.needSession = true;
  steps.failedCallText = "查询期货资金失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询期货资金失败! \r\n等待查询应答超时! ";
  // When busy, disconnected or logged out, RunSyncQuery gets a call that sends nothing; the
  // direction and the amount stay as they were.
  if (Order_IsQuerying() != 0 || Order_IsConnect() == 0 || Order_IsLogin() == 0) {
    tradedesk::RunSyncQuery(*this, steps, [] { return 0; });  // the busy box, or nothing
    return;
  }
  CWaitCursor wait;
  CThostFtdcQryTradingAccountFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().GetString());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().GetString());
  query.llCuacctCode = Order_GetCuacctCode();
  tradedesk::RunSyncQuery(*this, steps, [&] { return Order_ReqQryTradingAccount(&query); }, {}, [this] {
    // The direction changes only on an answer, never on a failed call or a timeout.
    m_nTransferDirection = -1;
    CString available;
    available.Format("%.2f", Order_stGetTradingAccount().Available);
    SetDlgItemText(IDC_EDT_TRANSFERABLE, available);
    // A new direction resets the amount typed for the previous one.
    m_edtAmount.SetWindowText("0");
  });
}

void CAccountTransferDlg::AskBankBalance() {
  SyncQuerySteps steps;
  steps.needSession = true;
  steps.stop = SyncQuerySteps::Stop::BeforeRead;
  steps.failedCallText = "查询银行资金失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询银行资金失败!\r\n等待查询应答超时!";
  if (Order_IsQuerying() != 0 || Order_IsConnect() == 0 || Order_IsLogin() == 0) {
    tradedesk::RunSyncQuery(*this, steps, [] { return 0; });  // the busy box, or nothing
    return;
  }
  CWaitCursor wait;
  // A balance query carries no amount, so that field stays empty.
  transfer::TransferInputs inputs{m_strBankID, m_strBankBrchID, EditText(this, IDC_EDT_FUTURES_PASSWORD),
                                  EditText(this, IDC_EDT_BANK_PASSWORD), CString()};
  const transfer::SessionValues session = SessionNow();
  CThostFtdcReqQueryAccountFieldEx record{};
  // The ma option counter has a form of its own; its choice asks TradeCore's counter.
  if (Order_IsJZCounter()) {
    transfer::BuildMaBalanceQuery(inputs, session, record);
  } else {
    transfer::BuildCtpBalanceQuery(inputs, session, record);
  }
  // The passwords are wiped from the strings as soon as the record holds them.
  tradedesk::WipeText(inputs.futuresPassword);
  tradedesk::WipeText(inputs.bankPassword);
  // TradeCore sends the query under the next request id: the ma counters' balance answer, which
  // comes as a message of its own, shows only when it is that query's and the query was answered.
  m_awaitedBalanceRequest = session.requestID;
  const SyncQueryEnd end = tradedesk::RunSyncQuery(
      *this, steps, [&] { return Order_ReqQueryBankAccountMoneyByFuture(&record); }, {}, [this] {
        m_nTransferDirection = 1;
        CString balance;
        balance.Format("%.2f", Order_GetBankBalance());
        SetDlgItemText(IDC_EDT_TRANSFERABLE, balance);
        m_edtAmount.SetWindowText("0");
      });
  // A timeout or a failed call clears the id, so a late answer to this query is dropped by
  // OnQueryBankBalaRSP.
  if (end != SyncQueryEnd::Answered) m_awaitedBalanceRequest = 0;
  // The record holds both passwords: it is wiped once the call has returned.
  transfer::Wipe(record);
}

void CAccountTransferDlg::OnBtnTransferMoney() {
  // 0 means no direction query has been answered yet.
  if (m_nTransferDirection == 0) {
    MessageBox("请选择转账方向! ", "提示", MB_ICONINFORMATION);
    return;
  }
  if (m_transferWait->Awaiting()) return;  // the one before has not been answered
  const bool intoAccount = m_nTransferDirection == 1;
  transfer::TransferInputs inputs{m_strBankID, m_strBankBrchID, EditText(this, IDC_EDT_FUTURES_PASSWORD),
                                  EditText(this, IDC_EDT_BANK_PASSWORD), EditText(this, IDC_EDT_TRANSFER_AMOUNT)};
  double amount = 0;
  // For example, "abc", "0" and "-5" come back NotPositiveMoney, and an amount with more decimals
  // than kMoneyDecimals comes back TooManyDecimals.
  const transfer::AmountReading reading = transfer::ReadAmount(inputs.amountText, amount);
  if (reading != transfer::AmountReading::Taken) {
    // The passwords are wiped on this path too, before the box waits for the user.
    tradedesk::WipeText(inputs.futuresPassword);
    tradedesk::WipeText(inputs.bankPassword);
    MessageBox(reading == transfer::AmountReading::TooManyDecimals ? "转账金额最多两位小数, 请重新输入! "
                                                                   : "转账金额不正确, 请输入大于0的金额! ",
               "提示", MB_ICONINFORMATION);
    GetDlgItem(IDC_EDT_TRANSFER_AMOUNT)->SetFocus();
    return;
  }
  const CThostFtdcTraderApiEx* api = Order_GetTradeApi();
  // With no trade API, the CTP form is used.
  const bool maForm = api != nullptr && tradecore::IsMaCounter(api->m_nCounterType);
  // TradeCore sends the transfer under the next request id, the one the CTP record carries: only
  // the answer or refusal of that request ends this wait.
  const transfer::SessionValues session = SessionNow();
  // The wait starts before the call, so it already holds the id when any answer to it is handled.
  m_transferWait->Begin(session.requestID, Order_GetSyncWaitTime());
  int result = 0;
  if (maForm) {
    CReqOptBankDeriTransFieldEx record{};
    transfer::BuildMaTransfer(inputs, session, intoAccount, record);
    result = Order_ReqBankDeriTrans(&record);
    transfer::Wipe(record);
  } else {
    CThostFtdcReqTransferFieldEx record{};
    transfer::BuildCtpTransfer(inputs, session, intoAccount, record);
    // The CTP form has one call per direction; the ma form carries the direction inside its
    // record.
    result = intoAccount ? Order_ReqFromBankToFutureByFuture(&record) : Order_ReqFromFutureToBankByFuture(&record);
    transfer::Wipe(record);
  }
  tradedesk::WipeText(inputs.futuresPassword);
  tradedesk::WipeText(inputs.bankPassword);
  // 0 means the request went out: the wait goes on until an answer, a refusal or the timer.
  if (result == 0) return;
  // No answer follows a request that did not go out: the user hears of it here.
  m_transferWait->End();
  MessageBox(TransferCallFailedText(maForm, intoAccount), "错误提示", MB_ICONERROR);
}

void CAccountTransferDlg::OnTimer(UINT_PTR nIDEvent) {
  // AwaitedRequest handles its own timer id; every other tick goes to CDialog.
  if (m_transferWait->OnTimer(nIDEvent) == tradedesk::AwaitedRequest::Tick::WaitEnded) {
    // The transfer may still have been done: the serials tell.
    MessageBox("等待转账应答超时! \r\n请查询转账明细确认转账结果后再转账. ", "提示", MB_ICONWARNING);
    return;
  }
  CDialog::OnTimer(nIDEvent);
}

void CAccountTransferDlg::OnBtnSearchTransfer() {
  SyncQuerySteps steps;
  steps.needSession = true;
  steps.failedCallText = "查询转帐流水失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询转帐流水失败!\r\n等待查询应答超时!";
  // The query record is left zeroed, with no serial number set, and the list is filled from
  // TradeCore's answer.
  CThostFtdcQryTransferSerialFieldEx query{};
  tradedesk::RunSyncQuery(
      *this, steps, [&] { return Order_ReqQryTransferSerial(&query); }, [] { Order_ClearTransferSerialList(); },
      [this] { FillListCtrlTransfer(); });
}

void CAccountTransferDlg::FillListCtrlTransfer() {
  // Rows are rebuilt from scratch on each call, so rows left from an earlier query never stay.
  m_listTransfer.DeleteAllItems();
  std::vector<CThostFtdcTransferSerialFieldEx> serials;
  Order_GetTransferSerialList(serials);
  std::vector<CThostFtdcContractBankFieldEx> banks;
  // The banks give each serial its bank name; a bank no longer in the list leaves that cell empty.
  Order_GetContractBankList(banks);
  for (std::size_t i = 0; i < serials.size(); ++i) {
    const std::vector<CString> cells = transfer::SerialCells(serials[i], banks);
    tradedesk::InsertListRow(m_listTransfer, static_cast<int>(i), cells.data(), cells.size());
  }
}

LRESULT CAccountTransferDlg::OnTransferFuture2BankRTN(WPARAM wParam, LPARAM lParam) {
  TellTransferReturn(wParam, lParam, "期货资金转银行");
  return 0;
}

LRESULT CAccountTransferDlg::OnTransferBank2FutureRTN(WPARAM wParam, LPARAM lParam) {
  TellTransferReturn(wParam, lParam, "银行资金转期货");
  return 0;
}

// Each call goes through a radio handler, so each answer starts a new blocking query; with
// direction 0 nothing is asked.
void CAccountTransferDlg::RefreshTransferable() {
  // The amount of the direction the radios show, whichever transfer was answered: the user may
  // have turned the radios while it was awaited, and the next press goes where they show.
  if (m_nTransferDirection == -1) {
    OnRadioFuture2Bank();
  } else if (m_nTransferDirection == 1) {
    OnRadioBank2Future();
  }
}

void CAccountTransferDlg::TellTransferReturn(WPARAM wParam, LPARAM lParam, const char* direction) {
  // The dialog owns the posted record; the unique_ptr frees it on every path out, including the
  // early return below.
  const std::unique_ptr<CThostFtdcRspTransferFieldEx> answer(reinterpret_cast<CThostFtdcRspTransferFieldEx*>(lParam));
  m_transferWait->Answered(AnswerRequestId(wParam));  // the awaited transfer's own: the button comes back
  RefreshTransferable();
  // A null record still ends the wait and refreshes the amount; only the box is left out.
  if (answer == nullptr) return;
  CString text;
  text.Format("%s %.2f 元\r\n状态: %s", direction, answer->TradeAmount,
              answer->TransferStatus == '1' ? "被冲正" : kStatusNormal);
  MessageBox(text, nullptr, MB_OK);
}

// A blocking query for one serial that fills no rows; callers read its result from TradeCore's
// list with FindSerial.
void CAccountTransferDlg::SearchTransfer(long long llSerialNo) {
  SyncQuerySteps steps;
  steps.needSession = true;
  steps.failedCallText = "查询转帐流水失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询转帐流水失败!\r\n等待查询应答超时!";
  CThostFtdcQryTransferSerialFieldEx query{};
  query.llSerialNo = llSerialNo;
  tradedesk::RunSyncQuery(*this, steps, [&] { return Order_ReqQryTransferSerial(&query); },
                          [] { Order_ClearTransferSerialList(); });
}

// A linear search over a fresh copy of TradeCore's list; the first entry with that number is
// copied out.
bool CAccountTransferDlg::FindSerial(long long llSerialNo, CThostFtdcTransferSerialFieldEx& serial) const {
  std::vector<CThostFtdcTransferSerialFieldEx> serials;
  Order_GetTransferSerialList(serials);
  for (const CThostFtdcTransferSerialFieldEx& candidate : serials) {
    if (candidate.llSerialNo == llSerialNo) {
      serial = candidate;
      return true;
    }
  }
  return false;
}

LRESULT CAccountTransferDlg::OnTransferRefused(WPARAM wParam, LPARAM) {
  // The refusal of the awaited transfer ends the wait: the button comes back, as after an answer.
  m_transferWait->Answered(AnswerRequestId(wParam));
  return 0;
}

// Without a serial there is nothing to look up, and the wait is not ended here.
LRESULT CAccountTransferDlg::OnTransferBankRSP(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) return 0;
  m_transferWait->Answered(AnswerRequestId(wParam));  // the awaited transfer's own: the button comes back
  // The number is read from the memory lParam points to.
  m_llSerialNo = *reinterpret_cast<const long long*>(lParam);
  // A failed or timed-out query leaves the serial missing, and then FindSerial returns false and
  // no box shows.
  SearchTransfer(m_llSerialNo);
  CThostFtdcTransferSerialFieldEx serial{};
  if (!FindSerial(m_llSerialNo, serial)) return 0;
  const CThostFtdcTraderApiEx* api = Order_GetTradeApi();
  CString text;
  // On the JZ counter, chFlag938 '1' picks the into-account text and the amount is the integer
  // llValue944; on any other counter, szCubsbTrdId "11" picks it and the amount is the text in
  // szText827.
  if (api != nullptr && Order_IsJZCounter(api->m_nCounterType)) {
    text.Format(serial.chFlag938 == '1' ? "银行资金转期权 %lld 元\r\n状态: %s" : "期权资金转银行 %lld 元\r\n状态: %s",
                serial.llValue944, kStatusNormal);
  } else {
    const bool intoAccount = fixed_text::Text(serial.szCubsbTrdId) == "11";
    text.Format(intoAccount ? "银行资金转期权 %s 元\r\n状态: %s" : "期权资金转银行 %s 元\r\n状态: %s",
                std::string(fixed_text::Text(serial.szText827)).c_str(), kStatusNormal);
  }
  MessageBox(text, nullptr, MB_OK);
  return 0;
}

LRESULT CAccountTransferDlg::OnQueryBankBalaRSP(WPARAM wParam, LPARAM lParam) {
  // Only the answer of the balance query still waited for shows, once, under the direction it
  // belongs to: a late one (its query timed out, or the user turned to the other direction) or a
  // repeated one changes nothing and asks nothing.
  const int requestId = AnswerRequestId(wParam);
  // 0 never matches, because 0 is what m_awaitedBalanceRequest holds when no query is awaited.
  if (requestId == 0 || requestId != m_awaitedBalanceRequest) return 0;
  m_awaitedBalanceRequest = 0;
  // The answer is used up even when the direction has changed, so a repeat of it cannot show
  // later.
  if (m_nTransferDirection != 1) return 0;
  // The serial comes as a signed 32-bit value.
  const long long serialNo = static_cast<std::int32_t>(lParam);
  SearchTransfer(serialNo);
  CThostFtdcTransferSerialFieldEx serial{};
  // A query that returns no matching serial leaves the amount box as it was.
  if (!FindSerial(serialNo, serial)) return 0;
  const CThostFtdcTraderApiEx* api = Order_GetTradeApi();
  CString balance;
  if (api != nullptr && Order_IsJZCounter(api->m_nCounterType)) {
    // The balance is shown as text on the JZ counter and as an integer otherwise.
    balance = CString(fixed_text::Text(serial.szText849));
  } else {
    balance.Format("%lld", serial.llValue952);
  }
  SetDlgItemText(IDC_EDT_TRANSFERABLE, balance);
  return 0;
}

void CAccountTransferDlg::OnCancel() {
  // CDialog::OnCancel only ends a modal loop, so a modeless dialog destroys its own window.
  if (m_bModeless) {
    DestroyWindow();
    return;
  }
  CDialog::OnCancel();
}

void CAccountTransferDlg::OnDestroy() {
  CDialog::OnDestroy();
  // m_hWnd is still set during OnDestroy, so TradeCore can find and drop the registration.
  Order_iRemoveBankTranferDlgWnd(m_hWnd);
}

void CAccountTransferDlg::PostNcDestroy() {
  CDialog::PostNcDestroy();
  // The object deletes itself only when modeless, and nothing touches it after this.
  if (m_bModeless) delete this;
}
