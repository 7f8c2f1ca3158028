#pragma once
// Property sheets: a modal window with a tab per page, OK and Cancel. A page is a child dialog
// made from its template the first time it is shown; leaving it (another tab, OK) validates it
// with UpdateData, and a refused value keeps the user on the page. A page never shown takes no
// data from controls, so its members keep the values they were given.
//
// The sheet runs as a modal dialog (it is one to the window layer), so a test answers it through
// the modal script as it answers dialogs.
#include <string>
#include <vector>

#include "Afx/CDialog.h"
#include "Afx/Controls.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  CPropertyPage() = default;

  // The page becomes the one shown; FALSE keeps the previous one.
  virtual BOOL OnSetActive();
  // The page is left: validates and stores its controls (UpdateData). FALSE keeps it shown.
  virtual BOOL OnKillActive();
  // The sheet closed with OK (each page made so far) or Cancel.
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The tab text: the caption string resource when given, else the template's caption.
  CString GetCaption() const;
  CPropertySheet* GetParentSheet() const { return sheet_; }

 private:
  friend class CPropertySheet;
  UINT captionId_ = 0;
  CPropertySheet* sheet_ = nullptr;
};

class CPropertySheet : public CDialog {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  static constexpr UINT kTabControlId = 0x3020;

  explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int nPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  int GetPageIndex(CPropertyPage* pPage) const;
  // Leaves the page shown (which may refuse) and shows another; the first page shown before the
  // sheet is up.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  void SetTitle(LPCTSTR lpszText);
  CTabCtrl* GetTabControl() const;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  const afx::DialogTemplate* FindTemplate() const override;
  afx_msg void OnTabChanging(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  bool ShowPage(int index);
  bool BuildTemplate();

  std::string caption_;  // process code page
  std::vector<CPropertyPage*> pages_;
  int active_ = -1;
  UINT startPage_ = 0;
  afx::DialogTemplate template_{};
  std::string okText_;
  std::string cancelText_;
};
