#pragma once
// The password change "修改密码" of the logged-in account, trading or fund password, through
// TradeCore with a synchronous request and the success flag TradeCore sets from the answer; and
// the view that hosts it in a pane of the main application.
#include <memory>

#include "Afx/AfxWin.h"
#include "PaneRoot/VQDBaseView.h"
#include "TradeDesk/TradeDeskExport.h"

class VQDCfgIO2;

class TRADEDESK_EXPORT CChangePwdDlg : public CDialog {
 public:
  explicit CChangePwdDlg(CWnd* pParent = nullptr);
  ~CChangePwdDlg() override;

  // Creates the dialog with the host window as parent and shows it; false when it failed.
  BOOL bCreate();
  // Creates the dialog with the construction parent (the host's modeless use).
  BOOL CreateByID();
  // The window the dialog fills, its top lowered by `nTopOffset`; none by default.
  void SetHostWnd(CWnd* pHost, int nTopOffset);
  void SaveSetting() {}
  void vChangeCast(CFont*) {}

  void OnButtonOk();
  void OnButtonCancel();

  CEdit m_editOld;
  CEdit m_editNew;
  CEdit m_editConfirm;
  int m_nPwdType = 0;  // 0 trading password, 1 fund password
  BOOL m_bModeless = FALSE;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnCancel() override;
  void PostNcDestroy() override;
  void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  // Sends the change and waits for the answer; true when the counter took it.
  bool SendChange(const CString& oldPassword, const CString& newPassword);

  int m_nTopOffset = 0;
  CWnd* m_pHostWnd = nullptr;
  CWnd* m_pParent = nullptr;
  bool m_bSizing = false;
};

class TRADEDESK_EXPORT CChangePwdView : public VQDBaseView {
  DECLARE_DYNCREATE(CChangePwdView)

 public:
  CChangePwdView();
  ~CChangePwdView() override;

  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;
  void vChangeCast() override;
  void SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) override;
  void InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                       const CString& extra) override;

  CChangePwdDlg* GetDlg() const { return m_pDlg.get(); }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CChangePwdDlg> m_pDlg;
};
