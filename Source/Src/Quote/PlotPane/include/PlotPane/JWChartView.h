/*
 * Declares the intraday chart view, built on the time-based chart view with at most two panes of
 * one study each. The view keeps the shown symbol, its symbol group and its position in that
 * group, and the title's item numbers alongside their item info by index. It also keeps the pane
 * layouts and the pane rectangles computed from them. OnCreate makes a repository that the data
 * interface owns while the view keeps a raw pointer to it, and then makes the panes, which
 * m_ownedPanes owns while the base's m_vecTechWnd holds plain pointers. changeLayout recomputes
 * the rectangles, places the title row and gives each pane in use a study. Several paths set
 * m_bForceReload before they show a symbol again.
 */
#pragma once
// The intraday chart view: the tick chart of one symbol in a price pane and, for symbols with
// volume data, a volume pane below it, under a title of the symbol's quote values. It follows
// the symbol's market status and trading day, its symbol group and link group, and takes symbols
// dropped on it.
#include <memory>
#include <vector>

#include "FieldCodec/K9Format.h"
#include "HubClient/MarketStatus.h"
#include "PlotPane/TradingDay.h"
#include "PlotRoot/ChartBaseView.h"

class JWChartView : public SChartTimeBaseBaseView {
  DECLARE_DYNCREATE(JWChartView)

 public:
  // One title entry: the item's short name, its value, its attribute and widest value; `shown`
  // false when the quote table has no value for it, or a price item's value is no price.
  struct TitleInfo {
    CString name;
    K9Format value;
    bool shown = false;
    DWORD attribute = 0;
    int maxWidth = 0;
  };
  // kDrawUnsupported and kDrawNothing both make OnDraw hide every pane and draw the not-supported
  // text. kDrawNothing also keeps the title from being drawn or filled, and vSetTitleData skips
  // the named items unless the state is kDrawNormal.
  enum DrawState { kDrawNormal = 0, kDrawUnsupported = 1, kDrawNothing = 2 };

  JWChartView();
  ~JWChartView() override;

  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;
  void ChangeSymbolGroup(VQDCfgIO2* cfg, const CString& group) override;
  void SymbolGroupReExtend(VQDCfgIO2* cfg, const CString& group, const CView* sender) override;
  void vReRegisterSymbols() override;
  void vRecvDataCorrect(unsigned char market, const CString& symbol, char kind) override;
  void vDoSymbolUpdate(const std::vector<CSymbolUpdate>& updates) override;
  void vRecvNewMarketStatus(const CMarketStatus* status) override;
  void vRecvMultiMarketStatusRecovery(const CMultiMarketStatusInfo* info) override;
  void vRecvNewMemory(const CMemoryInfo* info) override;
  void vRecvMemoryRecovery(const CMemoryInfo* info) override;
  void vRecvNewTick(unsigned char market, const CString& symbol) override;
  void vRecvTickRecovery(unsigned char market, const CString& symbol) override;
  void vChangeCast() override;
  void SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) override;
  void InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                       const CString& extra) override;
  void ToolBarDropDown() override;
  void ChangeSymbol(const CView* sender, unsigned char group, unsigned char market, const CString& symbol,
                    const CString& extra) override;
  bool bIsCheckSymbolSupportView(unsigned char market, const CString& symbol) override;
  BOOL DragData(UINT format, HGLOBAL& data) override;
  BOOL DropData(UINT format, HGLOBAL data, DROPEFFECT effect, CPoint point) override;
  void ExportDragMap(int kind, CDragFormatMap& map) override;
  void ExportDropMap(int kind, CDropFormatMap& map) override;
  bool IsDataListOK() override;
  void changeLayout(int paneCount) override;
  void CreateAllStudyInOneTechWndByStudyType(int pane, bool xScale, const std::vector<int>& types) override;
  std::unique_ptr<CStudy> CreateStudyByType(int type) override;
  void InitStudyType2TechWnd() override;
  void CreateAllTechWnd(DWORD style) override;
  void SaveViewDrawInfoToCFG(VQDCfgIO2* cfg, const CString& name, int id) override;
  void LoadViewDrawInfoFormCFG(VQDCfgIO2* cfg, const CString& name, int id) override;
  void GetMarketInfo(unsigned char market, const CString& symbol) override;
  void SymbolGroupChangedEX(VQDCfgIO2* cfg, const std::vector<CString>& groups, const CView* sender) override;

  CSymbolInfo getInitialSymbol();
  void prepareItem(unsigned char market, const CString& symbol);
  void getProperItem(const CString& symbol, const std::vector<WORD>& headerItems);
  bool getTitleInfo(std::vector<TitleInfo>& infos);
  void drawTitle(CDC* pDC);
  void initChartServiceList();
  void initPartitions();
  void reCalcLayout();
  int getHeaderHeight() const;
  void readHistory(unsigned char market, const CString& symbol);
  static int getDecimalPoint(const CString& text);
  void vSetTitleData();
  void vSetTitlePos();
  void vAppendLastTicker();
  bool bGetItemNoIndexBySymbol(std::vector<WORD>& items, int& priceItem, int& priceIndex, int& index143,
                               int& index413, int& index483, unsigned char market, const CString& symbol);
  void vSetDrawInfoTAShowClose();
  bool initialSymGroup(VQDCfgIO2* cfg, const CSymbolInfo& symbol);
  bool getMarketStatus(long& day, BYTE& state);
  void CheckMarketStatus();
  void vSetVAFlagBySymbol(int index413, int index483, unsigned char market, const CString& symbol);
  // Only sets the flag. The next symbol change reads it.
  void ForceReChangeSymbol() { m_bForceReload = true; }

  // What the view holds, for its host and tests.
  int DrawStateNow() const { return m_nDrawState; }
  // This is the requested count, which can exceed the panes actually placed. PanesInUse takes the
  // smallest of this, the pane windows and the computed rectangles.
  int PaneCount() const { return m_nPaneCount; }
  const std::vector<CRect>& PaneRects() const { return m_vecPaneRect; }
  const CSymbolInfo& ShownSymbol() const { return m_curSymbol; }
  const CString& SymbolGroup() const { return m_strSymbolGroup; }
  long GroupIndex() const { return m_nGroupIndex; }
  const std::vector<WORD>& TitleItems() const { return m_vecItemNo; }
  const std::vector<std::vector<int>>& StudyTypes() const { return m_vecStudyType; }
  const ChartCurrentData& CurrentData() const { return m_CurrentData; }
  // Null before OnCreate and after OnDestroy. The data interface owns the object, so callers must
  // not delete it.
  CChartDataRepository* Repository() const { return m_pRepository; }
  long MarketDay() const { return m_nMarketDay; }
  BYTE MarketState() const { return m_nMarketState; }
  double ClickedValue() const { return m_dbClickedValue; }
  bool HasItem413() const { return m_bHasItem413; }
  bool HasItem483() const { return m_bHasItem483; }
  bool ForceReloadSet() const { return m_bForceReload; }
  CRect TitleRow() const { return m_rcTitle; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnDestroy();
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnRecoverTick();
  DECLARE_MESSAGE_MAP()

 private:
  // A market of 0 together with an empty symbol code counts as no symbol shown.
  bool SymbolShown() const { return m_curSymbol.m_cMarket != 0 || !m_curSymbol.m_strSymbol.IsEmpty(); }
  bool IsShown(unsigned char market, const CString& symbol) const {
    return market == m_curSymbol.m_cMarket && symbol == m_curSymbol.m_strSymbol;
  }
  // Throws the chart's data away and reads the day again.
  void ReloadDay();
  void ShowSymbol(const CSymbolInfo& symbol);
  void PushCurrentData();
  int PanesInUse() const;
  CString LangText(const char* key) const;

  // Filled by initChartServiceList with each service that reports tick item numbers.
  std::vector<BYTE> m_vecChartService;
  CSymbolInfo m_curSymbol;
  CString m_strSymbolGroup;
  // Position of the shown symbol in its group. ChangeSymbolGroup sets -1 for an empty group, and
  // initialSymGroup sets 0 when the symbol is not in the group.
  long m_nGroupIndex = 0;
  // m_vecItemInfo runs alongside this vector by index and may be shorter, so every read of it is
  // bounds-checked.
  std::vector<WORD> m_vecItemNo;
  std::vector<CItemInfo> m_vecItemInfo;
  // initPartitions fills two layouts: one pane filling the area, or three rows split two to one
  // between the price pane and the volume pane.
  std::vector<std::vector<plotpane::Partition>> m_vecPartition;  // by pane count - 1
  std::vector<std::vector<int>> m_vecStudyType;
  // Recomputed by reCalcLayout on every layout change. The first pane's window is then shortened
  // from the top to clear the title row.
  std::vector<CRect> m_vecPaneRect;
  // Cleared in OnDestroy only after every window is destroyed and m_vecTechWnd is emptied, so no
  // plain pointer outlives its pane.
  std::vector<std::unique_ptr<TechWnd>> m_ownedPanes;  // what m_vecTechWnd points to
  CChartDataRepository* m_pRepository = nullptr;
  int m_nDrawState = kDrawNormal;
  // Starts true, so the first symbol shown is always loaded from scratch.
  bool m_bForceReload = true;
  // Together with the next flag, this picks the volume pane's study: item 483 wins over 413, and
  // with neither set the pane gets no study type (-1).
  bool m_bHasItem413 = false;
  bool m_bHasItem483 = false;
  // changeLayout accepts only 1 to m_nMaxTechWnd. Any other value keeps the current count.
  int m_nPaneCount = 1;
  // Its decimals can only raise the draw info's decimals in changeLayout, never lower them.
  ChartCurrentData m_CurrentData;
  long m_nMarketDay = 0;
  BYTE m_nMarketState = 0;
  // Set by a double click on a title item; it stays 0.0 when the quote table returns no value.
  double m_dbClickedValue = 0.0;
  CString m_strViewTitle;
  // Set by vSetTitlePos: the full client width, starting at the header height and one character
  // line plus one pixel tall.
  CRect m_rcTitle;
};
