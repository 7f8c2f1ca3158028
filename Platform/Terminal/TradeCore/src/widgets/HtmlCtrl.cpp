/*
 * Swaps a dialog placeholder control for an HTML control that takes the same position, size and
 * control id.
 */
#include "TradeCore/HtmlCtrl.h"

BOOL CHtmlCtrl::CreateFromStatic(UINT nID, CWnd* pParent) {
  if (pParent == nullptr) return FALSE;
  CWnd* placeholder = pParent->GetDlgItem(static_cast<int>(nID));
  if (placeholder == nullptr) return FALSE;
  CRect area;
  placeholder->GetWindowRect(&area);
  pParent->ScreenToClient(&area);
  // The placeholder is destroyed first so its id is free for the new control.
  placeholder->DestroyWindow();
  return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, area, pParent, nID);
}
