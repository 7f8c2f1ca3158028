// The list control and the sorted combo box with many rows: inserting a row (at the end or at
// the top), setting one cell and adding a sorted text must cost the same per call at a thousand
// rows as at fifty thousand, and repainting the visible page must not grow with the rows out of
// sight; one changed cell, then a pump, costs about what it costs a plain Qt item view (measured
// beside it), and many cell changes before a pump cost one repaint.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// The report list of the order views: 17 columns, 40 rows in sight.
constexpr int kReportColumns = 17;
constexpr int kVisibleRows = 40;

struct ReportList {
  CWnd frame;
  CListCtrl list;
  explicit ReportList(int rows) {
    App();
    frame.CreateEx(0, nullptr, "bench", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 1400, 900), nullptr, 0);
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 1400, 900), &frame, 1);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < kReportColumns; ++c) list.InsertColumn(c, "委托价格", LVCFMT_RIGHT, 80);
    for (int r = 0; r < rows; ++r) {
      char id[16];
      std::snprintf(id, sizeof id, "IF%d", 2400 + r % 100);
      list.InsertItem(r, id);
      for (int c = 1; c < kReportColumns; ++c) list.SetItemText(r, c, c % 3 ? "3500.2" : "已成交");
    }
    // As high as the header and 40 rows.
    QWidget* widget = afx::WidgetOf(list.m_hWnd);
    CRect cell;
    list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell);
    list.MoveWindow(0, 0, 1400, cell.top + kVisibleRows * cell.Height() + 4);
    afx::PumpUntilIdle();
    QApplication::processEvents();
    widget->repaint();
  }
  QWidget* Viewport() const { return afx::WidgetOf(list.m_hWnd); }
};

// The whole page is drawn again, as after a scroll or a colour change, and shown by the pump.
void BM_ReportPageRepaint(benchmark::State& state) {
  ReportList report(static_cast<int>(state.range(0)));
  QWidget* rows = static_cast<QAbstractScrollArea*>(report.Viewport())->viewport();
  for (auto _ : state) {
    rows->update();
    QApplication::processEvents();
    afx::PumpUntilIdle();
  }
}

// A price that differs from the one written `kVisibleRows` ticks before (the last write of the
// same cell): every write in the passes below really changes its cell.
std::string MovedPrice(int tick) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 3400.0 + (tick % 1999) * 0.1);
  return text;
}

// One cell of a row in sight changes (a price moves), then the pump shows it.
void BM_ReportCellUpdateThenPump(benchmark::State& state) {
  ReportList report(static_cast<int>(state.range(0)));
  int tick = 0;
  for (auto _ : state) {
    report.list.SetItemText(tick % kVisibleRows, 3, MovedPrice(tick).c_str());
    ++tick;
    QApplication::processEvents();
    afx::PumpUntilIdle();
  }
}

// Twenty cells change before one pump: they should cost one repaint, not twenty.
void BM_ReportTwentyUpdatesThenPump(benchmark::State& state) {
  ReportList report(static_cast<int>(state.range(0)));
  int tick = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i, ++tick) report.list.SetItemText(tick % kVisibleRows, 1 + i % 16, MovedPrice(tick).c_str());
    QApplication::processEvents();
    afx::PumpUntilIdle();
  }
}

// The reference for the two above: a plain Qt item view of the same size, columns and rows,
// changed and pumped the same way.
struct PlainReport {
  QTreeWidget view;
  explicit PlainReport(int rows) {
    App();
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setColumnCount(kReportColumns);
    QStringList titles;
    for (int c = 0; c < kReportColumns; ++c) titles << QString::fromUtf8("委托价格");
    view.setHeaderLabels(titles);
    for (int c = 0; c < kReportColumns; ++c) view.setColumnWidth(c, 80);
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < rows; ++r) {
      auto* item = new QTreeWidgetItem;
      item->setText(0, QString("IF%1").arg(2400 + r % 100));
      for (int c = 1; c < kReportColumns; ++c) item->setText(c, c % 3 ? QString("3500.2") : QString::fromUtf8("已成交"));
      for (int c = 0; c < kReportColumns; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
      items << item;
    }
    view.addTopLevelItems(items);
    const QRect cell = view.visualRect(view.model()->index(0, 1));
    view.setGeometry(0, 0, 1400, view.header()->height() + kVisibleRows * cell.height() + 4);
    view.show();
    QApplication::processEvents();
    view.repaint();
  }
};

void BM_PlainViewCellUpdateThenPump(benchmark::State& state) {
  PlainReport report(static_cast<int>(state.range(0)));
  int tick = 0;
  for (auto _ : state) {
    report.view.topLevelItem(tick % kVisibleRows)->setText(3, QString::fromStdString(MovedPrice(tick)));
    ++tick;
    QApplication::processEvents();
  }
}

void BM_PlainViewTwentyUpdatesThenPump(benchmark::State& state) {
  PlainReport report(static_cast<int>(state.range(0)));
  int tick = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i, ++tick) {
      report.view.topLevelItem(tick % kVisibleRows)->setText(1 + i % 16, QString::fromStdString(MovedPrice(tick)));
    }
    QApplication::processEvents();
  }
}

// New returns come in at the top of the list.
void BM_InsertAtTop(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  ReportList report(rows);
  int added = 0;
  for (auto _ : state) {
    report.list.InsertItem(0, "IF2412");
    if (++added == 1000) {  // back to `rows` rows, outside the measured time
      state.PauseTiming();
      while (added > 0) {
        report.list.DeleteItem(0);
        --added;
      }
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// A sorted combo box of `count` instrument ids in a shown frame.
struct SortedCombo {
  CWnd frame;
  CComboBox combo;
  std::uint32_t seed = 12345;
  explicit SortedCombo(int count) {
    App();
    frame.CreateEx(0, nullptr, "bench", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 200, 300), &frame, 1);
    for (int i = 0; i < count; ++i) combo.AddString(Next().c_str());
  }
  std::string Next() {
    seed = seed * 1664525u + 1013904223u;
    char text[16];
    std::snprintf(text, sizeof text, "m%08u", static_cast<unsigned>(seed % 100000000u));
    return std::string(text);
  }
};

// It takes one more.
void BM_SortedComboAddString(benchmark::State& state) {
  SortedCombo sorted(static_cast<int>(state.range(0)));
  int added = 0;
  for (auto _ : state) {
    const std::string text = sorted.Next();
    benchmark::DoNotOptimize(sorted.combo.AddString(text.c_str()));
    if (++added == 1000) {
      state.PauseTiming();
      while (added > 0) {
        sorted.combo.DeleteString(sorted.combo.GetCount() / 2);
        --added;
      }
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// It finds an id it holds, whatever its case.
void BM_SortedComboFindStringExact(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SortedCombo sorted(count);
  std::vector<std::string> held;
  for (int i = 0; i < count; i += std::max(count / 64, 1)) {
    CString text;
    sorted.combo.GetLBText(i, text);
    held.emplace_back(text.GetString());
  }
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sorted.combo.FindStringExact(-1, held[next].c_str()));
    next = (next + 1) % held.size();
  }
}

BENCHMARK(BM_ReportPageRepaint)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReportCellUpdateThenPump)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReportTwentyUpdatesThenPump)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainViewCellUpdateThenPump)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainViewTwentyUpdatesThenPump)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertAtTop)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortedComboAddString)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortedComboFindStringExact)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertItem)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetItemText)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintVisiblePage)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
