/*
 * Wraps the standard Win32 and common controls in an MFC-style layer. Each Create passes the
 * control's window class to CWnd::Create, and the accessors pack their arguments into the
 * control's message structures and send them. Text getters either size a buffer from the length
 * the control reports or grow one until the text fits, then copy the text into a CString.
 * Owner-draw for buttons and list controls goes through child-notify reflection, where a
 * thread-local flag records whether DrawItem left the item to the default.
 */
#include "Afx/CListCtrl.h"
#include "Afx/Controls.h"

#include <vector>

#include "Win32/Clock.h"
#include "WindowCore.h"

// Registers each wrapper's runtime class with CWnd as its base.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace {

// Set by the base DrawItem: the control's class did not draw the item itself.
thread_local bool t_drawnByDefault = false;

// WM_DRAWITEM reflected to a control's DrawItem; FALSE when its class leaves the drawing to
// the default, or for other messages the control's reflection entries did not take.
template <typename Control>
BOOL ReflectDrawItem(Control& control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Any message other than WM_DRAWITEM is passed on to the control's ordinary reflection handling
  // unchanged.
  if (message != WM_DRAWITEM) return control.ReflectChildNotify(message, wParam, lParam, pResult);
  // Cleared before every call so a value left by an earlier message on this thread cannot leak
  // into this result.
  t_drawnByDefault = false;
  control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  // With the base CButton::DrawItem the flag is set and the result is FALSE. With a DrawItem that
  // does not touch the flag, the result is TRUE.
  return t_drawnByDefault ? FALSE : TRUE;
}

}  // namespace

// The base versions draw nothing; they only mark the item as left to the default.
void CButton::DrawItem(LPDRAWITEMSTRUCT) { t_drawnByDefault = true; }
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) { t_drawnByDefault = true; }

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectDrawItem(*this, message, wParam, lParam, pResult);
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectDrawItem(*this, message, wParam, lParam, pResult);
}

// The Create wrappers differ only in the window class. Controls without a caption pass null text.
BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}
BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}
BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_SCROLLBAR, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(DATETIMEPICK_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD start = 0, end = 0;
  // EM_GETSEL writes the start and end offsets through the two DWORD pointers.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = static_cast<int>(start);
  nEndChar = static_cast<int>(end);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  const int length = GetLBTextLen(nIndex);
  // A negative length, as for an invalid index, empties the string instead of sizing a buffer.
  if (length < 0) {
    rString.Empty();
    return;
  }
  // The extra element holds the terminating null. The CString takes exactly length characters.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  GetLBText(nIndex, buffer.data());
  rString = CString(buffer.data(), length);
}

void CListBox::GetText(int nIndex, CString& rString) const {
  const int length = GetTextLen(nIndex);
  if (length < 0) {
    rString.Empty();
    return;
  }
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  GetText(nIndex, buffer.data());
  rString = CString(buffer.data(), length);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  PBRANGE range{};
  // PBM_GETRANGE fills both limits into the PBRANGE. Its return value is ignored.
  SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  nLower = range.iLow;
  nUpper = range.iHigh;
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  TCITEM item{};
  item.mask = TCIF_TEXT;
  // The cast is needed only because TCITEM's text field is non-const.
  item.pszText = const_cast<LPSTR>(lpszItem);
  return InsertItem(nItem, &item);
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const {
  SYSTEMTIME st{};
  const DWORD result = GetTime(&st);
  // timeDest is left untouched unless the result is GDT_VALID, for example when GDT_NONE is
  // returned.
  if (result == GDT_VALID) timeDest = CTime(st);
  return result;
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) {
  // A null pointer clears the control's value by sending GDT_NONE.
  if (!pTimeNew) return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, GDT_NONE, 0));
  // CTime seconds are scaled to milliseconds: 1,000,000 s becomes 1,000,000,000 ms, which is then
  // turned into a local SYSTEMTIME.
  const SYSTEMTIME st = win32::ToLocalSystemTime(static_cast<std::int64_t>(pTimeNew->GetTime()) * 1000);
  return SetTime(&st);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = const_cast<LPSTR>(lpszColumnHeading);
  column.fmt = nFormat;
  // A value of -1 for the width or the subitem leaves that field unset, because its mask bit is
  // never added.
  if (nWidth != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = nWidth;
  }
  if (nSubItem != -1) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &column);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = nItem;
  item.pszText = const_cast<LPSTR>(lpszItem);
  return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  LVITEM item{};
  // LVM_SETITEMTEXT takes the item index in wParam and reads only iSubItem and pszText, so no mask
  // is set.
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
  LVITEM item{};
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  // cchTextMax includes the terminating null. The message returns the number of characters copied.
  item.cchTextMax = nLen;
  return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // Grows the buffer until the text fits, as MFC does.
  for (int size = 256;; size *= 2) {
    std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
    const int length = GetItemText(nItem, nSubItem, buffer.data(), size);
    // A length of size-1 may mean the text was truncated, so the size doubles. A 300-character
    // text returns 255 at 256, then 300 at 512, which is below 511 and is returned.
    if (length < size - 1) return CString(buffer.data(), length);
  }
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  // The value is stored in the item's lParam, where GetItemData reads it back.
  item.lParam = static_cast<LPARAM>(dwData);
  return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  // A failed lookup and a stored zero both return 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM item{};
  item.state = nState;
  item.stateMask = nMask;
  // Only the bits in nMask change. An nItem of -1 applies the change to every item.
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}
