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
#include "PanelToggles.h"
#include "TradeDesk/OrderDlg.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;
using tradedesk::SelectedText;
using tradedesk::TextOf;

namespace {

// The contract-code marker in the strategy text; the combination's code is the 3 characters after
// it.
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
  // CZCE and SHFE ids join the parts directly, and the others use hyphens. For example, "m2409",
  // 'C' and "3000" give "m2409C3000" or "m2409-C-3000". The month is not used.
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
  // An empty id asks nothing and lets the order go on.
  if (id.IsEmpty()) return true;
  CString date;
  const int days = Order_GetExpireDateAndDays(id, date);
  // The question is asked only for 0 to 5 days left, inclusive. A negative count, as from a failed
  // lookup, goes on silently.
  if (days < 0 || days > 5) return true;
  CString question;
  question.Format("%s 到期日为 %s. 是否继续下单?", id.GetString(), date.GetString());
  // Only Yes continues; No or closing the box stops the order.
  return MessageBoxA(nullptr, question, "合约到期提示", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The confirmation's call/put text: "C" for a call named anywhere, else "P".
char ConfirmLetter(const CString& direction) {
  // Text containing either call word gives 'C'. Anything else, empty text included, gives 'P',
  // unlike ExpiryLetter, which falls back to 'C'.
  return direction.Find("看涨") >= 0 || direction.Find("认购") >= 0 ? 'C' : 'P';
}

CString ConfirmContractId(bool optionCounter, const CString& exchange, const CString& product, const CString& direction,
                          const CString& month, const CString& strike) {
  return tradedesk::FormOptionContractId(optionCounter, exchange, product, ConfirmLetter(direction), month, strike);
}

}  // namespace

namespace tradedesk {

// What each line of the confirmation names besides its head, offset, lots and price.
struct ConfirmWords {
  CString instrument;
  CString direction;
  CString hedge;

  // Builds "head：offset instrument direction lots手 于价格 price , hedge".
  CString Line(const char* head, const CString& offset, const CString& lots, const CString& price) const {
    CString text;
    text.Format("%s：%s %s %s %s手 于价格 %s , %s", head, offset.GetString(), instrument.GetString(),
                direction.GetString(), lots.GetString(), price.GetString(), hedge.GetString());
    return text;
  }
};

}  // namespace tradedesk

namespace {

CString LotsText(int lots) {
  CString text;
  text.Format("%d", lots);
  return text;
}

}  // namespace

// In option mode with a known family, the instrument shown is the formed option id rather than the
// product text. Automatic offset uses the position-based lines, otherwise the panel's offset. A
// result other than IDOK returns false, and PlaceOrder then sends nothing. After OK, the "not
// again" box sets the order-before type to 0 when checked and 1 otherwise.
bool COrderDlg::ConfirmOrder(const CString& strategyCode) {
  const CounterFamily family = CurrentCounterFamily();
  const bool optionCounter = family == CounterFamily::Option;
  tradedesk::ConfirmWords words;
  words.instrument = TextOf(m_cmbInstrument);
  words.direction = TextOf(m_cmbDirection);
  const char hedge = ConfirmHedge(optionCounter, words.hedge);
  if (m_chkOption.GetCheck() != 0 && family != CounterFamily::None) {
    words.instrument = ConfirmContractId(optionCounter, GetCurExchangeID(), words.instrument, words.direction,
                                         TextOf(m_cmbYearMonth), TextOf(m_cmbStrike));
  }
  CDlgConfirm confirm(this);
  confirm.SetTitle("确认下单");
  if (m_toggles->AutomaticOffset()) {
    FillAutoConfirmLines(confirm, words, hedge);
  } else {
    FillConfirmLines(confirm, words, strategyCode, optionCounter);
  }
  if (confirm.DoModal() != IDOK) return false;
  Order_SetOrderBeforeType(confirm.m_bNotAgain == 0 ? 1 : 0);
  return true;
}

// On the Option family the covered check gives '4' with its text, else '5' with empty text.
// Otherwise hedge wins over arbitrage ('3' over '2'), and neither gives '1'.
char COrderDlg::ConfirmHedge(bool optionCounter, CString& text) const {
  if (optionCounter) {
    text = m_chkCovered.GetCheck() != 0 ? "备兑" : "";
    return m_chkCovered.GetCheck() != 0 ? '4' : '5';
  }
  if (m_chkHedge.GetCheck() != 0) {
    text = "套保";
    return '3';
  }
  if (m_chkArbitrage.GetCheck() != 0) {
    text = "套利";
    return '2';
  }
  text = "投机";
  return '1';
}

// Lines are chosen from m_closeable: free lots and pending close lots. Unparsable volume counts as
// 0. For example, free 2, pending 1, volume 5 gives a cancel line, then a close of min(5, 2 + 1) =
// 3. Free 3, pending 0, volume 5 gives a close of 3 and an open of 2. Free 0 or less with no
// pending gives one open line.
void COrderDlg::FillAutoConfirmLines(CDlgConfirm& confirm, const tradedesk::ConfirmWords& words, char hedge) const {
  const CString volumeText = TextOf(m_edtVolume);
  const CString priceText = TextOf(m_edtPrice);
  int volume = 0;
  if (!tradedesk::ParseVolume(volumeText, volume)) volume = 0;
  const int closeable = m_closeable.free;
  const int pending = m_closeable.pending;
  if (closeable >= 0 && pending >= 1 && volume > closeable) {
    // Any direction text without the buy word counts as a sell ('1').
    const char direction = words.direction.Find("买入") >= 0 ? '0' : '1';
    // Zero-initialised, so a lookup that fills nothing shows 0.000 as the price.
    CThostFtdcOrderFieldEx resting{};
    Order_GetOrderInfoByDetail(resting, words.instrument, direction, '1', hedge, pending);
    CString price;
    price.Format("%.3f", resting.LimitPrice);
    confirm.m_strLine1.Format("撤单：%s %s %s %d手 于价格 %s , %s", "平仓", words.instrument.GetString(),
                              words.direction.GetString(), pending, price.GetString(), words.hedge.GetString());
    confirm.m_strLine2 = words.Line("下单", "平仓", LotsText(std::min(volume, closeable + pending)), priceText);
  } else if (closeable >= 0 && pending >= 1) {
    confirm.m_strLine1 = words.Line("下单", "平仓", LotsText(volume), priceText);
  } else if (closeable > 0 && pending == 0 && volume > closeable) {
    confirm.m_strLine1 = words.Line("下单1", "平仓", LotsText(closeable), priceText);
    confirm.m_strLine2 = words.Line("下单2", "开仓", LotsText(volume - closeable), priceText);
  } else if (closeable > 0 && pending == 0) {
    // The raw volume text is shown here, not the parsed number.
    confirm.m_strLine1 = words.Line("下单", "平仓", volumeText, priceText);
  } else {
    confirm.m_strLine1 = words.Line("下单", "开仓", volumeText, priceText);
  }
}

void COrderDlg::FillConfirmLines(CDlgConfirm& confirm, tradedesk::ConfirmWords& words, const CString& strategyCode,
                                 bool optionCounter) const {
  const CString offsetText = TextOf(m_cmbOffset);
  const CString volumeText = TextOf(m_edtVolume);
  const CString priceText = TextOf(m_edtPrice);
  confirm.m_strLine1 = words.Line("下单1", offsetText, volumeText, priceText);
  if (m_chkOption.GetCheck() == 0 || m_cmbStrategy.GetCurSel() <= 0) return;
  const CString direction1 = TextOf(m_cmbDirection1);
  const CString id1 = ConfirmContractId(optionCounter, GetCurExchangeID(), TextOf(m_cmbInstrument1), direction1,
                                        TextOf(m_cmbYearMonth1), TextOf(m_cmbStrike1));
  if (strategyCode.GetLength() == 3) {
    words.instrument = strategyCode + " " + words.instrument + "&" + id1;
    confirm.m_strLine1 = words.Line("下单", offsetText, volumeText, priceText);
  } else {
    confirm.m_strLine2.Format("下单2：%s %s %s %s手 于价格 %s", offsetText.GetString(), id1.GetString(),
                              direction1.GetString(), volumeText.GetString(), TextOf(m_edtPrice1).GetString());
  }
}

void COrderDlg::PlaceOrder() {
  const bool optionMode = m_chkOption.GetCheck() != 0;
  // 1. The expiry question, for opening orders only.
  if (m_cmbOffset.GetCurSel() == 0 && !AcceptExpiries(optionMode)) return;
  // 2. The CZCE combination's code, taken before any confirmation.
  CString strategyCode;
  if (optionMode) {
    const CString strategy = TextOf(m_cmbStrategy);
    const int at = strategy.Find(kCzceCombination);
    // sizeof counts the terminating null, so the -1 gives the marker's byte length in this narrow
    // string. For example, "组合(郑)XYZ" yields "XYZ".
    if (at >= 0) strategyCode = strategy.Mid(at + static_cast<int>(sizeof kCzceCombination) - 1, 3);
  }
  // 3. The confirmation.
  if (Order_bIsOrderBefore() != 0 && !ConfirmOrder(strategyCode)) return;
  // 4. One sender, never two at once: the message boxes above and in the senders run nested
  // loops, and a click there must not send again.
  if (!m_bSending) {
    m_bSending = true;
    SendByMode(optionMode, strategyCode);
    m_bSending = false;
  }
  // Clearing and focus run whenever the order got past the questions, even if the sender was
  // skipped because one was running, or if it failed.
  ClearAfterOrder();
  FocusAfterOrder();
}

// Outside option mode the trimmed instrument text is the only id. In option mode leg 1's id is
// asked about, and leg 2's too for a two-leg strategy. The first No stops the rest.
bool COrderDlg::AcceptExpiries(bool optionMode) const {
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
    if (!AcceptExpiry(id)) return false;
  }
  return true;
}

// In option mode, automatic offset wins, then a 3-character code sends one CZCE combination, else
// the legs. Outside option mode the Stock family goes to the stock sender, and any family but None
// to the futures sender. None sends nothing.
void COrderDlg::SendByMode(bool optionMode, const CString& strategyCode) {
  if (optionMode) {
    if (m_toggles->AutomaticOffset()) {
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
}

// Setting 1 clears instrument, price and volume, setting 2 price and volume, and setting 3 volume
// only. Any other value keeps everything.
void COrderDlg::ClearAfterOrder() {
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
}

// Any setting other than 1 to 4 focuses the instrument combo.
void COrderDlg::FocusAfterOrder() {
  switch (Order_iGetiPosiAfterOrder()) {
    case 1: m_edtPrice.SetFocus(); break;
    case 2: m_cmbOffset.SetFocus(); break;
    case 3: m_cmbDirection.SetFocus(); break;
    case 4: m_edtVolume.SetFocus(); break;
    default: m_cmbInstrument.SetFocus(); break;
  }
}
