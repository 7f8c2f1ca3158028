/*
 * A pane that holds one study and paints it over a time axis counted in trading seconds. OnPaint
 * first refreshes the chart rectangle and the axis. It then draws the frame and grid, the study,
 * its cursor, the information line and the time labels. The axis covers the whole day through
 * FollowDay until shiftTowardsTail moves it past the newest tick. shifted_ then holds it there
 * until a study is set or released. The mouse wheel is taken and does nothing.
 */
#include "IndicatorPanel/TechWnd.h"

#include <algorithm>
#include <vector>

#include "IndicatorPanel/ChartDrawInfo.h"
#include "IndicatorPanel/DataRepository.h"

namespace {

constexpr int kPriceAxisWidth = 56;  // the price texts at the right
constexpr int kTimeAxisHeight = 16;  // the times at the bottom of the pane that draws them
constexpr int kInfoHeight = 14;      // the study's information line at the top

// Hours wrap at 24, so 91800 seconds read 01:30.
CString TimeText(long seconds) {
  CString text;
  text.Format("%02ld:%02ld", seconds / 3600 % 24, seconds / 60 % 60);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(TechWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

TechWnd::TechWnd(int, ChartDrawInfo* drawInfo, CBrush* background, int, int)
    : drawInfo_(drawInfo), background_(background) {}

TechWnd::~TechWnd() = default;

BOOL TechWnd::CreatePane(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return Create(nullptr, "TechWnd", style, rect, parent, id);
}

// data_ is set before FollowDay, which reads it; a new study also drops any shift, so the axis
// goes back to the whole day.
void TechWnd::vInitialStudy(std::unique_ptr<CStudy> study, bool xScale, int axisDateStyle,
                            CTADataInterface* data) {
  study_ = std::move(study);
  if (study_) study_->SetDateStyle(axisDateStyle);
  xScale_ = xScale;
  data_ = data;
  shifted_ = false;
  FollowDay();
}

void TechWnd::vReleaseStudy() {
  study_.reset();
  shifted_ = false;
}

// The axis counts trading seconds from the session's open (ChartCurrentData::TradingSeconds).
void TechWnd::FollowDay() {
  if (shifted_ || data_ == nullptr) return;
  if (const CChartDataRepository* repository = data_->ChartRepository()) {
    axis_.start = 0;
    // At least one minute, so a day without a span still gives the axis a width to divide by.
    axis_.end = std::max(60L, repository->CurrentData().TradingSpan());
  }
}

void TechWnd::vRecalcRectangle() {
  CRect client;
  if (GetSafeHwnd() != nullptr) GetClientRect(&client);
  chart_ = client;
  chart_.top += kInfoHeight;
  // Right and bottom are clamped so that a pane smaller than its margins gives an empty chart, not
  // an inverted one: at 40 pixels wide the chart's width is 0 and the studies draw nothing.
  chart_.right = std::max(chart_.left, chart_.right - kPriceAxisWidth);
  if (xScale_) chart_.bottom -= kTimeAxisHeight;
  chart_.bottom = std::max(chart_.top, chart_.bottom);
}

long TechWnd::NewestSeconds() const {
  const CChartDataRepository* repository = data_ == nullptr ? nullptr : data_->ChartRepository();
  // Without ticks this gives the axis start, so the default cursor minute is the start's and
  // iAppendNew returns 1.
  if (repository == nullptr || repository->Series().Empty()) return axis_.start;
  return repository->Series().Ticks().back().tradingSeconds;
}

int TechWnd::iAppendNew(bool, int) {
  FollowDay();
  return NewestSeconds() > axis_.end ? 2 : 1;
}

void TechWnd::shiftTowardsTail() {
  const long span = axis_.end - axis_.start;
  const long newest = NewestSeconds();
  if (newest > axis_.end) {
    // Keeps the width and puts the newest tick a tenth of it from the right edge: span 1000 and
    // newest 1500 give an axis from 600 to 1600.
    axis_.start = newest - span + span / 10;
    axis_.end = axis_.start + span;
    shifted_ = true;
  }
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void TechWnd::vUpdateLast() { FollowDay(); }

bool TechWnd::bCopySelectedTrendLine() { return false; }

bool TechWnd::bDeleteSelectedTrendLine() { return false; }

void TechWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const ChartCommonProperty& common = drawInfo_->CommonProperty();
  if (background_ != nullptr && background_->GetSafeHandle() != nullptr) {
    dc.FillRect(&client, background_);
  } else {
    dc.FillSolidRect(&client, common.m_crBackground);
  }
  // Refreshed first, since the frame, the study and the labels all read chart_ and axis_.
  vRecalcRectangle();
  FollowDay();
  // Frame and grid.
  CPen framePen(PS_SOLID, 1, common.m_crGrid);
  CPen* previousPen = dc.SelectObject(&framePen);
  dc.MoveTo(chart_.left, chart_.top);
  dc.LineTo(chart_.right, chart_.top);
  dc.LineTo(chart_.right, chart_.bottom);
  dc.LineTo(chart_.left, chart_.bottom);
  dc.LineTo(chart_.left, chart_.top);
  if (common.m_bShowGrid) {
    // Dotted lines, a pixel every 4, at a quarter, a half and three quarters of each side.
    for (int quarter = 1; quarter < 4; ++quarter) {
      const int y = chart_.top + chart_.Height() * quarter / 4;
      const int x = chart_.left + chart_.Width() * quarter / 4;
      for (int step = chart_.left; step < chart_.right; step += 4) dc.SetPixel(step, y, common.m_crGrid);
      for (int step = chart_.top; step < chart_.bottom; step += 4) dc.SetPixel(x, step, common.m_crGrid);
    }
  }
  dc.SelectObject(previousPen);
  if (study_) study_->Draw(&dc, chart_, axis_);
  // After Draw, since the cursor uses the scale that Draw worked out.
  if (study_ && common.m_bCursor) study_->DrawCursor(&dc, chart_, axis_, CursorMinute());

  CFont* previousFont = dc.SelectObject(drawInfo_->AxisFont());
  const int previousMode = dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(common.m_crText);
  if (study_ && common.m_bShowTAInfo) dc.TextOut(chart_.left + 2, client.top, study_->Information());
  if (xScale_) DrawTimeAxis(dc);
  dc.SetBkMode(previousMode);
  dc.SelectObject(previousFont);
}

// The times of the open, of each break (where the section before it ends) and of the close, each
// under its place on the axis; a label that would cover the one before it is left out.
void TechWnd::DrawTimeAxis(CDC& dc) {
  const CChartDataRepository* repository = data_ == nullptr ? nullptr : data_->ChartRepository();
  if (repository == nullptr) return;
  const ChartCurrentData& day = repository->CurrentData();
  std::vector<long> marks;
  long tradingSeconds = 0;
  // Each section adds the mark of its start, which is where the section before it ended (0 for the
  // first). TradingSpan, added after the loop, marks the last end, so two sections give three
  // marks.
  for (const ChartSection& section : day.Sections()) {
    marks.push_back(tradingSeconds);
    tradingSeconds = day.TradingSeconds(section.end);
  }
  marks.push_back(day.TradingSpan());
  const long span = std::max(1L, axis_.end - axis_.start);
  int drawnRight = chart_.left - 1;
  for (const long mark : marks) {
    if (mark < axis_.start || mark > axis_.end) continue;
    const CString text = TimeText(day.TimeOfDay(mark));
    const CSize size = dc.GetTextExtent(text);
    // An axis from 0 to 18000 over 360 pixels puts mark 9000 at pixel 180 from the left.
    const int at = chart_.left + static_cast<int>(static_cast<long long>(mark - axis_.start) * chart_.Width() / span);
    // Centred under its place but kept inside the chart; the max keeps the range valid for a label
    // wider than the chart.
    const int x = std::clamp(at - size.cx / 2, chart_.left, std::max<int>(chart_.left, chart_.right - size.cx));
    if (x <= drawnRight) continue;  // no label over another
    dc.TextOut(x, chart_.bottom + 2, text);
    drawnRight = x + size.cx + 2;
  }
}

// The cursor's minute of trading; with none chosen, the newest point's.
long TechWnd::CursorMinute() const {
  const long chosen = drawInfo_->CommonProperty().m_lCursorMinute;
  return chosen >= 0 ? chosen : NewestSeconds() / 60;
}

BOOL TechWnd::OnMouseWheel(UINT, short, CPoint) { return TRUE; }

