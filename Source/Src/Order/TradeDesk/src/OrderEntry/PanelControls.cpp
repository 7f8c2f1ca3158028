/*
 * Attaches each member control to its child of the panel's template and hands out one row's five
 * selectors as a group. It also gives helpers that show, hide, enable or disable a list of windows
 * in one call. The members only act as windows once Bind has run, because each CWnd is attached to
 * its child by DDX_Control.
 */
#include "PanelControls.h"

#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/TradeDeskResource.h"

namespace tradedesk {

// MFC's DDX_Control subclasses each child on the first exchange, so each control ID must exist in
// the template. Until this runs, the member objects have no window behind them, and calls such as
// GetCurSel or SetWindowText on them fail.
void PanelControls::Bind(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_CMB_EXCHANGE, m_cmbExchange);
  DDX_Control(pDX, IDC_CMB_INSTRUMENT1, m_cmbInstrument1);
  DDX_Control(pDX, IDC_CMB_INSTRUMENT, m_cmbInstrument);
  DDX_Control(pDX, IDC_CMB_STRIKE1, m_cmbStrike1);
  DDX_Control(pDX, IDC_CMB_STRIKE, m_cmbStrike);
  DDX_Control(pDX, IDC_CMB_DIRECTION1, m_cmbDirection1);
  DDX_Control(pDX, IDC_CMB_DIRECTION, m_cmbDirection);
  DDX_Control(pDX, IDC_EDT_PRICE1, m_edtPrice1);
  DDX_Control(pDX, IDC_EDT_PRICE, m_edtPrice);
  DDX_Control(pDX, IDC_EDT_VOLUME, m_edtVolume);
  DDX_Control(pDX, IDC_CMB_OFFSET, m_cmbOffset);
  DDX_Control(pDX, IDC_BTN_ORDER, m_btnOrder);
  DDX_Control(pDX, IDC_CHK_OPTION, m_chkOption);
  DDX_Control(pDX, IDC_CMB_STRATEGY, m_cmbStrategy);
  DDX_Control(pDX, IDC_BTN_SETTING, m_btnSetting);
  DDX_Control(pDX, IDC_STC_INSTRUMENT, m_stcInstrument);
  DDX_Control(pDX, IDC_STC_DIRECTION, m_stcDirection);
  DDX_Control(pDX, IDC_STC_VOLUME, m_stcVolume);
  DDX_Control(pDX, IDC_STC_PRICE, m_stcPrice);
  DDX_Control(pDX, IDC_STC_OFFSET, m_stcOffset);
  DDX_Control(pDX, IDC_STC_HEDGE, m_stcHedge);
  DDX_Control(pDX, IDC_STC_EXCHANGE, m_stcExchange);
  DDX_Control(pDX, IDC_CHK_ARBITRAGE, m_chkArbitrage);
  DDX_Control(pDX, IDC_CHK_HEDGE, m_chkHedge);
  DDX_Control(pDX, IDC_STC_STRIKE, m_stcStrike);
  DDX_Control(pDX, IDC_SPIN_VOLUME, m_spinVolume);
  DDX_Control(pDX, IDC_STC_YEARMONTH, m_stcYearMonth);
  DDX_Control(pDX, IDC_CMB_YEARMONTH1, m_cmbYearMonth1);
  DDX_Control(pDX, IDC_CMB_YEARMONTH, m_cmbYearMonth);
  DDX_Control(pDX, IDC_CHK_COVERED, m_chkCovered);
  DDX_Control(pDX, IDC_STC_LOTS, m_stcLots);
  DDX_Control(pDX, IDC_STC_UNIT, m_stcUnit);
  DDX_Control(pDX, IDC_STC_UNITVALUE, m_stcUnitValue);
  DDX_Control(pDX, IDC_BTN_FORQUOTE, m_btnForQuote);
  DDX_Control(pDX, IDC_SPIN_PRICE, m_spinPrice);
  DDX_Control(pDX, IDC_SPIN_PRICE1, m_spinPrice1);
  DDX_Control(pDX, IDC_STC_SPLIT, m_stcSplit);
  DDX_Control(pDX, IDC_BTN_TRIALCALC, m_btnTrialCalc);
  DDX_Control(pDX, IDC_STC_TRIALMARGIN, m_stcTrialMargin);
}

// PanelRow::Two gives the unsuffixed controls, and every other value gives the "1" set. The result
// holds references into this struct, so it must not outlive the PanelControls it came from.
RowControls PanelControls::Row(PanelRow row) {
  if (row == PanelRow::Two) return {m_cmbInstrument, m_cmbYearMonth, m_cmbStrike, m_cmbDirection, m_edtPrice};
  return {m_cmbInstrument1, m_cmbYearMonth1, m_cmbStrike1, m_cmbDirection1, m_edtPrice1};
}

// Null entries are skipped. true maps to SW_SHOW and false to SW_HIDE.
void ShowWindows(std::initializer_list<CWnd*> windows, bool show) {
  for (CWnd* window : windows) {
    if (window != nullptr) window->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

// Each window gets EnableWindow(TRUE) for true and EnableWindow(FALSE) for false.
void EnableWindows(std::initializer_list<CWnd*> windows, bool enable) {
  for (CWnd* window : windows) window->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace tradedesk
