#pragma once
// Studies: what a pane draws from the data interface. The intraday price line (NewTickerStudy,
// type 113) and the standard volume studies (types 16 and 17, made by g_CreateStudyByStdType).
#include <memory>

#include "Afx/Gdi.h"

class ChartDrawInfo;
class CTADataInterface;

// The part of the day a pane shows, in seconds of the day.
struct ChartAxis {
  long start = 0;
  long end = 0;
};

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

// The intraday price line against the previous close.
class NewTickerStudy : public CStudy {
 public:
  NewTickerStudy(ChartDrawInfo* drawInfo, CTADataInterface* data);
  void Draw(CDC* pDC, const CRect& chart, const ChartAxis& axis) override;
  CString Information() const override;
  // The vertical line, with the cross the horizontal one at the minute's price, and the read-out
  // of the minute: time, price, average price, change against the previous close and volume.
  void DrawCursor(CDC* pDC, const CRect& chart, const ChartAxis& axis, long minute) override;

 private:
  double last_ = 0.0;
  double top_ = 0.0;    // the price at the top of the last drawn scale
  double reach_ = 1.0;  // and its distance from the previous close
};

// A standard study of the engine: 16 volume bars, 17 volume bars with the amount; `volumeKind`
// is 1 for volume and 2 for amount.
std::unique_ptr<CStudy> g_CreateStudyByStdType(int type, int volumeKind, ChartDrawInfo* drawInfo,
                                               CTADataInterface* data);
