/*
 * RowPrices writes a quoted price and its preset list into whichever row's price edit matches the
 * quote's symbol. QuoteRegistration registers symbols with the observer, fetches one-off
 * snapshots, and forwards pushed or recovered data to RowPrices. Forwarding happens only for the
 * one symbol it follows.
 */
#include "PanelQuotes.h"

#include "PanelControls.h"
#include "PanelState.h"
#include "PanelText.h"
#include "PanelToggles.h"
#include "PriceFeed.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

// The side of the leg shown by `direction`: sells only when the user clicks the opposite side's
// price setting (direction type 0) and the leg's text is a sell.
bool LegSells(const CComboBox& direction) {
  // With no selection, or any direction type other than 0, the leg is treated as a buy.
  if (direction.GetCurSel() < 0 || Order_iGetDirection() != 0) return false;
  return SelectionNames(direction, "卖出");
}

}  // namespace

void RowPrices::Show(const std::vector<K9Format>& values, const CString& symbolID) {
  // A symbol that is not row 2's is read with row 1's direction, even if it matches neither row.
  const bool rowTwo = symbolID == state_.row.quoteSymbol;
  const bool sells = LegSells(rowTwo ? c_.m_cmbDirection : c_.m_cmbDirection1);
  const QuotedPrice quoted = ReadQuotedPrice(values, sells);
  // The pre-settlement is stored before the found check, so a quote carrying no price still
  // updates it.
  if (quoted.preSettle) (rowTwo ? state_.row : state_.row1).preSettle = *quoted.preSettle;
  if (!quoted.found) return;
  // Both rows step by the row-2 instrument's tick and show its decimals.
  const double step = state_.row.priceTick * static_cast<double>(Order_nGetQuickOrderPriceUnit());
  const std::vector<CString> presets = PricePresets(quoted.side, step, state_.row.precision);
  const CString text = PriceText(state_.row.precision, quoted.side);
  if (rowTwo) {
    c_.m_edtPrice.SetWindowText(text);
    state_.row.price = quoted.side;
    c_.m_edtPrice.SetDropList(presets);
  }
  // Not an else: when both rows quote the same symbol, both edits are filled.
  if (symbolID == state_.row1.quoteSymbol) {
    c_.m_edtPrice1.SetWindowText(text);
    state_.row1.price = quoted.side;
    c_.m_edtPrice1.SetDropList(presets);
  }
}

void QuoteRegistration::Register(unsigned char market, const CString& symbolID) {
  // The followed symbol is left unchanged, so pushes for this symbol are stored but never shown.
  C_ObserVerRegisterSymbol(&panel_, &observer_, {CSymbolInfo(market, symbolID)}, {});
}

void QuoteRegistration::Follow(unsigned char market, const CString& symbolID) {
  followed_ = CSymbolInfo(market, symbolID);
  C_ObserVerRegisterSymbol(&panel_, &observer_, {followed_}, {});
}

// Fetched at once rather than pushed. The price is shown only when the fetch succeeds, and the row
// is chosen by symbol, not by the followed symbol.
void QuoteRegistration::RequestSnapshot(char market, const CString& symbolID) {
  static const std::vector<WORD> kItems{quote_items::kLastPrice,       quote_items::kBidPrice1,
                                        quote_items::kAskPrice1,       quote_items::kBidVolume1,
                                        quote_items::kAskVolume1,      quote_items::kUpperLimitPrice,
                                        quote_items::kLowerLimitPrice, quote_items::kPreSettlementPrice};
  std::vector<K9Format> values;
  if (BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(static_cast<unsigned char>(market), symbolID, kItems,
                                                               values, true, nullptr, false)) {
    prices_.Show(values, symbolID);
  }
}

void QuoteRegistration::Pushed(const CMemoryInfo& info) {
  // The memory map is updated even while the fixed-price toggle blocks the display.
  if (!info.m_strSymbol.IsEmpty()) Order_AddToMemoryInfoMap(info.m_strSymbol, info);
  // "指定价": a push leaves the entered price alone.
  if (toggles_.FixedPrice() || info.m_strSymbol.IsEmpty()) return;
  if (info.m_strSymbol == followed_.GetSymbol()) prices_.Show(info.m_vecData.GetK9DataVec(), info.m_strSymbol);
}

void QuoteRegistration::Recovered(const CMemoryInfo& info) {
  // Unlike Pushed, this is not held back by the fixed-price toggle.
  if (info.m_strSymbol.IsEmpty()) return;
  Order_AddToMemoryInfoMap(info.m_strSymbol, info);
  if (info.m_strSymbol == followed_.GetSymbol()) prices_.Show(info.m_vecData.GetK9DataVec(), info.m_strSymbol);
}

// Drops every symbol this observer registered for the panel.
void QuoteRegistration::UnregisterAll() { C_ObserVerUnRegisterSymbol(&panel_, &observer_); }

}  // namespace tradedesk
