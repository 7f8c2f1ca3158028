#pragma once
// Symbols dragged between quote views in the registered format "CF_SYMBOL" (one "market<TAB>code"
// line per symbol) and as text. Register makes a view a drop target: what is dropped on it goes to
// the view's DropData with the effect its drop map gives.
#include <memory>
#include <vector>

#include "Afx/OleDragDrop.h"
#include "HubClient/QuoteRecords.h"

class VQDQuoteBaseView;

class VQDDragDrop {
 public:
  VQDDragDrop();
  ~VQDDragDrop();
  VQDDragDrop(const VQDDragDrop&) = delete;
  VQDDragDrop& operator=(const VQDDragDrop&) = delete;

  static UINT SymbolFormat();
  BOOL Register(VQDQuoteBaseView* view);
  // Each makes a new block in `data`, which the caller owns; false when there is nothing to give.
  static bool Drag_Symbol(HGLOBAL& data, const std::vector<CSymbolInfo>& symbols);
  // One line per symbol: its code and the quote values of the items, tab-separated.
  static bool Drag_Text(HGLOBAL& data, const std::vector<CSymbolInfo>& symbols, const std::vector<WORD>& items);
  static bool Drop_Symbol(HGLOBAL data, std::vector<CSymbolInfo>& symbols);

 private:
  std::unique_ptr<COleDropTarget> target_;
};
