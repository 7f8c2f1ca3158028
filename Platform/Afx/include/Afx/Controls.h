/*
 * Wraps the standard and common controls as subclasses of CWnd. None of them adds data members, so
 * all of a control's state lives in the window behind m_hWnd, and the same object can be viewed
 * through any of these classes. Almost every inline method packs its arguments into WPARAM and
 * LPARAM, passes them to CWnd::SendMessage, and casts the LRESULT back to the caller's type.
 * Control goes from the method to the window's behaviour and back. The object must be attached to
 * a window first, by Create, SubclassDlgItem or GetDlgItem, because every call goes through
 * m_hWnd.
 */
#pragma once
// The standard and common controls. Each is a thin object over its window: its operations are
// messages, so a pointer from GetDlgItem cast to the control's class works as in MFC. The
// behaviour (notifications, sorting, selection) belongs to the window class behind the handle.
#include "Afx/CWnd.h"
#include "Afx/CTime.h"
#include "Win32/CommCtrl.h"
#include "Win32/Images.h"

// A text label or picture control; the picture setters pass the handle through the message's
// parameters unchanged.
class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
  // The picture of an SS_ICON or SS_BITMAP static; each returns the one it replaces.
  HICON SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
  // IMAGE_BITMAP in wParam tells STM_SETIMAGE what kind of handle is in lParam; GetBitmap asks
  // with the same type, so it only reports a bitmap set this way.
  HBITMAP SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Sets the check state without a BN_CLICKED.
  void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  // bRedraw goes as lParam, so the control decides whether to repaint after the style change.
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
  // Keeps only the low 16 bits of the window style, where the BS_ button styles sit; for WS_CHILD
  // | WS_VISIBLE | BS_CHECKBOX this returns just BS_CHECKBOX.
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  // Clicks it as a user would: the state changes as the style says and BN_CLICKED is sent.
  void Click() { SendMessage(BM_CLICK); }
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Two messages in this order: the selection is set first, so EM_SCROLLCARET scrolls to the new
  // caret; with bNoScroll the view stays where it was.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
  }
  void GetSel(int& nStartChar, int& nEndChar) const;
  // bCanUndo goes as wParam and the text pointer as lParam; the text is only read during the call.
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) {
    SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
  }
  // SetLimitText and LimitText send the same EM_LIMITTEXT and differ only in their parameter's
  // type.
  void SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
  void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly)); }
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Adds at the sorted place when the box has CBS_SORT, else at the end; returns the index.
  int AddString(LPCTSTR lpszString) { return Int(SendMessage(CB_ADDSTRING, 0, Text(lpszString))); }
  int InsertString(int nIndex, LPCTSTR lpszString) {
    return Int(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), Text(lpszString)));
  }
  // The index is a UINT here, unlike the int indexes of the other methods, and is passed straight
  // as WPARAM.
  int DeleteString(UINT nIndex) { return Int(SendMessage(CB_DELETESTRING, nIndex)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return Int(SendMessage(CB_GETCOUNT)); }
  // Int narrows the result, so CB_ERR (-1) comes back as a negative int and can be compared with
  // CB_ERR or with a value below 0.
  int GetCurSel() const { return Int(SendMessage(CB_GETCURSEL)); }
  // Sends no CBN_SELCHANGE; an index out of range clears the selection and returns CB_ERR.
  int SetCurSel(int nSelect) { return Int(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
  // The caller's buffer must hold GetLBTextLen(nIndex) characters plus the terminating null.
  int GetLBText(int nIndex, LPTSTR lpszText) const {
    return Int(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
  }
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const { return Int(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex))); }
  // Whole text, ignoring case, searching after nStartAfter (-1: from the start) and wrapping.
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return Int(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), Text(lpszFind)));
  }
  // Prefix, ignoring case.
  int FindString(int nStartAfter, LPCTSTR lpszString) const {
    return Int(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), Text(lpszString)));
  }
  // Searches like FindString and selects the match, returning its index or CB_ERR.
  int SelectString(int nStartAfter, LPCTSTR lpszString) {
    return Int(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), Text(lpszString)));
  }
  // DWORD_PTR and LPARAM are both pointer-sized, so a pointer stored here comes back whole from
  // GetItemData.
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return Int(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
  }
  DWORD_PTR GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
  }
  BOOL LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
  void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
  BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
  // Both positions share lParam through MAKELPARAM, each cut to 16 bits by the WORD cast; (2, 5)
  // becomes 0x00050002 and -1 becomes 0xFFFF.
  BOOL SetEditSel(int nStartChar, int nEndChar) {
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
  }

 protected:
  // Narrows a message result to int, so error results such as CB_ERR stay negative.
  static int Int(LRESULT r) { return static_cast<int>(r); }
  // Passes a string pointer as LPARAM; the control reads it during the call.
  static LPARAM Text(LPCTSTR s) { return reinterpret_cast<LPARAM>(s); }
};

// The list box counterpart of CComboBox: the same operations, sent as LB_ messages to the window.
class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int AddString(LPCTSTR s) { return Int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
  int InsertString(int nIndex, LPCTSTR s) {
    return Int(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(s)));
  }
  int DeleteString(UINT nIndex) { return Int(SendMessage(LB_DELETESTRING, nIndex)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return Int(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return Int(SendMessage(LB_GETCURSEL)); }
  int SetCurSel(int nSelect) { return Int(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
  int GetText(int nIndex, LPTSTR lpszBuffer) const {
    return Int(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
  }
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const { return Int(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }
  int FindStringExact(int nIndexStart, LPCTSTR s) const {
    return Int(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(s)));
  }
  int FindString(int nStartAfter, LPCTSTR s) const {
    return Int(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
  }
  int SelectString(int nStartAfter, LPCTSTR s) {
    return Int(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
  }
  int SetItemData(int nIndex, DWORD_PTR data) {
    return Int(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(data)));
  }
  DWORD_PTR GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
  }
  // The index of the first visible item; SetTopIndex scrolls so that nIndex becomes that item.
  int GetTopIndex() const { return Int(SendMessage(LB_GETTOPINDEX)); }
  int SetTopIndex(int nIndex) { return Int(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }

 protected:
  // Narrows a message result to int, so LB_ERR stays negative.
  static int Int(LRESULT r) { return static_cast<int>(r); }
};

// A scroll bar control; a user's click on an arrow sends WM_VSCROLL (or WM_HSCROLL) to the parent.
class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // bRedraw goes to the control as lParam; the result is cast to int.
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE) {
    return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
  }
  int GetScrollPos() const { return static_cast<int>(SendMessage(SBM_GETPOS)); }
  // The redraw request is not sent with the message; when bRedraw is set, Invalidate is called
  // here, so FALSE leaves the old drawing in place until the next paint.
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
    SendMessage(SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos);
    if (bRedraw) Invalidate();
  }
  // The control writes the range through the two pointers, which are carried in wParam and lParam.
  void GetScrollRange(int* lpMinPos, int* lpMaxPos) const {
    SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos), reinterpret_cast<LPARAM>(lpMaxPos));
  }
};

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The 16-bit bounds are widened to int and sent as a 32-bit range, so both setters change the
  // same range.
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
  void GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  }
  // SetPos and GetPos forward to the 32-bit forms, so positions outside short are kept.
  int SetPos(int nPos) { return SetPos32(nPos); }
  int GetPos() const { return GetPos32(); }
  int SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
  // lpbError, which may be null, is passed to the control as lParam.
  int GetPos32(BOOL* lpbError = nullptr) const {
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
  }
  // Sends the buddy's handle, or null for no buddy, and wraps the returned handle with FromHandle;
  // that can be a wrapper owned by the window rather than an object the caller made.
  CWnd* SetBuddy(CWnd* pWndBuddy) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
  }
  CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
};

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Widens to the 32-bit range exactly as in CSpinButtonCtrl.
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
  void GetRange(int& nLower, int& nUpper) const;
  int SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos))); }
  int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
  // Moves the position by nPos relative to where it is; at 30, OffsetPos(5) leaves it at 35.
  int OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos))); }
  // The amount each StepIt call moves the bar.
  int SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep))); }
  // Moves by the step; past the upper end it starts again from the lower end.
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  LONG InsertItem(int nItem, LPCTSTR lpszItem);
  // The caller's TCITEM says which fields count; the result is the new tab's index as LONG.
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem) {
    return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
  }
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
  }
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem) {
    return static_cast<BOOL>(SendMessage(TCM_SETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
  }
  BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem))); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  // Sends no TCN_SELCHANGE; returns the previous selection or -1.
  int SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
  // The page area inside (bLarger FALSE) the control's window rectangle.
  void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, bLarger, reinterpret_cast<LPARAM>(lpRect)); }
};

// A date or time picker; the SYSTEMTIME overloads are sent directly, and the CTime ones convert.
class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  DWORD GetTime(CTime& timeDest) const;
  // Returns the control's status code, for example GDT_VALID when a time was written to pTimeDest.
  DWORD GetTime(SYSTEMTIME* pTimeDest) const {
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
  }
  BOOL SetTime(const CTime* pTimeNew);
  // Always sends GDT_VALID, so this overload marks the given time as set and cannot clear the
  // control's value.
  BOOL SetTime(const SYSTEMTIME* pTimeNew) {
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(pTimeNew)));
  }
  // A Windows picture format such as "yyyy-MM-dd" or "HH:mm:ss".
  BOOL SetFormat(LPCTSTR pstrFormat) { return static_cast<BOOL>(SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(pstrFormat))); }
};
