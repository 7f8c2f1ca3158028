/*
 * Puts the panel's order into words for TradeCore's confirmation dialog and reports whether the
 * user confirmed. Ask builds the words every line shares (instrument, direction, hedge) and, in
 * option mode, swaps in a formed option contract id. It then fills the lines in one of two ways.
 * For the automatic offset they come from the state's free and pending closeable lots. Otherwise
 * they come from the panel's own offset, with the second row added for a strategy.
 */
#include "OrderConfirmation.h"

#include <algorithm>

#include "CounterFamily.h"
#include "OptionContractId.h"
#include "OrderReader.h"
#include "PanelControls.h"
#include "PanelState.h"
#include "PanelText.h"
#include "PanelToggles.h"
#include "TradeDesk/src/Shared/OrderInput.h"
#include "TradeCore/DlgConfirm.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

// What each line of the confirmation names besides its head, offset, lots and price.
struct ConfirmWords {
  CString instrument;
  CString direction;
  CString hedge;

  CString Line(const char* head, const CString& offset, const CString& lots, const CString& price) const {
    CString text;
    text.Format("%s：%s %s %s %s手 于价格 %s , %s", head, offset.GetString(), instrument.GetString(),
                direction.GetString(), lots.GetString(), price.GetString(), hedge.GetString());
    return text;
  }
};

namespace {

CString ConfirmLots(int lots) {
  CString text;
  text.Format("%d", lots);
  return text;
}

// The confirmation's contract id; its call/put letter is "C" for a call named anywhere, else "P".
CString ConfirmContractId(bool optionCounter, const CString& exchange, const CString& product, const CString& direction,
                          const CString& month, const CString& strike) {
  // A direction text that names no call, an empty one included, still gets 'P'.
  const char letter = direction.Find("看涨") >= 0 || direction.Find("认购") >= 0 ? 'C' : 'P';
  return FormOptionContractId(optionCounter, exchange, product, letter, month, strike);
}

}  // namespace

bool OrderConfirmation::Ask(const CString& strategyCode) const {
  const CounterFamily family = CurrentCounterFamily();
  const bool optionCounter = family == CounterFamily::Option;
  ConfirmWords words;
  words.instrument = TextOf(c_.m_cmbInstrument);
  words.direction = TextOf(c_.m_cmbDirection);
  const char hedge = Hedge(optionCounter, words.hedge);
  // With no counter family the instrument text is shown as typed.
  if (c_.OptionMode() && family != CounterFamily::None) {
    words.instrument = ConfirmContractId(optionCounter, reader_.ExchangeID(), words.instrument, words.direction,
                                         TextOf(c_.m_cmbYearMonth), TextOf(c_.m_cmbStrike));
  }
  CDlgConfirm confirm(&panel_);
  confirm.SetTitle("确认下单");
  if (toggles_.AutomaticOffset()) {
    FillAutoLines(confirm, words, hedge);
  } else {
    FillLines(confirm, words, strategyCode, optionCounter);
  }
  if (confirm.DoModal() != IDOK) return false;
  // A ticked "not again" box hands TradeCore 0, otherwise 1.
  Order_SetOrderBeforeType(confirm.m_bNotAgain == 0 ? 1 : 0);
  return true;
}

// On an option counter only the covered box counts: '4' with "备兑", else '5' with no text.
// Otherwise the hedge box wins over the arbitrage box, and with neither the flag is '1',
// speculation.
char OrderConfirmation::Hedge(bool optionCounter, CString& text) const {
  if (optionCounter) {
    text = c_.m_chkCovered.GetCheck() != 0 ? "备兑" : "";
    return c_.m_chkCovered.GetCheck() != 0 ? '4' : '5';
  }
  if (c_.m_chkHedge.GetCheck() != 0) {
    text = "套保";
    return '3';
  }
  if (c_.m_chkArbitrage.GetCheck() != 0) {
    text = "套利";
    return '2';
  }
  text = "投机";
  return '1';
}

void OrderConfirmation::FillAutoLines(CDlgConfirm& confirm, const ConfirmWords& words, char hedge) const {
  const CString volumeText = TextOf(c_.m_edtVolume);
  const CString priceText = TextOf(c_.m_edtPrice);
  int volume = 0;
  // An unreadable volume counts as 0 in the arithmetic below, while the branches that print
  // volumeText still show it as typed.
  if (!ParseVolume(volumeText, volume)) volume = 0;
  const int closeable = state_.closeable.free;
  const int pending = state_.closeable.pending;
  // Example: with 2 free and 3 pending, 4 lots show a cancel of the 3 pending lots, then a close
  // of min(4, 5) = 4; 7 lots show a close of min(7, 5) = 5.
  if (closeable >= 0 && pending >= 1 && volume > closeable) {
    // The resting close order is looked up by instrument, a direction taken from whether the text
    // names 买入, close offset '1', the hedge flag and the pending lots; its limit price is printed
    // to three decimals.
    const char direction = words.direction.Find("买入") >= 0 ? '0' : '1';
    CThostFtdcOrderFieldEx resting{};
    Order_GetOrderInfoByDetail(resting, words.instrument, direction, '1', hedge, pending);
    CString price;
    price.Format("%.3f", resting.LimitPrice);
    confirm.m_strLine1.Format("撤单：%s %s %s %d手 于价格 %s , %s", "平仓", words.instrument.GetString(),
                              words.direction.GetString(), pending, price.GetString(), words.hedge.GetString());
    confirm.m_strLine2 = words.Line("下单", "平仓", ConfirmLots(std::min(volume, closeable + pending)), priceText);
  } else if (closeable >= 0 && pending >= 1) {
    confirm.m_strLine1 = words.Line("下单", "平仓", ConfirmLots(volume), priceText);
  } else if (closeable > 0 && pending == 0 && volume > closeable) {
    confirm.m_strLine1 = words.Line("下单1", "平仓", ConfirmLots(closeable), priceText);
    confirm.m_strLine2 = words.Line("下单2", "开仓", ConfirmLots(volume - closeable), priceText);
  } else if (closeable > 0 && pending == 0) {
    confirm.m_strLine1 = words.Line("下单", "平仓", volumeText, priceText);
  } else {
    // Reached, for one, when nothing is free and nothing is pending: the whole volume shows as an
    // open.
    confirm.m_strLine1 = words.Line("下单", "开仓", volumeText, priceText);
  }
}

void OrderConfirmation::FillLines(CDlgConfirm& confirm, ConfirmWords& words, const CString& strategyCode,
                                  bool optionCounter) const {
  const CString offsetText = TextOf(c_.m_cmbOffset);
  const CString volumeText = TextOf(c_.m_edtVolume);
  const CString priceText = TextOf(c_.m_edtPrice);
  confirm.m_strLine1 = words.Line("下单1", offsetText, volumeText, priceText);
  // Outside option mode, or with a strategy index of 0 or below, the single line stays.
  if (!c_.OptionMode() || c_.m_cmbStrategy.GetCurSel() <= 0) return;
  const CString direction1 = TextOf(c_.m_cmbDirection1);
  const CString id1 = ConfirmContractId(optionCounter, reader_.ExchangeID(), TextOf(c_.m_cmbInstrument1), direction1,
                                        TextOf(c_.m_cmbYearMonth1), TextOf(c_.m_cmbStrike1));
  // A three-character strategy code is a CZCE combination, shown as one line named "code
  // first&second" the way CzceCombination sends it. The shared words are changed here, which is
  // why they are not const.
  if (strategyCode.GetLength() == 3) {
    words.instrument = strategyCode + " " + words.instrument + "&" + id1;
    confirm.m_strLine1 = words.Line("下单", offsetText, volumeText, priceText);
  } else {
    confirm.m_strLine2.Format("下单2：%s %s %s %s手 于价格 %s", offsetText.GetString(), id1.GetString(),
                              direction1.GetString(), volumeText.GetString(), TextOf(c_.m_edtPrice1).GetString());
  }
}

}  // namespace tradedesk
