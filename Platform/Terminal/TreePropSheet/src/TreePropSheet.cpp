#include "TreePropSheet/TreePropSheet.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kPathSeparator = "::";
// The tree's width and the gap beside it, in dialog units of the sheet's font.
constexpr int kTreeWidthDlu = 90;
constexpr int kGapDlu = 7;

std::vector<std::string> CaptionPath(const CString& caption) {
  std::vector<std::string> parts;
  std::string_view rest(caption.GetString(), static_cast<std::size_t>(caption.GetLength()));
  for (;;) {
    const std::size_t at = rest.find(kPathSeparator);
    parts.emplace_back(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + kPathSeparator.size());
  }
  return parts;
}

// Item data: the page index + 1; 0 for a node no page stands at.
DWORD_PTR PageData(int page) { return static_cast<DWORD_PTR>(page) + 1; }

}  // namespace

IMPLEMENT_DYNAMIC(CTreePropSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CTreePropSheet, CPropertySheet)
  ON_NOTIFY(TVN_SELCHANGING, CTreePropSheet::kPageTreeId, &CTreePropSheet::OnPageTreeSelChanging)
END_MESSAGE_MAP()

CTreePropSheet::CTreePropSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}

CTreePropSheet::~CTreePropSheet() {
  // The tree is a child of the sheet's window: it goes first.
  if (tree_.m_hWnd) tree_.DestroyWindow();
}

BOOL CTreePropSheet::SetTreeViewMode(BOOL bTreeViewMode, BOOL bPageCaption, BOOL bTreeImages) {
  if (m_hWnd) return FALSE;
  treeMode_ = bTreeViewMode;
  pageCaption_ = bPageCaption;
  treeImages_ = bTreeImages;
  return TRUE;
}

CTreeCtrl* CTreePropSheet::GetPageTreeControl() { return tree_.m_hWnd ? &tree_ : nullptr; }

BOOL CTreePropSheet::OnInitDialog() {
  if (treeMode_) PlaceTree();
  const BOOL result = CPropertySheet::OnInitDialog();
  if (treeMode_) FillTree();
  return result;
}

// Widens the sheet by the tree's room, moves its controls right and puts the tree where the
// tabs' left edge was; the tab control stays, hidden, as the frame the pages are placed in.
void CTreePropSheet::PlaceTree() {
  CRect units(0, 0, kTreeWidthDlu, kGapDlu);
  MapDialogRect(&units);
  const int treeWidth = units.Width();
  const int shift = treeWidth + units.Height();

  CRect sheet;
  GetWindowRect(&sheet);
  MoveWindow(sheet.left, sheet.top, sheet.Width() + shift, sheet.Height());
  CTabCtrl* tab = GetTabControl();
  CRect tabRect;
  for (CWnd* child : {static_cast<CWnd*>(tab), GetDlgItem(IDOK), GetDlgItem(IDCANCEL)}) {
    if (!child) continue;
    CRect rect;
    child->GetWindowRect(&rect);
    ScreenToClient(&rect);
    if (child == tab) tabRect = rect;
    child->MoveWindow(rect.left + shift, rect.top, rect.Width(), rect.Height());
  }
  if (tab) tab->ShowWindow(SW_HIDE);
  const CRect treeRect(tabRect.left, tabRect.top, tabRect.left + treeWidth, tabRect.bottom);
  tree_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                   TVS_SHOWSELALWAYS,
               treeRect, this, kPageTreeId);
}

void CTreePropSheet::FillTree() {
  if (!tree_.m_hWnd) return;
  for (int page = 0; page < GetPageCount(); ++page) {
    HTREEITEM parent = TVI_ROOT;
    HTREEITEM node = nullptr;
    for (const std::string& name : CaptionPath(GetPage(page)->GetCaption())) {
      node = nullptr;
      for (HTREEITEM child = parent == TVI_ROOT ? tree_.GetRootItem() : tree_.GetChildItem(parent); child;
           child = tree_.GetNextSiblingItem(child)) {
        if (tree_.GetItemText(child) == name.c_str()) {
          node = child;
          break;
        }
      }
      if (!node) {
        node = tree_.InsertItem(name.c_str(), parent);
        tree_.SetItemData(node, 0);
      }
      parent = node;
    }
    // The first page with a caption takes the node; a later one with the same caption gets a
    // node of its own beside it.
    if (tree_.GetItemData(node) != 0) {
      node = tree_.InsertItem(tree_.GetItemText(node), tree_.GetParentItem(node));
    }
    tree_.SetItemData(node, PageData(page));
  }
  // Every branch open, the shown page's node selected (its page is shown already).
  std::vector<HTREEITEM> pending{tree_.GetRootItem()};
  while (!pending.empty()) {
    HTREEITEM item = pending.back();
    pending.pop_back();
    for (; item; item = tree_.GetNextSiblingItem(item)) {
      if (HTREEITEM child = tree_.GetChildItem(item)) {
        tree_.Expand(item, TVE_EXPAND);
        pending.push_back(child);
      }
    }
  }
  tree_.SelectItem(GetPageItem(GetActiveIndex()));
}

HTREEITEM CTreePropSheet::GetPageItem(int nPage) const {
  if (!tree_.m_hWnd || nPage < 0) return nullptr;
  std::vector<HTREEITEM> pending{tree_.GetRootItem()};
  while (!pending.empty()) {
    HTREEITEM item = pending.back();
    pending.pop_back();
    for (; item; item = tree_.GetNextSiblingItem(item)) {
      if (tree_.GetItemData(item) == PageData(nPage)) return item;
      if (HTREEITEM child = tree_.GetChildItem(item)) pending.push_back(child);
    }
  }
  return nullptr;
}

int CTreePropSheet::PageOfItem(HTREEITEM item) const {
  if (!item) return -1;
  if (const DWORD_PTR data = tree_.GetItemData(item); data != 0) return static_cast<int>(data - 1);
  for (HTREEITEM child = tree_.GetChildItem(item); child; child = tree_.GetNextSiblingItem(child)) {
    if (const int page = PageOfItem(child); page >= 0) return page;
  }
  return -1;
}

void CTreePropSheet::OnPageTreeSelChanging(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* change = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
  const int page = PageOfItem(change->itemNew.hItem);
  // The page shown may refuse to be left (a value it does not accept): the node stays.
  *pResult = page >= 0 && page != GetActiveIndex() && !SetActivePage(page) ? TRUE : FALSE;
}
