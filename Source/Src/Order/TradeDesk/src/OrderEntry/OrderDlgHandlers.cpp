// The panel's handlers of its lists, boxes and buttons, of the messages from outside and the
// hooks the order view calls; each hands the work to the panel's parts.
#include "CounterFamily.h"
#include "PaneRoot/OrderPriceAgent.h"
#include "PanelParts.h"
#include "PanelQueries.h"
#include "PanelText.h"
#include "StrategyBox.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderSettings.h"
#include "TradeDesk/TradeDeskResource.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;
using tradedesk::SelectedText;
using tradedesk::TextOf;

// ---------------------------------------------------------------------------------------------
// The counter, the option mode and the layout

void COrderDlg::ResetByCounterType() {
  // The lists are reset only for a known counter family, but the option switch is rerun in every
  // case.
  const CounterFamily family = CurrentCounterFamily();
  if (family != CounterFamily::None) m_parts->modes.ResetLists(family);
  OnCheckOption();
}

// The exchange and direction handlers refresh the lists before the rows are shown and the layout
// is chosen. The strategy handler runs only in option mode. The direction handler runs once more
// after focus moves to the exchange list.
void COrderDlg::OnCheckOption() {
  tradedesk::ModeSwitch& modes = m_parts->modes;
  const CounterFamily family = CurrentCounterFamily();
  const bool optionMode = modes.SetOptionBox(family);
  if (family != CounterFamily::None) modes.RefillDirections(optionMode);
  OnSelchangeExchange();
  OnSelchangeDirection();
  modes.ShowRows(family, optionMode);
  LayoutControls(optionMode);
  if (optionMode) OnSelchangeStrategy();
  m_parts->controls.m_cmbExchange.SetFocus();
  OnSelchangeDirection();
}

void COrderDlg::LayoutControls(bool twoRows) { m_parts->layout.Layout(twoRows); }

// Behaves as if the user had cleared the option box: the box is unchecked, then the same option
// switch runs.
LRESULT COrderDlg::OnClearOptionMode(WPARAM, LPARAM) {
  m_parts->controls.m_chkOption.SetCheck(BST_UNCHECKED);
  OnCheckOption();
  return 0;
}

// The controls are re-enabled before the reset, so the counter-based reset works on live controls.
void COrderDlg::OnSendSelfOrderStatus() {
  tradedesk::PanelControls& c = m_parts->controls;
  tradedesk::EnableWindows({&c.m_chkOption, &c.m_cmbStrategy, &c.m_cmbExchange, &c.m_edtVolume, &c.m_spinVolume},
                           true);
  ResetByCounterType();
}

// ---------------------------------------------------------------------------------------------
// Lists

void COrderDlg::OnSelchangeDirection() {
  // With no direction selected, nothing is recoloured and no strike or CZCE matching happens.
  if (m_parts->controls.m_cmbDirection.GetCurSel() < 0) return;
  m_parts->colours.ColourToggles();
  OnSelchangeStrike();
  // Only strategies listed after the custom entry, which are indices above kCustomStrategy, get
  // the CZCE action matched to the new direction.
  if (m_parts->controls.m_cmbStrategy.GetCurSel() > tradedesk::kCustomStrategy) m_parts->modes.MatchCzceAction();
  Invalidate();
}

void COrderDlg::OnSelchangeDirection1() {
  if (m_parts->controls.m_cmbDirection1.GetCurSel() >= 0) OnSelchangeStrike1();
}

void COrderDlg::OnSelchangeExchange() { m_parts->lists.ExchangeChosen(); }
void COrderDlg::OnSelchangeStrategy() { m_parts->modes.ShowStrategy(); }

void COrderDlg::OnSelchangeInstrument() {
  if (m_parts->controls.m_cmbInstrument.GetCurSel() < 0) return;
  m_parts->selector.ChooseRowTwo(SelectedText(m_parts->controls.m_cmbInstrument), tradedesk::kInstrumentChosen);
}

// Texts of three characters or fewer are ignored, and longer ones are passed on upper-cased.
// MakeUpper changes text in place and returns it.
void COrderDlg::OnEditchangeInstrument() {
  CString text = TextOf(m_parts->controls.m_cmbInstrument);
  if (text.GetLength() <= 3) return;
  m_parts->selector.ChooseRowTwo(text.MakeUpper(), tradedesk::kInstrumentChosen);
}

void COrderDlg::OnSelchangeYearMonth() {
  if (m_parts->controls.m_cmbInstrument.GetCurSel() < 0) return;
  m_parts->selector.ChooseRowTwo(SelectedText(m_parts->controls.m_cmbInstrument), tradedesk::kMonthChosen);
}

void COrderDlg::OnSelchangeStrike() {
  if (m_parts->controls.m_cmbInstrument.GetCurSel() < 0) return;
  m_parts->selector.ChooseRowTwo(SelectedText(m_parts->controls.m_cmbInstrument), tradedesk::kStrikeChosen);
}

void COrderDlg::OnSelchangeInstrument1() {
  if (m_parts->controls.m_cmbInstrument1.GetCurSel() < 0) return;
  // The last argument is true for an instrument change and false for the strike handler below; the
  // year-month handler reuses this path.
  m_parts->selector.ChooseRowOne(SelectedText(m_parts->controls.m_cmbInstrument1), true);
}

void COrderDlg::OnSelchangeYearMonth1() { OnSelchangeInstrument1(); }

void COrderDlg::OnSelchangeStrike1() {
  if (m_parts->controls.m_cmbInstrument1.GetCurSel() < 0) return;
  m_parts->selector.ChooseRowOne(SelectedText(m_parts->controls.m_cmbInstrument1), false);
}

// OnCheckCovered refills the directions for any offset. Any offset text other than 平仓 also ends
// automatic offset and hides the split hint.
void COrderDlg::OnSelchangeOffset() {
  OnCheckCovered();
  if (TextOf(m_parts->controls.m_cmbOffset) == "平仓") return;
  m_parts->toggles.EndAutomaticOffset();
  m_parts->controls.m_stcSplit.ShowWindow(SW_HIDE);
}

// A price change refreshes only the closeable hint, and a volume change refreshes only the split
// hint.
void COrderDlg::OnChangePrice() { m_parts->hints.ShowCloseableVolume(m_parts->state.row.instrumentID); }
void COrderDlg::OnChangeVolume() { m_parts->hints.ShowOpenCloseSplit(); }

// ---------------------------------------------------------------------------------------------
// Boxes and buttons

void COrderDlg::OnToggleButtonNotify(UINT nID, NMHDR* pNMHDR, LRESULT*) {
  // The control id comes from the notify header when there is one; otherwise nID is used.
  tradedesk::PanelToggles& toggles = m_parts->toggles;
  const UINT id = pNMHDR != nullptr ? static_cast<UINT>(pNMHDR->idFrom) : nID;
  // Each branch acts only when its toggle button exists, so a notify from a missing button does
  // nothing.
  if (id == IDC_BTN_PRICETYPE && toggles.PriceTypeButton() != nullptr) {
    toggles.FlipPriceMode();
  } else if (id == IDC_BTN_OPENCLOSE && toggles.OpenCloseButton() != nullptr) {
    // A two-leg option order takes its offsets from the list.
    if (m_parts->controls.OptionMode() && m_parts->controls.m_cmbStrategy.GetCurSel() > 0) return;
    // After the flip, the split hint is shown and recomputed only when the mode is now automatic;
    // otherwise it is hidden.
    toggles.FlipOffsetMode();
    m_parts->controls.m_stcSplit.ShowWindow(toggles.AutomaticOffset() ? SW_SHOW : SW_HIDE);
    if (toggles.AutomaticOffset()) m_parts->hints.ShowOpenCloseSplit();
  }
}

// Hedge and arbitrage exclude each other: checking one unchecks the other, then the hedge the
// reader derives from the boxes is stored.
void COrderDlg::OnCheckHedge() {
  m_parts->controls.m_chkArbitrage.SetCheck(BST_UNCHECKED);
  Order_SetOrderDlgHedge(m_parts->reader.Hedge());
}

void COrderDlg::OnCheckArbitrage() {
  m_parts->controls.m_chkHedge.SetCheck(BST_UNCHECKED);
  Order_SetOrderDlgHedge(m_parts->reader.Hedge());
}

// With no counter family, the directions are not refilled and the direction handler does not run.
void COrderDlg::OnCheckCovered() {
  if (CurrentCounterFamily() == CounterFamily::None) return;
  m_parts->modes.RefillDirections(m_parts->controls.OptionMode());
  OnSelchangeDirection();
}

void COrderDlg::OnBtnTrialCalc() { tradedesk::ShowTrialMargin(m_parts->controls, m_parts->state, m_parts->reader); }
void COrderDlg::OnBtnForQuote() { tradedesk::RequestForQuote(*this, m_parts->controls, m_parts->reader); }
// The order settings sheet, its dialogs taken from TradeDesk's own resources.
void COrderDlg::OnBtnSetting() { RunOrderSettings(this, GetResourceModuleHandle()); }
// Timer events are only passed on to the dialog base class.
void COrderDlg::OnTimer(UINT_PTR nIDEvent) { CDialog::OnTimer(nIDEvent); }

// ---------------------------------------------------------------------------------------------
// Proposals and price clicks

LRESULT COrderDlg::OnOrderPriceAgent(WPARAM wParam, LPARAM) {
  // The agent pointer arrives in wParam. A null agent, or a proposal that Take rejects, leaves the
  // panel unchanged.
  auto* agent = reinterpret_cast<COrderPriceAgent*>(wParam);
  if (agent == nullptr) return 0;
  tradedesk::Proposal proposal;
  if (!m_parts->proposals.Take(*agent, proposal)) return 0;
  // The option switch is rerun before the strategy is set, so the lists are refilled first. A
  // two-leg proposal takes the agent's combination index; otherwise strategy 0 is used.
  OnCheckOption();
  m_parts->controls.m_cmbStrategy.SetCurSel(proposal.twoLegs ? agent->m_nComboIndex : 0);
  OnSelchangeStrategy();
  m_parts->proposals.Show(*agent, proposal);
  return 0;
}

// Unlike the proposal message, this one carries the agent in lParam. A null agent is ignored.
LRESULT COrderDlg::OnSendOrderByPrice(WPARAM, LPARAM lParam) {
  const auto* agent = reinterpret_cast<const COrderPriceAgent*>(lParam);
  if (agent != nullptr) m_parts->proposals.FillByPrice(*agent);
  return 0;
}

// The message is accepted and ignored.
LRESULT COrderDlg::OnSendOrderByItemNo(WPARAM, LPARAM) { return 0; }

// ---------------------------------------------------------------------------------------------
// The order view's hooks

void COrderDlg::OnOrderRtn(const CThostFtdcOrderFieldEx* pOrder) {
  // The combination list is updated for every order return; the log line is written only when
  // order logging is enabled.
  if (pOrder == nullptr) return;
  Order_UpdateOrderSysIDFromCombineContractList(pOrder);
  if (Order_GetEnableOrderLibLogFlag()) {
    CString line;
    line.Format("COrderDlg::OnOrderRtn : VolumeTotalOriginal = %d \n", pOrder->VolumeTotalOriginal);
    Order_WriteLog(line);
  }
}

// Every trade return is logged, then both the order list and the combination list are updated from
// it.
void COrderDlg::OnTradeRtn(const CThostFtdcTradeFieldEx* pTrade) {
  if (pTrade == nullptr) return;
  CString line;
  line.Format("COrderDlg::OnTradeRtn : VolumeTraded = %d \n", pTrade->Volume);
  Order_WriteLog(line);
  Order_UpdateFromOrderList(pTrade);
  Order_UpdateTradeIDFromCombineContractList(pTrade);
}

void COrderDlg::OnOrderInsertRsp(const CThostFtdcInputOrderFieldEx* pOrder, const CThostFtdcRspInfoFieldEx* pRsp) {
  // Only an error response (nonzero ErrorID) with both records present removes the strategy from
  // the combination list.
  if (pOrder == nullptr || pRsp == nullptr || pRsp->ErrorID == 0) return;
  Order_DeleteStrategyFromCombineContractList(pOrder);
}
