/*
 * Draws an option strategy's payoff chart into a rectangle and device context that its owner
 * supplies. SetStrategy has PayoffCurve compute the curve, and SetRect splits the outer rectangle
 * into a plot and a summary band. Both then call MapPoints, which turns the curve points and
 * break-even prices into pixel positions. Draw uses only those cached pixels, so nothing is
 * plotted until both a strategy and a non-empty rectangle have been given.
 */
#include "OptionStrategyChart.h"

#include <algorithm>
#include <cmath>

#include "TradeBackend/BKOrderInterface.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/Module.h"

namespace {

// Looks up a localised string by its key.
CString Lang(const char* key) { return BKOrderInterface::GetBKInterface().LangGetLangString(key); }

const COLORREF kPlotTop = RGB(255, 255, 255);
const COLORREF kPlotBottom = RGB(198, 216, 255);
const COLORREF kProfit = RGB(0, 255, 0);
const COLORREF kLoss = RGB(255, 0, 0);
const COLORREF kAxis = RGB(166, 166, 166);
const COLORREF kCurveColor = RGB(142, 28, 33);
const COLORREF kSummaryBack = RGB(192, 216, 253);

// Mixes each channel linearly, then rounds and clamps it. From (255,255,255) to (198,216,255) at t
// = 0.5 this gives 226.5 → 227, 235.5 → 236 and 255.
COLORREF Blend(COLORREF from, COLORREF to, double t) {
  const auto mix = [t](int a, int b) { return static_cast<BYTE>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L)); };
  return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)), mix(GetBValue(from), GetBValue(to)));
}

HICON LoadChartIcon(UINT id) {
  // The address of this static local finds the module that contains this code, so the icons come
  // from that module rather than from the process's executable.
  static const int anchor = 0;
  return LoadIcon(reinterpret_cast<HINSTANCE>(win32::ModuleOfAddress(&anchor)), MAKEINTRESOURCE(static_cast<WORD>(id)));
}

}  // namespace

COptionStrategyChart::COptionStrategyChart() {
  // Font 12 high and 6 wide at normal weight; the face name comes from the language strings.
  m_font.CreateFont(12, 6, 0, 0, 400, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, Lang("IDS_OPTION-STRATEGY_CHARTSTRING_DEFAULTFONT"));
}

COptionStrategyChart::~COptionStrategyChart() = default;

// "%f" keeps six decimals, so -0.5 becomes "-0.5" and 1e-7 becomes "0.000000" and then "0". The
// zero loop stops at the point, so the digit before it always stays.
CString COptionStrategyChart::TrimmedNumber(double value) {
  CString text;
  text.Format("%f", value);
  int length = text.GetLength();
  while (length > 0 && text[length - 1] == '0') --length;
  if (length > 0 && text[length - 1] == '.') --length;
  return text.Left(length);
}

void COptionStrategyChart::SetStrategy(const std::vector<tradedesk::StrategyLeg>& legs, const CString& name,
                                       double multiplier, double amount) {
  m_strName = name;
  // If no rectangle has been set yet, MapPoints leaves the pixel lists empty.
  m_curve.Set(legs, multiplier, amount);
  MapPoints();
}

void COptionStrategyChart::SetRect(const CRect& rect) {
  if (rect.IsRectEmpty() || rect == m_rcOuter) return;
  m_rcOuter = rect;
  // An outer rectangle (0,0,400,300) gives the plot (5,5,395,260) and the summary (5,265,395,295).
  m_rcPlot = CRect(rect.left + 5, rect.top + 5, rect.right - 5, rect.bottom - 40);
  m_rcSummary = CRect(m_rcPlot.left, m_rcPlot.bottom + 5, m_rcPlot.right, rect.bottom - 5);
  MapPoints();
}

void COptionStrategyChart::LoadBreakEvenIcon(UINT id) { m_hBreakEvenIcon = LoadChartIcon(id); }

void COptionStrategyChart::LoadStrikeIcon(UINT id) { m_hStrikeIcon = LoadChartIcon(id); }

// A span of 0 puts the curve in the plot's middle column, a flat payoff on its middle line.
void COptionStrategyChart::MapPoints() {
  // Both lists are cleared before the early return, so an empty curve or plot leaves DrawCurve
  // nothing to draw.
  m_screenPoints.clear();
  m_breakEvenPoints.clear();
  if (m_curve.Empty() || m_rcPlot.IsRectEmpty()) return;
  // A plot 255 high gets a margin of 31; one 60 high gets 10, not 7.
  const int margin = std::max(m_rcPlot.Height() / 8, 10);
  // Twice the largest absolute payoff, so payoff 0 lands near the middle and the extremes stay
  // inside the margins. With a maximum of 100 and a minimum of -50, the scale is 200: on a plot
  // with top 5 and height 255, 100 maps to y = 36 and -50 to y = 181.
  const double payoffScale = m_curve.MaxPayoff() > m_curve.MinPayoff()
                                 ? 2 * std::max(std::fabs(m_curve.MaxPayoff()), std::fabs(m_curve.MinPayoff()))
                                 : 0.0;
  const double span = m_curve.MaxPrice() - m_curve.MinPrice();
  const auto screenX = [&](double price) {
    if (!(span > 0)) return static_cast<int>(m_rcPlot.left + m_rcPlot.Width() / 2);
    // 25 pixels are kept clear at each side. With the plot at left 5 and width 390 and prices from
    // 90 to 110, price 100 maps to 5 + 25 + 10·340/20 = 200.
    return static_cast<int>(std::lround(m_rcPlot.left + 25 + (price - m_curve.MinPrice()) * (m_rcPlot.Width() - 50) / span));
  };
  const auto screenY = [&](double payoff) {
    if (!(payoffScale > 0)) return MiddleY();
    return static_cast<int>(std::lround(m_rcPlot.top + margin + (m_rcPlot.Height() - 2 * margin) * (0.5 - payoff / payoffScale)));
  };
  for (const tradedesk::CurvePoint& point : m_curve.Points()) m_screenPoints.emplace_back(screenX(point.price), screenY(point.payoff));
  // Break-even points sit on the middle line, where the payoff is zero.
  for (double price : m_curve.BreakEvens()) m_breakEvenPoints.emplace_back(screenX(price), MiddleY());
}

void COptionStrategyChart::Draw(CDC* pDC) {
  if (pDC == nullptr) return;
  // Restoring the saved state hands the DC back with its selected objects and modes as they were.
  const int saved = pDC->SaveDC();
  DrawCurve(*pDC);
  DrawSummary(*pDC);
  pDC->RestoreDC(saved);
}

void COptionStrategyChart::FillGradient(CDC& dc, const CRect& area, COLORREF color, bool vertical, bool towardsBottom) {
  if (area.IsRectEmpty()) return;
  // Vertical: one line per row. When towardsBottom is set, the colour is full at the top row and
  // turns to white at the bottom; otherwise the other way round.
  if (vertical) {
    const int rows = area.Height();
    for (int i = 0; i < rows; ++i) {
      // The full colour at the middle line, white at the far edge.
      const double t = rows > 1 ? static_cast<double>(i) / (rows - 1) : 0.0;
      CPen pen(PS_SOLID, 1, Blend(color, kPlotTop, towardsBottom ? t : 1 - t));
      CPen* old = dc.SelectObject(&pen);
      dc.MoveTo(area.left, area.top + i);
      dc.LineTo(area.right, area.top + i);
      dc.SelectObject(old);
    }
    return;
  }
  // Horizontal: full colour at the middle column, fading to white at both side edges.
  const int middle = (area.left + area.right) / 2;
  const int half = std::max(1, area.Width() / 2);
  for (int x = area.left; x < area.right; ++x) {
    CPen pen(PS_SOLID, 1, Blend(color, kPlotTop, std::min(1.0, std::abs(x - middle) / static_cast<double>(half))));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x, area.top);
    dc.LineTo(x, area.bottom);
    dc.SelectObject(old);
  }
}

void COptionStrategyChart::DrawCurve(CDC& dc) {
  if (m_screenPoints.empty()) return;
  const int middle = MiddleY();
  // Each step paints over the one before, so the background comes first and the curve, marks and
  // captions come last.
  DrawPlotBackground(dc);
  FillProfitAndLoss(dc, middle);
  DrawAxes(dc, middle);
  CPen curvePen(PS_SOLID, 4, kCurveColor);
  CPen* oldPen = dc.SelectObject(&curvePen);
  dc.Polyline(m_screenPoints.data(), static_cast<int>(m_screenPoints.size()));
  dc.SelectObject(oldPen);
  dc.SetBkMode(TRANSPARENT);
  CFont* oldFont = dc.SelectObject(&m_font);
  DrawStrikeMarks(dc, middle);
  DrawBreakEvenMarks(dc, middle);
  DrawCaptions(dc);
  dc.SelectObject(oldFont);
}

// The plot's background: a vertical blend, one line per row.
void COptionStrategyChart::DrawPlotBackground(CDC& dc) {
  const CRect& plot = m_rcPlot;
  for (int row = 0; row < plot.Height(); ++row) {
    // t goes from 0 at the top row to 1 at the bottom; a plot one row high uses t = 0.
    const double t = plot.Height() > 1 ? static_cast<double>(row) / (plot.Height() - 1) : 0.0;
    CPen pen(PS_SOLID, 1, Blend(kPlotTop, kPlotBottom, t));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(plot.left, plot.top + row);
    dc.LineTo(plot.right, plot.top + row);
    dc.SelectObject(old);
  }
}

// The area between the curve and the middle line, green above it and red below.
void COptionStrategyChart::FillProfitAndLoss(CDC& dc, int middle) {
  const CRect& plot = m_rcPlot;
  std::vector<POINT> outline;
  // The outline starts and ends on the middle line at the plot's edges and stretches the first and
  // last curve heights out to those edges, so the region lies between the curve and that line.
  outline.push_back({plot.left, middle});
  outline.push_back({plot.left, m_screenPoints.front().y});
  for (const CPoint& point : m_screenPoints) outline.push_back(point);
  outline.push_back({plot.right, m_screenPoints.back().y});
  outline.push_back({plot.right, middle});
  CRgn area;
  // If the region cannot be made, nothing is filled.
  if (!area.CreatePolygonRgn(outline.data(), static_cast<int>(outline.size()), ALTERNATE)) return;
  const int saved = dc.SaveDC();
  dc.SelectClipRgn(&area);
  // Clipped to that region, the upper half gets green and the lower half red. Each half fades
  // vertically only when both ends of the curve lie on its side; otherwise it fades outward from
  // the middle column.
  const bool bothAbove = m_screenPoints.front().y <= middle && m_screenPoints.back().y <= middle;
  const bool bothBelow = m_screenPoints.front().y >= middle && m_screenPoints.back().y >= middle;
  FillGradient(dc, CRect(plot.left, plot.top, plot.right, middle), kProfit, bothAbove, false);
  FillGradient(dc, CRect(plot.left, middle, plot.right, plot.bottom), kLoss, bothBelow, true);
  dc.RestoreDC(saved);
}

// The price axis along the middle line with its arrow, and the profit axis at the left.
void COptionStrategyChart::DrawAxes(CDC& dc, int middle) {
  const CRect& plot = m_rcPlot;
  CPen axisPen(PS_SOLID, 2, kAxis);
  CPen* oldPen = dc.SelectObject(&axisPen);
  dc.MoveTo(plot.left, plot.top);
  dc.LineTo(plot.left, plot.bottom);
  dc.MoveTo(plot.left, middle);
  dc.LineTo(plot.right - 2, middle);
  CBrush arrowBrush(kAxis);
  CBrush* oldBrush = dc.SelectObject(&arrowBrush);
  // An arrowhead 16 pixels long and 14 high at the right end of the price axis.
  const POINT arrow[3] = {{plot.right - 2, middle}, {plot.right - 18, middle - 7}, {plot.right - 18, middle + 7}};
  dc.Polygon(arrow, 3);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

// A dotted drop from each strike's corner of the curve to the middle line, with its price.
void COptionStrategyChart::DrawStrikeMarks(CDC& dc, int middle) {
  CPen dotPen(PS_DOT, 1, RGB(0, 0, 0));
  CPen* oldPen = dc.SelectObject(&dotPen);
  const std::vector<double>& strikes = m_curve.Strikes();
  // Strike i is drawn at screen point i+1, so the first curve point never gets a mark; the loop
  // stops when either list runs out.
  for (std::size_t i = 0; i < strikes.size() && i + 1 < m_screenPoints.size(); ++i) {
    const CPoint& point = m_screenPoints[i + 1];
    dc.MoveTo(point.x, point.y);
    dc.LineTo(point.x, middle);
    if (m_hStrikeIcon != nullptr) dc.DrawIcon(point.x - 16, point.y - 16, m_hStrikeIcon);
    const CString label = TrimmedNumber(strikes[i]);
    const CSize size = dc.GetTextExtent(label);
    // The price goes on the other side of the middle line from the corner: above the line for a
    // corner below it, and below the line otherwise.
    dc.TextOut(point.x - size.cx / 2, point.y > middle ? middle - size.cy - 2 : middle + 2, label);
  }
  dc.SelectObject(oldPen);
}

// Each break-even price under the middle line.
void COptionStrategyChart::DrawBreakEvenMarks(CDC& dc, int middle) {
  const std::vector<double>& breakEvens = m_curve.BreakEvens();
  for (std::size_t i = 0; i < breakEvens.size() && i < m_breakEvenPoints.size(); ++i) {
    const CPoint& point = m_breakEvenPoints[i];
    CString label;
    label.Format("%s:%s", Lang("IDS_OPTION-STRATEGY_CHARTSTRING_BREAK_EVEN_POINT").GetString(),
                 TrimmedNumber(breakEvens[i]).GetString());
    const CSize size = dc.GetTextExtent(label);
    // Each label is centred on its price, 20 pixels below the middle line.
    dc.TextOut(point.x - size.cx / 2, middle + 20, label);
    if (m_hBreakEvenIcon != nullptr) dc.DrawIcon(point.x - 16, point.y - 32, m_hBreakEvenIcon);
  }
}

// The strategy's name and the loss and income captions at the top left.
void COptionStrategyChart::DrawCaptions(CDC& dc) {
  const CRect& plot = m_rcPlot;
  // The height of "0" in the selected font sets the line spacing.
  const CSize line = dc.GetTextExtent("0");
  dc.TextOut(plot.left + 5, plot.top + 2, m_strName);
  dc.TextOut(plot.left + 5, plot.top + 2 + line.cy, Lang("IDS_OPTION-STRATEGY_CHARTSTRING_LOSS"));
  dc.TextOut(plot.left + 5, plot.top + 2 + 2 * line.cy, Lang("IDS_OPTION-STRATEGY_CHARTSTRING_INCOME"));
}

std::vector<CString> COptionStrategyChart::SummaryLines() const {
  const double multiplier = m_curve.Multiplier();
  const CString infinity = Lang("IDS_OPTION-STRATEGY_CHARTSTRING_INFINITY");
  const auto line = [](const char* format, const CString& label, const CString& value) {
    CString text;
    text.Format(format, label.GetString(), value.GetString());
    return text;
  };
  // Profit at or above kUnlimited, or risk at or below its negative, is shown as the localised
  // infinity text.
  const bool profitUnlimited = m_curve.MaxProfit() >= tradedesk::kUnlimited;
  const bool riskUnlimited = m_curve.MaxRisk() <= -tradedesk::kUnlimited;
  // Profit and risk are multiplied by the multiplier: a maximum profit of 2.5 with a multiplier of
  // 10000 shows as 25000. An amount or cost that is not positive shows as "--".
  return {
      line("%s : %s", Lang("IDS_OPTION-STRATEGY_STRING_MAXPROFIT"),
           profitUnlimited ? infinity : TrimmedNumber(m_curve.MaxProfit() * multiplier)),
      line("%s : %s", Lang("IDS_OPTION-STRATEGY_CHARTSTRING_MAXRISK"),
           riskUnlimited ? infinity : TrimmedNumber(m_curve.MaxRisk() * multiplier)),
      line("%s     : %s", Lang("IDS_OPTION-STRATEGY_STRING_IAMT"),
           m_curve.Amount() > 0 ? TrimmedNumber(m_curve.Amount()) : CString("--")),
      line("%s : %s", Lang("IDS_OPTION-STRATEGY_CHARTSTRING_COST"),
           m_curve.Cost() > 0 ? TrimmedNumber(m_curve.Cost()) : CString("--")),
  };
}

void COptionStrategyChart::DrawSummary(CDC& dc) {
  if (m_curve.Empty() || m_rcSummary.IsRectEmpty()) return;
  CFont* oldFont = dc.SelectObject(&m_font);
  dc.FillSolidRect(&m_rcSummary, kSummaryBack);
  dc.SetBkMode(TRANSPARENT);
  const std::vector<CString> lines = SummaryLines();
  const int lineHeight = dc.GetTextExtent("0").cy;
  const int right = (m_rcSummary.left + m_rcSummary.right) / 2;
  dc.TextOut(m_rcSummary.left + 5, m_rcSummary.top + 3, lines[0]);
  dc.TextOut(m_rcSummary.left + 5, m_rcSummary.top + 3 + lineHeight, lines[1]);
  dc.TextOut(right, m_rcSummary.top + 3, lines[2]);
  dc.TextOut(right, m_rcSummary.top + 3 + lineHeight, lines[3]);
  dc.SelectObject(oldFont);
}

bool COptionStrategyChart::GetProfitAt(double price, double& profit, double& ratio) const {
  return m_curve.ProfitAt(price, profit, ratio);
}

// When there are no break-even points, `prices` is left as it was.
bool COptionStrategyChart::GetBreakEvenPoints(std::vector<double>& prices) const {
  if (m_curve.BreakEvens().empty()) return false;
  prices = m_curve.BreakEvens();
  return true;
}
