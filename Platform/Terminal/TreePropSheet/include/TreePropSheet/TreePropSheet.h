#pragma once
// A property sheet whose pages can be chosen in a tree to the left of the page instead of by
// tabs. The tree is made from the page captions: "::" separates a node from the one it hangs
// under, so "下单::下单列" hangs 下单列 under 下单 (a page captioned "下单" is that node itself).
// Choosing a node shows its page; the page shown may refuse to be left, as with tabs.
#include "Afx/CPropertySheet.h"
#include "Afx/CTreeCtrl.h"

class CTreePropSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CTreePropSheet)

 public:
  static constexpr UINT kPageTreeId = 0x3021;

  explicit CTreePropSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CTreePropSheet() override;

  // Tree mode on or off, set before the sheet is shown (FALSE afterwards). A caption bar above
  // the page and images in the tree are not drawn by this sheet: it keeps the flags only.
  BOOL SetTreeViewMode(BOOL bTreeViewMode = TRUE, BOOL bPageCaption = FALSE, BOOL bTreeImages = FALSE);
  BOOL IsTreeViewMode() const { return treeMode_; }
  // The tree, while the sheet is up in tree mode; null otherwise.
  CTreeCtrl* GetPageTreeControl();
  // The tree node of a page; null when there is no tree.
  HTREEITEM GetPageItem(int nPage) const;

  BOOL OnInitDialog() override;

 protected:
  afx_msg void OnPageTreeSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void PlaceTree();
  void FillTree();
  // The page a node stands for: its own, else the first one under it; -1 for none.
  int PageOfItem(HTREEITEM item) const;

  CTreeCtrl tree_;
  BOOL treeMode_ = FALSE;
  BOOL pageCaption_ = FALSE;
  BOOL treeImages_ = FALSE;
};
