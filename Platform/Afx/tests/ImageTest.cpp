// Icons and images: loaded from module resources and from files, drawn with their transparency,
// shown by statics and as a window's icon.
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "Afx/AfxWin.h"
#include "Afx/Images.h"
#include "Afx/ResourceData.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"

namespace {

// These ids are used only in this file. 3201 and 3202 are also written as "#3201" and "#3202"
// where resources are named by string.
constexpr UINT IDI_ORDER = 3201;
constexpr UINT IDB_BANNER = 3202;
constexpr UINT IDD_PICTURES = 3203;
constexpr UINT IDC_BANNER = 3204;
constexpr UINT IDC_MARK = 3205;

// A red square with a transparent middle, as an .ico file; a banner of two colour halves, as a .png.
QImage RedRing(int size) {
  // The middle from size / 4 up to but not including 3 * size / 4 is cleared. For size 16 that is
  // pixels 4 to 11, leaving a red frame 4 pixels wide.
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(QColor(255, 0, 0));
  for (int y = size / 4; y < size * 3 / 4; ++y)
    for (int x = size / 4; x < size * 3 / 4; ++x) image.setPixelColor(x, y, Qt::transparent);
  return image;
}
QImage Banner() {
  // Columns 0 to 19 are green (0, 128, 0) and columns 20 to 39 are yellow, so a pixel read on
  // either side tells the halves apart.
  QImage image(40, 10, QImage::Format_RGB32);
  image.fill(QColor(0, 128, 0));
  for (int y = 0; y < 10; ++y)
    for (int x = 20; x < 40; ++x) image.setPixelColor(x, y, QColor(255, 255, 0));
  return image;
}
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}
// The view does not own the bytes. The fixture keeps ico and png as members so that the views
// given to the registrations stay valid for the whole test.
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

class ImageTest : public testing_support::TempDirTest {
 protected:
  // The member initializers have already encoded ico and png when SetUp runs. The registrations,
  // held by unique_ptr, make those bytes the icon and bitmap resources for as long as the fixture
  // lives.
  void SetUp() override {
    TempDirTest::SetUp();
    icons = std::make_unique<afx::ResourceDataRegistration>(afx::ResourceType::Icon,
                                                            std::initializer_list<std::pair<UINT, std::string_view>>{
                                                                {IDI_ORDER, View(ico)}});
    bitmaps = std::make_unique<afx::ResourceDataRegistration>(afx::ResourceType::Bitmap,
                                                              std::initializer_list<std::pair<UINT, std::string_view>>{
                                                                  {IDB_BANNER, View(png)}});
  }

  // What an icon shows over a blue ground, read at a point.
  static COLORREF DrawnAt(HICON icon, int size, POINT at) {
    // This draws onto a size x size memory bitmap that was first filled blue. A pixel outside the
    // icon or in its transparent part therefore reads blue, and a red one is the icon itself. The
    // old bitmap is selected back before bits, declared after dc, is destroyed ahead of it.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bits;
    bits.CreateCompatibleBitmap(&dc, size, size);
    CBitmap* old = dc.SelectObject(&bits);
    dc.FillSolidRect(0, 0, size, size, RGB(0, 0, 255));
    dc.DrawIcon(0, 0, icon);
    const COLORREF colour = dc.GetPixel(at.x, at.y);
    dc.SelectObject(old);
    return colour;
  }

  QByteArray ico = Encoded(RedRing(16), "ICO");
  QByteArray png = Encoded(Banner(), "PNG");
  std::unique_ptr<afx::ResourceDataRegistration> icons;
  std::unique_ptr<afx::ResourceDataRegistration> bitmaps;
};

// The 16-pixel ring loads at the 32 x 32 icon size, so the cleared middle spans 8 to 23. Point (2,
// 2) is on the frame, (16, 16) is in the hole, and (34, 34) lies past the 32-pixel edge.
TEST_F(ImageTest, AnIconResourceLoadsOnceAtTheIconSizeAndDrawsWithItsTransparency) {
  const HICON icon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_ORDER));
  ASSERT_NE(icon, nullptr);
  // "#3201" names the same id as MAKEINTRESOURCE(3201) and yields the very same handle.
  EXPECT_EQ(LoadIcon(AfxGetInstanceHandle(), "#3201"), icon) << "one shared icon";
  EXPECT_EQ(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_ORDER + 100)), nullptr);
  EXPECT_EQ(DrawnAt(icon, 40, {2, 2}), RGB(255, 0, 0));
  EXPECT_EQ(DrawnAt(icon, 40, {16, 16}), RGB(0, 0, 255)) << "the transparent middle shows the ground";
  EXPECT_EQ(DrawnAt(icon, 40, {34, 34}), RGB(0, 0, 255)) << "32 x 32: nothing drawn beyond";
  EXPECT_TRUE(DestroyIcon(icon));
  // DestroyIcon reports success on the shared resource icon, yet a later LoadIcon returns the same
  // handle again.
  EXPECT_EQ(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_ORDER)), icon) << "a shared icon is not destroyed";
  EXPECT_NE(LoadIcon(nullptr, IDI_QUESTION), nullptr) << "a system icon";
  // The application finds the same icon along the resource search order.
  const CWinApp app("ImageTest");
  // CWinApp::LoadIcon takes an id and finds the icon through the same resource search as the
  // module-level call.
  EXPECT_EQ(app.LoadIcon(IDI_ORDER), icon);
  EXPECT_EQ(app.LoadIcon(IDI_ORDER + 100), nullptr);
  EXPECT_EQ(app.LoadStandardIcon(IDI_QUESTION), LoadIcon(nullptr, IDI_QUESTION));
}

TEST_F(ImageTest, LoadImageReadsFilesAndResourcesAtTheSizeAsked) {
  const std::string bannerPath = (dir() / "banner.png").string();
  const std::string iconPath = (dir() / "order.ico").string();
  ASSERT_TRUE(Banner().save(QString::fromStdString(bannerPath)));
  ASSERT_TRUE(RedRing(16).save(QString::fromStdString(iconPath)));

  struct Case {
    const char* what;
    HINSTANCE module;
    std::string name;
    UINT type;
    int cx, cy;
    UINT flags;
    int width, height;  // 0: nothing loaded
  };
  // With cx and cy at 0 and no LR_DEFAULTSIZE, an image keeps its file size: 40 x 10 or 16 x 16.
  // LR_DEFAULTSIZE makes it 32 x 32, and an explicit 80 x 20 stretches the banner. Passing the
  // temporary directory names something that exists but is not an image.
  const Case cases[] = {
      {"bitmap file", nullptr, bannerPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE, 40, 10},
      {"bitmap file, stretched", nullptr, bannerPath, IMAGE_BITMAP, 80, 20, LR_LOADFROMFILE, 80, 20},
      {"bitmap resource", AfxGetInstanceHandle(), "#3202", IMAGE_BITMAP, 0, 0, 0, 40, 10},
      {"icon file", nullptr, iconPath, IMAGE_ICON, 0, 0, LR_LOADFROMFILE, 16, 16},
      {"icon file at the icon size", nullptr, iconPath, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE, 32, 32},
      {"missing file", nullptr, (dir() / "none.png").string(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE, 0, 0},
      {"not an image", nullptr, (dir()).string(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE, 0, 0},
      {"missing resource", AfxGetInstanceHandle(), "#9999", IMAGE_BITMAP, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const HANDLE loaded = LoadImage(c.module, c.name.c_str(), c.type, c.cx, c.cy, c.flags);
    if (c.width == 0) {
      EXPECT_EQ(loaded, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(loaded, nullptr) << c.what;
    if (c.type == IMAGE_BITMAP) {
      CBitmap bitmap;
      // Attaching hands the loaded handle to the CBitmap, which reads its dimensions.
      ASSERT_TRUE(bitmap.Attach(static_cast<HGDIOBJ>(loaded)));
      EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(c.width, c.height)) << c.what;
    } else {
      const auto icon = static_cast<HICON>(loaded);
      // The ring's frame reaches its last pixel, so (width - 1, height - 1) is red. For the 16 x
      // 16 case that is (15, 15), and (16, 16) is already background.
      EXPECT_EQ(DrawnAt(icon, 40, {c.width - 1, c.height - 1}), RGB(255, 0, 0)) << c.what << ": its last corner";
      EXPECT_EQ(DrawnAt(icon, 40, {c.width, c.height}), RGB(0, 0, 255)) << c.what << ": beyond it";
      EXPECT_TRUE(DestroyIcon(icon));
      // An icon loaded from a file is not shared, unlike a resource icon. It is really destroyed,
      // so a second DestroyIcon fails.
      EXPECT_FALSE(DestroyIcon(icon)) << c.what << ": destroyed once";
    }
  }
}

// The bytes of an icon file make the icon the file would, at the size asked; other bytes none.
TEST_F(ImageTest, AnIconIsMadeFromTheBytesOfItsFile) {
  const std::string iconPath = (dir() / "order.ico").string();
  ASSERT_TRUE(RedRing(16).save(QString::fromStdString(iconPath)));
  const std::string bytes = ReadFile(iconPath);
  // The 16-pixel file is built at 32 x 32. Pixel (31, 31) is still the red frame and (32, 32) lies
  // outside the icon.
  const HICON icon = afx::IconFromFileBytes(bytes, 32, 32);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(DrawnAt(icon, 40, {31, 31}), RGB(255, 0, 0)) << "its last corner";
  EXPECT_EQ(DrawnAt(icon, 40, {32, 32}), RGB(0, 0, 255)) << "beyond it";
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(afx::IconFromFileBytes("not an image", 32, 32), nullptr);
  EXPECT_EQ(afx::IconFromFileBytes("", 32, 32), nullptr);
}

TEST_F(ImageTest, StaticsShowTheirPicturesAndAWindowKeepsItsIcons) {
  // For a static with SS_BITMAP, the text "#3202" names the bitmap resource that the static loads
  // when the dialog is created. The registration lasts until this test ends.
  const afx::DialogTemplateRegistration pictures({IDD_PICTURES, "图片", WS_POPUP | WS_CAPTION, 0, 0, 120, 60, "宋体", 9,
                                                  {
                                                      {IDC_BANNER, WC_STATIC, "#3202", WS_VISIBLE | SS_BITMAP, 0, 0, 40, 10},
                                                      {IDC_MARK, WC_STATIC, "", WS_VISIBLE | SS_ICON, 60, 20, 20, 20},
                                                  }});
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_PICTURES));
  const HICON icon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_ORDER));
  auto* mark = static_cast<CStatic*>(dialog.GetDlgItem(IDC_MARK));
  // SetIcon returns the icon it replaces, which is null the first time.
  EXPECT_EQ(mark->SetIcon(icon), nullptr);
  EXPECT_EQ(mark->GetIcon(), icon);
  EXPECT_NE(static_cast<CStatic*>(dialog.GetDlgItem(IDC_BANNER))->GetBitmap(), nullptr) << "loaded from the template";

  // The big and the small icon are kept separately, so each first SetIcon returns null. Clearing
  // the small one returns the icon set for it, and the big icon stays.
  EXPECT_EQ(dialog.SetIcon(icon, TRUE), nullptr);
  EXPECT_EQ(dialog.SetIcon(icon, FALSE), nullptr);
  EXPECT_EQ(dialog.GetIcon(TRUE), icon);
  EXPECT_EQ(dialog.SetIcon(nullptr, FALSE), icon) << "the icon replaced comes back";
  EXPECT_FALSE(afx::WidgetOf(dialog.m_hWnd)->windowIcon().isNull()) << "the title bar shows the big icon";

  dialog.ShowWindow(SW_SHOW);
  testing_support::PumpUntilIdle();
  // The rectangles are converted from screen to dialog client coordinates to match the grabbed
  // image. Banner pixel 5 falls in the green half (under 20) and pixel 30 in the yellow half (20
  // to 39). The mark's corner pixel falls on the icon's red frame.
  const QImage shown = afx::WidgetOf(dialog.m_hWnd)->grab().toImage();
  CRect banner;
  CRect markArea;
  dialog.GetDlgItem(IDC_BANNER)->GetWindowRect(&banner);
  dialog.GetDlgItem(IDC_MARK)->GetWindowRect(&markArea);
  dialog.ScreenToClient(&banner);
  dialog.ScreenToClient(&markArea);
  EXPECT_EQ(shown.pixelColor(banner.left + 5, banner.top + 5), QColor(0, 128, 0));
  EXPECT_EQ(shown.pixelColor(banner.left + 30, banner.top + 5), QColor(255, 255, 0));
  EXPECT_EQ(shown.pixelColor(markArea.left + 1, markArea.top + 1), QColor(255, 0, 0)) << "the icon's frame";
  testing_support::SaveWindowPicture(dialog, "statics-with-pictures");
  dialog.DestroyWindow();
}

}  // namespace
