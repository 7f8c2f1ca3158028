// What the user and other views do to the chart: the context menu and its history command, drag
// and drop, double clicks on the title, symbol-list updates, and destruction.
#include "ChartFixture.h"
#include "TestSupport/ModalScript.h"

#include <Qt>

#include <cstring>
#include <map>

namespace {

using plotpane_testing::ChartFixture;
using plotpane_testing::FuturesDay;
using testing_support::ModalScript;

// Keeps its object when its window is gone, so a test can look at what OnDestroy left.
class ProbeChartView : public JWChartView {
  // Lets the frame create the probe by runtime class, as RUNTIME_CLASS(ProbeChartView) in
  // ChartDestroyTest needs.
  DECLARE_DYNCREATE(ProbeChartView)

 protected:
  // Empty so the view is not deleted when its window goes. The test's unique_ptr deletes it
  // instead.
  void PostNcDestroy() override {}
};
IMPLEMENT_DYNCREATE(ProbeChartView, JWChartView)

class ChartMenuTest : public ChartFixture {
 protected:
  // The choice is scripted before the message is sent. The point lies 50 and 80 pixels inside the
  // window in screen coordinates. Pumping lets the chosen command run before the last menu shown
  // is returned, or an empty list if none was shown.
  std::vector<afx::MenuItemInfo> ShowMenu(JWChartView& view, ModalScript& script, UINT choose = 0) {
    script.ChooseMenuItem(choose);
    CRect place;
    view.GetWindowRect(&place);
    view.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.GetSafeHwnd()),
                     MAKELPARAM(static_cast<WORD>(place.left + 50), static_cast<WORD>(place.top + 80)));
    testing_support::PumpUntilIdle();
    return script.Shown().empty() ? std::vector<afx::MenuItemInfo>{} : script.Shown().back().menu;
  }
  // Searches only the top level by exact text and returns nullptr when no item matches.
  static const afx::MenuItemInfo* ItemNamed(const std::vector<afx::MenuItemInfo>& items, const char* text) {
    for (const auto& item : items) {
      if (item.text == text) return &item;
    }
    return nullptr;
  }
};

// With one main function entry registered, the menu must have 16 top-level items: the function
// submenu holding that entry, then the listed ids in order. The 0 right after 9100 is checked to
// be a separator.
TEST_F(ChartMenuTest, ListsItsItemsInOrderWithTheFunctionMenuFirst) {
  JWComVirtualBaseView::SetMainFunctionMenu({{32001, "下单"}});
  JWChartView& view = Open();
  ModalScript script;
  const auto items = ShowMenu(view, script);
  std::vector<UINT> ids;
  for (const auto& item : items) ids.push_back(item.id);
  ASSERT_EQ(items.size(), 16u);
  EXPECT_EQ(items[0].text, "功能");
  ASSERT_EQ(items[0].children.size(), 1u);
  EXPECT_EQ(items[0].children[0].id, 32001u);
  EXPECT_EQ(std::vector<UINT>(ids.begin() + 1, ids.end()),
            (std::vector<UINT>{9100, 0, 9079, 0, 9110, 9048, 9050, 0, 9049, 0, 0, 9120, 9160, 9161, 9162}));
  EXPECT_EQ(items[3].text, "补齐分时数据");
  EXPECT_TRUE(items[2].flags & MF_SEPARATOR);
}

// The cursor item is greyed with id 0 while the information display is off. The cross item gets
// its id and is enabled only once the cursor is on. The information item's check mark follows
// m_bShowTAInfo.
TEST_F(ChartMenuTest, CursorAndCrossFollowTheInformationAndCursorStates) {
  JWChartView& view = Open();
  const struct {
    const char* name;
    bool information, cursor, cross;
    UINT cursorId, cursorFlags, crossId, crossFlags;
  } cases[] = {
      {"information off", false, false, false, 0, MF_GRAYED, 0, MF_GRAYED},
      {"information on", true, false, false, 9049, 0, 0, MF_GRAYED},
      {"cursor on", true, true, false, 9049, MF_CHECKED, 9051, 0},
      {"cursor and cross on", true, true, true, 9049, MF_CHECKED, 9051, MF_CHECKED},
  };
  // The same view is reused; each case sets the three properties directly and opens a new menu.
  for (const auto& c : cases) {
    ChartCommonProperty& common = view.drawInfo()->CommonProperty();
    common.m_bShowTAInfo = c.information;
    common.m_bCursor = c.cursor;
    common.m_bCross = c.cross;
    ModalScript script;
    const auto items = ShowMenu(view, script);
    const afx::MenuItemInfo* cursor = ItemNamed(items, "光标");
    const afx::MenuItemInfo* cross = ItemNamed(items, "十字光标");
    const afx::MenuItemInfo* information = ItemNamed(items, "显示指标信息");
    ASSERT_TRUE(cursor && cross && information) << c.name;
    EXPECT_EQ(cursor->id, c.cursorId) << c.name;
    EXPECT_EQ(cursor->flags & (MF_GRAYED | MF_CHECKED), c.cursorFlags) << c.name;
    EXPECT_EQ(cross->id, c.crossId) << c.name;
    EXPECT_EQ(cross->flags & (MF_GRAYED | MF_CHECKED), c.crossFlags) << c.name;
    EXPECT_EQ((information->flags & MF_CHECKED) != 0, c.information) << c.name;
  }
}

TEST_F(ChartMenuTest, NoMenuWhileDrawingATrendLineOrFromTheKeyboard) {
  JWChartView& view = Open();
  ModalScript script;  // any menu shown would fail the test
  // (0xFFFF, 0xFFFF) is the position WM_CONTEXTMENU carries when opened from the keyboard. The
  // second message comes while a trend line is being drawn. Neither may show a menu.
  view.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.GetSafeHwnd()), MAKELPARAM(0xFFFF, 0xFFFF));
  view.SetDrawingTrendLine(true);
  view.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.GetSafeHwnd()), MAKELPARAM(60, 60));
  EXPECT_TRUE(script.Shown().empty());
}

// Five ticks are added quietly before the view opens. The journals are cleared after opening, so
// only command 9079 is counted: one tick file request, one tick count read and 5 rows in the
// repository.
TEST_F(ChartMenuTest, HistoryRequestsTheTickFileAndReloads) {
  History(FuturesDay(), 0, 5);
  JWChartView& view = Open();
  ModalScript script;
  backend().ClearJournal();
  VQDQuoteBaseView::ClearJournal();
  ShowMenu(view, script, 9079);
  EXPECT_EQ(CountOf(VQDQuoteBaseView::Journal(), "bRequestTickFile 9:cu1912"), 1);
  EXPECT_EQ(CountOf(backend().Journal(), "lGetTickerCount 9:cu1912"), 1);
  EXPECT_EQ(view.Repository()->iGetRawDataSize(), 5);
}

class ChartDragDropTest : public ChartFixture {};

// Both maps are pre-filled with entry 99, so every case also checks that exporting replaces the
// map instead of adding to it. Kind 2 gives two empty maps and kind 3 a drag map only.
TEST_F(ChartDragDropTest, ExportsItsMapsByKind) {
  JWChartView& view = Open();
  const UINT symbolFormat = RegisterClipboardFormat("CF_SYMBOL");
  const struct {
    int kind;
    CDragFormatMap drag;
    CDropFormatMap drop;
  } cases[] = {
      {1, {symbolFormat, CF_TEXT}, {{symbolFormat, 4}}},
      {9, {symbolFormat, CF_TEXT}, {{symbolFormat, 1}}},
      {2, {}, {}},
      {3, {symbolFormat, CF_TEXT}, {}},
  };
  for (const auto& c : cases) {
    CDragFormatMap drag{99};
    CDropFormatMap drop{{99, 9}};
    view.ExportDragMap(c.kind, drag);
    view.ExportDropMap(c.kind, drop);
    EXPECT_EQ(drag, c.drag) << c.kind;
    EXPECT_EQ(drop, c.drop) << c.kind;
  }
}

// Lines are "market<tab>symbol". A trailing LF or CRLF is accepted. Every line in the fourth case
// is malformed and the last case is empty; both must return false with no symbols.
TEST_F(ChartDragDropTest, DroppedSymbolDataIsReadStrictly) {
  const struct {
    const char* data;
    std::vector<std::string> symbols;
  } cases[] = {
      {"9\tcu1912\n27\t000001\n", {"9:cu1912", "27:000001"}},
      {"9\tcu1912", {"9:cu1912"}},
      {"9\tcu1912\r\n", {"9:cu1912"}},
      {"256\tcu1912\n-1\tx\n9x\tal\n\tal\n9\t\n9 cu\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const std::size_t size = std::strlen(c.data);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    // The block holds exactly the text with no terminating zero, so reading must stop at the
    // block's size. The empty case copies nothing.
    if (size > 0) std::memcpy(GlobalLock(block), c.data, size);  // no terminating zero
    GlobalUnlock(block);
    std::vector<CSymbolInfo> symbols;
    EXPECT_EQ(VQDDragDrop::Drop_Symbol(block, symbols), !c.symbols.empty()) << c.data;
    std::vector<std::string> read;
    for (const CSymbolInfo& symbol : symbols) read.push_back(std::to_string(symbol.m_cMarket) + ":" + symbol.m_strSymbol.str());
    EXPECT_EQ(read, c.symbols) << c.data;
    GlobalFree(block);
  }
}

// Effect 2 is refused even in the symbol format, and CF_TEXT is refused with effect 4. Only the
// symbol format with effect 4 switches the shown symbol.
TEST_F(ChartDragDropTest, TakesADroppedSymbolUnlessTheEffectIs2) {
  JWChartView& view = Open();
  HGLOBAL data = nullptr;
  ASSERT_TRUE(VQDDragDrop::Drag_Symbol(data, {CSymbolInfo(27, "000001")}));
  EXPECT_FALSE(view.DropData(VQDDragDrop::SymbolFormat(), data, 2, CPoint(10, 10)));
  EXPECT_EQ(view.ShownSymbol().m_strSymbol, "cu1912");
  EXPECT_FALSE(view.DropData(CF_TEXT, data, 4, CPoint(10, 10)));
  EXPECT_TRUE(view.DropData(VQDDragDrop::SymbolFormat(), data, 4, CPoint(10, 10)));
  EXPECT_EQ(view.ShownSymbol().m_strSymbol, "000001");
  GlobalFree(data);
}

// The text form is the symbol and tab-separated fields ending in CRLF. Format 5 is not offered.
TEST_F(ChartDragDropTest, DragsTheShownSymbolAsSymbolAndText) {
  JWChartView& view = Open();
  HGLOBAL data = nullptr;
  ASSERT_TRUE(view.DragData(VQDDragDrop::SymbolFormat(), data));
  std::vector<CSymbolInfo> symbols;
  ASSERT_TRUE(VQDDragDrop::Drop_Symbol(data, symbols));
  GlobalFree(data);
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0].m_cMarket, 9);
  EXPECT_EQ(symbols[0].m_strSymbol, "cu1912");
  ASSERT_TRUE(view.DragData(CF_TEXT, data));
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(data))), "cu1912\t0\t48000\t\t\t\r\n");
  GlobalUnlock(data);
  GlobalFree(data);
  EXPECT_FALSE(view.DragData(5, data));
}

// The target is created with settings index 1 after the sync symbol is reset, so it starts on
// cu1912. Dragging from the source's title row changes only the target.
TEST_F(ChartDragDropTest, ASymbolDraggedFromOneChartToAnotherIsShownThere) {
  JWChartView& source = Open(CSymbolInfo(27, "000001"));
  VQDQuoteBaseView::SetSyncSymbol(0, CSymbolInfo(9, "cu1912"));
  testing_support::ViewFrame targetFrame;
  auto* target = static_cast<JWChartView*>(
      targetFrame.Show(RUNTIME_CLASS(JWChartView), "target", CRect(500, 0, 980, 320), GiveSettings(1)));
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(target->ShownSymbol().m_strSymbol, "cu1912");

  testing_support::Drag(source, POINT{10, source.TitleRow().CenterPoint().y}, *target, POINT{200, 150});
  testing_support::PumpUntilIdle();
  EXPECT_EQ(target->ShownSymbol().m_cMarket, 27);
  EXPECT_EQ(target->ShownSymbol().m_strSymbol, "000001");
  EXPECT_EQ(source.ShownSymbol().m_strSymbol, "000001");
}

class ChartClickTest : public ChartFixture {};

// The title row is scanned pixel by pixel, keeping the first point of each item. Double clicks on
// items 143 and 144 send nothing, and 125 sends exactly one order line.
TEST_F(ChartClickTest, DoubleClickSendsATitleItemOnceExceptTimeItems) {
  backend().SetHeaderItems(9, "cu1912", {125, 143, 144});
  BKOrderInterface::GetBKInterface().SetQuoteValue(9, "cu1912", 143, 93000);
  BKOrderInterface::GetBKInterface().SetQuoteValue(9, "cu1912", 144, 1);
  BKOrderInterface::GetBKInterface().SetQuoteValue(9, "cu1912", 125, 48120);
  JWChartView& view = Open();
  view.UpdateWindow();
  testing_support::PumpUntilIdle();
  const CRect row = view.TitleRow();
  ASSERT_FALSE(row.IsRectEmpty());
  // Where each item lies on the title row.
  std::map<DWORD, CPoint> places;
  for (int x = row.left; x < row.right; ++x) {
    const CPoint point(x, row.CenterPoint().y);
    const DWORD item = view.m_TopTitle.dwGetMousePtOn(point);
    if (item != CTopTitle::kNoItem && places.count(item) == 0) places[item] = point;
  }
  ASSERT_EQ(places.count(125), 1u);
  ASSERT_EQ(places.count(143), 1u);
  ASSERT_EQ(places.count(144), 1u);
  const struct {
    WORD item;
    std::vector<std::string> sent;
  } cases[] = {
      {143, {}},
      {144, {}},
      {125, {"SendOrder 9:cu1912 item 125 group 0 flag 0"}},
  };
  for (const auto& c : cases) {
    VQDQuoteBaseView::ClearJournal();
    testing_support::DoubleClick(view, places[c.item]);
    testing_support::PumpUntilIdle();
    std::vector<std::string> sent;
    for (const std::string& line : VQDQuoteBaseView::Journal()) {
      if (line.rfind("SendOrder", 0) == 0) sent.push_back(line);
    }
    EXPECT_EQ(sent, c.sent) << c.item;
  }
  // The clicked value is the quote set for item 125 before the view opened.
  EXPECT_DOUBLE_EQ(view.ClickedValue(), 48120);
}

class ChartKeyTest : public ChartFixture {};

// Each key must write exactly one journal line. Escape first drops the unfinished trend line, then
// turns the cursor off with no journal line, and only the third press passes key 27 on.
TEST_F(ChartKeyTest, MovementKeysGoToTheChartAndEscapeUndoesTheNewestState) {
  JWChartView& view = Open();
  const struct {
    int qtKey;
    const char* line;
  } moves[] = {
      {Qt::Key_Left, "keyLeft"}, {Qt::Key_Right, "keyRight"},  {Qt::Key_Home, "keyHome"},     {Qt::Key_End, "keyEnd"},
      {Qt::Key_Up, "keyUp"},     {Qt::Key_Down, "keyDown"},    {Qt::Key_PageUp, "keyPrior"}, {Qt::Key_PageDown, "keyNext"},
      {Qt::Key_F5, "key 116"},
  };
  for (const auto& move : moves) {
    VQDQuoteBaseView::ClearJournal();
    testing_support::PressKey(view, move.qtKey);
    EXPECT_EQ(VQDQuoteBaseView::Journal(), std::vector<std::string>{move.line}) << move.line;
  }
  ChartCommonProperty& common = view.drawInfo()->CommonProperty();
  common.m_bCursor = true;
  view.SetDrawingTrendLine(true);
  VQDQuoteBaseView::ClearJournal();
  testing_support::PressKey(view, Qt::Key_Escape);
  EXPECT_FALSE(view.IsInTrendingLineStatus()) << "first the unfinished trend line";
  EXPECT_TRUE(common.m_bCursor);
  testing_support::PressKey(view, Qt::Key_Escape);
  EXPECT_FALSE(common.m_bCursor) << "then the cursor";
  testing_support::PressKey(view, Qt::Key_Escape);
  EXPECT_EQ(VQDQuoteBaseView::Journal(), (std::vector<std::string>{"DeleteLastUncompletedTL", "key 27"}));
}

class ChartGroupTest : public ChartFixture {};

// The third symbol is shown at index 2. After it is removed from the group and a 'D' update
// arrives, the view moves to index 1, and the registry holds only the new symbol for this view.
TEST_F(ChartGroupTest, DeletingTheShownLastSymbolOfTheGroupShowsTheNearest) {
  simulated_day::DayPlan last = plotpane_testing::IndexDay();
  last.symbol = "000300";
  simulated_day::OpenDay(backend(), last);
  Client_SetSymbolGroup("自选", {CSymbolInfo(9, "cu1912"), CSymbolInfo(27, "000001"), CSymbolInfo(27, "000300")});
  JWChartView& view = Open(CSymbolInfo(27, "000300"));
  ASSERT_EQ(view.GroupIndex(), 2);
  Client_SetSymbolGroup("自选", {CSymbolInfo(9, "cu1912"), CSymbolInfo(27, "000001")});
  backend().NotifySymbolUpdate({CSymbolUpdate{27, "000300", 'D'}});
  EXPECT_EQ(view.ShownSymbol().m_strSymbol, "000001");
  EXPECT_EQ(view.GroupIndex(), 1);
  EXPECT_EQ(CSymbolRegistry::Instance().SymbolsOf(&view), std::vector<std::string>{"27:000001"});
}

// An empty group draws nothing and has index -1. Once an 'A' update adds a symbol, it is shown
// normally at index 0.
TEST_F(ChartGroupTest, AnEmptyGroupShowsNothingUntilItGetsASymbol) {
  JWChartView& view = Open();
  view.ChangeSymbolGroup(&cfg_, "空");
  EXPECT_EQ(view.DrawStateNow(), JWChartView::kDrawNothing);
  EXPECT_EQ(view.GroupIndex(), -1);
  view.UpdateWindow();
  Client_SetSymbolGroup("空", {CSymbolInfo(27, "000001")});
  backend().NotifySymbolUpdate({CSymbolUpdate{27, "000001", 'A'}});
  EXPECT_EQ(view.GroupIndex(), 0);
  EXPECT_EQ(view.DrawStateNow(), JWChartView::kDrawNormal);
}

// Changing the group shows its first symbol. Saving as view 3 stores the new group name under that
// index.
TEST_F(ChartGroupTest, ChangingGroupShowsItsFirstSymbol) {
  Client_SetSymbolGroup("指数", {CSymbolInfo(27, "000001"), CSymbolInfo(9, "cu1912")});
  JWChartView& view = Open();
  view.ChangeSymbolGroup(&cfg_, "指数");
  EXPECT_EQ(view.ShownSymbol().m_strSymbol, "000001");
  EXPECT_EQ(view.SymbolGroup(), "指数");
  VQDCfgIO2 saved;
  view.SaveViewInfo(&saved, "JWChartView", 3, 0);
  EXPECT_EQ(saved.GetViewSymbolGroup("JWChartView", 3), "指数");
}

class ChartDestroyTest : public ChartFixture {};

TEST_F(ChartDestroyTest, LeavesNoPaneOrRepository) {
  VQDQuoteBaseView::SetSyncSymbol(0, CSymbolInfo(9, "cu1912"));
  testing_support::ViewFrame probe;
  // The probe view outlives its window: the test owns it.
  std::unique_ptr<ProbeChartView> view(
      static_cast<ProbeChartView*>(probe.Show(RUNTIME_CLASS(ProbeChartView), "probe", 300, 200, GiveSettings(0))));
  ASSERT_NE(view, nullptr);
  // Two panes, since cu1912 has volume and amount items.
  ASSERT_EQ(view->Panes().size(), 2u);
  const HWND pane = view->Panes()[0]->GetSafeHwnd();
  // Closing the frame must tear down the panes, the repository and its registration in the data
  // interface, and destroy the pane windows.
  probe.Close();
  EXPECT_TRUE(view->Panes().empty());
  EXPECT_EQ(view->Repository(), nullptr);
  EXPECT_EQ(view->DataInterface().GetRepositoryCount(), 0);
  EXPECT_FALSE(IsWindow(pane));
  // Ticks after the window is gone reach nobody.
  backend().AppendTick(9, "cu1912", simulated_day::TickRow(FuturesDay(), 0));
}

}  // namespace
