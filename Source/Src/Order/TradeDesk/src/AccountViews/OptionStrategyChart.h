#pragma once
// The payoff chart of an option strategy: lays the curve of PayoffCurve out in a rectangle and
// paints it, with its strikes, break-even points and a summary of the largest profit and risk,
// the amount and the cost. Not a window: its owner gives it a rectangle and a device context.
#include <vector>

#include "PayoffCurve.h"
#include "Afx/AfxWin.h"

class COptionStrategyChart {
 public:
  COptionStrategyChart();
  ~COptionStrategyChart();
  COptionStrategyChart(const COptionStrategyChart&) = delete;
  COptionStrategyChart& operator=(const COptionStrategyChart&) = delete;

  // Computes the curve of the legs; no legs clear everything.
  void SetStrategy(const std::vector<tradedesk::StrategyLeg>& legs, const CString& name, double multiplier,
                   double amount);
  // Lays the chart out in `rect`; an empty rectangle, or the last one again, changes nothing.
  void SetRect(const CRect& rect);
  void LoadBreakEvenIcon(UINT id);
  void LoadStrikeIcon(UINT id);
  void Draw(CDC* pDC);

  bool GetProfitAt(double price, double& profit, double& ratio) const;
  bool GetBreakEvenPoints(std::vector<double>& prices) const;

  const tradedesk::PayoffCurve& Curve() const { return m_curve; }
  const CRect& PlotRect() const { return m_rcPlot; }
  const CRect& SummaryRect() const { return m_rcSummary; }
  const std::vector<CPoint>& ScreenPoints() const { return m_screenPoints; }
  const std::vector<CPoint>& BreakEvenScreenPoints() const { return m_breakEvenPoints; }
  // The summary's four lines as drawn.
  std::vector<CString> SummaryLines() const;

  // A number as "%f" without its trailing zeros and point: 100, 10.5, 0.
  static CString TrimmedNumber(double value);

 private:
  void MapPoints();
  int MiddleY() const { return (m_rcPlot.top + m_rcPlot.bottom) / 2; }
  void DrawCurve(CDC& dc);
  void DrawPlotBackground(CDC& dc);
  void FillProfitAndLoss(CDC& dc, int middle);
  void DrawAxes(CDC& dc, int middle);
  void DrawStrikeMarks(CDC& dc, int middle);
  void DrawBreakEvenMarks(CDC& dc, int middle);
  void DrawCaptions(CDC& dc);
  void DrawSummary(CDC& dc);
  void FillGradient(CDC& dc, const CRect& area, COLORREF color, bool vertical, bool towardsBottom);

  tradedesk::PayoffCurve m_curve;
  CString m_strName;
  CRect m_rcOuter;
  CRect m_rcPlot;
  CRect m_rcSummary;
  std::vector<CPoint> m_screenPoints;
  std::vector<CPoint> m_breakEvenPoints;
  HICON m_hBreakEvenIcon = nullptr;
  HICON m_hStrikeIcon = nullptr;
  CFont m_font;
};
