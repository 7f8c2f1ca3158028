/*
 * Turns symbols into global memory blocks for dragging, parses dropped symbol blocks, and supplies
 * the drop target that Register attaches to a view. On each drag move and at the drop, the target
 * asks the view for its drop map of kind 1. The map's order sets the priority: the first format
 * the data object carries decides the effect, and it is also the one passed to DropData.
 */
#include "PricePaneRoot/VQDDragDrop.h"

#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "PricePaneRoot/VQDQuoteBaseView.h"
#include "TradeBackend/BKOrderInterface.h"
#include "Win32/NumberText.h"

namespace {

// Allocates moveable, zeroed memory that includes the terminating null, and returns nullptr when
// the allocation fails; the caller then owns the block.
HGLOBAL BlockOf(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GHND, text.size() + 1);
  if (block == nullptr) return nullptr;
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

// Hands what is dropped on a quote view to its DropData, with the effect of its drop map.
class QuoteViewDropTarget : public COleDropTarget {
 public:
  explicit QuoteViewDropTarget(VQDQuoteBaseView* view) : view_(view) {}

  // Entering is answered exactly like moving over the view.
  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* data, DWORD keys, CPoint point) override {
    return OnDragOver(pWnd, data, keys, point);
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    CDropFormatMap map;
    view_->ExportDropMap(1, map);
    for (const auto& [format, effect] : map) {
      if (data->IsDataAvailable(static_cast<CLIPFORMAT>(format))) return effect;
    }
    return DROPEFFECT_NONE;
  }
  // Only the first format in the map that yields a block is passed on; later formats are not
  // tried, even when DropData refuses it. The block is freed right after DropData returns, so
  // DropData must not keep it.
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
    CDropFormatMap map;
    view_->ExportDropMap(1, map);
    for (const auto& entry : map) {
      HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(entry.first));
      if (block == nullptr) continue;
      const BOOL taken = view_->DropData(entry.first, block, effect, point);
      GlobalFree(block);
      return taken;
    }
    return FALSE;
  }

 private:
  VQDQuoteBaseView* view_;
};

}  // namespace

VQDDragDrop::VQDDragDrop() = default;
VQDDragDrop::~VQDDragDrop() = default;

// Registered on first use; every later call returns the same id.
UINT VQDDragDrop::SymbolFormat() {
  static const UINT format = RegisterClipboardFormat("CF_SYMBOL");
  return format;
}

// A VQDDragDrop registers one view at most: a second call, or a null view, returns FALSE. The
// stored target lives as long as this object.
BOOL VQDDragDrop::Register(VQDQuoteBaseView* view) {
  if (target_ || view == nullptr) return FALSE;
  target_ = std::make_unique<QuoteViewDropTarget>(view);
  return target_->Register(view);
}

// Market 9 and "cu2001" give the line "9\tcu2001\n"; the market is written as a decimal number.
bool VQDDragDrop::Drag_Symbol(HGLOBAL& data, const std::vector<CSymbolInfo>& symbols) {
  if (symbols.empty()) return false;
  std::string text;
  for (const CSymbolInfo& symbol : symbols) text += std::to_string(symbol.m_cMarket) + "\t" + symbol.m_strSymbol.str() + "\n";
  data = BlockOf(text);
  return data != nullptr;
}

// When an item has no value, its field is left empty but its tab is still written so the columns
// stay aligned. For two items with only the first known, the line reads "cu2001\t47010\t\r\n".
bool VQDDragDrop::Drag_Text(HGLOBAL& data, const std::vector<CSymbolInfo>& symbols, const std::vector<WORD>& items) {
  if (symbols.empty()) return false;
  std::string text;
  for (const CSymbolInfo& symbol : symbols) {
    text += symbol.m_strSymbol.str();
    for (WORD item : items) {
      std::vector<K9Format> values;
      text += "\t";
      if (BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(symbol.m_cMarket, symbol.m_strSymbol, {item}, values)) {
        CString value;
        value.Format("%g", values.front().GetDouble());
        text += value.str();
      }
    }
    text += "\r\n";
  }
  data = BlockOf(text);
  return data != nullptr;
}

// symbols is cleared first, so it is empty whenever the function returns false. The text is read
// up to the block size even when no null is present, and it is copied before the block is
// unlocked. CRLF and LF endings are both accepted. "9\tcu2001" gives (9, "cu2001"), while
// "300\tx", "\tx" and "9\t" are skipped.
bool VQDDragDrop::Drop_Symbol(HGLOBAL data, std::vector<CSymbolInfo>& symbols) {
  symbols.clear();
  const char* bytes = static_cast<const char*>(GlobalLock(data));
  if (bytes == nullptr) return false;
  std::istringstream lines(std::string(bytes, strnlen(bytes, GlobalSize(data))));
  GlobalUnlock(data);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) continue;
    // The market before the tab: a whole number from 0 to 255 and nothing else.
    const auto market = number_text::ParseLeadingDecimal<long>(std::string_view(line).substr(0, tab));
    if (!market.complete || market.value < 0 || market.value > 255 || tab + 1 >= line.size()) continue;
    symbols.emplace_back(static_cast<unsigned char>(market.value), CString(line.substr(tab + 1).c_str()));
  }
  return !symbols.empty();
}
