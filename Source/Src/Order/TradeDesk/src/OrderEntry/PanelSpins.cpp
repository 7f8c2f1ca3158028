/*
 * Steps the panel's volume or price edit when one of its spin arrows is pressed. The volume edit
 * moves by one through StepVolume. Each price edit moves by the tick and decimals TradeCore
 * reports for the instrument of its own row. The new text then replaces the edit's text, all of it
 * is selected and the edit takes the focus, so the next keystroke overwrites the stepped value.
 */
#include "PanelSpins.h"

#include "PanelControls.h"
#include "PanelState.h"
#include "PanelText.h"
#include "SpinValues.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/TradeDeskResource.h"

namespace tradedesk {
namespace {

void ShowStepped(CEditList& edit, const CString& text) {
  // The text is set before the selection, so the whole new value ends up selected.
  edit.SetWindowText(text);
  edit.SetSel(0, -1);
  edit.SetFocus();
}

void StepPriceEdit(CEditList& edit, UINT scrollCode, const CString& instrumentID) {
  // 1.0 is the step used if the lookup leaves `tick` as it was; the returned decimals set the
  // width of the written price.
  double tick = 1.0;
  const int decimals = Order_GetContractPreci(instrumentID, tick);
  ShowStepped(edit, StepPrice(TextOf(edit), scrollCode, tick, decimals));
}

}  // namespace

void StepSpin(PanelControls& c, const PanelState& state, int spinId, UINT scrollCode) {
  // Each price spin reads the instrument of its own row, so the two price edits can step by
  // different ticks; any other spin id falls through and changes nothing.
  if (spinId == static_cast<int>(IDC_SPIN_VOLUME)) {
    CString text;
    text.Format("%d", StepVolume(TextOf(c.m_edtVolume), scrollCode));
    ShowStepped(c.m_edtVolume, text);
  } else if (spinId == static_cast<int>(IDC_SPIN_PRICE)) {
    StepPriceEdit(c.m_edtPrice, scrollCode, state.row.instrumentID);
  } else if (spinId == static_cast<int>(IDC_SPIN_PRICE1)) {
    StepPriceEdit(c.m_edtPrice1, scrollCode, state.row1.instrumentID);
  }
}

}  // namespace tradedesk
