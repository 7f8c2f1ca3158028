/*
 * Wraps a panel window and hands out typed references to its controls. Each accessor looks its
 * control up by resource id at call time, so the wrapper holds nothing but the panel reference and
 * always sees the controls as they are at that moment. Ui() builds one for one-off use, such as
 * Ui(panel).volume().
 */
#pragma once
// The order panel's controls as a user finds them: by their ids among the panel's children, so
// tests and benchmarks work the panel through what it shows and not through its members.
#include <cstdlib>

#include "Afx/AfxWin.h"
#include "TradeCore/EditControls.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/TradeDeskResource.h"

class PanelUi {
 public:
  // Keeps only a reference: the panel must outlive the PanelUi, so passing a temporary window
  // would leave it dangling.
  explicit PanelUi(const CWnd& panel) : panel_(panel) {}

  CComboBox& exchange() const { return Item<CComboBox>(IDC_CMB_EXCHANGE); }
  CXTipComboBox& instrument1() const { return Item<CXTipComboBox>(IDC_CMB_INSTRUMENT1); }
  CXTipComboBox& instrument() const { return Item<CXTipComboBox>(IDC_CMB_INSTRUMENT); }
  CComboBox& strike1() const { return Item<CComboBox>(IDC_CMB_STRIKE1); }
  CComboBox& strike() const { return Item<CComboBox>(IDC_CMB_STRIKE); }
  CComboBox& direction1() const { return Item<CComboBox>(IDC_CMB_DIRECTION1); }
  CComboBox& direction() const { return Item<CComboBox>(IDC_CMB_DIRECTION); }
  CEditList& price1() const { return Item<CEditList>(IDC_EDT_PRICE1); }
  CEditList& price() const { return Item<CEditList>(IDC_EDT_PRICE); }
  CEditList& volume() const { return Item<CEditList>(IDC_EDT_VOLUME); }
  CComboBox& offset() const { return Item<CComboBox>(IDC_CMB_OFFSET); }
  CButtonEx& orderButton() const { return Item<CButtonEx>(IDC_BTN_ORDER); }
  CButton& optionBox() const { return Item<CButton>(IDC_CHK_OPTION); }
  CComboBox& strategy() const { return Item<CComboBox>(IDC_CMB_STRATEGY); }
  CButton& settingButton() const { return Item<CButton>(IDC_BTN_SETTING); }
  CStatic& volumeCaption() const { return Item<CStatic>(IDC_STC_VOLUME); }
  CStatic& priceCaption() const { return Item<CStatic>(IDC_STC_PRICE); }
  CStatic& offsetCaption() const { return Item<CStatic>(IDC_STC_OFFSET); }
  CStatic& hedgeCaption() const { return Item<CStatic>(IDC_STC_HEDGE); }
  CStatic& exchangeCaption() const { return Item<CStatic>(IDC_STC_EXCHANGE); }
  CButton& arbitrageBox() const { return Item<CButton>(IDC_CHK_ARBITRAGE); }
  CButton& hedgeBox() const { return Item<CButton>(IDC_CHK_HEDGE); }
  CScrollBar& volumeSpin() const { return Item<CScrollBar>(IDC_SPIN_VOLUME); }
  CComboBox& yearMonth1() const { return Item<CComboBox>(IDC_CMB_YEARMONTH1); }
  CComboBox& yearMonth() const { return Item<CComboBox>(IDC_CMB_YEARMONTH); }
  CButton& coveredBox() const { return Item<CButton>(IDC_CHK_COVERED); }
  CStatic& lots() const { return Item<CStatic>(IDC_STC_LOTS); }
  CStatic& unitValue() const { return Item<CStatic>(IDC_STC_UNITVALUE); }
  CButton& forQuoteButton() const { return Item<CButton>(IDC_BTN_FORQUOTE); }
  CScrollBar& priceSpin() const { return Item<CScrollBar>(IDC_SPIN_PRICE); }
  CStatic& split() const { return Item<CStatic>(IDC_STC_SPLIT); }
  CButton& trialCalcButton() const { return Item<CButton>(IDC_BTN_TRIALCALC); }
  CStatic& trialMargin() const { return Item<CStatic>(IDC_STC_TRIALMARGIN); }

 private:
  // A control the panel lacks, or of another kind, is a broken panel: stop there.
  template <class Control>
  Control& Item(UINT id) const {
    // dynamic_cast gives null both when no child has this id and when the child is not a Control,
    // so either case reaches the abort instead of yielding a bad reference.
    auto* control = dynamic_cast<Control*>(panel_.GetDlgItem(static_cast<int>(id)));
    // abort ends the whole process, not just the current test, so a removed or retyped control
    // stops the run at the first lookup.
    if (control == nullptr) std::abort();
    return *control;
  }

  const CWnd& panel_;
};

// Returned by value; the copy is bound to the same panel, so the result is usable for as long as
// the panel is.
inline PanelUi Ui(const CWnd& panel) { return PanelUi(panel); }
