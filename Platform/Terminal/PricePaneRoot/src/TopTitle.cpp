/*
 * Lays out a quote view's title row left to right in a device context, and stores the rectangle
 * each drawn item took. iReDrawAll clears and refills those rectangles. bUpdate and dwGetMousePtOn
 * only work on items that the last iReDrawAll placed, so a full redraw has to come first. Item
 * values are formatted by ValueText from the low four bits of each item's attribute.
 */
#include "PricePaneRoot/TopTitle.h"

#include <algorithm>
#include <string>

namespace {
// Pixels left empty between one drawn item and the next.
constexpr int kGap = 8;
}

void CTopTitle::vNewItem(WORD item, const CString& name, const K9Format& value, bool leading) {
  // Duplicates are not checked: Find returns the first item with a given number, so a later item
  // with the same number cannot be reached by vSetValue or bUpdate.
  items_.push_back(Item{item, name, value, leading, 0, CRect(), true});
}

CTopTitle::Item* CTopTitle::Find(WORD item) {
  const auto found = std::find_if(items_.begin(), items_.end(), [item](const Item& i) { return i.itemNo == item; });
  return found == items_.end() ? nullptr : &*found;
}

void CTopTitle::vSetValueAttribute(WORD item, DWORD attribute) {
  if (Item* found = Find(item)) found->attribute = attribute;
}

void CTopTitle::vSetValue(WORD item, const K9Format& value, bool shown) {
  if (Item* found = Find(item)) {
    found->value = value;
    found->shown = shown;
  }
}

// Examples for value 47010.5: with attribute 2 it reads "47010.50"; with no decimals set,
// "47010.5000" is trimmed to "47010.5"; 47010 is trimmed to "47010". A hidden value gives an empty
// string.
CString CTopTitle::ValueText(const Item& item) const {
  CString text;
  if (!item.shown) return text;
  const int decimals = static_cast<int>(item.attribute & 0xF);
  if (decimals > 0) {
    text.Format("%.*f", decimals, item.value.GetDouble());
    return text;
  }
  // No decimals set: as many as the value has, up to four.
  text.Format("%.4f", item.value.GetDouble());
  std::string digits = text.str();
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
  return CString(digits.c_str());
}

// Only the first leading item shows the symbol. Later leading items have neither name nor value,
// so their width is 0 and they stay unplaced. Drawing stops at the first item that would pass
// rect.right, leaving it and everything after it unplaced. For example, with rect.left 0 and a
// first item 50 wide, its place is 2..52 and the next item starts at 60.
int CTopTitle::iReDrawAll(CDC* pDC, const CRect& rect, COLORREF nameColour, COLORREF valueColour) {
  valueColour_ = valueColour;
  int x = rect.left + 2;
  int drawn = 0;
  bool first = true;
  for (Item& item : items_) {
    item.place = CRect();
    CString name = item.leading ? CString() : item.name;
    CString value = item.leading ? (first ? symbol_.m_strSymbol : CString()) : ValueText(item);
    if (item.leading) first = false;
    const int width = (name.IsEmpty() ? 0 : pDC->GetTextExtent(name).cx + 2) + pDC->GetTextExtent(value).cx;
    if (width == 0) continue;
    if (x + width > rect.right) break;
    item.place = CRect(x, rect.top, x + width, rect.bottom);
    if (!name.IsEmpty()) {
      pDC->SetTextColor(nameColour);
      pDC->TextOut(x, rect.top, name);
      x += pDC->GetTextExtent(name).cx + 2;
    }
    pDC->SetTextColor(valueColour);
    pDC->TextOut(x, rect.top, value);
    x = item.place.right + kGap;
    ++drawn;
  }
  return drawn;
}

// The new value and shown flag are stored even when the function then returns false because the
// text no longer fits, so the next iReDrawAll draws them. Only the value part is cleared and
// redrawn, in the value colour from the last full redraw.
bool CTopTitle::bUpdate(CDC* pDC, WORD itemNo, const CRect& rect, const K9Format& value, bool shown) {
  Item* item = Find(itemNo);
  if (item == nullptr || item->place.IsRectEmpty()) return false;
  item->value = value;
  item->shown = shown;
  const int nameWidth = item->name.IsEmpty() ? 0 : pDC->GetTextExtent(item->name).cx + 2;
  const CString text = ValueText(*item);
  if (item->place.left + nameWidth + pDC->GetTextExtent(text).cx > item->place.right) return false;
  const CRect valuePlace(item->place.left + nameWidth, rect.top, item->place.right, rect.bottom);
  pDC->FillSolidRect(&valuePlace, pDC->GetBkColor());
  pDC->SetTextColor(valueColour_);
  pDC->TextOut(valuePlace.left, rect.top, text);
  return true;
}

// Returns the first placed item whose rectangle holds the point.
DWORD CTopTitle::dwGetMousePtOn(CPoint point) const {
  for (const Item& item : items_) {
    if (!item.place.IsRectEmpty() && item.place.PtInRect(point)) return item.itemNo;
  }
  return kNoItem;
}
