#include "OrderFlow.h"

#include <vector>

#include "CounterFamily.h"
#include "OptionContractId.h"
#include "OrderConfirmation.h"
#include "OrderReader.h"
#include "OrderSenders.h"
#include "PanelControls.h"
#include "PanelText.h"
#include "PanelToggles.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

constexpr const char kCzceCombination[] = "组合(郑)";

// The contract id TradeCore is asked the expiry of, in the futures options' form; its call/put
// letter is 'C' unless a put is named after the first character.
CString ExpiryContractId(const CString& exchange, const CString& product, const CString& direction,
                         const CString& strike) {
  const char named = OptionLetterOf(direction);
  CString id = FormOptionContractId(false, exchange, product, named == 0 ? 'C' : named, CString(), strike);
  id.Trim();
  return id;
}

// True when the user goes on with an instrument that expires within five days.
bool AcceptExpiry(const CString& id) {
  if (id.IsEmpty()) return true;
  CString date;
  const int days = Order_GetExpireDateAndDays(id, date);
  if (days < 0 || days > 5) return true;
  CString question;
  question.Format("%s 到期日为 %s. 是否继续下单?", id.GetString(), date.GetString());
  return MessageBoxA(nullptr, question, "合约到期提示", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

void OrderFlow::PlaceOrder() {
  const bool optionMode = c_.OptionMode();
  // 1. The expiry question, for opening orders only.
  if (c_.m_cmbOffset.GetCurSel() == 0 && !AcceptExpiries(optionMode)) return;
  // 2. The CZCE combination's code, taken before any confirmation.
  CString strategyCode;
  if (optionMode) {
    const CString strategy = TextOf(c_.m_cmbStrategy);
    const int at = strategy.Find(kCzceCombination);
    if (at >= 0) strategyCode = strategy.Mid(at + static_cast<int>(sizeof kCzceCombination) - 1, 3);
  }
  // 3. The confirmation.
  if (Order_bIsOrderBefore() != 0 && !confirmation_.Ask(strategyCode)) return;
  // 4. One sender, never two at once: the message boxes above and in the senders run nested
  // loops, and a click there must not send again.
  if (!sending_) {
    sending_ = true;
    SendByMode(optionMode, strategyCode);
    sending_ = false;
  }
  ClearAfterOrder();
  FocusAfterOrder();
}

bool OrderFlow::AcceptExpiries(bool optionMode) const {
  std::vector<CString> ids;
  if (!optionMode) {
    CString instrument = TextOf(c_.m_cmbInstrument);
    instrument.Trim();
    ids.push_back(instrument);
  } else {
    const CString exchange = reader_.ExchangeID();
    ids.push_back(ExpiryContractId(exchange, TextOf(c_.m_cmbInstrument), SelectedText(c_.m_cmbDirection),
                                   TextOf(c_.m_cmbStrike)));
    if (c_.m_cmbStrategy.GetCurSel() > 0) {
      ids.push_back(ExpiryContractId(exchange, TextOf(c_.m_cmbInstrument1), SelectedText(c_.m_cmbDirection1),
                                     TextOf(c_.m_cmbStrike1)));
    }
  }
  for (const CString& id : ids) {
    if (!AcceptExpiry(id)) return false;
  }
  return true;
}

void OrderFlow::SendByMode(bool optionMode, const CString& strategyCode) {
  if (optionMode) {
    if (toggles_.AutomaticOffset()) {
      senders_.AutoOffsetOption();
    } else if (strategyCode.GetLength() == 3) {
      senders_.CzceCombination(strategyCode);
    } else {
      senders_.OptionCombination();
    }
  } else if (CurrentCounterFamily() == CounterFamily::Stock) {
    senders_.Stock();
  } else if (CurrentCounterFamily() != CounterFamily::None) {
    senders_.Futures();
  }
}

void OrderFlow::ClearAfterOrder() {
  switch (Order_iGetClearOrderType()) {
    case 1:
      c_.m_cmbInstrument.SetCurSel(-1);
      c_.m_edtPrice.SetWindowText("");
      c_.m_edtVolume.SetWindowText("");
      break;
    case 2:
      c_.m_edtPrice.SetWindowText("");
      c_.m_edtVolume.SetWindowText("");
      break;
    case 3:
      c_.m_edtVolume.SetWindowText("");
      break;
    default:
      break;
  }
}

void OrderFlow::FocusAfterOrder() {
  switch (Order_iGetiPosiAfterOrder()) {
    case 1: c_.m_edtPrice.SetFocus(); break;
    case 2: c_.m_cmbOffset.SetFocus(); break;
    case 3: c_.m_cmbDirection.SetFocus(); break;
    case 4: c_.m_edtVolume.SetFocus(); break;
    default: c_.m_cmbInstrument.SetFocus(); break;
  }
}

}  // namespace tradedesk
