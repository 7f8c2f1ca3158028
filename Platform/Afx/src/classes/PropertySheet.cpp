// Property sheets and pages. The sheet is a dialog whose template it makes itself from its pages'
// templates: a tab control over the page area and OK and Cancel below, in the dialog units of the
// first page's font.
#include "Afx/CPropertySheet.h"

#include <algorithm>

#include "Win32/CodePage.h"

// ---- CPropertyPage ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), captionId_(nIDCaption) {}

// Returning FALSE from an override makes ShowPage refuse to show this page.
BOOL CPropertyPage::OnSetActive() { return TRUE; }

// A FALSE result keeps the user on this page: SetActivePage, the tab-change handler and the
// sheet's OK all stop on it.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// The sheet calls this on every page that has a window when OK is accepted; the default does
// nothing.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
  // Tab moves among the page's own controls; Enter and Escape belong to the sheet.
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) return IsDialogMessage(pMsg);
  return FALSE;
}

// Prefers the string resource captionId_, then the page template's caption, and otherwise yields
// an empty string.
CString CPropertyPage::GetCaption() const {
  CString caption;
  if (captionId_ && caption.LoadString(captionId_)) return caption;
  const afx::DialogTemplate* t = afx::FindDialogTemplate(m_nIDTemplate);
  return t && t->caption ? CString(t->caption) : CString();
}

// ---- CPropertySheet --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
  ON_NOTIFY(TCN_SELCHANGING, CPropertySheet::kTabControlId, &CPropertySheet::OnTabChanging)
  ON_NOTIFY(TCN_SELCHANGE, CPropertySheet::kTabControlId, &CPropertySheet::OnTabChanged)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), caption_(pszCaption ? pszCaption : ""), startPage_(iSelectPage) {}

// If the string does not load, caption_ stays empty.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), startPage_(iSelectPage) {
  CString caption;
  if (caption.LoadString(nIDCaption)) caption_ = caption.str();
}

// Pages are not deleted here; they are only detached, so none keeps pointing at this sheet.
CPropertySheet::~CPropertySheet() {
  if (m_hWnd) DestroyWindow();
  for (CPropertyPage* page : pages_) page->sheet_ = nullptr;
}

// Null and already-added pages are ignored. A tab item is inserted only once the sheet window
// exists; before that, OnInitDialog adds tabs for every page.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage || GetPageIndex(pPage) >= 0) return;
  pPage->sheet_ = this;
  pages_.push_back(pPage);
  if (CTabCtrl* tab = GetTabControl()) tab->InsertItem(GetPageCount() - 1, pPage->GetCaption());
}

void CPropertySheet::RemovePage(int nPage) {
  CPropertyPage* page = GetPage(nPage);
  if (!page) return;
  // Removing the active page leaves none active; removing an earlier one shifts the index down, so
  // active 3 with page 1 removed becomes active 2.
  if (nPage == active_) active_ = -1;
  if (active_ > nPage) --active_;
  if (page->m_hWnd) page->DestroyWindow();
  page->sheet_ = nullptr;
  pages_.erase(pages_.begin() + nPage);
  if (CTabCtrl* tab = GetTabControl()) {
    tab->DeleteItem(nPage);
    // Only with a window: if the active page was removed and pages remain, page 0 is shown.
    if (active_ < 0 && !pages_.empty()) ShowPage(0);
  }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? pages_[static_cast<std::size_t>(nPage)] : nullptr;
}

// Before the window exists the requested start page stands in for the active one; afterwards
// active_ may be -1.
CPropertyPage* CPropertySheet::GetActivePage() const {
  return m_hWnd ? GetPage(active_) : GetPage(static_cast<int>(startPage_));
}

int CPropertySheet::GetActiveIndex() const { return m_hWnd ? active_ : static_cast<int>(startPage_); }

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  const auto it = std::find(pages_.begin(), pages_.end(), pPage);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (!GetPage(nPage)) return FALSE;
  if (!m_hWnd) {
    startPage_ = static_cast<UINT>(nPage);
    return TRUE;
  }
  if (nPage == active_) return TRUE;
  // If the current page agrees to leave but ShowPage then fails, the current page stays active and
  // visible after its OnKillActive has already run.
  if (CPropertyPage* current = GetPage(active_); current && !current->OnKillActive()) return FALSE;
  return ShowPage(nPage) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCTSTR lpszText) {
  caption_ = lpszText ? lpszText : "";
  if (m_hWnd) SetWindowText(caption_.c_str());
}

// Null until the sheet window exists, which is why each tab-touching method checks it.
CTabCtrl* CPropertySheet::GetTabControl() const {
  return m_hWnd ? static_cast<CTabCtrl*>(GetDlgItem(static_cast<int>(kTabControlId))) : nullptr;
}

// The page area takes the largest width and height over all pages, in the first page's dialog
// units. For pages 200x100 and 180x120, the tab is 204x140, the buttons start at 7+140+7 = 154,
// and the sheet is 218 by 154+14+7 = 175. It fails with no pages or any page lacking a template.
bool CPropertySheet::BuildTemplate() {
  if (pages_.empty()) return false;
  const afx::DialogTemplate* first = afx::FindDialogTemplate(pages_.front()->m_nIDTemplate);
  if (!first) return false;
  int width = 0;
  int height = 0;
  for (CPropertyPage* page : pages_) {
    const afx::DialogTemplate* t = afx::FindDialogTemplate(page->m_nIDTemplate);
    if (!t) return false;
    width = std::max(width, t->cx);
    height = std::max(height, t->cy);
  }
  constexpr int kMargin = 7;
  constexpr int kTabBar = 16;  // the tabs above the page area
  constexpr int kButtonWidth = 50;
  constexpr int kButtonHeight = 14;
  const int tabWidth = width + 4;
  const int tabHeight = height + kTabBar + 4;
  const int buttonsTop = kMargin + tabHeight + kMargin;
  const int sheetWidth = tabWidth + 2 * kMargin;
  // The template holds these strings' c_str pointers, so the texts live in members that outlast
  // it.
  okText_ = win32::FromUtf8("确定");
  cancelText_ = win32::FromUtf8("取消");
  template_ = afx::DialogTemplate{
      0, caption_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, sheetWidth,
      buttonsTop + kButtonHeight + kMargin, first->fontFace, first->pointSize,
      {
          {kTabControlId, WC_TABCONTROL, "", WS_VISIBLE | WS_TABSTOP, kMargin, kMargin, tabWidth, tabHeight},
          {static_cast<UINT>(IDOK), WC_BUTTON, okText_.c_str(), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
           sheetWidth - kMargin - 2 * kButtonWidth - 4, buttonsTop, kButtonWidth, kButtonHeight},
          {static_cast<UINT>(IDCANCEL), WC_BUTTON, cancelText_.c_str(), WS_VISIBLE | WS_TABSTOP,
           sheetWidth - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight},
      }};
  return true;
}

// CDialog gets the built template through this override.
const afx::DialogTemplate* CPropertySheet::FindTemplate() const { return &template_; }

// Returns -1 without showing anything if the template cannot be built; resetting active_ on both
// sides means each run starts with no page to hide.
INT_PTR CPropertySheet::DoModal() {
  if (!BuildTemplate()) return -1;
  active_ = -1;
  const INT_PTR result = CDialog::DoModal();
  active_ = -1;
  return result;
}

BOOL CPropertySheet::OnInitDialog() {
  CDialog::OnInitDialog();
  CTabCtrl* tab = GetTabControl();
  for (int i = 0; i < GetPageCount(); ++i) tab->InsertItem(i, GetPage(i)->GetCaption());
  // An out-of-range start page falls back to 0, and if the start page refuses, page 0 is tried.
  const int start = startPage_ < pages_.size() ? static_cast<int>(startPage_) : 0;
  if (!ShowPage(start) && start != 0) ShowPage(0);
  return TRUE;
}

bool CPropertySheet::ShowPage(int index) {
  CPropertyPage* page = GetPage(index);
  CTabCtrl* tab = GetTabControl();
  if (!page || !tab) return false;
  // A page gets its window on first show, as a child of the sheet, placed at the tab's display
  // area converted from tab-client to sheet-client coordinates while keeping its own size.
  if (!page->m_hWnd) {
    if (!page->CreateChild(page->m_nIDTemplate, this)) return false;
    CRect area;
    tab->GetClientRect(&area);
    tab->AdjustRect(FALSE, &area);
    tab->ClientToScreen(&area);
    ScreenToClient(&area);
    CRect size;
    page->GetClientRect(&size);
    page->MoveWindow(area.left, area.top, size.Width(), size.Height());
  }
  // A veto here leaves the previous page shown and active_ unchanged.
  if (!page->OnSetActive()) return false;
  if (CPropertyPage* previous = GetPage(active_); previous && previous != page && previous->m_hWnd) {
    previous->ShowWindow(SW_HIDE);
  }
  active_ = index;
  tab->SetCurSel(index);
  page->ShowWindow(SW_SHOW);
  return true;
}

void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* pResult) {
  CPropertyPage* current = GetPage(active_);
  *pResult = current && !current->OnKillActive() ? TRUE : FALSE;
}

void CPropertySheet::OnTabChanged(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  CTabCtrl* tab = GetTabControl();
  const int chosen = tab ? tab->GetCurSel() : -1;
  // If the chosen page refuses to show, the tab selection goes back to the active page.
  if (chosen != active_ && !ShowPage(chosen) && tab) tab->SetCurSel(active_);
}

void CPropertySheet::OnOK() {
  // The active page must validate first; after that only pages that were ever shown, and so have
  // windows, get OnOK.
  if (CPropertyPage* current = GetPage(active_); current && !current->OnKillActive()) return;
  for (CPropertyPage* page : pages_) {
    if (page->m_hWnd) page->OnOK();
  }
  EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
  // Cancel runs no validation and calls OnCancel only on pages that have windows.
  for (CPropertyPage* page : pages_) {
    if (page->m_hWnd) page->OnCancel();
  }
  EndDialog(IDCANCEL);
}
