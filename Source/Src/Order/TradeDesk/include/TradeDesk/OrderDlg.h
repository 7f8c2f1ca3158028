#pragma once
// The order panel: a modeless child dialog that fills the order view. The user picks an exchange,
// an instrument, a direction, a price, a volume and an offset; in option mode a second row holds
// the second leg of an option combination. The panel colours itself by the side of the order,
// lays its controls out by option mode and counter family, and reports failed requests to every
// registered order window with posted copies of the records.
#include <map>
#include <memory>
#include <vector>

#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "HubClient/QuoteRecords.h"
#include "TradeCore/EditControls.h"
#include "TradeCore/SymbolQuoteDataObserver.h"
#include "TradeCore/TradeCoreRecords.h"
#include "TradeCore/VQDButton.h"

class CDlgConfirm;
class COrderPriceAgent;

namespace tradecore {
class InstrumentRecords;
}

namespace tradedesk {
struct ConfirmWords;
struct LegControls;
class PanelPlacer;
class PanelToggles;
class OptionCatalog;
struct ProposalLeg;
struct OrderLine;
struct OptionOrder;
struct OptionLegReading;
}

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
  bool IsSending() const { return m_bSending; }
  // Row 2's contract, its quote symbol and previous settlement price as the panel shows them.
  const CString& InstrumentID() const { return m_row.instrumentID; }
  const CString& QuoteSymbol() const { return m_row.quoteSymbol; }
  double PreSettlePrice() const { return m_row.preSettle; }
  // What the position can close now, as last asked of TradeCore (or a proposal's volume).
  int CloseableVolume() const { return m_closeable.free; }
  // The key of the strategy the last proposal came from; empty for none.
  const CString& StrategyKey() const { return m_strAgentKey; }
  // The stock option contracts of the exchange's list, by underlying, letter, month and strike.
  const std::map<CString, CString>& OptionContracts() const;
  bool IsFixedPrice() const;
  bool IsAutoOpenClose() const;
  CVQDButton* GetPriceTypeButton() const;
  CVQDButton* GetOpenCloseButton() const;
  COLORREF GetBuyColor() const { return m_crBuy; }
  COLORREF GetSellColor() const { return m_crSell; }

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

  // The order flow: the expiry question, the confirmation, one sender, clearing and focus.
  void PlaceOrder();
  void ShowOpenCloseSplit();
  // Prices from quotes and the instrument selectors.
  void ShowOrderPrice(const std::vector<K9Format>& values, const CString& symbolID);
  void RequestQuoteSnapshot(char market, const CString& symbolID);
  void UpdatePriceFromQuote(const CString& symbolID, const CMemoryInfo* pQuote);
  void SetCzceComboLeg1(int strategy, const CString& key, const CString& strike);
  // The panel's two rows: row 2 holds the order's own contract, row 1 the second leg.
  enum class PanelRow { Two, One };
  // The row's contract from its selectors (a stock option's from the exchange's list), with its
  // tooltip, tick and precision, and its quotes asked for.
  CString SelectOptionInstrument(PanelRow row, const CString& underlying);
  // The row's strike list for `underlying` (and, on option counters, the row's month).
  void FillStrikeList(PanelRow row, const CString& underlying);
  // What can be closed or opened, and how an automatic order splits.
  void ShowCloseableVolume(const CString& instrumentID);

 private:
  bool BuyColours() const;
  void ColourToggleButtons();
  // Empties both direction lists, fills them with `items`, `items1` and selects the kept texts.
  void RefillDirections(std::initializer_list<const char*> items, std::initializer_list<const char*> items1);
  char HedgeFromChecks() const;
  // Both direction lists for the counter family, option mode and (option counters) the covered box
  // and offset, with the hedge flag that goes with them; the kept texts are selected again.
  void RefillDirectionsByCounter(bool optionMode);
  void StepVolume(UINT nSBCode);
  void StepPrice(UINT nSBCode, const CString& instrumentID, CEditList& edit);
  void ShowRowOne(bool show);
  // One row's selectors and what the panel knows of its contract.
  struct OptionRow;
  OptionRow RowOf(PanelRow row);
  void LoadStrikesInto(CComboBox& strikes, const CString& key);
  void HandleInstrumentText(const CString& text, bool withSplit);
  char CloseHedgeFlag() const;
  bool IsBuyOrder() const;
  // Row 2 of a plain (futures or stock) order: instrument, volume and price checked in that
  // order, each failure told with a message box and the focus on its control.
  bool ReadPlainOrder(tradedesk::OrderLine& line);
  // Both rows of an option order, checked in order, each failure told with a message box and
  // the focus on its control; false also, silently, without a trader object.
  bool ReadOptionLegs(tradedesk::OptionOrder& order, const tradedesk::OptionLegReading& reading);
  // The direction ('0' buy unless the text says otherwise) and the offset ('0', '1', '3') chosen.
  char DirectionFromList() const;
  char OffsetFromList() const;
  // The confirmation of PlaceOrder; false when the user did not confirm.
  bool ConfirmOrder(const CString& strategyCode);
  // LayoutControls' parts: the two rows of option mode, the one row, a combo with its caption,
  // the price, volume and offset columns (returns the offset list's place) and the extra columns.
  void LayoutTwoRows(tradedesk::PanelPlacer& placer);
  void LayoutOneRow(tradedesk::PanelPlacer& placer);
  CRect PlaceUnderCaption(tradedesk::PanelPlacer& placer, CWnd& control, CWnd& caption, int x, bool twoRows = true);
  CRect LayoutOrderColumns(tradedesk::PanelPlacer& placer, int x, bool twoRows);
  void LayoutHedgeColumn(tradedesk::PanelPlacer& placer, int x, int captionY);
  void LayoutUnitColumn(tradedesk::PanelPlacer& placer, int x);

  // OnOrderPriceAgent's steps after the option box and the combination's shape: the exchange,
  // the selectors and quotes, then direction, price, offset and volume.
  void TakeProposalMode(COrderPriceAgent& agent, bool combinationId);
  void SelectProposalExchange(const CString& exchange);
  void ShowProposalInstruments(unsigned char market, const CString& exchange, const tradedesk::ProposalLeg& leg1,
                               const tradedesk::ProposalLeg& leg2, bool twoLegs);
  void FillProposalOrder(const COrderPriceAgent& agent, const tradedesk::ProposalLeg& leg1,
                         const tradedesk::ProposalLeg& leg2, bool twoLegs);

  // OnSelchangeExchange's parts: the instruments of one row (the second chosen, as the list
  // gives them), the option underlyings, months and strikes of two rows.
  void SelectSecondInstrument();
  void FillPlainInstruments(const CString& exchange);
  void FillOptionInstruments(const CString& exchange);
  void ListOptions(const tradecore::InstrumentRecords& instruments, bool stockOptions);

  // The confirmation's parts: the hedge flag and its text, the lines of the automatic offset and
  // the lines of an order with the panel's own offset.
  char ConfirmHedge(bool optionCounter, CString& text) const;
  void FillAutoConfirmLines(CDlgConfirm& confirm, const tradedesk::ConfirmWords& words, char hedge) const;
  void FillConfirmLines(CDlgConfirm& confirm, tradedesk::ConfirmWords& words, const CString& strategyCode,
                        bool optionCounter) const;
  // PlaceOrder's steps: the expiry question (false when the user stops), the one sender, the
  // clearing and the focus the settings ask for.
  bool AcceptExpiries(bool optionMode) const;
  void SendByMode(bool optionMode, const CString& strategyCode);
  void ClearAfterOrder();
  void FocusAfterOrder();

  // OnInitDialog's parts: the two fonts on their controls with the toggle buttons between, and
  // the drop lists, completions and lists the panel starts with.
  void CreateFontsAndToggles();
  void FillStartingLists();

  // One leg of ReadOptionLegs: product, action, strike and contract id, each failure told.
  bool ReadLegContract(int index, const tradedesk::LegControls& row, tradedesk::OptionOrder& order,
                       const tradedesk::OptionLegReading& reading);

  // The exercise record from the option selectors; false after telling the user what is wrong.
  bool ReadAmericaExecute(CThostFtdcAmericaOptionsExecuteFieldEx& record);

  std::unique_ptr<tradedesk::PanelPlacer> m_placer;

  // What the panel knows of one row's contract: its id and quote symbol, and the price, previous
  // settlement, tick and precision its quotes and TradeCore gave.
  struct RowContract {
    CString instrumentID;
    CString quoteSymbol;
    double price = 0;
    double preSettle = 0;
    double priceTick = 0;
    BYTE precision = 0;
  };
  RowContract m_row;   // row 2: the order's own contract
  RowContract m_row1;  // row 1: the second leg in option mode
  // What the position can close now and what resting close orders hold of it, as last asked of
  // TradeCore (or as a proposal gave it).
  struct CloseVolumes {
    int free = 0;
    int pending = 0;
  };
  CloseVolumes m_closeable;

  bool m_bSending = false;
  CWnd* m_pView;
  CString m_strAgentKey;

  CComboBox m_cmbExchange;
  CXTipComboBox m_cmbInstrument1;
  CXTipComboBox m_cmbInstrument;
  CComboBox m_cmbStrike1;
  CComboBox m_cmbStrike;
  CComboBox m_cmbDirection1;
  CComboBox m_cmbDirection;
  CEditList m_edtPrice1;
  CEditList m_edtPrice;
  CEditList m_edtVolume;
  CComboBox m_cmbOffset;
  CButtonEx m_btnOrder;
  CButton m_chkOption;
  CComboBox m_cmbStrategy;
  CButton m_btnSetting;
  CStatic m_stcVolume;
  CStatic m_stcPrice;
  CStatic m_stcOffset;
  CStatic m_stcHedge;
  CStatic m_stcExchange;
  CButton m_chkArbitrage;
  CButton m_chkHedge;
  CScrollBar m_spinVolume;
  CComboBox m_cmbYearMonth1;
  CComboBox m_cmbYearMonth;
  CButton m_chkCovered;
  CStatic m_stcLots;
  CStatic m_stcUnitValue;
  CButton m_btnForQuote;
  CScrollBar m_spinPrice;
  CStatic m_stcSplit;
  CButton m_btnTrialCalc;
  CStatic m_stcTrialMargin;
  int m_nTopInset = 0;
  COLORREF m_crBuy;
  COLORREF m_crSell;
  CBrush m_brBuy;
  CBrush m_brSell;
  CSymbolInfo m_symQuote;
  // The price and offset modes with their buttons.
  std::unique_ptr<tradedesk::PanelToggles> m_toggles;
  // The option strikes and contracts the exchange list offers.
  std::unique_ptr<tradedesk::OptionCatalog> m_options;
  std::unique_ptr<CFont> m_pFontBig;
  std::unique_ptr<CFont> m_pFontSmall;
  CStatic m_stcInstrument;
  CStatic m_stcDirection;
  CStatic m_stcStrike;
  CStatic m_stcYearMonth;
  CStatic m_stcUnit;
  CScrollBar m_spinPrice1;
  CAutoComplete m_acInstrument;
  CAutoComplete m_acInstrument1;
};
