#pragma once
// The order panel: a modeless child dialog that fills the order view. The user picks an exchange,
// an instrument, a direction, a price, a volume and an offset; in option mode a second row holds
// the second leg of an option combination. The panel colours itself by the side of the order,
// lays its controls out by option mode and counter family, and reports failed requests to every
// registered order window with posted copies of the records.
#include <map>
#include <memory>

#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "HubClient/QuoteRecords.h"
#include "TradeCore/SymbolQuoteDataObserver.h"
#include "TradeCore/TradeCoreRecords.h"
#include "TradeCore/VQDButton.h"

namespace tradedesk {
struct PanelParts;
}

// The panel keeps its message map and what its callers use; its behaviour lives in its parts
// (src/OrderEntry/PanelParts.h), each with one job.
class COrderDlg : public CDialog, public SymbolQuoteDataObserver {
 public:
  explicit COrderDlg(CWnd* pView);
  ~COrderDlg() override;

  // Creates the window from its template with the view as parent and shows it.
  bool bCreate();

  // Posting helpers: each posted copy belongs to the window that receives it.
  void PostOrderInsertReq(const CThostFtdcInputOrderFieldEx& order);
  void PostAmericaExecInsertReq(const CThostFtdcAmericaOptionsExecuteFieldEx& execute);
  void PostAmericaExecInsertRsp(const CThostFtdcAmericaOptionsExecuteFieldEx& execute,
                                const CThostFtdcRspInfoFieldEx& rsp);
  void BroadcastOrderInsertRsp(const CThostFtdcInputOrderFieldEx& order, const CThostFtdcRspInfoFieldEx& rsp);
  void BroadcastOrderActionRsp(const CThostFtdcInputOrderActionFieldEx& action, const CThostFtdcRspInfoFieldEx& rsp);

  // The exchange id of the current position of the exchange list, by counter family.
  CString GetCurExchangeID() const;

  // The senders. PlaceOrder hands an order to exactly one of them; each checks the panel, builds
  // its records and hands them to TradeCore, and tells the user itself what went wrong.
  void SendFuturesOrder();
  void SendStockOrder();
  // Exercises American options from the option selectors; no offset of the panel leads here.
  void SendAmericaExecute();
  // The CZCE combinations, taking their three-character code ("STD", "STG").
  void SendOptionOrder(CString strStrategyCode);
  void SendOptionComboOrder();
  // Option orders with the automatic offset.
  void SendStockOptionOrder();
  // Sends one cancel of a resting order; the result of the request (0 sent), or -1 when there is
  // no trader object or no session.
  int CancelCloseOrders(CThostFtdcOrderFieldEx& order);

  // Hooks the order view calls with the records of TradeCore's messages; the view frees them.
  void OnOrderRtn(const CThostFtdcOrderFieldEx* pOrder);
  void OnTradeRtn(const CThostFtdcTradeFieldEx* pTrade);
  void OnOrderInsertRsp(const CThostFtdcInputOrderFieldEx* pOrder, const CThostFtdcRspInfoFieldEx* pRsp);
  void OnSendSelfOrderStatus();
  // Fills the exchange and offset lists for the logged-in counter and lays the panel out again.
  void ResetByCounterType();

  // Positions the controls for one row (plain orders) or two (option mode).
  void LayoutControls(bool twoRows);

  afx_msg void OnCheckOption();
  afx_msg void OnSelchangeDirection();

  // What tests and the view read.
  bool IsSending() const;
  // Row 2's contract, its quote symbol and previous settlement price as the panel shows them.
  const CString& InstrumentID() const;
  const CString& QuoteSymbol() const;
  double PreSettlePrice() const;
  // What the position can close now, as last asked of TradeCore (or a proposal's volume).
  int CloseableVolume() const;
  // The key of the strategy the last proposal came from; empty for none.
  const CString& StrategyKey() const;
  // The stock option contracts of the exchange's list, by underlying, letter, month and strike.
  const std::map<CString, CString>& OptionContracts() const;
  bool IsFixedPrice() const;
  bool IsAutoOpenClose() const;
  CVQDButton* GetPriceTypeButton() const;
  CVQDButton* GetOpenCloseButton() const;
  COLORREF GetBuyColor() const;
  COLORREF GetSellColor() const;

  // Quotes of the registered symbols: cached in TradeCore; the shown symbol's refresh the price.
  void RecvNewMemory(const CMemoryInfo& info) override;
  void RecvMemoryRecovery(const CMemoryInfo& info) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;
  // Enter and Escape never close the panel.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSelchangeDirection1();
  afx_msg void OnPaint();
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnBtnOrder();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnOrderPriceAgent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSendOrderByPrice(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSendOrderByItemNo(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnClearOptionMode(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSelchangeExchange();
  afx_msg void OnSelchangeStrategy();
  afx_msg void OnSelchangeInstrument();
  afx_msg void OnSelchangeInstrument1();
  afx_msg void OnEditchangeInstrument();
  afx_msg void OnToggleButtonNotify(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnBtnTrialCalc();
  afx_msg void OnBtnForQuote();
  afx_msg void OnBtnSetting();
  afx_msg void OnCheckHedge();
  afx_msg void OnCheckArbitrage();
  afx_msg void OnSelchangeYearMonth();
  afx_msg void OnSelchangeYearMonth1();
  afx_msg void OnSelchangeStrike();
  afx_msg void OnSelchangeStrike1();
  afx_msg void OnCheckCovered();
  afx_msg void OnSelchangeOffset();
  afx_msg void OnChangePrice();
  afx_msg void OnChangeVolume();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_pView;
  int m_nTopInset = 0;
  std::unique_ptr<tradedesk::PanelParts> m_parts;
};
