// Template fonts give Windows' pixel sizes, and fonts take the character width asked for.
#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "Afx/DialogUnits.h"
#include "TestSupport/UiTest.h"

namespace {

TEST(DialogUnitsTest, EachTemplateFontHasWindowsBaseUnits) {
  struct Case {
    const char* face;
    int points;
    LONG cx, cy;
  };
  // Each row gives the base units as pixels (average width, height) for a face and point size. The
  // Latin and Chinese names of one face map to the same figures, and the lower-case row shows that
  // names are matched regardless of case.
  const Case known[] = {
      {"宋体", 9, 6, 12},   {"SimSun", 9, 6, 12},        {"宋体", 12, 8, 16},  {"新宋体", 9, 6, 12},
      {"黑体", 11, 8, 15},  {"黑体", 9, 6, 12},          {"楷体_GB2312", 10, 7, 13},
      {"Tahoma", 8, 6, 13}, {"MS Shell Dlg", 8, 6, 13}, {"ms sans serif", 8, 6, 13},
  };
  for (const Case& c : known) {
    // The face and size are streamed so that a failing row can be identified.
    EXPECT_EQ(afx::DialogBaseUnits(c.face, c.points), CSize(c.cx, c.cy)) << c.face << " " << c.points;
  }
  // A face with no known figures is measured: the units grow with the size.
  const CSize small = afx::DialogBaseUnits("DejaVu Sans", 8);
  const CSize large = afx::DialogBaseUnits("DejaVu Sans", 16);
  // For measured faces these are only lower bounds; the test asks only that the units grow with
  // the point size.
  EXPECT_GT(small.cx, 3);
  EXPECT_GE(small.cy, 11);
  EXPECT_GT(large.cx, small.cx);
  EXPECT_GT(large.cy, small.cy);
}

constexpr UINT IDD_ROWS = 3301;
constexpr UINT IDC_ROW1 = 3302;
constexpr UINT IDC_ROW2 = 3303;

TEST(DialogUnitsTest, ASongTi9TemplateLaysOutInWindowsPixels) {
  // The template is in dialog units with a 9-point face whose base units are 6 × 12.
  const afx::DialogTemplateRegistration rows({IDD_ROWS, "下单", WS_POPUP, 0, 0, 300, 100, "宋体", 9,
                                              {
                                                  {IDC_ROW1, WC_EDIT, "", WS_VISIBLE | WS_BORDER, 50, 17, 80, 12},
                                                  {IDC_ROW2, WC_EDIT, "", WS_VISIBLE | WS_BORDER, 50, 33, 80, 12},
                                              }});
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_ROWS));
  CRect client;
  dialog.GetClientRect(&client);
  // Dialog units map as x·cx/4 and y·cy/8, so 300·6/4 = 450 and 100·12/8 = 150.
  EXPECT_EQ(client.Size(), CSize(450, 150));
  CRect first;
  CRect second;
  dialog.GetDlgItem(IDC_ROW1)->GetWindowRect(&first);
  dialog.GetDlgItem(IDC_ROW2)->GetWindowRect(&second);
  dialog.ScreenToClient(&first);
  dialog.ScreenToClient(&second);
  // Left 50·6/4 = 75, top 17·12/8 = 25.5 → 26, right 130·6/4 = 195, bottom 29·12/8 = 43.5 → 44, so
  // halves round up. The second top is 33·12/8 = 49.5 → 50.
  EXPECT_EQ(first, CRect(75, 26, 195, 44));
  EXPECT_EQ(second.top, 50);
  // The order panel's rows: edits placed 25 pixels apart and enlarged by 4 pixels do not meet.
  EXPECT_LE(first.bottom + 4, second.top);
  CRect mapped(50, 17, 130, 29);
  // MapDialogRect must apply the same conversion that placed the control.
  dialog.MapDialogRect(&mapped);
  EXPECT_EQ(mapped, first);
  dialog.DestroyWindow();
}

TEST(FontWidthTest, AWidthGivesCharactersOfThatAverageWidth) {
  const char* const sample = "0123456789.+-ABCDEF";
  // Builds the font with the given lfWidth, checks that GetLogFont reports it unchanged, and
  // returns the sample's width in pixels.
  auto widthOf = [&](LONG lfWidth) {
    CFont font;
    font.CreateFont(-14, lfWidth, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfWidth, lfWidth);
    CDC dc;
    dc.SelectObject(&font);
    return dc.GetTextExtent(sample).cx;
  };
  const int natural = widthOf(0);
  ASSERT_GT(natural, 0);
  const int narrow = widthOf(4);
  const int wide = widthOf(14);
  // An lfWidth of 0 keeps the face's natural width. 4 and 14 set the average width, so the ratio
  // of the two should be near 14/4 = 3.5.
  EXPECT_LT(narrow, natural * 3 / 4) << "4 pixels is narrower than the face's own width";
  EXPECT_GT(wide, natural * 5 / 4) << "14 pixels is wider";
  EXPECT_NEAR(static_cast<double>(wide) / narrow, 14.0 / 4.0, 0.6) << "widths in proportion to lfWidth";
}

}  // namespace
