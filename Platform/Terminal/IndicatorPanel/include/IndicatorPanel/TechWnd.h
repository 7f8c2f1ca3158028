#pragma once
// A chart pane: a child window that draws its study over the part of the day it shows, with a
// price axis at the right and, when it draws the time axis, times at the bottom.
#include <memory>
#include <vector>

#include "Afx/CWnd.h"
#include "IndicatorPanel/Study.h"

class CBrush;
class CTADataInterface;

class TechWnd : public CWnd {
 public:
  // `flag` 1 marks a pane below the first; `value` is the trend-line capacity.
  TechWnd(int canvasStyle, ChartDrawInfo* drawInfo, CBrush* background, int flag, int value);
  ~TechWnd() override;

  BOOL CreatePane(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void setSibling(const std::vector<TechWnd*>& siblings) { siblings_ = siblings; }
  const std::vector<TechWnd*>& Siblings() const { return siblings_; }

  // Takes the study; `xScale`: this pane draws the time axis.
  void vInitialStudy(std::unique_ptr<CStudy> study, bool xScale, int axisDateStyle, CTADataInterface* data);
  void vReleaseStudy();
  CStudy* Study() const { return study_.get(); }
  // The chart rectangle (without the axes) from the window's size.
  void vRecalcRectangle();
  CRect getChartRect() const { return chart_; }

  // `n` more points: 2 when the newest lies beyond the shown part of the day (the pane is full), 1
  // otherwise.
  int iAppendNew(bool redraw, int n);
  // Moves the shown part of the day so the newest point shows.
  void shiftTowardsTail();
  void vUpdateLast();
  void setBkColor(CBrush* brush) { background_ = brush; }

  const ChartAxis& Axis() const { return axis_; }

  // Trend lines: copy and delete the selected one; false when none is selected.
  bool bCopySelectedTrendLine();
  bool bDeleteSelectedTrendLine();

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  DECLARE_MESSAGE_MAP()

 private:
  void FollowDay();
  // The trading seconds of the newest charted tick (the axis' start without one).
  long NewestSeconds() const;
  void DrawTimeAxis(CDC& dc);
  long CursorMinute() const;

  ChartDrawInfo* drawInfo_;
  CBrush* background_;
  std::vector<TechWnd*> siblings_;
  std::unique_ptr<CStudy> study_;
  CTADataInterface* data_ = nullptr;
  bool xScale_ = false;
  CRect chart_;
  ChartAxis axis_{32400, 48600};
  bool shifted_ = false;
};
