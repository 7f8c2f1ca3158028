/*
 * Draws the studies of an intraday chart pane: volume bars, and a price line with its average
 * line, a previous-close dash, scale labels and a cursor readout. Each Draw follows the tick
 * series into pixel columns and reduces every column to a few values. NewTickerStudy::Draw works
 * out the price scale and keeps it in scale_ for DrawCursor and the labels, so Draw has to run
 * before the cursor is drawn. Information reports what the last Draw kept.
 */
#include <algorithm>
#include <vector>

#include "FieldCodec/QuotePrice.h"
#include "IndicatorPanel/ChartDrawInfo.h"
#include "IndicatorPanel/DataRepository.h"
#include "IndicatorPanel/Study.h"
#include "IndicatorPanel/TickSeries.h"

namespace {

constexpr int kTickerType = 113;

// Dashes are 3 pixels long, one every 6, and the last is cut at x2: from 0 to 8 they cover 0-2 and
// 6-7.
void DrawDashedLine(CDC* pDC, int x1, int x2, int y, COLORREF colour) {
  for (int x = x1; x < x2; x += 6) {
    pDC->FillSolidRect(x, y, std::min(3, x2 - x), 1, colour);
  }
}

CString PriceText(double value, int decimals) {
  CString text;
  text.Format("%.*f", decimals, value);
  return text;
}

// Standard volume bars: one bar per pixel column, the sum of the volumes (or amounts) there.
class VolumeStudy : public CStudy {
 public:
  // A volumeKind of 2 sums amounts; any other value sums volumes.
  VolumeStudy(int type, int volumeKind, ChartDrawInfo* drawInfo, CTADataInterface* data)
      : CStudy(drawInfo, data), volumeKind_(volumeKind) {
    type_ = type;
  }

  void Draw(CDC* pDC, const CRect& chart, const ChartAxis& axis) override {
    const CChartDataRepository* repository = data_->ChartRepository();
    if (repository == nullptr || chart.Width() <= 0 || chart.Height() <= 0) return;
    columns_.Follow(repository->Series(), chart, axis);
    // A tick at the end of the axis is drawn in the last column inside the chart.
    std::vector<double> values(static_cast<std::size_t>(chart.Width()), 0.0);
    for (int x = 0; x < columns_.Count(); ++x) {
      const PixelColumn& column = columns_.At(x);
      values[static_cast<std::size_t>(std::min(x, chart.Width() - 1))] += volumeKind_ == 2 ? column.amount : column.volume;
    }
    const double highest = *std::max_element(values.begin(), values.end());
    // With no positive sum there are no bars, and highest_ keeps the figure of the previous
    // drawing.
    if (highest <= 0.0) return;
    const COLORREF colour = drawInfo_->CommonProperty().m_crVolume;
    for (int x = 0; x < chart.Width(); ++x) {
      const double value = values[static_cast<std::size_t>(x)];
      if (value <= 0.0) continue;
      // Bars scale to the highest column, which fills Height - 2 pixels, and any positive sum gets
      // at least one pixel. With Height 102 and highest 200, a sum of 50 is 25 pixels tall.
      const int height = std::max(1, static_cast<int>(value / highest * (chart.Height() - 2)));
      pDC->FillSolidRect(chart.left + x, chart.bottom - height, 1, height, colour);
    }
    highest_ = highest;
  }

  CString Information() const override {
    CString text;
    text.Format("%s %.0f", volumeKind_ == 2 ? "AMT" : "VOL", highest_);
    return text;
  }

 private:
  int volumeKind_;
  PixelColumns columns_;
  double highest_ = 0.0;
};

// The points of a line through the columns: in each column its first, lowest, highest and last
// value, so that the line covers there what a line through every tick would. Where no tick came
// for a whole minute of trading, the line holds the value before the gap up to the tick after it.
class ColumnLine {
 public:
  ColumnLine(const CRect& chart, const PriceScale& scale) : chart_(chart), scale_(scale) {}

  void Add(int x, const PixelColumn& column, bool average) {
    const double first = average ? column.firstAverage : column.firstPrice;
    const double low = average ? column.lowAverage : column.lowPrice;
    const double high = average ? column.highAverage : column.highPrice;
    const double last = average ? column.lastAverage : column.lastPrice;
    const int at = chart_.left + x;
    // On a gap of two whole minutes or more, a point at the held value goes into this column
    // first, so the line runs flat and then steps to the new first value. A last tick at second
    // 659 (minute 10) followed by one at 720 (minute 12) is a gap; 659 followed by 700 is not.
    if (!points_.empty() && column.firstSeconds / 60 - lastSeconds_ / 60 >= 2) Push(at, held_);
    Push(at, first);
    Push(at, low);
    Push(at, high);
    Push(at, last);
    held_ = last;
    lastSeconds_ = column.lastSeconds;
  }
  const std::vector<POINT>& Points() const { return points_; }

 private:
  // Skips a point equal to the one before it, so a column whose four values fall on one pixel adds
  // a single point.
  void Push(int x, double value) {
    const POINT point{x, scale_.YOf(value, chart_)};
    if (points_.empty() || points_.back().x != point.x || points_.back().y != point.y) points_.push_back(point);
  }

  const CRect& chart_;
  const PriceScale& scale_;
  std::vector<POINT> points_;
  double held_ = 0.0;
  long lastSeconds_ = 0;
};

}  // namespace

// top maps to chart.top and bottom to chart.top + Height - 1: with top 110, span 20 and Height
// 101, price 100 lands 50 pixels down.
int PriceScale::YOf(double price, const CRect& chart) const {
  return chart.top + static_cast<int>((top - price) / span * (chart.Height() - 1));
}

PriceScale PriceScale::Of(const ChartTickSeries& series, double preClose) {
  PriceScale scale;
  const bool closeUsable = quote::IsPrice(preClose);
  // With no ticks and no usable close, the scale is returned as constructed, before shown is set.
  if (series.Empty() && !closeUsable) return scale;
  scale.shown = true;
  if (closeUsable) {
    // Even around the previous close, so the close line lies in the middle.
    double reach = series.Empty() ? 0.0 : std::max(series.High() - preClose, preClose - series.Low());
    // The reach is the larger distance from the close to the high or the low: close 100, high 103
    // and low 98 give a scale from 97 to 103. A flat day, or a day without ticks, takes 1% of the
    // close.
    if (reach <= 0.0) reach = preClose * 0.01;
    // Close 10 and high 25 give reach 15 and a bottom of -5, so the day's range is taken instead.
    if (preClose - reach >= 0.0) {
      scale.top = preClose + reach;
      scale.bottom = preClose - reach;
      scale.span = 2 * reach;
      return scale;
    }
    // A price so far above the close that the even scale would reach below zero: the day's range.
    scale.top = std::max(series.High(), preClose);
    scale.bottom = std::min(series.Low(), preClose);
  } else {
    scale.top = series.High();
    scale.bottom = series.Low();
    // Without a close, a day at one price gets 1% of it on each side: all ticks at 50 give 49.5 to
    // 50.5.
    if (scale.top <= scale.bottom) {
      const double margin = scale.top * 0.01;
      scale.top += margin;
      scale.bottom -= margin;
    }
  }
  scale.span = scale.top - scale.bottom;
  return scale;
}

NewTickerStudy::NewTickerStudy(ChartDrawInfo* drawInfo, CTADataInterface* data) : CStudy(drawInfo, data) {
  type_ = kTickerType;
}

void NewTickerStudy::Draw(CDC* pDC, const CRect& chart, const ChartAxis& axis) {
  const CChartDataRepository* repository = data_->ChartRepository();
  if (repository == nullptr || chart.Width() <= 0 || chart.Height() <= 0) return;
  const ChartTickSeries& series = repository->Series();
  const ChartCommonProperty& common = drawInfo_->CommonProperty();
  const double preClose = drawInfo_->PreCloseValue();
  const bool closeUsable = quote::IsPrice(preClose);
  scale_ = PriceScale::Of(series, preClose);
  last_ = series.Empty() ? 0.0 : series.Ticks().back().price;
  hasLast_ = !series.Empty();
  if (!scale_.shown) return;  // no price at all: no scale
  if (closeUsable) DrawDashedLine(pDC, chart.left, chart.right, scale_.YOf(preClose, chart), common.m_crPreClose);

  // The average price first, so the price line runs over it.
  columns_.Follow(series, chart, axis);
  ColumnLine line(chart, scale_);
  ColumnLine average(chart, scale_);
  for (int x = 0; x < columns_.Count(); ++x) {
    const PixelColumn& column = columns_.At(x);
    // Columns without ticks add no points; the line joins their neighbours directly unless a gap
    // of minutes adds a held point.
    if (column.ticks == 0) continue;
    line.Add(x, column, false);
    average.Add(x, column, true);
  }
  const struct {
    const std::vector<POINT>& points;
    COLORREF colour;
  } lines[] = {{average.Points(), common.m_crAverage}, {line.Points(), common.m_crPrice}};
  for (const auto& drawn : lines) {
    if (drawn.points.size() < 2) continue;
    CPen pen(PS_SOLID, 1, drawn.colour);
    // The previous pen goes back before pen is destroyed at the end of each pass.
    CPen* previous = pDC->SelectObject(&pen);
    pDC->Polyline(drawn.points.data(), static_cast<int>(drawn.points.size()));
    pDC->SelectObject(previous);
  }
  // A lone tick has no line: a mark shows where it is.
  if (columns_.TicksShown() == 1 && !line.Points().empty()) {
    // A single tick's four values fall on one point; the mark is 3 by 3 pixels around it.
    const POINT at = line.Points().front();
    pDC->FillSolidRect(at.x - 1, at.y - 1, 3, 3, common.m_crPrice);
  }

  DrawScaleLabels(pDC, chart, preClose, closeUsable);
}

// Prices at the right: the top and the bottom of the scale, and the previous close where its
// label covers neither.
void NewTickerStudy::DrawScaleLabels(CDC* pDC, const CRect& chart, double preClose, bool closeUsable) {
  const ChartCommonProperty& common = drawInfo_->CommonProperty();
  const int decimals = drawInfo_->Decimals();
  CFont* font = pDC->SelectObject(drawInfo_->AxisFont());
  const int previousMode = pDC->SetBkMode(TRANSPARENT);
  const struct {
    double price;
    COLORREF colour;
    bool shown;
  } marks[] = {{scale_.top, common.m_crUp, true},
               {scale_.bottom, common.m_crDown, true},
               {preClose, common.m_crText, closeUsable}};
  std::vector<CRect> drawn;
  for (const auto& mark : marks) {
    if (!mark.shown) continue;
    const CString text = PriceText(mark.price, decimals);
    const CSize size = pDC->GetTextExtent(text);
    // Centred on its price, then clamped so the whole label stays within the chart's height.
    const int y = std::clamp(scale_.YOf(mark.price, chart) - size.cy / 2, chart.top, chart.bottom - size.cy);
    const CRect place(chart.right + 3, y, chart.right + 3 + size.cx, y + size.cy);
    // Only vertical overlap counts, as every label starts at the same x. Marks are tried in array
    // order, so near the top or the bottom it is the close label that is left out.
    if (std::any_of(drawn.begin(), drawn.end(), [&place](const CRect& other) {
          return place.top < other.bottom && other.top < place.bottom;
        })) {
      continue;
    }
    pDC->SetTextColor(mark.colour);
    pDC->TextOut(place.left, place.top, text);
    drawn.push_back(place);
  }
  pDC->SetBkMode(previousMode);
  pDC->SelectObject(font);
}

// On top of the base cursor, draws a horizontal line at the price of the newest tick at or before
// the minute, and a readout box at the chart's top left. Without such a tick, only the vertical
// line is drawn.
void NewTickerStudy::DrawCursor(CDC* pDC, const CRect& chart, const ChartAxis& axis, long minute) {
  CStudy::DrawCursor(pDC, chart, axis, minute);
  const CChartDataRepository* repository = data_->ChartRepository();
  if (repository == nullptr) return;
  const ChartTickSeries& series = repository->Series();
  const PlacedTick* at = series.AtMinute(minute);
  if (at == nullptr) return;
  const ChartCommonProperty& common = drawInfo_->CommonProperty();
  if (common.m_bCross && scale_.shown) {
    const int y = scale_.YOf(at->price, chart);
    if (y >= chart.top && y < chart.bottom) pDC->FillSolidRect(chart.left, y, chart.Width(), 1, common.m_crCursor);
  }
  // Hours are taken modulo 24, so a clock time of 91800 seconds reads 01:30.
  const long time = repository->CurrentData().TimeOfDay(minute * 60);
  const int decimals = drawInfo_->Decimals();
  const double preClose = drawInfo_->PreCloseValue();
  CString change("--");
  // A signed change against the close: close 100 and price 101.5 with 1 decimal give +1.5; without
  // a usable close it reads --.
  if (quote::IsPrice(preClose)) change.Format("%+.*f", decimals, at->price - preClose);
  CString text;
  // The average shows one more decimal than the price; its index is the tick's offset in the tick
  // array, and the volume is that of this minute alone.
  text.Format("时间 %02ld:%02ld  价格 %.*f  均价 %.*f  涨跌 %s  成交量 %.0f", time / 3600 % 24, time / 60 % 60, decimals,
              at->price, decimals + 1, series.AverageAt(static_cast<std::size_t>(at - series.Ticks().data())),
              change.GetString(), series.VolumeOfMinute(minute));
  CFont* font = pDC->SelectObject(drawInfo_->AxisFont());
  const CSize size = pDC->GetTextExtent(text);
  const CRect box(chart.left + 1, chart.top + 1, chart.left + 1 + size.cx + 6, chart.top + 1 + size.cy + 2);
  pDC->FillSolidRect(&box, common.m_crBackground);
  pDC->FillSolidRect(box.left, box.bottom, box.Width(), 1, common.m_crCursor);
  const int previousMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(common.m_crCursor);
  pDC->TextOut(box.left + 3, box.top + 1, text);
  pDC->SetBkMode(previousMode);
  pDC->SelectObject(font);
}

CString NewTickerStudy::Information() const {
  CString text;
  if (hasLast_) text.Format("%.*f", drawInfo_->Decimals(), last_);
  return text;
}

// Minutes become trading seconds; a minute outside the axis, both ends included, draws nothing.
void CStudy::DrawCursor(CDC* pDC, const CRect& chart, const ChartAxis& axis, long minute) {
  const long at = minute * 60;
  if (at < axis.start || at > axis.end) return;
  pDC->FillSolidRect(XOfTradingSeconds(at, chart, axis), chart.top, 1, chart.Height(), drawInfo_->CommonProperty().m_crCursor);
}

// Every type gives a VolumeStudy; type and volumeKind are passed on to it.
std::unique_ptr<CStudy> g_CreateStudyByStdType(int type, int volumeKind, ChartDrawInfo* drawInfo,
                                               CTADataInterface* data) {
  return std::make_unique<VolumeStudy>(type, volumeKind, drawInfo, data);
}
