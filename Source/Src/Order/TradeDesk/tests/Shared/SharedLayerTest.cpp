// What the views share: a received message's records freed whatever the handler does, the list
// set-up and the row texts.
#include <cstring>
#include <new>

#include <gtest/gtest.h>

#include "TestSupport/LiveRecords.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/src/Shared/PaintBuffer.h"
#include "TradeDesk/src/Shared/QueryReserved.h"
#include "TradeDesk/src/Shared/ReceivedRecords.h"
#include "TradeDesk/src/Shared/RowTexts.h"

namespace {

using testing_support::LiveNothrowObjects;

// Allocates a zeroed Record the way a sender posts one, with nothrow new, which the live count the
// tests read goes by, and returns the pointer packed into an LPARAM.
template <class Record>
LPARAM Posted() {
  return reinterpret_cast<LPARAM>(new (std::nothrow) Record{});
}

// Both records of a response are the receiver's; a return's wParam is a number, never freed.
TEST(ReceivedRecordsTest, FreesWhatTheMessageTableGivesTheReceiver) {
  // The baseline is taken first, so the checks below compare against it rather than against an
  // absolute count.
  const long before = LiveNothrowObjects();
  {
    const WPARAM rsp = static_cast<WPARAM>(Posted<CThostFtdcRspInfoFieldEx>());
    const LPARAM order = Posted<CThostFtdcInputOrderFieldEx>();
    // The table gives both parameters of WM_ORDERINSERTRSP to the receiver, so records takes both,
    // and its accessors return the very pointers that were posted.
    const tradedesk::ReceivedRecords<WM_ORDERINSERTRSP> records(rsp, order);
    EXPECT_EQ(reinterpret_cast<WPARAM>(records.WParamRecord()), rsp);
    EXPECT_EQ(reinterpret_cast<LPARAM>(records.LParamRecord()), order);
    // Both allocations are still alive while records is in scope.
    EXPECT_EQ(LiveNothrowObjects() - before, 2);
  }
  // Leaving the scope freed both records, bringing the count back to the baseline.
  EXPECT_EQ(LiveNothrowObjects(), before);
  {
    // The money bar's number in wParam: not a record, nothing to free.
    const tradedesk::ReceivedRecords<WM_TRADERTN> records(12345, Posted<CThostFtdcTradeFieldEx>());
    // Only the lParam trade is a record here; the count back at the baseline on the next check
    // shows that the wParam value 12345 was never freed as a pointer.
    EXPECT_NE(records.LParamRecord(), nullptr);
  }
  EXPECT_EQ(LiveNothrowObjects(), before);
  {
    // Zero parameters must be accepted: the accessor gives nullptr and destruction leaves the
    // count unchanged.
    const tradedesk::ReceivedRecords<WM_ORDERRTN> records(0, 0);  // a message without its record
    EXPECT_EQ(records.LParamRecord(), nullptr);
  }
}

// The kept picture: what is drawn reaches the target's area only, and the picture stays the same
// from paint to paint until the size changes.
TEST(PaintBufferTest, KeptBetweenPaintsAndShownOnTheArea) {
  // The target is an in-memory DC with a 100 by 40 bitmap selected, so pixels can be read back
  // without a window.
  CDC target;
  ASSERT_TRUE(target.CreateCompatibleDC(nullptr));
  CBitmap picture;
  ASSERT_TRUE(picture.CreateCompatibleBitmap(&target, 100, 40));
  // The previous bitmap is kept so it can be selected back before picture is destroyed.
  CBitmap* old = target.SelectObject(&picture);
  ASSERT_NE(old, nullptr);

  tradedesk::PaintBuffer buffer;
  // A zero-width area gives no DC, so a caller must check Begin's result before drawing.
  EXPECT_EQ(buffer.Begin(CRect(0, 0, 0, 40)), nullptr) << "an empty area has no picture";
  // The area is inset from the bitmap's edges; CRect excludes its right and bottom, so (89,34) is
  // the last pixel inside and (90,35) the first one outside.
  const CRect area(10, 5, 90, 35);
  struct Paint {
    COLORREF colour;
    CPoint inside;
  };
  HBITMAP kept = nullptr;
  // Two paints of the same area in different colours, each probing a different corner: first the
  // top-left pixel in red, then the bottom-right pixel in blue.
  for (const Paint& paint : {Paint{RGB(255, 0, 0), CPoint(11, 6)}, Paint{RGB(0, 0, 255), CPoint(89, 34)}}) {
    CDC* dc = buffer.Begin(area);
    ASSERT_NE(dc, nullptr);
    // The handle from the first paint is kept, so the second paint can show that the same bitmap
    // was reused.
    if (kept == nullptr) kept = buffer.Picture();
    EXPECT_EQ(buffer.Picture(), kept) << "one picture for every paint of one size";
    dc->FillSolidRect(&area, paint.colour);
    buffer.Show(target);
    EXPECT_EQ(target.GetPixel(paint.inside.x, paint.inside.y), paint.colour);
    EXPECT_EQ(target.GetPixel(9, 4), RGB(0, 0, 0)) << "nothing outside the area";
    EXPECT_EQ(target.GetPixel(90, 35), RGB(0, 0, 0));
  }
  // The full 100 by 40 area differs from the 80 by 30 one, so Begin must make a new picture.
  ASSERT_NE(buffer.Begin(CRect(0, 0, 100, 40)), nullptr);
  EXPECT_NE(buffer.Picture(), nullptr);
  CBitmap* grown = CBitmap::FromHandle(buffer.Picture());
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->GetBitmapDimension(), CSize(100, 40)) << "a new size, a picture of that size";
  // Selects the old bitmap back before picture and target go out of scope.
  target.SelectObject(old);
}

TEST(ListSetupTest, ColumnsFontColoursAndFullRowSelect) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_OVERLAPPED, CRect(0, 0, 300, 200), nullptr, 0));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 180), &parent, 1));
  // Gridlines are set before SetUpList, so the test can see that SetUpList adds full-row select to
  // the extended style instead of replacing it.
  list.SetExtendedStyle(LVS_EX_GRIDLINES);
  // Each of the three columns has a different last field, 0, 1 and 2, matching LVCFMT_LEFT,
  // LVCFMT_RIGHT and LVCFMT_CENTER in the formats checked below.
  const tradedesk::ListColumnDef columns[] = {{0, "合约", 80, 0}, {1, "数量", 50, 1}, {2, "状态", 60, 2}};
  tradedesk::ListLook look;
  look.background = RGB(219, 230, 253);
  CFont font;
  // SetUpList returns the number of columns it inserted, 3 here.
  EXPECT_EQ(tradedesk::SetUpList(list, font, columns, 3, look), 3);

  // LVS_TYPEMASK isolates the view type, which must be report view, and single selection must be
  // on.
  EXPECT_EQ(list.GetStyle() & (LVS_TYPEMASK | LVS_SINGLESEL), LVS_REPORT | LVS_SINGLESEL);
  EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT) << "added to what was there";
  EXPECT_EQ(list.GetBkColor(), RGB(219, 230, 253));
  EXPECT_EQ(list.GetTextBkColor(), RGB(219, 230, 253));
  ASSERT_NE(list.GetFont(), nullptr);
  // The list uses the caller's font handle, so that CFont has to stay alive as long as the list.
  EXPECT_EQ(list.GetFont()->GetSafeHandle(), font.GetSafeHandle());
  LOGFONT logFont{};
  ASSERT_NE(font.GetLogFont(&logFont), 0);
  EXPECT_STREQ(logFont.lfFaceName, "Tahoma");
  ASSERT_EQ(list.GetColumnCount(), 3);
  const int formats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
  for (int i = 0; i < 3; ++i) {
    char title[64] = {};
    // Aggregate order: mask, fmt, cx, pszText, cchTextMax, iSubItem; the buffer receives the
    // column title.
    LVCOLUMN column{LVCF_FMT | LVCF_WIDTH | LVCF_TEXT, 0, 0, title, sizeof title, 0};
    ASSERT_TRUE(list.GetColumn(i, &column));
    EXPECT_STREQ(title, columns[i].szTitle);
    EXPECT_EQ(column.cx, columns[i].nWidth);
    // fmt & 3 keeps only the alignment bits, where left is 0, right is 1 and center is 2.
    EXPECT_EQ(column.fmt & 3, formats[i]);
  }
}

TEST(RowTextsTest, CodesToTexts) {
  struct Case {
    char code;
    const char* direction;
    const char* offset;
    const char* hedge;
  };
  // Each code is looked up in three tables independently; a code a table lacks, such as '7' or
  // '\0', gives an empty string rather than null.
  const Case cases[] = {
      {'0', "买", "开仓", ""},     {'1', "卖", "平仓", "投机"}, {'2', "", "强平", "套利"},
      {'3', "", "平今", "套保"},   {'4', "", "平昨", "备兑"},   {'5', "", "强减", "非备兑"},
      {'6', "", "本地强平", ""},   {'7', "", "", ""},           {'\0', "", "", ""},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE adds the code to any failure message inside the loop.
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(tradedesk::DirectionText(c.code), c.direction);
    EXPECT_STREQ(tradedesk::OffsetText(c.code), c.offset);
    EXPECT_STREQ(tradedesk::HedgeFlagText(c.code), c.hedge);
  }
  EXPECT_EQ(tradedesk::DirectionColor('0'), RGB(255, 20, 20));
  // Only '0' gets the buy colour; '9', which is no direction code at all, still gets the sell
  // colour.
  EXPECT_EQ(tradedesk::DirectionColor('9'), RGB(30, 155, 30)) << "anything but a buy is drawn as a sell";
}

TEST(RowTextsTest, TriggerConditionsWithTrimmedPrices) {
  struct Case {
    char condition;
    double price;
    const char* text;
  };
  // Prices lose their trailing zeros: 3000.0 prints as 3000 and 10.0 as 10, while 0.0001 and
  // 100.25 keep their digits; conditions '1' and 'G' give empty text.
  const Case cases[] = {
      {'2', 12.5, "止损价为12.5"},          {'3', 3000.0, "止盈价为3000"},
      {'5', 0.0001, "当最新价>0.0001时触发"}, {'H', 100.25, "当买一价<=100.25时触发"},
      {'A', 10.0, "当卖一价>=10时触发"},     {'1', 5.0, ""},
      {'G', 5.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    EXPECT_STREQ(tradedesk::TriggerConditionText(c.condition, c.price), c.text);
  }
}

TEST(RowTextsTest, InstrumentRebuiltWhenTheIdIsEmpty) {
  // A non-empty id is returned as it stands, whatever the other arguments say.
  EXPECT_STREQ(tradedesk::RowInstrumentText("cu2001", "cu", "202001", 'N', 0), "cu2001");
  // With an empty id, the text is the product followed by the last four digits of a six-digit
  // month: "cu" plus "2001" from "202001".
  EXPECT_STREQ(tradedesk::RowInstrumentText("", "cu", "202001", 'N', 0), "cu2001");
  // An option type 'C' with strike 2800 appends "-C-2800" to the rebuilt id.
  EXPECT_STREQ(tradedesk::RowInstrumentText("", "m", "202005", 'C', 2800), "m2005-C-2800");
  EXPECT_STREQ(tradedesk::RowInstrumentText("", "m", "202005", 'P', 0), "m2005") << "no strike: no option";
  // A two-digit month such as "05" is used whole rather than cut to four digits.
  EXPECT_STREQ(tradedesk::RowInstrumentText("", "IO", "05", 'N', 0), "IO05") << "a short month whole";
}

// Each text lands at its record offset, cut to its width less one and zero-filled to its width;
// the bytes around it keep theirs, and a field beyond the block writes nothing.
TEST(QueryReservedTest, TextsLandAtTheirNamedOffsetsWithinTheirWidth) {
  struct Case {
    tradedesk::ReservedText field;
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      {tradedesk::kQueryStartDate, "20191216", "20191216"},
      {tradedesk::kQueryEndDate, "2019121699", "20191216"},
      {tradedesk::kTradeQueryAfterDates, "0", "0"},
      {tradedesk::kOrderQueryStartDate, "20191216", "20191216"},
      {tradedesk::kOrderQueryEndDate, "201912161", "20191216"},
      {tradedesk::kOrderQueryFurther, "01", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CThostFtdcQryTradeFieldEx query{};
    // Filling Reserved93 with 'x' marks every byte the call leaves untouched, so the checks can
    // tell bytes it zeroed from old ones.
    std::memset(query.Reserved93, 'x', sizeof query.Reserved93);
    tradedesk::SetReservedText(query, c.field, c.text);
    const char* at = reinterpret_cast<const char*>(&query) + c.field.offset;
    // kQueryEndDate given "2019121699" lands as "20191216", so its width is 9: eight characters
    // plus the terminator; kOrderQueryFurther given "01" keeps only "0", so its width is 2.
    EXPECT_STREQ(at, c.written);
    // Every byte from the end of the written text up to the width is zero.
    for (std::size_t i = std::strlen(c.written); i < c.field.width; ++i) EXPECT_EQ(at[i], '\0') << i;
    EXPECT_EQ(at[-1], c.field.offset == 93 ? '\0' : 'x');  // the byte before: the trade id's last, or the block's
    // The byte right after the field still holds 'x', so the write stopped at the field's width.
    EXPECT_EQ(at[c.field.width], 'x');
  }
  CThostFtdcQryOrderFieldEx order{};
  // Offset 210 with width 9, used on an order query; llCustCode still being 0 is how the test sees
  // that nothing landed.
  tradedesk::SetReservedText(order, {210, 9}, "12345678");
  EXPECT_EQ(order.llCustCode, 0);
}

}  // namespace
