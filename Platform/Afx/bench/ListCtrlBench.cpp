// The list control with many rows: inserting a row and setting one cell must cost the same per
// call at a thousand rows as at fifty thousand, and repainting the visible page must not grow
// with the rows out of sight.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "Afx/AfxWin.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "ListCtrlBench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// A shown frame with a five-column report list of `rows` rows.
struct FilledList {
  CWnd frame;
  CListCtrl list;
  explicit FilledList(int rows) {
    App();
    frame.CreateEx(0, nullptr, "bench", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 640, 400), nullptr, 0);
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 640, 400), &frame, 1);
    for (int c = 0; c < 5; ++c) list.InsertColumn(c, "col", LVCFMT_LEFT, 100);
    for (int r = 0; r < rows; ++r) {
      list.InsertItem(r, std::to_string(r).c_str());
      for (int c = 1; c < 5; ++c) list.SetItemText(r, c, "3500.0");
    }
    afx::PumpUntilIdle();
    QApplication::processEvents();
  }
};

void BM_InsertItem(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  FilledList filled(rows);
  int added = 0;
  for (auto _ : state) {
    filled.list.InsertItem(rows + added, "IF2412");
    if (++added == 1000) {  // back to `rows` rows, outside the measured time
      state.PauseTiming();
      while (added > 0) filled.list.DeleteItem(rows + --added);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SetItemText(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  FilledList filled(rows);
  int row = 0;
  for (auto _ : state) {
    filled.list.SetItemText(row, 2, row % 2 ? "3501.2" : "3499.8");
    row = (row + 7919) % rows;  // spread over the whole list
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_RepaintVisiblePage(benchmark::State& state) {
  FilledList filled(static_cast<int>(state.range(0)));
  QWidget* widget = afx::WidgetOf(filled.list.m_hWnd);
  for (auto _ : state) widget->repaint();
}

BENCHMARK(BM_InsertItem)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetItemText)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintVisiblePage)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
