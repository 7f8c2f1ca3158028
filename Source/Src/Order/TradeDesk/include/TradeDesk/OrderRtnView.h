#pragma once
// The order-returns view "委托回报": it hosts one returns list page as its body, forwards
// TradeCore's order messages to it (freeing their records, with or without the page), keeps the
// page's instruments registered for quotes and lends the page its current symbol.
#include <set>
#include <string>
#include <vector>

#include "HubClient/QuoteRecords.h"
#include "PaneRoot/VQDBaseView.h"
#include "TradeDesk/TradeDeskExport.h"

class COrderRtnDlg;
class VQDCfgIO2;

class TRADEDESK_EXPORT COrderRtnView : public VQDBaseView {
  DECLARE_DYNCREATE(COrderRtnView)

 public:
  COrderRtnView();
  ~COrderRtnView() override;

  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;
  void GetCurrSymbolInfo(unsigned char& market, CString& code) override;
  void vChangeCast() override;
  void SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) override;
  void InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                       const CString& extra) override;

  // Ends the page (its window first, so that it withdraws its instruments); the view goes on
  // without it and still frees every record it is sent.
  void FreeDlg();

  COrderRtnDlg* GetOrderRtnDlg() const { return m_pOrderRtnDlg; }
  const std::vector<CSymbolInfo>& GetRegisteredSymbols() const { return m_vecRegSymbols; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnRegisterInstruments(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnUnregisterInstrument(WPARAM wParam, LPARAM lParam);

 private:
  afx_msg LRESULT OnOrderInsertReq(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderInsertRsp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptExecInsertReq(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptExecInsertRsp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptExecCancelReq(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptExecCancelRsp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderActionReq(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderActionRsp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCleanOrderUIData(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  bool PageWindowExists() const;

  COrderRtnDlg* m_pOrderRtnDlg = nullptr;
  std::vector<CSymbolInfo> m_vecRegSymbols;
  // The symbol ids of m_vecRegSymbols folded to one case: a repeat is found at once.
  std::set<std::string> m_registeredKeys;
};
