#include <algorithm>
#include <cmath>
#include <vector>

#include "IndicatorPanel/ChartDrawInfo.h"
#include "IndicatorPanel/DataRepository.h"
#include "IndicatorPanel/Study.h"

namespace {

constexpr int kTickerType = 113;

// The x of a time on the pane's part of the day.
int XOf(long seconds, const CRect& chart, const ChartAxis& axis) {
  const long span = std::max(1L, axis.end - axis.start);
  return chart.left + static_cast<int>(static_cast<long long>(seconds - axis.start) * chart.Width() / span);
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
    for (const ChartPoint& point : repository->RawData()) {
      if (point.seconds < axis.start || point.seconds > axis.end) continue;
      const int x = std::clamp(XOf(point.seconds, chart, axis) - chart.left, 0, chart.Width() - 1);
      columns[static_cast<std::size_t>(x)] += volumeKind_ == 2 ? point.amount : point.volume;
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

  std::vector<POINT> line;
  line.reserve(repository->RawData().size());
  for (const ChartPoint& point : repository->RawData()) {
    if (point.seconds < axis.start || point.seconds > axis.end) continue;
    line.push_back(POINT{XOf(point.seconds, chart, axis), yOf(point.price)});
  }
  if (line.size() > 1) {
    CPen pen(PS_SOLID, 1, common.m_crPrice);
    CPen* previous = pDC->SelectObject(&pen);
    pDC->Polyline(line.data(), static_cast<int>(line.size()));
    pDC->SelectObject(previous);
  }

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

CString NewTickerStudy::Information() const {
  CString text;
  text.Format("%.*f", drawInfo_->Decimals(), last_);
  return text;
}

std::unique_ptr<CStudy> g_CreateStudyByStdType(int type, int volumeKind, ChartDrawInfo* drawInfo,
                                               CTADataInterface* data) {
  return std::make_unique<VolumeStudy>(type, volumeKind, drawInfo, data);
}
