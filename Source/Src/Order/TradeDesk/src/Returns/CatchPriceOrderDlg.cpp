#include "CatchPriceOrderDlg.h"

#include <cstring>
#include <string>
#include <vector>

#include "CounterBridge/OrderStatus.h"
#include "FieldCodec/QuotePrice.h"
#include "HubClient/QuoteRecords.h"
#include "TradeDesk/src/Shared/MaLocalId.h"
#include "TradeDesk/src/Shared/MaStockFields.h"
#include "TradeDesk/src/Shared/OrderInput.h"
#include "TradeDesk/src/Shared/PasswordWipe.h"
#include "TradeDesk/src/Shared/PostRecords.h"
#include "TradeCore/DlgConfirm.h"
#include "TradeCore/OrderCancelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"
#include "Win32/TimeText.h"

namespace {

namespace ids = catch_price_ids;
using fixed_text::SetText;
using fixed_text::Text;

constexpr DWORD kChaseShown = WS_VISIBLE;
constexpr DWORD kChaseLabel = WS_VISIBLE | SS_LEFT;

const afx::DialogTemplateRegistration g_catchPriceTemplate({
    IDD_CATCH_PRICE_ORDER, "改价追单", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 206, 132,
    "宋体", 9,
    {
        {ids::kOffset, WC_STATIC, "", kChaseLabel, 10, 8, 30, 10},
        {ids::kDirection, WC_STATIC, "", kChaseLabel, 44, 8, 30, 10},
        {ids::kInstrument, WC_STATIC, "", kChaseLabel, 78, 8, 120, 10},
        {static_cast<UINT>(-1), WC_STATIC, "价格:", kChaseLabel, 10, 22, 24, 10},
        {ids::kPrice, WC_STATIC, "", kChaseLabel, 36, 22, 60, 10},
        {static_cast<UINT>(-1), WC_STATIC, "数量:", kChaseLabel, 104, 22, 24, 10},
        {ids::kVolume, WC_STATIC, "", kChaseLabel, 130, 22, 60, 10},
        {static_cast<UINT>(-1), WC_STATIC, "买价", kChaseLabel, 10, 38, 18, 10},
        {ids::kBidPrice, WC_STATIC, "", kChaseLabel, 30, 38, 42, 10},
        {static_cast<UINT>(-1), WC_STATIC, "买量", kChaseLabel, 76, 38, 18, 10},
        {ids::kBidVolume, WC_STATIC, "", kChaseLabel, 96, 38, 30, 10},
        {static_cast<UINT>(-1), WC_STATIC, "涨停", kChaseLabel, 130, 38, 18, 10},
        {ids::kUpperLimit, WC_STATIC, "", kChaseLabel, 150, 38, 50, 10},
        {static_cast<UINT>(-1), WC_STATIC, "卖价", kChaseLabel, 10, 52, 18, 10},
        {ids::kAskPrice, WC_STATIC, "", kChaseLabel, 30, 52, 42, 10},
        {static_cast<UINT>(-1), WC_STATIC, "卖量", kChaseLabel, 76, 52, 18, 10},
        {ids::kAskVolume, WC_STATIC, "", kChaseLabel, 96, 52, 30, 10},
        {static_cast<UINT>(-1), WC_STATIC, "跌停", kChaseLabel, 130, 52, 18, 10},
        {ids::kLowerLimit, WC_STATIC, "", kChaseLabel, 150, 52, 50, 10},
        {static_cast<UINT>(-1), WC_STATIC, "委托价格修改为:", kChaseLabel, 10, 71, 64, 10},
        {ids::kNewPrice, WC_EDIT, "", kChaseShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 76, 69, 70, 13},
        {ids::kPriceSpin, WC_SCROLLBAR, "", kChaseShown | SBS_VERT, 146, 69, 9, 13},
        {ids::kStatus, WC_STATIC, "", kChaseLabel, 10, 90, 188, 10},
        {IDOK, WC_BUTTON, "确认", kChaseShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 46, 108, 50, 16},
        {IDCANCEL, WC_BUTTON, "取消", kChaseShown | WS_TABSTOP, 108, 108, 50, 16},
    }});

// The counter's own fields of the replacement.
enum class CounterFields { None, MaOption, MaStock };

// What the replacement takes from the counter family; the rest is the same for all.
struct ReplacementRule {
  bool withBroker;              // BrokerID filled
  bool rebuildEmptyInstrument;  // an order without InstrumentID named from its option parts
  CounterFields fields;         // the ma counters' fields also number the local id and the request
  bool sessionInBox;            // a lost session told in a box, else in the status line
  char reserveFlag;             // as the panel's senders of the family write it
};
constexpr ReplacementRule kMaOptionRule{false, false, CounterFields::MaOption, true, '1'};
// As the order panel's stock sender writes an order of the ma stock counter.
constexpr ReplacementRule kMaStockRule{false, false, CounterFields::MaStock, false, '\0'};
constexpr ReplacementRule kOtherRule{true, true, CounterFields::None, false, '0'};

const ReplacementRule& RuleOf(int counterType) {
  if (Order_IsJZCounter(counterType)) return kMaOptionRule;
  if (Order_IsJZ_STKCounter(counterType)) return kMaStockRule;
  return kOtherRule;
}

// The chases open now, on the UI thread: an order has one at a time.
std::vector<CCatchPriceOrderDlg*>& OpenChases() {
  static std::vector<CCatchPriceOrderDlg*> open;
  return open;
}

// The ma option counter's business code by direction and offset; 0 for another pair.
int StkBizOf(char direction, char offset) {
  if (direction == '0' && offset == '0') return 400;
  if (direction == '1' && offset == '1') return 401;
  if (direction == '1' && offset == '0') return 402;
  if (direction == '0' && offset == '1') return 403;
  return 0;
}

int StkBizActionOf(char timeCondition) {
  if (timeCondition == '3') return 130;
  if (timeCondition == '7') return 131;
  return 0;
}

// The last four characters of a text, or all of it.
std::string_view LastFourOfMonth(std::string_view text) { return text.size() > 4 ? text.substr(text.size() - 4) : text; }

// An option order without an instrument id, named from its parts.
CString OptionName(const CThostFtdcOrderFieldEx& order, std::string_view month) {
  CString name;
  name.Format("%s%s-%c-%.0f", std::string(Text(order.ProductID)).c_str(), std::string(month).c_str(), order.OptionsType,
              order.StrikePrice);
  return name;
}

bool SameText(std::string_view a, std::string_view b) {
  return !a.empty() && !b.empty() && CString(a).CompareNoCase(CString(b)) == 0;
}

void WriteLog(const char* format, const std::string& value) {
  CString line;
  line.Format(format, value.c_str());
  Order_WriteLog(line);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCatchPriceOrderDlg, CDialog)
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_CATCHPRICEORDERACTIONRSP, &CCatchPriceOrderDlg::OnCatchPriceOrderActionRsp)
  ON_MESSAGE(WM_CATCHPRICEORDERRTN, &CCatchPriceOrderDlg::OnCatchPriceOrderRtn)
  ON_MESSAGE(WM_MEMORYRECOVERY, &CCatchPriceOrderDlg::OnMemoryRecovery)
END_MESSAGE_MAP()

CCatchPriceOrderDlg::CCatchPriceOrderDlg(CWnd* pParent) : CDialog(IDD_CATCH_PRICE_ORDER, pParent) {}

CCatchPriceOrderDlg::~CCatchPriceOrderDlg() { std::erase(OpenChases(), this); }

CCatchPriceOrderDlg* CCatchPriceOrderDlg::OpenChaseOf(const CThostFtdcOrderFieldEx& order) {
  for (CCatchPriceOrderDlg* dialog : OpenChases()) {
    if (::IsWindow(dialog->m_hWnd) && dialog->IsChasedOrder(order)) return dialog;
  }
  return nullptr;
}

BOOL CCatchPriceOrderDlg::Create() { return CDialog::Create(IDD_CATCH_PRICE_ORDER, m_pParentWnd); }

void CCatchPriceOrderDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, ids::kNewPrice, m_edtNewPrice);
  DDX_Control(pDX, ids::kPriceSpin, m_spinPrice);
}

CString CCatchPriceOrderDlg::PriceText(double value) const {
  CString text;
  text.Format("%.*f", static_cast<int>(m_nPricePrecision), value);
  return text;
}

CString CCatchPriceOrderDlg::NewPriceText() const {
  CString text;
  m_edtNewPrice.GetWindowText(text);
  return text;
}

void CCatchPriceOrderDlg::SetStatus(const CString& text) { SetDlgItemText(static_cast<int>(ids::kStatus), text); }

BOOL CCatchPriceOrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const char offset = m_order.CombOffsetFlag[0];
  SetDlgItemText(static_cast<int>(ids::kOffset), offset == '0' ? "开仓" : offset == '1' ? "平仓" : offset == '3' ? "平今" : "");
  SetDlgItemText(static_cast<int>(ids::kDirection), m_order.Direction == '0' ? "买入" : m_order.Direction == '1' ? "卖出" : "");
  CString instrument(Text(m_order.InstrumentID));
  if (instrument.IsEmpty()) {
    const std::string_view month = LastFourOfMonth(Text(m_order.ExpireMonth));
    if (m_order.OptionsType == 'N') {
      instrument = CString(Text(m_order.ProductID)) + CString(month);
    } else {
      instrument = OptionName(m_order, month);
    }
  }
  SetDlgItemText(static_cast<int>(ids::kInstrument), instrument);
  const int decimals = Order_GetContractPrecisionByInstrumentID(instrument);
  m_nPricePrecision = static_cast<BYTE>(decimals < 0 ? 0 : decimals > 10 ? 10 : decimals);
  SetDlgItemText(static_cast<int>(ids::kPrice), PriceText(m_order.LimitPrice));
  m_edtNewPrice.SetWindowText(PriceText(m_order.LimitPrice));
  CString volume;
  volume.Format("%d", m_order.VolumeTotal);
  SetDlgItemText(static_cast<int>(ids::kVolume), volume);
  SetDlgItemText(static_cast<int>(ids::kBidPrice), PriceText(m_dBidPrice));
  SetDlgItemText(static_cast<int>(ids::kAskPrice), PriceText(m_dAskPrice));
  SetDlgItemText(static_cast<int>(ids::kUpperLimit), PriceText(m_dUpperLimitPrice));
  SetDlgItemText(static_cast<int>(ids::kLowerLimit), PriceText(m_dLowerLimitPrice));
  SetDlgItemInt(static_cast<int>(ids::kBidVolume), static_cast<UINT>(m_nBidVolume), TRUE);
  SetDlgItemInt(static_cast<int>(ids::kAskVolume), static_cast<UINT>(m_nAskVolume), TRUE);
  SetStatus("");
  Order_iAddCatchPriceOrderDlgHwnd(m_hWnd, m_pParentWnd);
  OpenChases().push_back(this);
  return TRUE;
}

void CCatchPriceOrderDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar == nullptr || pScrollBar->GetDlgCtrlID() != static_cast<int>(ids::kPriceSpin)) {
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  double price = number_text::LeadingReal(std::string_view(NewPriceText().str()));
  if (nSBCode == SB_LINEUP) price += m_dPriceTick;
  if (nSBCode == SB_LINEDOWN) price -= m_dPriceTick;
  // A limit of 0 is not known and bounds nothing (a quote value that is no price is kept as 0).
  if (m_dLowerLimitPrice > 0 && price < m_dLowerLimitPrice) {
    price = m_dLowerLimitPrice;
  } else if (m_dUpperLimitPrice > 0 && price > m_dUpperLimitPrice) {
    price = m_dUpperLimitPrice;
  }
  m_edtNewPrice.SetWindowText(PriceText(price));
  m_edtNewPrice.SetSel(0, -1);
  m_edtNewPrice.SetFocus();
  CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

bool CCatchPriceOrderDlg::ReadNewPrice(double& price) {
  const CString text = NewPriceText();
  if (text.IsEmpty()) {
    SetStatus("价格不能为空");
    return false;
  }
  if (!number_text::ParsePlainDecimal(text.str(), price) || !(price > 0.0)) {
    SetStatus("价格错误");
    return false;
  }
  if (m_dUpperLimitPrice > 0 && price > m_dUpperLimitPrice) {
    SetStatus("价格超出涨停板");
    return false;
  }
  if (m_dLowerLimitPrice > 0 && price < m_dLowerLimitPrice) {
    SetStatus("价格跌破跌停板");
    return false;
  }
  return true;
}

void CCatchPriceOrderDlg::SetChase(Chase chase) {
  m_chase = chase;
  if (CWnd* confirm = GetDlgItem(IDOK)) confirm->EnableWindow(chase == Chase::Ready ? TRUE : FALSE);
}

void CCatchPriceOrderDlg::OnOK() {
  // Enter on the default button while a chase is under way starts nothing.
  if (m_pRtnDlg == nullptr || m_chase != Chase::Ready) return;
  // A price that could not replace the order cancels nothing.
  double price = 0.0;
  if (!ReadNewPrice(price)) return;
  if (TellOrderEnded()) return;
  if (Order_bIsChangeOrderBefore()) {
    const char offset = m_order.CombOffsetFlag[0];
    const char hedge = m_order.CombHedgeFlag[0];
    const CString offsetText = offset == '0' ? "开仓" : offset == '1' ? "平仓" : "平今";
    const CString instrument(Text(m_order.InstrumentID));
    const CString direction = m_order.Direction == '0' ? "买" : "卖";
    const CString hedgeText = hedge == '1'   ? "投机"
                              : hedge == '2' ? "套利"
                              : hedge == '3' ? "套保"
                              : hedge == '5' ? "非备兑"
                                             : "";
    CDlgConfirm confirm(this);
    confirm.SetTitle("确认改单");
    confirm.m_strLine1.Format("撤单%s： %s %s %s %d手 于价格 %.3f , %s", m_strOrderSysID.GetString(),
                              offsetText.GetString(), instrument.GetString(), direction.GetString(),
                              m_order.VolumeTotalOriginal, m_order.LimitPrice, hedgeText.GetString());
    confirm.m_strLine2.Format("改单： %s %s %s %d手 于价格 %s , %s", offsetText.GetString(), instrument.GetString(),
                              direction.GetString(), m_order.VolumeTotal, NewPriceText().GetString(),
                              hedgeText.GetString());
    if (confirm.DoModal() != IDOK) return;
    Order_bSetChangeOrderBeforeStatus(confirm.m_bNotAgain == 0 ? 1 : 0);
    // The list may have gone, or the order ended, while the question was open.
    if (m_pRtnDlg == nullptr || TellOrderEnded()) return;
  }
  SetStatus("正在撤单");
  if (m_pRtnDlg->ReqCancelOrder(&m_order)) {
    SetChase(Chase::CancelSent);
  } else {
    SetStatus("撤单失败");
  }
}

bool CCatchPriceOrderDlg::TellOrderEnded() {
  CThostFtdcOrderFieldEx kept{};
  if (!Order_GetOrderInfo(CString(Text(m_order.OrderSysID)), CString(Text(m_order.OrderLocalID)), kept)) return false;
  if (!order_status::Ended(kept.OrderStatus)) return false;
  CString status;
  status.Format("委托%s, 未发送撤单", Order_GetOrderStatusMsg(kept.OrderStatus).GetString());
  SetStatus(status);
  return true;
}

void CCatchPriceOrderDlg::StopChase(const char* logLine, const char* status) {
  SetChase(Chase::Ready);
  Order_WriteLog(logLine);
  SetStatus(status);
}

void CCatchPriceOrderDlg::CloseReplaced() {
  Order_iRemoveCatchPriceOrderDlgWnd(m_hWnd);
  PostMessage(WM_CLOSE);
}

LRESULT CCatchPriceOrderDlg::OnCatchPriceOrderActionRsp(WPARAM wParam, LPARAM lParam) {
  if (wParam == order_messages::kChaseCancelsLost) {
    // The front dropped. A cancel not yet answered is lost, or its fate unknown; one the counter
    // took leaves the order's end unknown: either way the chase ends here, and a later end of the
    // order (the user's own cancel) brings no replacement. A replacement already out is the
    // list's to follow.
    switch (m_chase) {
      case Chase::CancelSent:
        StopChase("CCatchPriceOrderDlg: the front dropped before the cancel was confirmed; the chase ends",
                  "连接断开, 撤单未确认, 追单已停止");
        break;
      case Chase::CancelTaken:
        StopChase("CCatchPriceOrderDlg: the front dropped before the counter told the order ended; the chase ends",
                  "连接断开, 追单已停止, 未发送新委托");
        break;
      case Chase::ReplacementSent: CloseReplaced(); break;
      case Chase::Ready:
      case Chase::Refused: break;
    }
    return 0;
  }
  const auto* rsp = reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(lParam);
  if (rsp == nullptr) return 0;
  // A refused cancel of another order is not this chase's news.
  const auto* action = reinterpret_cast<const CThostFtdcInputOrderActionFieldEx*>(wParam);
  if (action != nullptr && !NamesChasedOrder(Text(action->OrderLocalID), Text(action->OrderSysID))) return 0;
  const std::string error(Text(rsp->ErrorMsg));
  WriteLog("CCatchPriceOrderDlg::OnCatchPriceOrderActionRsp, pRspInfo->ErrorMsg=%s", error);
  if (rsp->ErrorID == 0) return 0;
  CString status;
  if (action == nullptr) {
    // A refusal TradeCore cannot name: told, and nothing more.
    if (m_chase != Chase::Ready && m_chase != Chase::CancelSent) return 0;
    status.Format("撤单失败, ErrMsg=%s", error.c_str());
    SetStatus(status);
    return 0;
  }
  // Only the cancel under way is this chase's: a refusal with none under way, or after the
  // counter took it, is of another cancel of the order (the list's "撤", a refusal told twice).
  if (m_chase != Chase::CancelSent) return 0;
  // The counter refused the chase's cancel: the chase is disarmed, so an end of the order that
  // another cancel brings sends no replacement.
  status.Format("撤单失败, ErrMsg=%s, 追单已停止", error.c_str());
  StopChase("CCatchPriceOrderDlg: the counter refused the cancel; the chase ends", status);
  return 0;
}

bool CCatchPriceOrderDlg::NamesChasedOrder(std::string_view localID, std::string_view sysID) const {
  return SameText(localID, Text(m_order.OrderLocalID)) || SameText(sysID, Text(m_order.OrderSysID));
}

bool CCatchPriceOrderDlg::IsChasedOrder(const CThostFtdcOrderFieldEx& order) const {
  return NamesChasedOrder(Text(order.OrderLocalID), Text(order.OrderSysID));
}

void CCatchPriceOrderDlg::ReplacementAnswered(const CThostFtdcOrderFieldEx& replacement) {
  switch (order_status::MeaningOf(replacement.OrderStatus).chase) {
    // Not yet the counter's word: TradeCore's own record of an order sent.
    case order_status::Chase::Awaits: return;
    case order_status::Chase::Taken: CloseReplaced(); return;
    case order_status::Chase::Refused: break;
  }
  // Not taken, by the counter or its exchange: the chased order is cancelled and nothing more goes out.
  SetChase(Chase::Refused);
  const std::string error(Text(replacement.StatusMsg));
  WriteLog("CCatchPriceOrderDlg: the counter refused the new order: %s", error);
  CString status;
  status.Format("下单失败, ErrMsg=%s", error.c_str());
  SetStatus(status);
}

LRESULT CCatchPriceOrderDlg::OnCatchPriceOrderRtn(WPARAM wParam, LPARAM lParam) {
  const auto* order = reinterpret_cast<const CThostFtdcOrderFieldEx*>(wParam);
  if (order == nullptr) return 0;
  WriteLog("CCatchPriceOrderDlg::OnCatchPriceOrderRtn, pOrder->OrderLocalID=%s", std::string(Text(order->OrderLocalID)));
  if (lParam == order_messages::kChaseEndUntold) {
    if (m_chase == Chase::CancelTaken && IsChasedOrder(*order)) EndUntold();
    return 0;
  }
  if (m_chase == Chase::ReplacementSent && Text(order->OrderLocalID) == m_replacementLocalID) {
    ReplacementAnswered(*order);
    return 0;
  }
  // Once the replacement went out the chased order's records are the list's to show.
  if (!IsChasedOrder(*order) || m_chase == Chase::ReplacementSent || m_chase == Chase::Refused) return 0;
  SetStatus(Order_GetOrderStatusMsg(order->OrderStatus));
  if (!order_status::Ended(order->OrderStatus)) return 0;
  Order_WriteLog("CCatchPriceOrderDlg::OnCatchPriceOrderRtn(), 已撤单");
  // Only the cancel this dialog sent brings a replacement, and only once.
  if (m_chase != Chase::CancelSent && m_chase != Chase::CancelTaken) return 0;
  // And only once the counter's own record says the order ended: on the ma counters the cancelled
  // return built from the cancel's answer says only that the counter took the cancel, while the
  // order may still work (the exchange has not carried the cancel out yet). The chase waits for
  // that record (TradeCore's queries or a "刷新" bring it) until TradeCore's wait for it ran out,
  // with the answers of its queries within the wait in, then stops.
  if (lParam != order_messages::kChaseOrderEnded) {
    SetStatus("撤单请求已接受");
    SetChase(Chase::CancelTaken);
    return 0;
  }
  SetChase(Chase::Ready);
  // What the cancel left untraded; fills before it are not traded again.
  if (order->VolumeTotal <= 0) return 0;
  Order_WriteLog("CCatchPriceOrderDlg::OnCatchPriceOrderRtn(), 撤单量大于零");
  if (SendNewOrder(order->VolumeTotal) != 1) return 0;
  // The counter's word of the new order closes the dialog, or tells its refusal; a new order
  // without a local id cannot be named by any word, and the dialog closes at once.
  if (m_replacementLocalID.empty()) {
    CloseReplaced();
    return 0;
  }
  SetChase(Chase::ReplacementSent);
  SetStatus("正在下单");
  return 0;
}

void CCatchPriceOrderDlg::EndUntold() {
  StopChase("CCatchPriceOrderDlg: the counter did not tell the order ended within the wait; the chase ends",
            "撤单未确认, 追单已停止");
  // The list may show the order cancelled by the cancel's answer while it still works: the user
  // is told plainly that no replacement went out.
  AfxMessageBox("柜台未回报原委托已撤单, 追单已停止, 未发送新委托");
}

namespace {

// The replacement's fields copied from the chased order or given; the instrument it names.
CString FillReplacement(CThostFtdcInputOrderFieldEx& record, const CThostFtdcOrderFieldEx& chased,
                        const ReplacementRule& rule, double price, int volume, const std::string& timeText) {
  if (rule.withBroker) SetText(record.BrokerID, Order_GetBrokerID().str());
  SetText(record.InvestorID, Order_GetUserID().str());
  SetText(record.Password, Order_GetUserPassword().str());
  CString instrument(Text(chased.InstrumentID));
  if (instrument.IsEmpty() && rule.rebuildEmptyInstrument) {
    const std::string_view month = Text(chased.ExpireMonth);
    instrument = OptionName(chased, month.size() > 2 ? month.substr(2) : std::string_view());
  }
  SetText(record.InstrumentID, instrument.str());
  SetText(record.ExchangeID, Text(chased.ExchangeID));
  record.OrderPriceType = chased.OrderPriceType;
  record.Direction = chased.Direction;
  fixed_text::CopyBounded(record.CombOffsetFlag, std::string(Text(chased.CombOffsetFlag)).c_str(), 5);
  fixed_text::CopyBounded(record.CombHedgeFlag, std::string(Text(chased.CombHedgeFlag)).c_str(), 5);
  record.LimitPrice = price;
  record.VolumeTotalOriginal = volume;
  record.TimeCondition = chased.TimeCondition;
  SetText(record.InsertDate, Order_strGetTodayString().str());
  SetText(record.InsertTime, timeText);
  record.chFlag185 = rule.reserveFlag;
  record.VolumeCondition = chased.VolumeCondition;
  record.MinVolume = 1;
  record.ContingentCondition = chased.ContingentCondition;
  record.StopPrice = chased.StopPrice;  // a conditional order not yet triggered keeps its trigger
  record.ForceCloseReason = '0';
  record.IsAutoSuspend = 0;
  record.UserForceClose = 0;
  std::memcpy(record.szText243, chased.Reserved368, sizeof record.szText243);
  return instrument;
}

// The other counters' local id, drawn from TradeCore.
void FillCounterLocalId(CThostFtdcInputOrderFieldEx& record) {
  char localID[19] = {};
  Order_GetOrderLocalID(1, localID, static_cast<int>(sizeof localID));
  SetText(record.OrderLocalID, localID);
  record.RequestID = 1;
}

// The ma counters' local id, numbered and handed to TradeCore; false when none could be drawn.
bool FillMaLocalId(CThostFtdcInputOrderFieldEx& record, int counterType) {
  CString localID;
  int orderBsn = 0;
  if (!tradedesk::DrawMaLocalId(counterType, localID, orderBsn)) return false;
  SetText(record.OrderLocalID, localID.str());
  record.iOrderBsn = orderBsn;
  Order_SetOrderLocalID(localID, orderBsn);
  return true;
}

// The ma option counter's fields; false when the price text could not be made.
bool FillMaOptionFields(CThostFtdcInputOrderFieldEx& record, const CThostFtdcOrderFieldEx& chased,
                        const CString& instrument, double price, int volume) {
  CString priceText;
  if (!tradedesk::FormatOrderPrice(price, 4, priceText)) return false;
  record.llCuacctCode = Order_GetCuacctCode();
  record.iIntOrg = Order_GetIntOrg();
  SetText(record.szStkbd, "15");
  fixed_text::CopyBounded(record.szTrdacct, Order_GetSecuritesTrdacct().GetString(), sizeof record.szTrdacct);
  SetText(record.szOptNum, Order_GetOptNum(instrument).str());
  SetText(record.szOrderPrice, priceText.str());
  record.llOrderQty = volume;
  record.iStkBiz = StkBizOf(chased.Direction, chased.CombOffsetFlag[0]);
  record.iStkBizAction = StkBizActionOf(chased.TimeCondition);
  return true;
}

// The ma stock counter's fields, as the order panel's stock sender writes them; false when a text
// does not fit.
bool FillMaStockReplacement(CThostFtdcInputOrderFieldEx& record, const CThostFtdcOrderFieldEx& chased, double price,
                            int volume) {
  CString priceText;
  if (!tradedesk::FormatOrderPrice(price, tradedesk::kMaStockPriceDecimals, priceText)) return false;
  return tradedesk::FillMaStockFields(
      record, {Text(chased.ExchangeID), chased.Direction, chased.OrderPriceType == '1', priceText, volume});
}

// The counter's own fields and the local id; the failure's status text, or nullptr.
const char* FillCounterFields(CThostFtdcInputOrderFieldEx& record, const CThostFtdcOrderFieldEx& chased,
                              const ReplacementRule& rule, int counterType, const CString& instrument, double price,
                              int volume) {
  if (rule.fields == CounterFields::None) {
    FillCounterLocalId(record);
    return nullptr;
  }
  const bool filled = rule.fields == CounterFields::MaOption
                          ? FillMaOptionFields(record, chased, instrument, price, volume)
                          : FillMaStockReplacement(record, chased, price, volume);
  if (!filled) return "下单失败, 委托信息过长";
  if (!FillMaLocalId(record, counterType)) return "下单失败, 无法生成委托编号";
  return nullptr;
}

// Why no order can go out now, or nullptr when the session is up.
const char* SessionFailure() {
  if (Order_IsConnect() == 0) return "下单失败, 连接断开";
  if (Order_IsLogin() == 0) return "下单失败, 没有登录";
  return nullptr;
}

// Records, announces and sends the replacement; on a refused call the refusal is recorded and
// announced too, and false comes back.
bool InsertReplacement(CThostFtdcInputOrderFieldEx& record, bool maCounter) {
  if (maCounter) {
    record.RequestID = Order_iGetRequestID(false) + 1;
  } else if (Order_GetEnableOrderLibLogFlag()) {
    CString line;
    line.Format("ReqOrderInsert, OrderLocalID=%s, RequestID=%d", std::string(Text(record.OrderLocalID)).c_str(),
                Order_iGetRequestID(false));
    Order_WriteLog(line);
  }
  Order_AddToOrderList(record);
  tradedesk::PostRecord(WM_ORDERINSERTREQ, record);
  if (Order_ReqOrderInsert(&record) == 0) return true;
  const CThostFtdcRspInfoFieldEx rsp = tradedesk::Refusal("调用下单接口失败");
  Order_UpdateFromOrderList(record, rsp);
  tradedesk::PostRecordWithResponse(WM_CATCHPRICEORDERINSERTRSP, rsp, record);
  return false;
}

}  // namespace

int CCatchPriceOrderDlg::SendNewOrder(int nVolume) {
  double price = 0.0;
  if (!ReadNewPrice(price)) return 0;  // the limits may have moved since "确认"
  if (nVolume <= 0) return 0;
  const std::string timeText = win32::LocalTimeText();
  CThostFtdcInputOrderFieldEx record{};
  tradedesk::PasswordWipe wipe(record);
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  if (trader == nullptr) {
    SetStatus("下单失败, 没有登录");
    return 0;
  }
  const int counterType = trader->m_nCounterType;
  const ReplacementRule& rule = RuleOf(counterType);
  const CString instrument = FillReplacement(record, m_order, rule, price, nVolume, timeText);
  if (const char* failure = FillCounterFields(record, m_order, rule, counterType, instrument, price, nVolume)) {
    SetStatus(failure);
    return 0;
  }
  if (const char* failure = SessionFailure(); failure != nullptr) {
    if (rule.sessionInBox) {
      AfxMessageBox(failure);
    } else {
      SetStatus(failure);
    }
    return 0;
  }
  if (InsertReplacement(record, rule.fields != CounterFields::None)) {
    m_replacementLocalID = Text(record.OrderLocalID);
    return 1;
  }
  SetStatus("调用下单接口失败");
  return 0;
}

LRESULT CCatchPriceOrderDlg::OnMemoryRecovery(WPARAM, LPARAM lParam) {
  const auto* memory = reinterpret_cast<const CMemoryInfo*>(lParam);
  if (memory == nullptr) return 0;
  CString instrument = memory->m_strSymbol;
  if (memory->m_cMarket == 9) {
    instrument = Order_GetInstrumentID(memory->m_strSymbol);
  } else if (memory->m_cMarket == 109) {
    CString key, strike, month;
    char callPut = 0;
    instrument.Empty();
    if (!memory->m_strSymbol.IsEmpty()) Order_ParseOptionsSymbol(memory->m_strSymbol, key, instrument, callPut, strike, month);
  }
  if (instrument.IsEmpty() || instrument.CompareNoCase(CString(Text(m_order.InstrumentID))) != 0) return 0;
  const std::vector<K9Format> values = memory->m_vecData.GetK9DataVec();
  for (const K9Format& value : values) {
    CString text;
    switch (value.GetItemNo()) {
      case 101:
        m_dBidPrice = quote::PriceOr(value.GetDouble(), 0.0);
        SetDlgItemText(static_cast<int>(ids::kBidPrice), PriceText(m_dBidPrice));
        break;
      case 102:
        m_dAskPrice = quote::PriceOr(value.GetDouble(), 0.0);
        SetDlgItemText(static_cast<int>(ids::kAskPrice), PriceText(m_dAskPrice));
        break;
      case 113:
        m_nBidVolume = static_cast<int>(value.GetDouble());
        SetDlgItemInt(static_cast<int>(ids::kBidVolume), static_cast<UINT>(m_nBidVolume), TRUE);
        break;
      case 114:
        m_nAskVolume = static_cast<int>(value.GetDouble());
        SetDlgItemInt(static_cast<int>(ids::kAskVolume), static_cast<UINT>(m_nAskVolume), TRUE);
        break;
      case 132:
        m_dUpperLimitPrice = quote::PriceOr(value.GetDouble(), 0.0);
        SetDlgItemText(static_cast<int>(ids::kUpperLimit), PriceText(m_dUpperLimitPrice));
        break;
      case 133:
        m_dLowerLimitPrice = quote::PriceOr(value.GetDouble(), 0.0);
        SetDlgItemText(static_cast<int>(ids::kLowerLimit), PriceText(m_dLowerLimitPrice));
        break;
      default: break;
    }
  }
  return 0;
}

void CCatchPriceOrderDlg::OnCancel() {
  Order_iRemoveCatchPriceOrderDlgWnd(m_hWnd);
  if (m_bModeless) {
    DestroyWindow();
  } else {
    CDialog::OnCancel();
  }
}

void CCatchPriceOrderDlg::PostNcDestroy() {
  CDialog::PostNcDestroy();
  if (m_pRtnDlg != nullptr) m_pRtnDlg->ChaseDialogClosed(this);
  if (m_bModeless) delete this;
}
