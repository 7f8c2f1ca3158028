#pragma once
// Studies: what a pane draws from the data interface. The intraday price line (NewTickerStudy,
// type 113) and the standard volume studies (types 16 and 17, made by g_CreateStudyByStdType).
// They draw the repository's tick series, through what they keep of it per pixel column.
#include <memory>

#include "Afx/Gdi.h"
#include "IndicatorPanel/PixelColumns.h"

class ChartDrawInfo;
class ChartTickSeries;
class CTADataInterface;

class CStudy {
 public:
  CStudy(ChartDrawInfo* drawInfo, CTADataInterface* data) : drawInfo_(drawInfo), data_(data) {}
  virtual ~CStudy() = default;
  // Draws into `chart` (the pane's chart rectangle) the points inside `axis`.
  virtual void Draw(CDC* pDC, const CRect& chart, const ChartAxis& axis) = 0;
  // The one-line information of the study at the top left of the pane.
  virtual CString Information() const = 0;
  // The cursor at a minute of trading (from the open): a vertical line at the minute.
  virtual void DrawCursor(CDC* pDC, const CRect& chart, const ChartAxis& axis, long minute);
  int StudyType() const { return type_; }
  void SetDateStyle(int style) { dateStyle_ = style; }
  int DateStyle() const { return dateStyle_; }

 protected:
  ChartDrawInfo* drawInfo_;
  CTADataInterface* data_;
  int type_ = 0;
  int dateStyle_ = 0;
};

// The prices a price pane spans, from its top to its bottom row.
struct PriceScale {
  bool shown = false;  // false without a price to scale: no previous close and no tick
  double top = 0.0;
  double bottom = 0.0;
  double span = 1.0;  // top - bottom

  // Even around a usable previous close, as far as the day's farthest price (1% of the close
  // before the first tick); where that would reach below zero, and without a usable previous
  // close, the day's own range.
  static PriceScale Of(const ChartTickSeries& series, double preClose);
  int YOf(double price, const CRect& chart) const;
};

// The intraday price line against the previous close.
class NewTickerStudy : public CStudy {
 public:
  NewTickerStudy(ChartDrawInfo* drawInfo, CTADataInterface* data);
  void Draw(CDC* pDC, const CRect& chart, const ChartAxis& axis) override;
  CString Information() const override;
  // The vertical line, with the cross the horizontal one at the minute's price, and the read-out
  // of the minute: time, price, average price, change against the previous close and volume.
  void DrawCursor(CDC* pDC, const CRect& chart, const ChartAxis& axis, long minute) override;
  // The scale of the last drawing, whose top, previous close and bottom the axis labels show.
  const PriceScale& Scale() const { return scale_; }

 private:
  void DrawScaleLabels(CDC* pDC, const CRect& chart, double preClose, bool closeUsable);

  PixelColumns columns_;
  double last_ = 0.0;  // the newest tick's price, when there is one
  bool hasLast_ = false;
  PriceScale scale_;  // of the last drawing
};

// A standard study of the engine: 16 volume bars, 17 volume bars with the amount; `volumeKind`
// is 1 for volume and 2 for amount.
std::unique_ptr<CStudy> g_CreateStudyByStdType(int type, int volumeKind, ChartDrawInfo* drawInfo,
                                               CTADataInterface* data);
