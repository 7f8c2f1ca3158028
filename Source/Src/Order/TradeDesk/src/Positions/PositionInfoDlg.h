#pragma once
// The positions page: one list control showing the summary, the detail, the strategy or the
// combination list of the account's positions, kept current by quote pushes, trade returns and
// TradeCore's position notices. A host view creates it as a tab page (template 2032).
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "Afx/AfxWin.h"
#include "FieldCodec/K9Format.h"
#include "Positions/PositionColumns.h"
#include "Shared/KeptPositionList.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeCore/SymbolQuoteDataObserver.h"

struct CThostFtdcTradeFieldEx;
struct CThostFtdcOrderFieldEx;
struct CombineContract;
class CMenu;

class CPositionInfoDlg : public CDialog, public SymbolQuoteDataObserver {
 public:
  explicit CPositionInfoDlg(CWnd* pParentView);
  ~CPositionInfoDlg() override;

  virtual void SetOwnerWnd(CWnd* pOwnerWnd);
  // Appends the symbol of the list's selected row, if any, and makes it the current symbol.
  virtual void GetSelectedSymbols(std::vector<CSymbolInfo>& symbols);

  // Hooks the host views call with TradeCore's news.
  void OnTradeRtn(const CThostFtdcTradeFieldEx* pTrade);
  void OnOrderRtn(const CThostFtdcOrderFieldEx* pOrder);
  void OnAmericaOptionExecRTN();
  void OnPositionFinished();

  void SetupColumns(int nKind);
  void FillPositionList(int nKind);
  void LoadColumnSettings();
  void SaveColumnSettings(int nGroup);

  // The strategy list: a leg's row (column 0 holds the text the row was inserted with), its open
  // profit from a quote, and the header rows' sums of their legs.
  void FillStrategyRow(int nRow, const CombineContract& leg);
  void FillStrategyMergedRow(int nRow, const CombineContract& leg);
  void UpdateStrategyProfit(CString strInstrumentID, std::vector<K9Format> values, unsigned char market);
  void UpdateStrategyHeaderSums();
  // The close order of a strategy, handed to TradeCore, and the owner told.
  void SendStrategyOrder(const CString& strStrategyID);
  // The first price above 0 of the side (ask or bid), the last and the pre-settlement price; else
  // item 225 (0 when absent).
  static double PickLegPrice(bool bAskSide, const std::vector<K9Format>& values);

  // The user symbol group: the menu items offering it, at `nPosition` (advanced past them), and
  // the command that adds the selected row's symbol to the group of command id 9801 + index.
  void AppendSymbolGroupMenu(CMenu* pMenu, int& nPosition);
  void SaveUserSymbolGroup(UINT nCommandID);

  // The last list kind any page showed; a new page starts with it.
  static int LastListKind();
  static void SetLastListKind(int nKind);

  // Quote pushes (TradeCore calls them on the UI thread).
  void RecvNewMemory(const CMemoryInfo& info) override;
  void RecvMemoryRecovery(const CMemoryInfo& info) override;

  CButton m_btnExercise;
  CListCtrlEx m_listPosition;
  CButton m_btnQuery;
  std::int32_t m_nListKind = PLK_SUMMARY;
  std::int32_t m_bRefreshPending = 0;
  std::uint32_t m_dwLastTradeTick = 0;
  std::uint32_t m_dwFirstPendingTick = 0;
  unsigned char m_byCurMarket = 0;
  CString m_strCurSymbol;
  unsigned short m_wClickPriceItem = 0;
  std::int32_t m_nClickVolume = 0;
  CWnd* m_pOwnerWnd = nullptr;
  unsigned short m_wStrategyType = 0;
  std::vector<unsigned short> m_vecQuoteItems;
  std::vector<K9Format> m_vecQuoteData;
  CWnd* m_pParentView = nullptr;
  unsigned char m_bClickRowLong = 0;
  std::int32_t m_bInitialized = 0;
  positions::SummaryTable m_colSummary;
  positions::DetailTable m_colDetail;
  positions::StrategyTable m_colStrategy;
  std::map<CString, double> m_mapLastPrice;
  CStringArray m_arrCheckColumn[positions::kGroupCount];
  CStringArray m_arrCheckedColumn[positions::kGroupCount];

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;

  void InitColumnDefs();
  void InitListCtrl();
  void LayoutControls(int cx, int cy);
  static BOOL IsColumnChosen(const CStringArray& titles, const CString& title);

  void OnSize(UINT nType, int cx, int cy);
  void OnTimer(UINT_PTR nIDEvent);
  void OnDestroy();
  LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
  void OnEmptyCommand();
  void OnColumnSettings();

  void OnQuery();
  void OnRadioSummary();
  void OnRadioDetail();
  void OnRadioStrategy();
  void OnRadioCombination();
  BOOL QueryPositions();
  BOOL QueryPositionDetail();
  BOOL QueryPositionCombineDetail();

  LRESULT OnListSelChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnListDblClk(WPARAM wParam, LPARAM lParam);
  LRESULT OnListCellButton(WPARAM wParam, LPARAM lParam);
  LRESULT OnPositionInfoUpdate(WPARAM wParam, LPARAM lParam);
  LRESULT OnUseMarginChange(WPARAM wParam, LPARAM lParam);
  void OnBtnExercise();

  void UpdateSummaryProfit(CString strInstrumentID, std::vector<K9Format> values, unsigned char market);
  void UpdateDetailProfit(CString strInstrumentID, std::vector<K9Format> values, unsigned char market);
  double GetOptionBuyOpenPrice(const CString& strInstrumentID, char cDirection);

  DECLARE_MESSAGE_MAP()

 private:
  void Rebuild();
  void SwitchTo(int nKind);
  // Remembers a listed instrument: its price starts at 0 and its symbol is registered for quotes.
  void ListInstrument(const CString& instrument, const CString& exchangeID);
  void FillStrategyCells(int row, const CombineContract& leg, bool merged);
  void FillSummary(bool combination);
  void FillCtpRow(const struct CThostFtdcInvestorPositionFieldEx& position, bool combination);
  void FillJzRow(const struct CThostFtdcInvestorPositionFieldEx& position);
  void SummarySecondPass();
  // An option row's position profit at the last price and its greeks for the row's volume.
  void FillOptionFigures(int row, const CString& instrument, const CString& symbol, double openPrice);
  void FillDetail();
  void WalkPriceMap();
  // Expiry marker, moneyness and Greeks of the summary rows of one instrument from a quote.
  void UpdateOptionColumns(const CString& instrument, const CString& symbol, unsigned char market, double strike,
                           int days);
  // The rows of the instrument in `column`, from the index built at the last rebuild.
  const std::vector<int>& RowsOf(const CString& instrument) const;
  void IndexRow(const CString& instrument, int row);
  void SetCell(int row, int column, const CString& text);
  CString CellText(int row, int column) const;

  CFont m_listFont;
  // TradeCore's positions as the summary lists read them, kept between rebuilds.
  tradedesk::KeptPositionList m_keptPositions;
  // Rows per instrument of the current list, built with it.
  std::unordered_map<std::string, std::vector<int>> m_rowsByInstrument;
  // The symbol the last double-click prepared a close order for.
  CString m_strClickSymbol;
  unsigned char m_byClickMarket = 0;
  bool m_bClickPrepared = false;
};
