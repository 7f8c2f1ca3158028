#pragma once
// The order view: the exported view the main application creates by its runtime class to show
// order entry. It holds the order panel and the order-error dialog, registers its window with
// TradeCore and forwards TradeCore's messages to the panel, subscribes quotes for the
// instruments the panel asks for, and shows TradeCore's error texts and notices.
#include <string>
#include <unordered_set>
#include <vector>

#include "HubClient/QuoteRecords.h"
#include "PaneRoot/VQDBaseView.h"

class COrderDlg;
class COrderErrDlg;
class VQDCfgIO2;

class COrderView : public VQDBaseView {
  DECLARE_DYNCREATE(COrderView)

 public:
  COrderView();
  ~COrderView() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;
  void vChangeCast() override;
  void SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) override;
  void InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                       const CString& extra) override;
  void ChangeSymbol(const CView* sender, unsigned char group, unsigned char market, const CString& symbol,
                    const CString& extra) override;

  // Deletes the panel; the view goes on without it.
  void FreeOrderDlg();

  COrderDlg* GetOrderDlg() const { return m_pOrderDlg; }
  COrderErrDlg* GetErrDlg() const { return m_pErrDlg; }
  const std::vector<CSymbolInfo>& GetRegisteredSymbols() const { return m_vecSymbols; }
  bool IsErrDlgPlaced() const { return m_bErrDlgPlaced; }
  COLORREF GetBackgroundColour() const { return m_crBackground; }
  COLORREF GetTextColour() const { return m_crText; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnOrderInsertRsp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderPriceAgent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSendOrderByPrice(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSendOrderByItemNo(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegisterInstrument(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegisterInstruments(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnUnregisterInstrument(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnOrderRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSendSelfOrderStatus(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSendGuitaiExchange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCleanOrderUIData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShowNoticeInfo(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderOptionStrategy(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnShowRspErrInfo(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  bool PanelWindowExists() const;
  // The quote key of an instrument; false when TradeCore gives it no symbol id.
  static bool SymbolOf(const CString& instrument, CSymbolInfo& symbol);
  // Adds the symbol to m_vecSymbols unless it holds its id already (without regard to case);
  // false when it was there.
  bool Remember(const CSymbolInfo& symbol);

  COrderDlg* m_pOrderDlg = nullptr;
  COrderErrDlg* m_pErrDlg = nullptr;
  std::vector<CSymbolInfo> m_vecSymbols;
  // The symbol ids of m_vecSymbols folded to one case, to find a repeat at once.
  std::unordered_set<std::string> m_registeredKeys;
  bool m_bErrDlgPlaced = false;
  int m_nCaptionHeight = 0;
  COLORREF m_crBackground = RGB(0, 0, 0);
  COLORREF m_crText = RGB(255, 255, 255);
};
