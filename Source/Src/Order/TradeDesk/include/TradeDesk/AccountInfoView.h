#pragma once
// The complete-account view "完整账务": it hosts the account information tab dialog (positions,
// funds, today's trades, requests for quote and, on the ma counters, a statement), hands it
// TradeCore's order, trade, exercise and position news and frees their records.
#include <memory>

#include "HubClient/QuoteRecords.h"
#include "PaneRoot/VQDBaseView.h"
#include "TradeDesk/TradeDeskExport.h"

class CAccountInfoDlg;
class VQDCfgIO2;

class TRADEDESK_EXPORT CAccountInfoView : public VQDBaseView {
  DECLARE_DYNCREATE(CAccountInfoView)

 public:
  CAccountInfoView();
  ~CAccountInfoView() override;

  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;
  void GetCurrSymbolInfo(unsigned char& market, CString& code) override;
  void vRecvMemoryRecovery(const CMemoryInfo* info) override;
  void vChangeCast() override;
  void SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) override;
  void InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                       const CString& extra) override;

  CAccountInfoDlg* GetAccountInfoDlg() const { return m_pAccountInfoDlg.get(); }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);

 private:
  afx_msg LRESULT OnTradeRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCleanOrderUIData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptionExecRTN(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPositionFinishedMSG(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<CAccountInfoDlg> m_pAccountInfoDlg;
};
