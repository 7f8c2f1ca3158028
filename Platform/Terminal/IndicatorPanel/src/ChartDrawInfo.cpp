/*
 * Loads the colours and axis font the chart panes draw with, and works out a symbol's price
 * decimals. The constructor loads once with no view font, which gives a default font. Later loads
 * overwrite only the colours the shared settings hold, and they keep the font unless given a
 * usable one.
 */
#include "IndicatorPanel/ChartDrawInfo.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "FieldCodec/K9Format.h"
#include "SharedState/SyncInfo.h"
#include "TradeBackend/BKOrderInterface.h"

namespace {

struct ColourSetting {
  const char* name;
  COLORREF ChartCommonProperty::*member;
};

// The chart colours of the shared settings; a name the settings do not hold keeps the default.
const ColourSetting kColours[] = {
    {"COLOR_CHART_BACKGROUND", &ChartCommonProperty::m_crBackground},
    {"COLOR_CHART_TEXT", &ChartCommonProperty::m_crText},
    {"COLOR_CHART_GRID", &ChartCommonProperty::m_crGrid},
    {"COLOR_CHART_PRICE", &ChartCommonProperty::m_crPrice},
    {"COLOR_CHART_UP", &ChartCommonProperty::m_crUp},
    {"COLOR_CHART_DOWN", &ChartCommonProperty::m_crDown},
    {"COLOR_CHART_VOLUME", &ChartCommonProperty::m_crVolume},
};

}  // namespace

ChartDrawInfo::ChartDrawInfo(CDC* pDC) { vLoadFontsAndColours(pDC, nullptr); }

void ChartDrawInfo::vLoadFontsAndColours(CDC*, CFont* viewFont) {
  const CSyncInfo& settings = CSyncInfo::GetSettingCFG();
  for (const ColourSetting& colour : kColours) {
    if (settings.HasOtherColor(colour.name)) CommonProperty().*(colour.member) = settings.SYS_crGetOtherColor(colour.name);
  }
  LOGFONT face{};
  // The old font is deleted first, since CreateFontIndirect attaches a new handle to the same
  // CFont.
  if (viewFont != nullptr && viewFont->GetSafeHandle() != nullptr && viewFont->GetLogFont(&face) != 0) {
    axisFont_.DeleteObject();
    axisFont_.CreateFontIndirect(&face);
  } else if (axisFont_.GetSafeHandle() == nullptr) {
    // 90 is in tenths of a point, so this is a 9-point font, made only while no axis font exists.
    axisFont_.CreatePointFont(90, "宋体");
  }
}

void ChartDrawInfo::CheckAndSetDisplayDenominator(unsigned char market, const CString& symbol) {
  std::vector<K9Format> values;
  // Set first, so every early return leaves 2.
  decimals_ = 2;
  if (!BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(market, symbol, {quote_items::kLastPrice}, values) ||
      values.empty()) {
    return;
  }
  char text[64];
  // "%f" writes six decimals: 12.345 gives "12.345000", stripped to "12.345", so 3 decimals; 12.5
  // gives 1, which is raised to 2.
  std::snprintf(text, sizeof(text), "%f", std::fabs(values.front().GetDouble()));
  std::string digits(text);
  const auto point = digits.find('.');
  // Infinity and NaN print without a point and keep 2.
  if (point == std::string::npos) return;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  decimals_ = std::max(2, static_cast<int>(digits.size() - point - 1));
}
