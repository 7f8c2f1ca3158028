#pragma once
// The chart views' bases. CChartBaseView: the draw information and background brush the view
// makes, keys that move through the chart, cursor, grid and indicator-information switches, trend
// lines, symbol groups and the context-menu builders. SChartTimeBaseBaseView: the panes of a
// time chart and its data interface.
#include <memory>
#include <vector>

#include "Afx/Gdi.h"
#include "IndicatorPanel/ChartDrawInfo.h"
#include "IndicatorPanel/DataRepository.h"
#include "IndicatorPanel/TechWnd.h"
#include "PricePaneRoot/VQDQuoteBaseView.h"

class CMenu;
class VQDCfgIO2;

// Command ids of the chart's own menu entries.
namespace chart_commands {
inline constexpr UINT kGrid = 9048;
inline constexpr UINT kCursor = 9049;
inline constexpr UINT kTAInfo = 9050;
inline constexpr UINT kCross = 9051;
inline constexpr UINT kSymbolGroup = 9100;
inline constexpr UINT kScale = 9110;
inline constexpr UINT kTrendLine = 9120;
}  // namespace chart_commands

class CChartBaseView : public VQDQuoteBaseView {
  DECLARE_DYNAMIC(CChartBaseView)

 public:
  ~CChartBaseView() override;

  void InitialViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index,
                       const CString& extra) override;
  void vChangeCast() override;
  virtual void LoadViewDrawInfoFormCFG(VQDCfgIO2* cfg, const CString& name, int id);
  virtual void SaveViewDrawInfoToCFG(VQDCfgIO2* cfg, const CString& name, int id);
  void ReadTrendLineData(const CSymbolInfo& symbol);
  void DeleteAllTrendLine();
  // The symbol a new view of the market starts with: the first of the default group there.
  void vGetInitialSymbol(unsigned char market, CSymbolInfo& symbol);
  static int iFindItemNo(WORD item, const std::vector<WORD>& items);
  ChartDrawInfo* drawInfo() const { return m_pDrawInfo.get(); }
  // The services (market codes) of the group's symbols, each once.
  void GetGroupFullService(VQDCfgIO2* cfg, const CString& group, std::vector<BYTE>& services);
  // The group's symbols; false when it has none.
  bool ExSymbolGroup(VQDCfgIO2* cfg, const CString& group, std::vector<CSymbolInfo>& symbols);
  // Every pane lets go of its study.
  virtual void shutdownTechWnds();
  void reSize(int cx, int cy);

  // The cursor's steps: a minute back or on, the first or the newest minute.
  enum class CursorStep { Back, On, First, Newest };
  void keyLeft();
  void keyRight();
  void keyHome();
  void keyEnd();
  void keyUp();
  void keyDown();
  void keyPrior();
  void keyNext();

  // Trend lines: drops one being drawn (true when there was one); whether one is being drawn.
  bool DeleteLastUncompletedTL();
  bool IsInTrendingLineStatus() const { return m_bDrawingTrendLine; }
  void SetDrawingTrendLine(bool drawing) { m_bDrawingTrendLine = drawing; }

  // Menu builders: each adds its items at `position` and moves it past them.
  void ContextSymbolGroupMenu(CMenu* menu, UINT& position);
  void ContextChangeScaleMenu(CMenu* menu, UINT& position);
  void SetTrendLineItemInContextMenu(CMenu* menu, UINT& position);

  // Moves the cursor when it is on; redraws the panes, which draw the chart's flags.
  virtual void MoveCursor(CursorStep) {}
  virtual void RedrawPanes() {}
  afx_msg void OnCommandGrid();
  afx_msg void OnCommandCursor();
  afx_msg void OnCommandTAInfo();
  afx_msg void OnCommandCross();

 protected:
  CChartBaseView();
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<ChartDrawInfo> m_pDrawInfo;
  std::unique_ptr<CBrush> m_pBkBrush;
  bool m_bDrawingTrendLine = false;
  bool m_bDragging = false;
};

class SChartTimeBaseBaseView : public CChartBaseView {
  DECLARE_DYNAMIC(SChartTimeBaseBaseView)

 public:
  ~SChartTimeBaseBaseView() override;
  // Whether the pane draws the time axis.
  bool IsXScale(int pane) const;
  void shutdownTechWnds() override;
  void MoveCursor(CursorStep step) override;
  void RedrawPanes() override;

  // What the derived view builds: its panes and studies, their layout, and the day's description
  // handed to its repository. The base calls changeLayout(0) when the view's size changes.
  virtual void CreateAllTechWnd(DWORD style) = 0;
  virtual void InitStudyType2TechWnd() = 0;
  virtual std::unique_ptr<CStudy> CreateStudyByType(int type) = 0;
  virtual void CreateAllStudyInOneTechWndByStudyType(int pane, bool xScale, const std::vector<int>& types) = 0;
  virtual void changeLayout(int paneCount) = 0;
  virtual void GetMarketInfo(unsigned char market, const CString& symbol) = 0;
  virtual bool IsDataListOK() = 0;

  int MaxPanes() const { return m_nMaxTechWnd; }
  int StudiesPerPane() const { return m_nStudiesPerPane; }
  const std::vector<TechWnd*>& Panes() const { return m_vecTechWnd; }
  CTADataInterface& DataInterface() { return m_DataInterface; }

 protected:
  SChartTimeBaseBaseView(int maxPanes, int studiesPerPane);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  std::vector<TechWnd*> m_vecTechWnd;  // the panes; the derived view makes and deletes them
  int m_nMaxTechWnd;
  int m_nStudiesPerPane;
  CTADataInterface m_DataInterface;
};
