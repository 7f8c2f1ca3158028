/*
 * Computes an order's trial margin from the panel's rows and state through Order_lCalcMargin and
 * writes it beside the trial button. It also builds and sends a request for quote for row 2's
 * instrument, only on the counter types checked there.
 */
#include "PanelQueries.h"

#include <cstdlib>

#include "CounterFamily.h"
#include "OptionContractId.h"
#include "PanelText.h"
#include "SpinValues.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "OrderReader.h"
#include "PanelControls.h"
#include "PanelState.h"
#include "Win32/FixedText.h"

namespace tradedesk {
namespace {

// The margin question's side of a row: "B" for a buy, else "S".
const char* MarginSideOf(const CComboBox& direction) { return SelectionNames(direction, "买入") ? "B" : "S"; }

// Four exchange IDs map to single-digit codes; any other ID is passed through unchanged.
CString MarginExchangeCode(const CString& exchangeID) {
  if (exchangeID == "CFFEX") return "0";
  if (exchangeID == "SHFE") return "1";
  if (exchangeID == "CZCE") return "2";
  if (exchangeID == "DCE") return "3";
  return exchangeID;
}

}  // namespace

void ShowTrialMargin(PanelControls& c, const PanelState& state, const OrderReader& reader) {
  // An instrument ID shorter than three characters leaves the previously shown margin untouched.
  if (state.row.instrumentID.GetLength() < 3) return;
  const CString exchange = MarginExchangeCode(reader.ExchangeID());
  const CString broker = Order_GetBrokerID();
  const CString user = Order_GetUserID();
  const char* direction = MarginSideOf(c.m_cmbDirection);
  const char* direction1 = MarginSideOf(c.m_cmbDirection1);
  const CString volumeText = TextOf(c.m_edtVolume);
  // An empty volume or exactly "0" skips the question, again leaving the old margin text.
  if (volumeText.IsEmpty() || volumeText == "0") return;
  // An estimate: the leading numbers of the texts count ("市价" is price 0).
  const int volume = LeadingInt(volumeText);
  const double price = LeadingDecimal(TextOf(c.m_edtPrice));
  const char productClass = Order_GetProductClassTypeByInstrumentID(state.row.instrumentID);
  // Product classes '1', '5' and '6' send "O"; every other class sends "F".
  const char* productKind = productClass == '1' || productClass == '5' || productClass == '6' ? "O" : "F";
  // The side that picks the combination code comes from row 2's direction only.
  const bool sells = direction[0] == 'S';
  const char* combFlag = "N";
  const char* combCode = "";
  // Selections 3 and 7 share one code pair and 4 and 8 another, each with flag "Y" and a code
  // chosen by row 2's side. Every other selection, including none (-1), sends flag "N" and an
  // empty code.
  switch (c.m_cmbStrategy.GetCurSel()) {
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
  // Row 1's instrument, side and pre-settlement are always passed as the second leg, whatever the
  // strategy.
  const double margin = Order_lCalcMargin("N", exchange, broker, user, combCode, productKind, state.row.instrumentID,
                                          direction, state.row1.instrumentID, direction1, volume, price, 0.0, "1", combFlag,
                                          state.row.preSettle, state.row1.preSettle);
  CString text;
  text.Format("%.2f", margin);
  c.m_stcTrialMargin.SetWindowText(text);
}

// Checks run in order: empty instrument, then, in option mode, missing strike, then a direction
// giving no option letter. Only the first two are told to the user.
void RequestForQuote(CWnd& panel, PanelControls& c, const OrderReader& reader) {
  CString instrument = TextOf(c.m_cmbInstrument);
  if (instrument.IsEmpty()) {
    Refuse("合约不能为空", c.m_cmbInstrument);
    return;
  }
  const CounterFamily family = CurrentCounterFamily();
  if (c.m_chkOption.GetCheck() != 0) {
    const char letter = OptionLetterOf(SelectedText(c.m_cmbDirection));
    if (c.m_cmbStrike.GetCurSel() < 0) {
      Refuse("执行价为空", c.m_cmbStrike);
      return;
    }
    // A direction that names no option type gives no option id to ask for.
    if (letter == 0) return;
    // With no counter family, the typed instrument is sent as is, without forming an option ID.
    if (family != CounterFamily::None) {
      instrument = FormOptionContractId(family == CounterFamily::Option, reader.ExchangeID(), instrument,
                                                   letter, TextOf(c.m_cmbYearMonth), TextOf(c.m_cmbStrike));
    }
  }
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  // A missing trader object or a counter of another type returns silently, with no message.
  if (trader == nullptr) return;
  if (!Order_IsCTPCounter(trader->m_nCounterType) && !Order_IsCTP_OPTCounter(trader->m_nCounterType)) return;

  // Value-initialised, so every field not set below is zero.
  CThostFtdcInputForQuoteFieldEx request{};
  const CString user = Order_GetUserID();
  fixed_text::SetText(request.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(request.InvestorID, user.str());
  fixed_text::SetText(request.InstrumentID, instrument.str());
  fixed_text::SetText(request.UserID, user.str());
  // The stop call runs whether or not the insert fails.
  Order_StartQuery();
  if (Order_ReqForQuoteInsert(&request) != 0) {
    panel.MessageBox("询价请求失败! \r\n调用询价接口失败! ", "错误提示", MB_ICONERROR);
  }
  Order_StopQuery();
}

}  // namespace tradedesk
