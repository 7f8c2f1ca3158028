#include <algorithm>
#include <cmath>
#include <vector>

#include "IndicatorPanel/ChartDrawInfo.h"
#include "IndicatorPanel/DataRepository.h"
#include "IndicatorPanel/Study.h"

namespace {

constexpr int kTickerType = 113;

// The x of a number of trading seconds on the pane's part of the session.
int XOf(long tradingSeconds, const CRect& chart, const ChartAxis& axis) {
  const long span = std::max(1L, axis.end - axis.start);
  return chart.left + static_cast<int>(static_cast<long long>(tradingSeconds - axis.start) * chart.Width() / span);
}

// A point placed on the session: its trading seconds from the open, and the average price of the
// session up to it (weighted by volume; the plain mean where there is no volume).
struct PlacedPoint {
  long tradingSeconds;
  const ChartPoint* point;
  double average;
};

std::vector<PlacedPoint> PlacePoints(const CChartDataRepository& repository) {
  std::vector<PlacedPoint> placed;
  placed.reserve(repository.RawData().size());
  double weighted = 0.0;
  double volume = 0.0;
  double sum = 0.0;
  for (const ChartPoint& point : repository.RawData()) {
    weighted += point.price * point.volume;
    volume += point.volume;
    sum += point.price;
    const double average = volume > 0.0 ? weighted / volume : sum / static_cast<double>(placed.size() + 1);
    placed.push_back({repository.CurrentData().TradingSeconds(point.seconds), &point, average});
  }
  return placed;
}

// The last point of a minute of trading, or the last before it; null before the first point.
const PlacedPoint* PointOfMinute(const std::vector<PlacedPoint>& placed, long minute) {
  const PlacedPoint* found = nullptr;
  for (const PlacedPoint& p : placed) {
    if (p.tradingSeconds / 60 > minute) break;
    found = &p;
  }
  return found;
}

// The volume traded in a minute of trading.
double VolumeOfMinute(const std::vector<PlacedPoint>& placed, long minute) {
  double volume = 0.0;
  for (const PlacedPoint& p : placed) {
    if (p.tradingSeconds / 60 == minute) volume += p.point->volume;
  }
  return volume;
}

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
  VolumeStudy(int type, int volumeKind, ChartDrawInfo* drawInfo, CTADataInterface* data)
      : CStudy(drawInfo, data), volumeKind_(volumeKind) {
    type_ = type;
  }

  void Draw(CDC* pDC, const CRect& chart, const ChartAxis& axis) override {
    const CChartDataRepository* repository = data_->ChartRepository();
    if (repository == nullptr || chart.Width() <= 0 || chart.Height() <= 0) return;
    std::vector<double> columns(static_cast<std::size_t>(chart.Width()), 0.0);
    for (const PlacedPoint& placed : PlacePoints(*repository)) {
      if (placed.tradingSeconds < axis.start || placed.tradingSeconds > axis.end) continue;
      const int x = std::clamp(XOf(placed.tradingSeconds, chart, axis) - chart.left, 0, chart.Width() - 1);
      columns[static_cast<std::size_t>(x)] += volumeKind_ == 2 ? placed.point->amount : placed.point->volume;
    }
    const double highest = *std::max_element(columns.begin(), columns.end());
    if (highest <= 0.0) return;
    const COLORREF colour = drawInfo_->CommonProperty().m_crVolume;
    for (int x = 0; x < chart.Width(); ++x) {
      const double value = columns[static_cast<std::size_t>(x)];
      if (value <= 0.0) continue;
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
  double highest_ = 0.0;
};

}  // namespace

NewTickerStudy::NewTickerStudy(ChartDrawInfo* drawInfo, CTADataInterface* data) : CStudy(drawInfo, data) {
  type_ = kTickerType;
}

void NewTickerStudy::Draw(CDC* pDC, const CRect& chart, const ChartAxis& axis) {
  const CChartDataRepository* repository = data_->ChartRepository();
  if (repository == nullptr || chart.Width() <= 0 || chart.Height() <= 0) return;
  const ChartCommonProperty& common = drawInfo_->CommonProperty();
  const double preClose = drawInfo_->PreCloseValue();
  // The scale is even around the previous close, so the close line lies in the middle.
  double reach = 0.0;
  for (const ChartPoint& point : repository->RawData()) reach = std::max(reach, std::fabs(point.price - preClose));
  if (reach <= 0.0) reach = preClose > 0.0 ? preClose * 0.01 : 1.0;
  const double top = preClose + reach;
  const auto yOf = [&](double price) {
    return chart.top + static_cast<int>((top - price) / (2 * reach) * (chart.Height() - 1));
  };
  const int middle = yOf(preClose);
  DrawDashedLine(pDC, chart.left, chart.right, middle, common.m_crPreClose);

  // The average price first, so the price line runs over it.
  const std::vector<PlacedPoint> placed = PlacePoints(*repository);
  std::vector<POINT> line;
  std::vector<POINT> average;
  line.reserve(placed.size());
  average.reserve(placed.size());
  for (const PlacedPoint& p : placed) {
    if (p.tradingSeconds < axis.start || p.tradingSeconds > axis.end) continue;
    const int x = XOf(p.tradingSeconds, chart, axis);
    line.push_back(POINT{x, yOf(p.point->price)});
    average.push_back(POINT{x, yOf(p.average)});
  }
  const struct {
    const std::vector<POINT>& points;
    COLORREF colour;
  } lines[] = {{average, common.m_crAverage}, {line, common.m_crPrice}};
  for (const auto& drawn : lines) {
    if (drawn.points.size() < 2) continue;
    CPen pen(PS_SOLID, 1, drawn.colour);
    CPen* previous = pDC->SelectObject(&pen);
    pDC->Polyline(drawn.points.data(), static_cast<int>(drawn.points.size()));
    pDC->SelectObject(previous);
  }
  top_ = top;
  reach_ = reach;

  // Prices at the right: the top, the previous close and the bottom of the scale.
  const int decimals = drawInfo_->Decimals();
  CFont* font = pDC->SelectObject(drawInfo_->AxisFont());
  const int previousMode = pDC->SetBkMode(TRANSPARENT);
  const struct {
    double price;
    COLORREF colour;
  } marks[] = {{top, common.m_crUp}, {preClose, common.m_crText}, {preClose - reach, common.m_crDown}};
  for (const auto& mark : marks) {
    pDC->SetTextColor(mark.colour);
    const CString text = PriceText(mark.price, decimals);
    const CSize size = pDC->GetTextExtent(text);
    const int y = std::clamp(yOf(mark.price) - size.cy / 2, chart.top, chart.bottom - size.cy);
    pDC->TextOut(chart.right + 3, y, text);
  }
  pDC->SetBkMode(previousMode);
  pDC->SelectObject(font);
  last_ = repository->RawData().empty() ? 0.0 : repository->RawData().back().price;
}

void NewTickerStudy::DrawCursor(CDC* pDC, const CRect& chart, const ChartAxis& axis, long minute) {
  CStudy::DrawCursor(pDC, chart, axis, minute);
  const CChartDataRepository* repository = data_->ChartRepository();
  if (repository == nullptr) return;
  const std::vector<PlacedPoint> placed = PlacePoints(*repository);
  const PlacedPoint* at = PointOfMinute(placed, minute);
  if (at == nullptr) return;
  const ChartCommonProperty& common = drawInfo_->CommonProperty();
  if (common.m_bCross) {
    const int y = chart.top + static_cast<int>((top_ - at->point->price) / (2 * reach_) * (chart.Height() - 1));
    if (y >= chart.top && y < chart.bottom) pDC->FillSolidRect(chart.left, y, chart.Width(), 1, common.m_crCursor);
  }
  const long time = repository->CurrentData().TimeOfDay(minute * 60);
  const int decimals = drawInfo_->Decimals();
  CString text;
  text.Format("时间 %02ld:%02ld  价格 %.*f  均价 %.*f  涨跌 %+.*f  成交量 %.0f", time / 3600 % 24, time / 60 % 60,
              decimals, at->point->price, decimals + 1, at->average, decimals,
              at->point->price - drawInfo_->PreCloseValue(), VolumeOfMinute(placed, minute));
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
  text.Format("%.*f", drawInfo_->Decimals(), last_);
  return text;
}

void CStudy::DrawCursor(CDC* pDC, const CRect& chart, const ChartAxis& axis, long minute) {
  const long at = minute * 60;
  if (at < axis.start || at > axis.end) return;
  pDC->FillSolidRect(XOf(at, chart, axis), chart.top, 1, chart.Height(), drawInfo_->CommonProperty().m_crCursor);
}

std::unique_ptr<CStudy> g_CreateStudyByStdType(int type, int volumeKind, ChartDrawInfo* drawInfo,
                                               CTADataInterface* data) {
  return std::make_unique<VolumeStudy>(type, volumeKind, drawInfo, data);
}
