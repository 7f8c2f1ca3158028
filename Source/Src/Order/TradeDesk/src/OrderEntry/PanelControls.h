#pragma once
// The order panel's controls, by the names its dialog template gives them, bound to the template's
// children when the panel's window is made. The panel's parts read and fill the order through
// them; a row's selectors are handed out together.
#include "Afx/AfxWin.h"
#include "TradeCore/EditControls.h"

namespace tradedesk {

// The panel's two rows: row 2 holds the order's own contract, row 1 the second leg.
enum class PanelRow { Two, One };

// One row's selectors.
struct RowControls {
  CXTipComboBox& instrument;
  CComboBox& yearMonth;
  CComboBox& strike;
  CComboBox& direction;
  CEditList& price;
};

struct PanelControls {
  // Binds every control to its child of the panel's template.
  void Bind(CDataExchange* pDX);
  RowControls Row(PanelRow row);

  CComboBox m_cmbExchange;
  CXTipComboBox m_cmbInstrument1;
  CXTipComboBox m_cmbInstrument;
  CComboBox m_cmbStrike1;
  CComboBox m_cmbStrike;
  CComboBox m_cmbDirection1;
  CComboBox m_cmbDirection;
  CEditList m_edtPrice1;
  CEditList m_edtPrice;
  CEditList m_edtVolume;
  CComboBox m_cmbOffset;
  CButtonEx m_btnOrder;
  CButton m_chkOption;
  CComboBox m_cmbStrategy;
  CButton m_btnSetting;
  CStatic m_stcInstrument;
  CStatic m_stcDirection;
  CStatic m_stcVolume;
  CStatic m_stcPrice;
  CStatic m_stcOffset;
  CStatic m_stcHedge;
  CStatic m_stcExchange;
  CButton m_chkArbitrage;
  CButton m_chkHedge;
  CStatic m_stcStrike;
  CScrollBar m_spinVolume;
  CStatic m_stcYearMonth;
  CComboBox m_cmbYearMonth1;
  CComboBox m_cmbYearMonth;
  CButton m_chkCovered;
  CStatic m_stcLots;
  CStatic m_stcUnit;
  CStatic m_stcUnitValue;
  CButton m_btnForQuote;
  CScrollBar m_spinPrice;
  CScrollBar m_spinPrice1;
  CStatic m_stcSplit;
  CButton m_btnTrialCalc;
  CStatic m_stcTrialMargin;
  CAutoComplete m_acInstrument;
  CAutoComplete m_acInstrument1;

  bool OptionMode() const { return m_chkOption.GetCheck() != 0; }
};

// Shows or hides each window; enables or disables each window.
void ShowWindows(std::initializer_list<CWnd*> windows, bool show);
void EnableWindows(std::initializer_list<CWnd*> windows, bool enable);

}  // namespace tradedesk
