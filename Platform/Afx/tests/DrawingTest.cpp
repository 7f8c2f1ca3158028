// Drawing over QPainter, fonts with the CJK fallback, and pictures of windows.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include "SampleDialog.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"

namespace {

// Draws the text at (2,2) with a transparent background on a fresh white 120×30 image. Equal
// inputs give equal pixels, so two fonts compare equal only if they render the same.
QImage Draw(CFont& font, const char* text) {
  QImage image(120, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  CDC dc(&painter);
  dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(2, 2, text);
  return image;
}

// Counts pixels in the area, right and bottom edges included, whose grey level is below 128.
int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) ++dark;
    }
  }
  return dark;
}

TEST(FontTest, ChineseFacesFallBackToTheInstalledCjkFont) {
  CFont song;
  // The height is −MulDiv(11, dpi, 72); at 96 dpi that is −(11·96/72) = −14.67 → −15, which is the
  // lfHeight checked below.
  ASSERT_TRUE(song.CreateFont(-MulDiv(11, CDC().GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, 0, 0, 0,
                              DEFAULT_CHARSET, 0, 0, 0, 0, "宋体"));
  CFont cjk;
  ASSERT_TRUE(cjk.CreateFont(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "WenQuanYi Micro Hei"));
  const QImage drawn = Draw(song, "买入开仓");
  EXPECT_GT(DarkPixels(drawn, drawn.rect()), 40) << "the characters were drawn";
  EXPECT_EQ(drawn, Draw(cjk, "买入开仓")) << "宋体 is drawn with the CJK font";
  LOGFONT lf{};
  ASSERT_GT(song.GetLogFont(&lf), 0);
  // The LOGFONT keeps the requested face name even though drawing uses the fallback.
  EXPECT_EQ(lf.lfHeight, -15);
  EXPECT_STREQ(lf.lfFaceName, "宋体");
}

TEST(FontTest, PointFontsUse96DotsPerInch) {
  CFont font;
  // CreatePointFont takes tenths of a point, so 90 is 9 pt. At 96 dpi that is 9·96/72 = 12 pixels,
  // stored as −12 for character height.
  ASSERT_TRUE(font.CreatePointFont(90, "Tahoma"));
  LOGFONT lf{};
  font.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(CDC().GetDeviceCaps(LOGPIXELSY), 96);
}

TEST(DeviceContextTest, FillsDrawsAndMeasuresWithItsColours) {
  QImage image(100, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  CDC dc(&painter);
  dc.FillSolidRect(CRect(0, 0, 50, 30), RGB(255, 128, 128));
  EXPECT_EQ(dc.GetBkColor(), RGB(255, 128, 128)) << "FillSolidRect leaves its colour as the background";
  CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
  dc.SelectObject(&pen);
  dc.MoveTo(60, 10);
  dc.LineTo(90, 10);
  CBrush brush(RGB(30, 155, 30));
  dc.SelectObject(&brush);
  // Rectangle fills with the selected brush and outlines with the pen, so column 60 is the blue
  // left edge.
  dc.Rectangle(60, 20, 90, 50);
  CRect measure(0, 0, 0, 0);
  // DT_CALCRECT measures without drawing: the rect grows from 0,0 to fit the text, and the
  // returned height equals the rect's height.
  const int height = dc.DrawText("成交", -1, &measure, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_GT(height, 0);
  EXPECT_GT(measure.Width(), 0);
  EXPECT_EQ(measure.Height(), height);
  painter.end();
  EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 128, 128));
  EXPECT_EQ(image.pixelColor(75, 10), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(75, 35), QColor(30, 155, 30));
  EXPECT_EQ(image.pixelColor(60, 35), QColor(0, 0, 255)) << "the outline is drawn with the pen";
}

// Text measured again comes from what was measured before: the extents are Qt's for the font
// selected now, whichever font measured the same text before; and text drawn without a
// background is what Qt draws, the height returned the one Qt measures.
TEST(DeviceContextTest, TextIsMeasuredAndDrawnAsQtDoesWhicheverFontCameBefore) {
  CFont small;
  CFont big;
  ASSERT_TRUE(small.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "WenQuanYi Micro Hei"));
  ASSERT_TRUE(big.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "WenQuanYi Micro Hei"));
  const char* const texts[] = {"12,345.67", "Wq", "-0.5%"};
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  // Two rounds over both fonts mean each text is measured again after the other font measured it.
  // Extents kept per text alone would come back wrong here.
  for (int round = 0; round < 2; ++round) {
    for (CFont* font : {&small, &big}) {
      for (const char* text : texts) {
        QImage drawn(160, 40, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        // A copy of the blank image, on which plain Qt draws the reference.
        QImage expected = drawn;
        QPainter painter(&drawn);
        CDC dc(&painter);
        dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(200, 0, 0));
        CRect area(5, 5, 155, 35);
        const int height = dc.DrawText(text, -1, &area, format);
        // The font the painter ends up with is the reference for metrics and for the plain
        // drawing.
        const QFont used = painter.font();
        const CSize extent = dc.GetTextExtent(text);
        painter.end();
        const QFontMetrics metrics(used);
        const QString qtText = QString::fromLatin1(text);
        EXPECT_EQ(extent.cx, metrics.horizontalAdvance(qtText)) << text << " round " << round;
        EXPECT_EQ(extent.cy, metrics.height()) << text << " round " << round;
        // The same area as CRect(5,5,155,35): 150 wide and 30 high.
        const QRect qtArea(5, 5, 150, 30);
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
        EXPECT_EQ(height, metrics.boundingRect(qtArea, flags, qtText).height()) << text;
        QPainter plain(&expected);
        plain.setFont(used);
        plain.setPen(QColor(200, 0, 0));
        plain.drawText(qtArea, flags, qtText);
        plain.end();
        // Pixel equality shows that transparent DrawText adds nothing beyond Qt's drawText.
        EXPECT_EQ(drawn, expected) << text;
      }
    }
  }
}

class WindowPictureTest : public testing_support::TempDirTest {};

TEST_F(WindowPictureTest, TheSampleDialogShowsItsChineseText) {
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  dlg.ShowWindow(SW_SHOW);
  dlg.SetDlgItemText(IDC_LABEL, "合约代码");
  dlg.SetDlgItemText(IDC_NAME, "IF2001 沪深300");
  // The exchange names and other items give the picture Chinese text in several control kinds.
  for (const char* s : {"CFFEX-中金所", "DCE-大商所", "CZCE-郑商所", "SHFE-上期所"}) dlg.m_cmbExchange.AddString(s);
  dlg.m_cmbExchange.SetCurSel(0);
  dlg.SetDlgItemText(IDC_ACCOUNT, "8001 张三");
  for (const char* s : {"电信主站", "联通备站"}) dlg.m_lstServers.AddString(s);
  reinterpret_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB))->InsertItem(0, "持仓");
  reinterpret_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB))->InsertItem(1, "委托");
  reinterpret_cast<CProgressCtrl*>(dlg.GetDlgItem(IDC_PROGRESS))->SetPos(60);
  dlg.m_list.InsertColumn(0, "合约", LVCFMT_LEFT, 90);
  dlg.m_list.InsertColumn(1, "买卖", LVCFMT_CENTER, 60);
  dlg.m_list.InsertColumn(2, "价格", LVCFMT_RIGHT, 80);
  const char* rows[][3] = {{"IF2001", "买入", "4100.2"}, {"IC2001", "卖出", "5300.0"}};
  for (int i = 0; i < 2; ++i) {
    dlg.m_list.InsertItem(i, rows[i][0]);
    dlg.m_list.SetItemText(i, 1, rows[i][1]);
    dlg.m_list.SetItemText(i, 2, rows[i][2]);
    dlg.m_list.SetItemData(i, static_cast<DWORD_PTR>(i + 1));
  }
  testing_support::PumpUntilIdle();

  // The picture is written under the temporary directory, and an empty path means writing failed.
  const std::string path = testing_support::SaveWindowPicture(dlg, "sample-dialog");
  ASSERT_FALSE(path.empty());
  const QImage picture(QString::fromStdString(path));
  ASSERT_FALSE(picture.isNull());
  CRect label;
  dlg.GetDlgItem(IDC_LABEL)->GetWindowRect(&label);
  dlg.ScreenToClient(&label);
  // More than 20 dark pixels inside the label's client rect.
  EXPECT_GT(DarkPixels(picture, QRect(label.left, label.top, label.Width(), label.Height())), 20)
      << "the label's characters are in the picture";

  dlg.colourStatics = true;  // statics on the parent's green brush, in blue
  const QImage coloured = afx::WidgetOf(dlg.m_hWnd)->grab().toImage();
  // The label's bottom-right inner pixel shows the parent's green brush. The new grab picks this
  // up without pumping.
  EXPECT_EQ(coloured.pixelColor(label.right - 1, label.bottom - 1), QColor(128, 255, 128));
  testing_support::SaveWindowPicture(dlg, "sample-dialog-coloured");
  dlg.DestroyWindow();
}

TEST_F(WindowPictureTest, TheHostWritesEachVisibleTopLevelWindow) {
  CSampleDlg shown;
  ASSERT_TRUE(shown.Create(IDD_SAMPLE));
  shown.ShowWindow(SW_SHOW);
  CSampleDlg hidden;
  ASSERT_TRUE(hidden.Create(IDD_SAMPLE));
  // Only the shown dialog is written; the hidden one is skipped. The file name carries a counter
  // and the class name.
  const std::vector<std::string> written = afx::SaveWindowImages(dir().string());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_NE(written[0].find("window-1-CSampleDlg.png"), std::string::npos);
  EXPECT_FALSE(QImage(QString::fromStdString(written[0])).isNull());
}

}  // namespace
