#pragma once
// A chart view in a frame over the simulated market: futures symbol 9:cu1912 (time, price,
// volume and amount per tick) and index symbol 27:000001 (time and price), in the symbol group
// "自选" that the configuration names as the default.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "MarketBackend/SimulatedDay.h"
#include "PlotPane/JWChartView.h"
#include "SettingStore/VQDCfgIO2.h"
#include "SharedState/SymbolGroups.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeBackend/BKOrderInterface.h"

namespace plotpane_testing {

// How many pixels of the colour the picture holds inside the rectangle.
inline int PixelsOf(const QImage& image, const CRect& rect, COLORREF colour) {
  const QRgb wanted = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
  int count = 0;
  for (int y = std::max(0L, static_cast<long>(rect.top)); y < std::min<long>(image.height(), rect.bottom); ++y) {
    for (int x = std::max(0L, static_cast<long>(rect.left)); x < std::min<long>(image.width(), rect.right); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) ++count;
    }
  }
  return count;
}

inline simulated_day::DayPlan FuturesDay(int ticks = 0) {
  return {simulated_day::kFuturesMarket, "cu1912", "cu", 48000, 10, 20241015, 30, ticks, false};
}
inline simulated_day::DayPlan IndexDay(int ticks = 0) {
  return {simulated_day::kIndexMarket, "000001", "IDX", 3200, 0.01, 20241015, 30, ticks, false};
}
// A day that opens the evening before: one tick a minute from 21:00.
inline simulated_day::DayPlan NightDay(int ticks = 0) {
  return {simulated_day::kFuturesMarket, "ag2506", "ag", 8000, 1, 20241015, 60, ticks, true};
}

class ChartFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGround();
    simulated_day::InstallServices(backend());
    simulated_day::OpenDay(backend(), FuturesDay());
    simulated_day::OpenDay(backend(), IndexDay());
    simulated_day::OpenDay(backend(), NightDay());
    Client_SetSymbolGroup("自选", {CSymbolInfo(9, "cu1912"), CSymbolInfo(27, "000001")});
    cfg_.SetSystemSymbolGroupDefault("自选");
    CSyncInfo::GetSettingCFG().SetUserCfgIO(&cfg_);
  }

  void TearDown() override {
    frame_.Close();
    ResetGround();
  }

  static void ResetGround() {
    BKQuoteInterface::GetBKInterface().Reset();
    BKOrderInterface::GetBKInterface().Reset();
    VQDQuoteBaseView::ResetControl();
    Client_ClearSymbolGroups();
    CSymbolRegistry::Instance().Reset();
    CSyncInfo::GetSettingCFG().Reset();
    JWComVirtualBaseView::SetMainFunctionMenu({});
  }

  static BKQuoteInterface& backend() { return BKQuoteInterface::GetBKInterface(); }

  // What a chart view is given before its initial update: its settings, as the view numbered
  // `index` of its kind.
  std::function<void(CView&)> GiveSettings(int index) {
    return [this, index](CView& view) {
      static_cast<JWChartView&>(view).InitialViewInfo(&cfg_, "JWChartView", index, 0, "");
    };
  }

  // Creates the view by its class name in a frame of the given size and gives it its settings;
  // `sync` is the symbol its link group announced (none: the group's first).
  JWChartView& Open(CSymbolInfo sync = CSymbolInfo(9, "cu1912"), CRect frameRect = CRect(0, 0, 480, 320)) {
    if (!sync.m_strSymbol.IsEmpty()) VQDQuoteBaseView::SetSyncSymbol(0, sync);
    CRuntimeClass* viewClass = CRuntimeClass::FromName("JWChartView");
    EXPECT_NE(viewClass, nullptr);
    return static_cast<JWChartView&>(*frame_.Show(viewClass, "JWChartView", frameRect, GiveSettings(0)));
  }

  // Appends ticks [first, first + count) of a day quietly, as history the view has not seen.
  static void History(const simulated_day::DayPlan& plan, int first, int count) {
    std::vector<std::vector<double>> rows;
    for (int i = first; i < first + count; ++i) rows.push_back(simulated_day::TickRow(plan, i));
    backend().AppendTicksQuietly(plan.market, plan.symbol, rows);
  }

  static long CountOf(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::count_if(lines.begin(), lines.end(), [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  }

  VQDCfgIO2 cfg_;
  testing_support::ViewFrame frame_;
};

}  // namespace plotpane_testing
