/*
 * Reconfigures the order panel for the counter family, the option mode and the combination
 * strategy. ResetLists rebuilds the exchange and offset combos, and SetOptionBox locks or frees
 * the option checkbox. RefillDirections picks the direction items and the hedge flag, while
 * ShowRows and ShowStrategy show or hide row 1 and each family's columns. Every method works only
 * on the shared PanelControls, so the order in which a caller runs them decides what ends up
 * visible; for example, ShowStrategy sets the covered-call controls again on option counters after
 * ShowRows. Rebuilt lists keep their previous selection, by index or by text.
 */
#include "ModeSwitch.h"

#include "ContractSelector.h"
#include "OrderReader.h"
#include "PanelControls.h"
#include "PanelText.h"
#include "PanelToggles.h"
#include "StrategyBox.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

constexpr std::initializer_list<const char*> kBuySell{"买入", "卖出"};
constexpr std::initializer_list<const char*> kFuturesOptionActions{"买入看涨期权", "卖出看涨期权", "买入看跌期权",
                                                                   "卖出看跌期权"};
constexpr std::initializer_list<const char*> kStockOptionActions{"买入认购期权", "卖出认购期权", "买入认沽期权",
                                                                 "卖出认沽期权"};

}  // namespace

void ModeSwitch::ResetLists(CounterFamily family) {
  int exchange = c_.m_cmbExchange.GetCurSel();
  // The indices are read before ResetContent clears them, and an empty selection falls back to 0.
  const int offset = c_.m_cmbOffset.GetCurSel() < 0 ? 0 : c_.m_cmbOffset.GetCurSel();
  if (exchange < 0) exchange = 0;
  c_.m_cmbExchange.ResetContent();
  c_.m_cmbOffset.ResetContent();
  const bool futures = family == CounterFamily::Futures;
  ShowWindows({&c_.m_btnTrialCalc, &c_.m_stcTrialMargin, &c_.m_btnForQuote}, futures);
  if (futures) {
    c_.m_stcTrialMargin.SetWindowText("");
    ShowWindows({&c_.m_cmbYearMonth, &c_.m_cmbYearMonth1, &c_.m_stcYearMonth}, false);
    for (const char* item : {"CFFEX-中金所", "DCE-大商所", "CZCE-郑商所", "SHFE-上期所"}) c_.m_cmbExchange.AddString(item);
    for (const char* item : {"开仓", "平仓", "平今"}) c_.m_cmbOffset.AddString(item);
    ShowWindows({toggles_.OpenCloseButton(), &c_.m_stcSplit, &c_.m_stcOffset, &c_.m_cmbOffset}, true);
  } else {
    for (const char* item : {"SSE-上交所", "SZE-深交所"}) c_.m_cmbExchange.AddString(item);
    // Only two exchanges are listed outside futures, so a kept futures index of 2 or 3 falls back
    // to the first.
    if (exchange > 1) exchange = 0;
    for (const char* item : {"开仓", "平仓"}) c_.m_cmbOffset.AddString(item);
    // Outside futures these controls are shown only for option counters and hidden for stock
    // counters.
    ShowWindows({&c_.m_cmbYearMonth, &c_.m_cmbYearMonth1, &c_.m_stcYearMonth, toggles_.OpenCloseButton(),
                 &c_.m_stcSplit, &c_.m_stcOffset, &c_.m_cmbOffset},
                family == CounterFamily::Option);
  }
  c_.m_cmbExchange.SetCurSel(exchange);
  c_.m_cmbOffset.SetCurSel(offset);
}

bool ModeSwitch::SetOptionBox(CounterFamily family) {
  switch (family) {
    case CounterFamily::Option:
      c_.m_chkOption.SetCheck(BST_CHECKED);
      // Option and stock counters fix the box's state and disable it, futures counters leave the
      // user's check as it is, and with no trader object the box is left alone.
      c_.m_chkOption.EnableWindow(FALSE);
      break;
    case CounterFamily::Stock:
      c_.m_chkOption.SetCheck(BST_UNCHECKED);
      c_.m_chkOption.EnableWindow(FALSE);
      break;
    case CounterFamily::Futures:
      c_.m_chkOption.EnableWindow(TRUE);
      break;
    case CounterFamily::None:
      break;
  }
  // The result is read back from the controls, so on futures it reflects the user's current check.
  return c_.OptionMode();
}

void ModeSwitch::RefillDirectionLists(std::initializer_list<const char*> items,
                                      std::initializer_list<const char*> items1) {
  const CString kept = TextOf(c_.m_cmbDirection);
  const CString kept1 = TextOf(c_.m_cmbDirection1);
  c_.m_cmbDirection.ResetContent();
  c_.m_cmbDirection1.ResetContent();
  for (const char* item : items) c_.m_cmbDirection.AddString(item);
  for (const char* item : items1) c_.m_cmbDirection1.AddString(item);
  // Each list selects its previous text again when the new items contain it.
  SelectExact(c_.m_cmbDirection, kept, true);
  SelectExact(c_.m_cmbDirection1, kept1, true);
}

void ModeSwitch::RefillDirections(bool optionMode) {
  if (CurrentCounterFamily() != CounterFamily::Option) {
    // Non-option counters pass the reader's hedge to TradeCore before the lists change.
    Order_SetOrderDlgHedge(reader_.Hedge());
    if (optionMode) {
      RefillDirectionLists(kFuturesOptionActions, kFuturesOptionActions);
    } else {
      // Plain futures leave row 1's direction list empty.
      RefillDirectionLists(kBuySell, {});
    }
  } else if (!optionMode) {
    RefillDirectionLists(kBuySell, kBuySell);
  } else if (c_.m_chkCovered.GetCheck() != 0) {
    // A covered call: open by selling the call, close by buying it back.
    Order_SetOrderDlgHedge('4');
    // A covered call is single-leg, so the strategy is forced to the first entry and ShowStrategy
    // hides row 1.
    c_.m_cmbStrategy.SetCurSel(0);
    ShowStrategy();
    const CString offset = TextOf(c_.m_cmbOffset);
    if (offset == "开仓") {
      RefillDirectionLists({"卖出认购期权"}, {"卖出认购期权"});
    } else if (offset == "平仓") {
      RefillDirectionLists({"买入认购期权"}, {"买入认购期权"});
    } else {
      // With any other offset text, both direction lists end up empty.
      RefillDirectionLists({}, {});
    }
  } else {
    Order_SetOrderDlgHedge('5');
    RefillDirectionLists(kStockOptionActions, kStockOptionActions);
  }
}

void ModeSwitch::ShowRows(CounterFamily family, bool optionMode) {
  ShowWindows({&c_.m_cmbStrategy, &c_.m_cmbInstrument1, &c_.m_cmbStrike, &c_.m_cmbStrike1, &c_.m_cmbDirection1,
               &c_.m_edtPrice1, &c_.m_spinPrice1, &c_.m_stcStrike},
              optionMode);
  bool yearMonthShown = optionMode;
  if (family == CounterFamily::Futures) {
    // The hedge column, with its caption.
    ShowWindows({&c_.m_chkArbitrage, &c_.m_chkHedge, &c_.m_stcHedge}, true);
    // Futures never show the month column, even in option mode.
    yearMonthShown = false;
  } else if (family != CounterFamily::None) {
    ShowWindows({&c_.m_chkArbitrage, &c_.m_chkHedge, &c_.m_stcHedge}, false);
  }
  ShowWindows({&c_.m_stcYearMonth, &c_.m_cmbYearMonth, &c_.m_cmbYearMonth1}, yearMonthShown);
  // The covered box and unit fields show only for a single-leg order while the month column is
  // visible.
  const bool coveredShown = c_.m_cmbStrategy.GetCurSel() == 0 && yearMonthShown;
  ShowWindows({&c_.m_chkCovered, &c_.m_stcLots, &c_.m_stcUnit, &c_.m_stcUnitValue}, coveredShown);
}

void ModeSwitch::ShowStrategy() {
  const int strategy = c_.m_cmbStrategy.GetCurSel();
  const std::initializer_list<CWnd*> rowOne{&c_.m_cmbInstrument1, &c_.m_cmbStrike1, &c_.m_cmbDirection1,
                                            &c_.m_edtPrice1, &c_.m_spinPrice1};
  if (strategy == 0) {
    ShowWindows(rowOne, false);
  } else {
    // A two-leg order takes its offset from the list: the automatic mode ends with its button.
    toggles_.EndAutomaticOffset();
    c_.m_stcSplit.ShowWindow(SW_HIDE);
    ShowWindows(rowOne, true);
    const bool czce = strategy == kCzceStraddle || strategy == kCzceStrangle;
    // CZCE combinations take row 1's instrument and action from row 2, so those combos are
    // disabled and row 1's price is hidden.
    c_.m_cmbInstrument1.EnableWindow(czce ? FALSE : TRUE);
    c_.m_cmbDirection1.EnableWindow(czce ? FALSE : TRUE);
    ShowWindows({&c_.m_edtPrice1, &c_.m_spinPrice1}, !czce);
    if (czce) {
      // Row 1's instrument is set to row 2's text before the leg is derived.
      SelectExact(c_.m_cmbInstrument1, TextOf(c_.m_cmbInstrument), false);
      MatchCzceAction();
      selector_.SetCzceComboLeg1(strategy, TextOf(c_.m_cmbInstrument), TextOf(c_.m_cmbStrike));
    }
  }
  if (CurrentCounterFamily() == CounterFamily::Option) {
    c_.m_cmbYearMonth1.ShowWindow(strategy == 0 ? SW_HIDE : SW_SHOW);
    ShowWindows({&c_.m_chkCovered, &c_.m_stcLots, &c_.m_stcUnit, &c_.m_stcUnitValue}, strategy == 0);
  }
  c_.m_cmbExchange.SetFocus();
}

void ModeSwitch::MatchCzceAction() {
  // The indices follow the four-item action lists (buy call, sell call, buy put, sell put), each
  // mapping to the same side of the other type: 1 (sell call) maps to 3 (sell put).
  static constexpr int kOtherOptionType[] = {2, 3, 0, 1};
  const int direction = c_.m_cmbDirection.GetCurSel();
  // A direction outside 0 to 3, such as no selection, leaves row 1 unchanged.
  if (direction >= 0 && direction < 4) c_.m_cmbDirection1.SetCurSel(kOtherOptionType[direction]);
}

}  // namespace tradedesk
