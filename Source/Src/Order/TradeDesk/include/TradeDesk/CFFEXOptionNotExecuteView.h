#pragma once
// The CFFEX option give-up view "欧式期权放弃执行" and the dialog it hosts: the positions that
// TradeCore's give-up query returns, with their exercise fees and profits, and the give-up of
// the checked rows or of all rows.
#include <memory>

#include "Afx/AfxWin.h"
#include "PaneRoot/VQDBaseView.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeDesk/TradeDeskExport.h"

struct CThostFtdcExecuteOptionsFieldEx;
struct CThostFtdcRspInfoFieldEx;
class VQDCfgIO2;

class TRADEDESK_EXPORT CCFFEXOptionNotExecuteDlg : public CDialog {
 public:
  // Columns of the list.
  enum Column { kColCheck = 0, kColProduct = 1, kColCallPut = 2, kColStrike = 3, kColMonth = 4, kColExchange = 5,
                kColVolume = 6, kColFirstMoney = 7, kColResult = 12, kColumnCount = 13 };

  explicit CCFFEXOptionNotExecuteDlg(CWnd* pParent);
  ~CCFFEXOptionNotExecuteDlg() override;

  // Creates the window as a child of the owner view and shows it; false when creation fails.
  bool bCreate();
  void SaveSetting() {}
  void vChangeCast(CFont*) {}

  // A give-up answer for a row: column 12 of the first row that matches the answer says
  // "操作成功" or the error text. No message reaches it: give-up answers are not shown.
  void OnRspExecOpt(const CThostFtdcExecuteOptionsFieldEx& answer, const CThostFtdcRspInfoFieldEx& rsp);

  CListCtrlEx m_listExecOptions;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnButtonQuery();
  afx_msg void OnButtonNotExecSelected();
  afx_msg void OnButtonNotExecAll();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnRspQueryExecOpt(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // Sends the give-up of one row and shows the outcome in its last column.
  void GiveUpRow(int row);

  CWnd* m_pOwnerView;
  int m_nTopOffset = 0;
  bool m_bSizing = false;
  CFont m_fontList;
};

class TRADEDESK_EXPORT CCFFEXOptionNotExecuteView : public VQDBaseView {
  DECLARE_DYNCREATE(CCFFEXOptionNotExecuteView)

 public:
  CCFFEXOptionNotExecuteView();
  ~CCFFEXOptionNotExecuteView() override;

  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;
  void vChangeCast() override;
  void SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) override;
  void InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                       const CString& extra) override;

  CCFFEXOptionNotExecuteDlg* GetDlg() const { return m_pDlg.get(); }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CCFFEXOptionNotExecuteDlg> m_pDlg;
};
