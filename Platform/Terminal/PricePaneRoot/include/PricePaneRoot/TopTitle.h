#pragma once
// The title row of a quote view: the symbol, then each item's short name and value, left to
// right. It remembers where it drew each item so a point can be told its item.
#include <vector>

#include "Afx/CString.h"
#include "Afx/Gdi.h"
#include "FieldCodec/K9Format.h"
#include "HubClient/QuoteRecords.h"

class CTopTitle {
 public:
  static constexpr DWORD kNoItem = 0xFFFF;

  void vClearAllItem() { items_.clear(); }
  void SetSymbol(const CSymbolInfo& symbol) { symbol_ = symbol; }
  // A leading item shows the symbol (the first) instead of a name and value.
  void vNewItem(WORD item, const CString& name, const K9Format& value, bool leading);
  // Low four bits: decimals of the value.
  void vSetValueAttribute(WORD item, DWORD attribute);
  // `shown` false: the item has no value to show (its name stands alone).
  void vSetValue(WORD item, const K9Format& value, bool shown = true);
  // Draws every item into `rect`; returns how many fitted.
  int iReDrawAll(CDC* pDC, const CRect& rect, COLORREF nameColour, COLORREF valueColour);
  // Draws the new value of one item in its place; false when it no longer fits there.
  bool bUpdate(CDC* pDC, WORD item, const CRect& rect, const K9Format& value, bool shown = true);
  // The item drawn at the point; kNoItem for none.
  DWORD dwGetMousePtOn(CPoint point) const;
  int ItemCount() const { return static_cast<int>(items_.size()); }

 private:
  struct Item {
    WORD itemNo;
    CString name;
    K9Format value;
    bool leading;
    DWORD attribute = 0;
    CRect place;
    bool shown = true;
  };
  CString ValueText(const Item& item) const;
  Item* Find(WORD item);

  std::vector<Item> items_;
  CSymbolInfo symbol_;
  COLORREF valueColour_ = RGB(255, 255, 255);
};
