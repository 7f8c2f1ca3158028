// The order panel's prices from quotes: the price text and presets of each row, snapshots from
// the back end, and the quote pushes TradeCore delivers.

#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderDlg.h"

namespace {

constexpr int kPresetSteps = 4;

CString PriceText(BYTE precision, double price) {
  CString text;
  text.Format("%.*f", static_cast<int>(precision), price);
  return text;
}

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
  const bool rowTwo = symbolID == m_strQuoteSymbol;
  const bool sells = LegSells(rowTwo ? m_cmbDirection : m_cmbDirection1);
  const WORD sideItem = sells ? quote_items::kBidPrice1 : quote_items::kAskPrice1;
  double last = 0;
  double side = 0;
  bool found = false;
  for (const K9Format& value : values) {
    const WORD item = value.GetItemNo();
    if (item == quote_items::kLastPrice) {
      last = value.GetDouble();
      found = true;
    } else if (item == sideItem) {
      side = value.GetDouble();
      found = true;
    } else if (item == quote_items::kPreSettlementPrice) {
      (rowTwo ? m_dPreSettlePrice : m_dPreSettlePrice1) = value.GetDouble();
    }
  }
  if (!found) return;
  if (side <= 0.0) side = last;

  // Both rows step by the row-2 instrument's tick and show its decimals.
  const double step = m_dPriceTick * static_cast<double>(Order_nGetQuickOrderPriceUnit());
  std::vector<CString> presets;
  presets.reserve(2 * kPresetSteps + 1);
  if (side > 0.0) {
    for (int i = -kPresetSteps; i <= kPresetSteps; ++i) {
      presets.push_back(i == 0 ? CString("市价") : PriceText(m_nPricePrecision, side + i * step));
    }
  } else {
    presets.push_back("市价");
    for (int i = 1; i <= 2 * kPresetSteps; ++i) presets.push_back(PriceText(m_nPricePrecision, side + i * step));
  }
  const CString text = PriceText(m_nPricePrecision, side);
  if (rowTwo) {
    m_edtPrice.SetWindowText(text);
    m_dPrice = side;
    m_edtPrice.SetDropList(presets);
  }
  if (symbolID == m_strQuoteSymbol1) {
    m_edtPrice1.SetWindowText(text);
    m_dPrice1 = side;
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

CString COrderDlg::TranslateTransferSymbol(const CString& symbol, const char& market) {
  if (symbol.Find('&') < 1 && symbol.Find('@') < 1) return symbol;
  CString translated;
  CString source = symbol;
  BKOrderInterface::GetBKInterface().bGetTransferTableSymbolID(translated, market, source);
  return translated;
}

void COrderDlg::RecvNewMemory(const CMemoryInfo& info) {
  if (!info.m_strSymbol.IsEmpty()) Order_AddToMemoryInfoMap(info.m_strSymbol, info);
  // "指定价": a push leaves the entered price alone.
  if (!m_bFixedPrice && info.m_strSymbol == m_symQuote.GetSymbol()) UpdatePriceFromQuote(info.m_strSymbol, &info);
}

void COrderDlg::RecvMemoryRecovery(const CMemoryInfo& info) {
  if (!info.m_strSymbol.IsEmpty()) Order_AddToMemoryInfoMap(info.m_strSymbol, info);
  if (info.m_strSymbol == m_symQuote.GetSymbol()) UpdatePriceFromQuote(info.m_strSymbol, &info);
}
