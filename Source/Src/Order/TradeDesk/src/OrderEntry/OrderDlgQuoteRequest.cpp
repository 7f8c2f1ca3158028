// The order panel's trial margin and request for quote, both for the futures counters.
#include <cstdlib>

#include "CounterFamily.h"
#include "OptionContractId.h"
#include "PanelText.h"
#include "SpinValues.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderDlg.h"
#include "Win32/FixedText.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;
using tradedesk::TextOf;

namespace {

// Gives "B" only when the selected text contains "买入" (buy). No selection, or any other text,
// gives "S", so an empty direction list counts as a sell.
const char* SideOf(const CComboBox& direction) {
  const int selected = direction.GetCurSel();
  if (selected < 0) return "S";
  CString text;
  direction.GetLBText(selected, text);
  return text.Find("买入") >= 0 ? "B" : "S";
}

// Maps four exchange ids to the one-digit codes the margin call takes; any other id is passed
// through unchanged.
CString MarginExchangeCode(const CString& exchangeID) {
  if (exchangeID == "CFFEX") return "0";
  if (exchangeID == "SHFE") return "1";
  if (exchangeID == "CZCE") return "2";
  if (exchangeID == "DCE") return "3";
  return exchangeID;
}

}  // namespace

// Reads row 2 as the first leg and row 1 as the second, and writes the margin returned by
// Order_lCalcMargin into the trial-margin label with two decimals. It does nothing, and shows
// nothing, when the row-2 instrument id is shorter than three characters or when the volume text
// is empty or exactly "0".
void COrderDlg::OnBtnTrialCalc() {
  if (m_row.instrumentID.GetLength() < 3) return;
  const CString exchange = MarginExchangeCode(GetCurExchangeID());
  const CString broker = Order_GetBrokerID();
  const CString user = Order_GetUserID();
  const char* direction = SideOf(m_cmbDirection);
  const char* direction1 = SideOf(m_cmbDirection1);
  const CString volumeText = TextOf(m_edtVolume);
  if (volumeText.IsEmpty() || volumeText == "0") return;
  // An estimate: the leading numbers of the texts count ("市价" is price 0).
  const int volume = tradedesk::LeadingInt(volumeText);
  const double price = tradedesk::LeadingDecimal(TextOf(m_edtPrice));
  const char productClass = Order_GetProductClassTypeByInstrumentID(m_row.instrumentID);
  // Product classes '1', '5' and '6' count as options ("O"); every other class, including an
  // unknown one, counts as futures ("F").
  const char* productKind = productClass == '1' || productClass == '5' || productClass == '6' ? "O" : "F";
  const bool sells = direction[0] == 'S';
  const char* combFlag = "N";
  const char* combCode = "";
  // Only strategy list positions 3, 7, 4 and 8 mark a combination, and the row-2 side picks the
  // code of the pair. For example, position 4 with a sell gives "10". Any other position leaves
  // the flag "N" and the code empty. The test is by index, so reordering the strategy list changes
  // the result.
  switch (m_cmbStrategy.GetCurSel()) {
    case 3:
    case 7:
      combFlag = "Y";
      combCode = sells ? "08" : "07";
      break;
    case 4:
    case 8:
      combFlag = "Y";
      combCode = sells ? "10" : "09";
      break;
    default:
      break;
  }
  // The two pre-settlement prices are the ones ShowOrderPrice last stored for each row from a
  // quote.
  const double margin = Order_lCalcMargin("N", exchange, broker, user, combCode, productKind, m_row.instrumentID,
                                          direction, m_row1.instrumentID, direction1, volume, price, 0.0, "1", combFlag,
                                          m_row.preSettle, m_row1.preSettle);
  CString text;
  text.Format("%.2f", margin);
  m_stcTrialMargin.SetWindowText(text);
}

// Sends a request for quote for the instrument text as typed. In option mode with a known counter
// family, it sends the option contract id formed from the year-month, strike and direction
// instead.
void COrderDlg::OnBtnForQuote() {
  CString instrument = TextOf(m_cmbInstrument);
  if (instrument.IsEmpty()) {
    AfxMessageBox("合约不能为空");
    m_cmbInstrument.SetFocus();
    return;
  }
  const CounterFamily family = CurrentCounterFamily();
  if (m_chkOption.GetCheck() != 0) {
    CString directionText;
    if (m_cmbDirection.GetCurSel() >= 0) m_cmbDirection.GetLBText(m_cmbDirection.GetCurSel(), directionText);
    const char letter = tradedesk::OptionLetterOf(directionText);
    // The strike check comes before the letter test, so a missing strike is reported even when the
    // direction names no option type.
    if (m_cmbStrike.GetCurSel() < 0) {
      AfxMessageBox("执行价为空");
      m_cmbStrike.SetFocus();
      return;
    }
    // A direction that names no option type gives no option id to ask for.
    if (letter == 0) return;
    if (family != CounterFamily::None) {
      instrument = tradedesk::FormOptionContractId(family == CounterFamily::Option, GetCurExchangeID(), instrument,
                                                   letter, TextOf(m_cmbYearMonth), TextOf(m_cmbStrike));
    }
  }
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  if (trader == nullptr) return;
  // Only the CTP and CTP option counters take a request for quote; any other counter returns
  // without a message.
  if (!Order_IsCTPCounter(trader->m_nCounterType) && !Order_IsCTP_OPTCounter(trader->m_nCounterType)) return;

  CThostFtdcInputForQuoteFieldEx request{};
  const CString user = Order_GetUserID();
  fixed_text::SetText(request.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(request.InvestorID, user.str());
  fixed_text::SetText(request.InstrumentID, instrument.str());
  fixed_text::SetText(request.UserID, user.str());
  // StopQuery also runs after the failure message box, so each StartQuery is paired with a
  // StopQuery.
  Order_StartQuery();
  if (Order_ReqForQuoteInsert(&request) != 0) {
    MessageBox("询价请求失败! \r\n调用询价接口失败! ", "错误提示", MB_ICONERROR);
  }
  Order_StopQuery();
}
