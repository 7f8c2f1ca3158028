/*
 * Shows a notice text as an HTML page in a dialog and, when the dialog closes, reminds the user of
 * held contracts near expiry. OnInitDialog puts an HTML control in the template static's place and
 * loads the page built from m_strText. The reshow timer loads the page once more, and OnSize keeps
 * the control filling the dialog above the centred close button. OnCancel destroys the
 * placeholder, closes the dialog, then builds the reminder from TradeCore's positions and shows it
 * only when some position qualifies.
 */
#include "TradeDesk/ExpireNoticeDlg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "TradeDesk/src/Shared/MarketCode.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Win32/ComStream.h"
#include <cstring>

#include "Win32/FixedText.h"

namespace {

constexpr UINT_PTR kTimerReshow = 20002;
constexpr int kDayDigits = 3;

const afx::DialogTemplateRegistration g_noticeTemplate({
    IDD_EXPIRE_NOTICE, "通知", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT, 0, 0,
    320, 200, "宋体", 9,
    {
        {IDC_STC_NOTICE_HTML, WC_STATIC, "", WS_VISIBLE | SS_CENTER, 5, 5, 310, 170},
        {IDCANCEL, WC_BUTTON, "关闭", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 135, 180, 50, 14},
    }});

// Counts the characters of the decimal text, sign included: 120 gives 3 and -5 gives 2.
int Digits(int value) { return static_cast<int>(std::to_string(value).size()); }

// A negative count gives no blanks, so a value wider than its column simply gets no padding.
CString Blanks(int count) { return CString(std::string(static_cast<std::size_t>(std::max(count, 0)), ' ')); }

// The contract whose expiry a position's instrument stands for; empty to skip it.
CString ExpiryContract(const CThostFtdcInvestorPositionFieldEx& position, const CString& symbol) {
  const CString exchange(fixed_text::Text(position.ExchangeID));
  const unsigned char market = tradedesk::MarketCodeByExchange(exchange, symbol);
  // An option's expiry is looked up by the instrument part that Order_ParseOptionsSymbol takes
  // from the symbol. Symbols of the two stock exchanges are used as they are, and anything else
  // goes through Order_GetInstrumentID.
  if (market == tradedesk::kMarketOption) {
    if (symbol.IsEmpty()) return CString();
    CString key, instrument, strike, month;
    char callPut = 0;
    Order_ParseOptionsSymbol(symbol, key, instrument, callPut, strike, month);
    return instrument;
  }
  if (market == tradedesk::kMarketSse || market == tradedesk::kMarketSze) return symbol;
  return Order_GetInstrumentID(symbol);
}

// Shows a page through the document's stream interface, as the HTML control loads one. Any step
// that fails ends the load quietly.
void LoadPage(CHtmlView& view, const CString& page) {
  const std::size_t length = static_cast<std::size_t>(page.GetLength());
  // The block is one zeroed byte longer than the text, so the copied page ends with a NUL.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 1);
  if (block == nullptr) return;
  std::memcpy(GlobalLock(block), page.GetString(), length);
  GlobalUnlock(block);
  win32::ComPtr<IStream> stream;
  // With TRUE the stream owns the block and frees it when released. The block is freed here only
  // when no stream was made.
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, stream.Receive()))) {
    GlobalFree(block);
    return;
  }
  win32::ComPtr<IDispatch> dispatch;
  *dispatch.Receive() = view.GetHtmlDocument();
  if (!dispatch) return;
  win32::ComPtr<IHTMLDocument2> document;
  if (FAILED(dispatch->QueryInterface(IID_IHTMLDocument2, document.ReceiveVoid()))) return;
  win32::ComPtr<IPersistStreamInit> persist;
  if (FAILED(document->QueryInterface(IID_IPersistStreamInit, persist.ReceiveVoid()))) return;
  // InitNew clears the document first, so an empty page leaves it blank.
  if (FAILED(persist->InitNew())) return;
  if (!page.IsEmpty()) persist->Load(stream.get());
}

}  // namespace

BEGIN_MESSAGE_MAP(CExpireNoticeDlg, CDialog)
  ON_WM_TIMER()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CExpireNoticeDlg::CExpireNoticeDlg(CWnd* pParent) : CDialog(IDD_EXPIRE_NOTICE, pParent), m_strCaption("通知") {}

CExpireNoticeDlg::~CExpireNoticeDlg() = default;

// Wraps the notice in a page that declares gb2312, so the Chinese text is decoded. A text of 0 or
// 1 characters gives an empty page, which LoadPage shows as a blank document.
CString CExpireNoticeDlg::BuildPage(const CString& text) {
  // The notice itself is what may be too short to show; the page always has its wrapper.
  if (text.GetLength() < 2) return CString();
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>" + text +
         "</body></html>";
}

BOOL CExpireNoticeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect area;
  if (CWnd* templateStatic = GetDlgItem(IDC_STC_NOTICE_HTML)) {
    templateStatic->GetWindowRect(&area);
    ScreenToClient(&area);
  }
  auto html = std::make_unique<CHtmlCtrl>();
  // The HTML control takes the template static's place and id; a plain static stays behind it
  // until the dialog closes.
  if (html->CreateFromStatic(IDC_STC_NOTICE_HTML, this)) {
    CStatic placeholder;
    if (placeholder.Create("", WS_CHILD | WS_VISIBLE | SS_CENTER, area, this, IDC_STC_NOTICE_HTML)) {
      placeholder.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      // Unsubclassing detaches the window from the local CStatic, so the window outlives this
      // scope. OnCancel later destroys it through the handle kept here.
      m_hPlaceholder = placeholder.UnsubclassWindow();
    }
    m_pHtml = std::move(html);
    // The control is first navigated to a blank page, and the notice is then loaded into its
    // document.
    m_pHtml->Navigate2("about:blank");
    ShowHtml();
  }
  SetWindowText(m_strCaption);
  return TRUE;
}

void CExpireNoticeDlg::ShowHtml() {
  if (!m_pHtml) return;
  LoadPage(*m_pHtml, BuildPage(m_strText));
}

void CExpireNoticeDlg::OnTimer(UINT_PTR nIDEvent) {
  // The timer is killed before the reload, so it fires only once.
  if (nIDEvent == kTimerReshow) {
    KillTimer(kTimerReshow);
    ShowHtml();
  }
  CDialog::OnTimer(nIDEvent);
}

void CExpireNoticeDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (!m_pHtml || m_pHtml->GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // The control gets a 5-pixel margin on the left, top and right, and 32 pixels below for the
  // button. In a 400x300 client it spans (5,5)-(395,268), and a 75-pixel button goes to x = 5 +
  // (390 - 75) / 2 = 162 and y = 271.
  client.left += 5;
  client.top += 5;
  client.right -= 5;
  client.bottom -= 32;
  m_pHtml->MoveWindow(&client);
  if (CWnd* close = GetDlgItem(IDCANCEL)) {
    CRect button;
    close->GetWindowRect(&button);
    close->MoveWindow(client.left + (client.Width() - button.Width()) / 2, client.bottom - 2 + 5, button.Width(),
                      button.Height());
  }
}

// "关闭" and Escape: the dialog closes, then the reminder of contracts near expiry.
void CExpireNoticeDlg::OnCancel() {
  if (m_hPlaceholder != nullptr) {
    ::DestroyWindow(m_hPlaceholder);
    m_hPlaceholder = nullptr;
  }
  CDialog::OnCancel();
  BuildExpireText();
}

CString CExpireNoticeDlg::ExpireReminderText() {
  // The ma counter gets no reminder.
  if (tradecore::IsMaCounter()) return CString();
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  std::sort(positions.begin(), positions.end(), less_Position);

  const auto isCombination = [](const CThostFtdcInvestorPositionFieldEx& position) {
    return fixed_text::Text(position.InstrumentID).find('&') != std::string_view::npos;
  };
  // Widths are taken from every non-combination position, even those with no volume or far from
  // expiry, so the columns line up across all the lines shown.
  int longestInstrument = 0;
  int largestVolume = 0;
  for (const auto& position : positions) {
    if (isCombination(position)) continue;
    longestInstrument = std::max(longestInstrument, static_cast<int>(fixed_text::Text(position.InstrumentID).size()));
    largestVolume = std::max(largestVolume, position.Position);
  }
  const int advance = Order_iGetAnvanceDate();
  CString lines;
  for (const auto& position : positions) {
    if (position.Position <= 0 || isCombination(position)) continue;
    const CString instrument(fixed_text::Text(position.InstrumentID));
    const CString symbol = Order_GetSymbolID(instrument);
    if (symbol.Find('&') >= 0) continue;
    CString expireDate;
    const int days = Order_GetExpireDateAndDays(ExpiryContract(position, symbol), expireDate);
    // A result of -1 is skipped, as is any contract whose days exceed the advance days from
    // Order_iGetAnvanceDate.
    if (days == -1 || days > advance) continue;
    const bool buy = position.PosiDirection == '2' || position.PosiDirection == 'L';
    const char* hedge = position.HedgeFlag == '1' ? "投机" : position.HedgeFlag == '3' ? "套保" : "";
    CString line;
    // Each value is padded after it. With a longest instrument of 6 characters, a 4-character one
    // gets 2 blanks; a volume of 5 under a largest of 120 gets 2; and 7 days gets 2 to fill
    // kDayDigits.
    line.Format("合约 %s,%s 持仓 %d%s 手, %s, %s, 距到期日 %d%s 天 \n", instrument.GetString(),
                Blanks(longestInstrument - instrument.GetLength()).GetString(), position.Position,
                Blanks(Digits(largestVolume) - Digits(position.Position)).GetString(), buy ? "买" : "卖", hedge, days,
                Blanks(kDayDigits - Digits(days)).GetString());
    lines += line;
  }
  return lines;
}

void CExpireNoticeDlg::BuildExpireText() {
  const CString lines = ExpireReminderText();
  if (lines.IsEmpty()) return;
  MessageBox(lines, "合约到期提示", MB_OK);
}
