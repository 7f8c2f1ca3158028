// The order panel's prices from quotes: the price text and presets of each row, snapshots from
// the back end, and the quote pushes TradeCore delivers.

#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "PanelToggles.h"
#include "PriceFeed.h"
#include "TradeDesk/OrderDlg.h"

namespace {

// The side of the leg shown by `direction`: sells only when the user clicks the opposite side's
// price setting (direction type 0) and the leg's text is a sell.
bool LegSells(const CComboBox& direction) {
  const int selected = direction.GetCurSel();
  if (selected < 0 || Order_iGetDirection() != 0) return false;
  CString text;
  direction.GetLBText(selected, text);
  return text.Find("卖出") >= 0;
}

}  // namespace

void COrderDlg::ShowOrderPrice(const std::vector<K9Format>& values, const CString& symbolID) {
  const bool rowTwo = symbolID == m_row.quoteSymbol;
  const bool sells = LegSells(rowTwo ? m_cmbDirection : m_cmbDirection1);
  const tradedesk::QuotedPrice quoted = tradedesk::ReadQuotedPrice(values, sells);
  if (quoted.preSettle) (rowTwo ? m_row : m_row1).preSettle = *quoted.preSettle;
  if (!quoted.found) return;
  // Both rows step by the row-2 instrument's tick and show its decimals.
  const double step = m_row.priceTick * static_cast<double>(Order_nGetQuickOrderPriceUnit());
  const std::vector<CString> presets = tradedesk::PricePresets(quoted.side, step, m_row.precision);
  const CString text = tradedesk::PriceText(m_row.precision, quoted.side);
  if (rowTwo) {
    m_edtPrice.SetWindowText(text);
    m_row.price = quoted.side;
    m_edtPrice.SetDropList(presets);
  }
  if (symbolID == m_row1.quoteSymbol) {
    m_edtPrice1.SetWindowText(text);
    m_row1.price = quoted.side;
    m_edtPrice1.SetDropList(presets);
  }
}

void COrderDlg::RequestQuoteSnapshot(char market, const CString& symbolID) {
  static const std::vector<WORD> kItems{quote_items::kLastPrice,       quote_items::kBidPrice1,
                                        quote_items::kAskPrice1,       quote_items::kBidVolume1,
                                        quote_items::kAskVolume1,      quote_items::kUpperLimitPrice,
                                        quote_items::kLowerLimitPrice, quote_items::kPreSettlementPrice};
  std::vector<K9Format> values;
  if (BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(static_cast<unsigned char>(market), symbolID, kItems,
                                                               values, true, nullptr, false)) {
    ShowOrderPrice(values, symbolID);
  }
}

void COrderDlg::UpdatePriceFromQuote(const CString& symbolID, const CMemoryInfo* pQuote) {
  if (symbolID.IsEmpty()) return;
  if (pQuote != nullptr) {
    ShowOrderPrice(pQuote->m_vecData.GetK9DataVec(), symbolID);
    return;
  }
  CMemoryInfo cached;
  if (Order_GetMemoryInfoFromMemoryInfoMap(symbolID, cached) == 0) return;
  ShowOrderPrice(cached.m_vecData.GetK9DataVec(), symbolID);
}

void COrderDlg::RecvNewMemory(const CMemoryInfo& info) {
  if (!info.m_strSymbol.IsEmpty()) Order_AddToMemoryInfoMap(info.m_strSymbol, info);
  // "指定价": a push leaves the entered price alone.
  if (!m_toggles->FixedPrice() && info.m_strSymbol == m_symQuote.GetSymbol()) UpdatePriceFromQuote(info.m_strSymbol, &info);
}

void COrderDlg::RecvMemoryRecovery(const CMemoryInfo& info) {
  if (!info.m_strSymbol.IsEmpty()) Order_AddToMemoryInfoMap(info.m_strSymbol, info);
  if (info.m_strSymbol == m_symQuote.GetSymbol()) UpdatePriceFromQuote(info.m_strSymbol, &info);
}
