// The place-order flow: the expiry question, the strategy code, the confirmation, the dispatch to
// one sender, then clearing and focus as the settings say.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CounterFamily.h"
#include "OptionContractId.h"
#include "PanelText.h"
#include "Shared/OrderInput.h"
#include "TradeCore/DlgConfirm.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderDlg.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;
using tradedesk::SelectedText;
using tradedesk::TextOf;

namespace {

constexpr const char kCzceCombination[] = "组合(郑)";

// The call/put letter of the expiry question: 'C' unless a put is named after the first character.
char ExpiryLetter(const CString& direction) {
  const char letter = tradedesk::OptionLetterOf(direction);
  return letter == 0 ? 'C' : letter;
}

// The contract id TradeCore is asked the expiry of.
CString ExpiryContractId(const CString& exchange, const CString& product, const CString& direction,
                         const CString& strike) {
  CString id;
  const char letter = ExpiryLetter(direction);
  if (exchange == "CZCE" || exchange == "SHFE") {
    id.Format("%s%c%s", product.GetString(), letter, strike.GetString());
  } else {
    id.Format("%s-%c-%s", product.GetString(), letter, strike.GetString());
  }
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

// The confirmation's call/put text: "C" for a call named anywhere, else "P".
char ConfirmLetter(const CString& direction) {
  return direction.Find("看涨") >= 0 || direction.Find("认购") >= 0 ? 'C' : 'P';
}

CString ConfirmContractId(bool optionCounter, const CString& exchange, const CString& product, const CString& direction,
                          const CString& month, const CString& strike) {
  return tradedesk::FormOptionContractId(optionCounter, exchange, product, ConfirmLetter(direction), month, strike);
}

}  // namespace

bool COrderDlg::ConfirmOrder(const CString& strategyCode) {
  const CounterFamily family = CurrentCounterFamily();
  const bool optionCounter = family == CounterFamily::Option;
  const bool optionMode = m_chkOption.GetCheck() != 0;
  const CString exchange = GetCurExchangeID();
  const CString offsetText = TextOf(m_cmbOffset);
  CString instrument = TextOf(m_cmbInstrument);
  const CString directionText = TextOf(m_cmbDirection);
  const char direction = directionText.Find("买入") >= 0 ? '0' : '1';
  const CString volumeText = TextOf(m_edtVolume);
  const CString priceText = TextOf(m_edtPrice);
  char hedge = '1';
  CString hedgeText = "投机";
  if (optionCounter) {
    hedge = m_chkCovered.GetCheck() != 0 ? '4' : '5';
    hedgeText = m_chkCovered.GetCheck() != 0 ? "备兑" : "";
  } else if (m_chkHedge.GetCheck() != 0) {
    hedge = '3';
    hedgeText = "套保";
  } else if (m_chkArbitrage.GetCheck() != 0) {
    hedge = '2';
    hedgeText = "套利";
  }
  if (optionMode && family != CounterFamily::None) {
    instrument = ConfirmContractId(optionCounter, exchange, instrument, directionText, TextOf(m_cmbYearMonth),
                                   TextOf(m_cmbStrike));
  }

  CDlgConfirm confirm(this);
  confirm.SetTitle("确认下单");
  auto line = [&](const char* head, const char* offset, const CString& lots, const CString& price) {
    CString text;
    text.Format("%s：%s %s %s %s手 于价格 %s , %s", head, offset, instrument.GetString(), directionText.GetString(),
                lots.GetString(), price.GetString(), hedgeText.GetString());
    return text;
  };
  auto lotsText = [](int lots) {
    CString text;
    text.Format("%d", lots);
    return text;
  };
  if (m_bAutoOpenClose) {
    int volume = 0;
    if (!tradedesk::ParseVolume(volumeText, volume)) volume = 0;
    const int closeable = m_nCloseableVol;
    const int pending = m_nPendingCloseVol;
    if (closeable >= 0 && pending >= 1 && volume > closeable) {
      CThostFtdcOrderFieldEx resting{};
      Order_GetOrderInfoByDetail(resting, instrument, direction, '1', hedge, pending);
      CString price;
      price.Format("%.3f", resting.LimitPrice);
      confirm.m_strLine1.Format("撤单：%s %s %s %d手 于价格 %s , %s", "平仓", instrument.GetString(),
                                directionText.GetString(), pending, price.GetString(), hedgeText.GetString());
      confirm.m_strLine2 = line("下单", "平仓", lotsText(std::min(volume, closeable + pending)), priceText);
    } else if (closeable >= 0 && pending >= 1) {
      confirm.m_strLine1 = line("下单", "平仓", lotsText(volume), priceText);
    } else if (closeable > 0 && pending == 0 && volume > closeable) {
      confirm.m_strLine1 = line("下单1", "平仓", lotsText(closeable), priceText);
      confirm.m_strLine2 = line("下单2", "开仓", lotsText(volume - closeable), priceText);
    } else if (closeable > 0 && pending == 0) {
      confirm.m_strLine1 = line("下单", "平仓", volumeText, priceText);
    } else {
      confirm.m_strLine1 = line("下单", "开仓", volumeText, priceText);
    }
  } else {
    confirm.m_strLine1 = line("下单1", offsetText, volumeText, priceText);
    if (optionMode && m_cmbStrategy.GetCurSel() > 0) {
      const CString directionText1 = TextOf(m_cmbDirection1);
      const CString id1 = ConfirmContractId(optionCounter, exchange, TextOf(m_cmbInstrument1), directionText1,
                                            TextOf(m_cmbYearMonth1), TextOf(m_cmbStrike1));
      if (strategyCode.GetLength() == 3) {
        instrument = strategyCode + " " + instrument + "&" + id1;
        confirm.m_strLine1 = line("下单", offsetText, volumeText, priceText);
      } else {
        confirm.m_strLine2.Format("下单2：%s %s %s %s手 于价格 %s", offsetText.GetString(), id1.GetString(),
                                  directionText1.GetString(), volumeText.GetString(),
                                  TextOf(m_edtPrice1).GetString());
      }
    }
  }
  if (confirm.DoModal() != IDOK) return false;
  Order_SetOrderBeforeType(confirm.m_bNotAgain == 0 ? 1 : 0);
  return true;
}

void COrderDlg::PlaceOrder() {
  const bool optionMode = m_chkOption.GetCheck() != 0;
  // 1. The expiry question, for opening orders only.
  if (m_cmbOffset.GetCurSel() == 0) {
    std::vector<CString> ids;
    if (!optionMode) {
      CString instrument = TextOf(m_cmbInstrument);
      instrument.Trim();
      ids.push_back(instrument);
    } else {
      const CString exchange = GetCurExchangeID();
      ids.push_back(ExpiryContractId(exchange, TextOf(m_cmbInstrument), SelectedText(m_cmbDirection),
                                     TextOf(m_cmbStrike)));
      if (m_cmbStrategy.GetCurSel() > 0) {
        ids.push_back(ExpiryContractId(exchange, TextOf(m_cmbInstrument1), SelectedText(m_cmbDirection1),
                                       TextOf(m_cmbStrike1)));
      }
    }
    for (const CString& id : ids) {
      if (!AcceptExpiry(id)) return;
    }
  }
  // 2. The CZCE combination's code, taken before any confirmation.
  CString strategyCode;
  if (optionMode) {
    const CString strategy = TextOf(m_cmbStrategy);
    const int at = strategy.Find(kCzceCombination);
    if (at >= 0) strategyCode = strategy.Mid(at + static_cast<int>(sizeof kCzceCombination) - 1, 3);
  }
  // 3. The confirmation.
  if (Order_bIsOrderBefore() != 0 && !ConfirmOrder(strategyCode)) return;
  // 4. One sender, never two at once: the message boxes above and in the senders run nested
  // loops, and a click there must not send again.
  if (!m_bSending) {
    m_bSending = true;
    if (optionMode) {
      if (m_bAutoOpenClose) {
        SendStockOptionOrder();
      } else if (strategyCode.GetLength() == 3) {
        SendOptionOrder(strategyCode);
      } else {
        SendOptionComboOrder();
      }
    } else if (CurrentCounterFamily() == CounterFamily::Stock) {
      SendStockOrder();
    } else if (CurrentCounterFamily() != CounterFamily::None) {
      SendFuturesOrder();
    }
    m_bSending = false;
  }
  // 5. Clearing.
  switch (Order_iGetClearOrderType()) {
    case 1:
      m_cmbInstrument.SetCurSel(-1);
      m_edtPrice.SetWindowText("");
      m_edtVolume.SetWindowText("");
      break;
    case 2:
      m_edtPrice.SetWindowText("");
      m_edtVolume.SetWindowText("");
      break;
    case 3:
      m_edtVolume.SetWindowText("");
      break;
    default:
      break;
  }
  // 6. Focus.
  switch (Order_iGetiPosiAfterOrder()) {
    case 1: m_edtPrice.SetFocus(); break;
    case 2: m_cmbOffset.SetFocus(); break;
    case 3: m_cmbDirection.SetFocus(); break;
    case 4: m_edtVolume.SetFocus(); break;
    default: m_cmbInstrument.SetFocus(); break;
  }
}
