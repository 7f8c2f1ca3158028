// The HTML view shows the document it is given and nothing from outside: no remote load, no local
// file read for images, style sheets or links, no script.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QImage>
#include <QTextBrowser>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Afx/AfxWin.h"
#include "Win32/CodePage.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"

namespace {

// A listening loopback socket that tells whether anyone connected.
class LoopbackListener {
 public:
  // The socket is non-blocking so that accept in SomeoneConnected returns at once. The address is
  // zero-filled, which leaves port 0, so bind takes any free loopback port, and getsockname reads
  // back the port that was chosen. A setup failure is recorded without stopping the test, and
  // port_ is still set from the address.
  LoopbackListener() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no loopback listener";
    }
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // accept on the non-blocking socket returns -1 when no connection is queued. A true result
  // therefore means some connection reached the backlog before this call, even if the client has
  // since gone.
  bool SomeoneConnected() const {
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return false;
    ::close(client);
    return true;
  }

 private:
  int fd_;
  int port_ = 0;
};

class HtmlViewTest : public testing_support::TempDirTest {
 protected:
  // The view is navigated to about:blank at once because the view has no HTML document before its
  // first navigation. The stream test depends on that document being there.
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(host.CreateEx(0, nullptr, "通知", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(5, 5, 395, 260), &host, 22001));
    view.Navigate2("about:blank");
  }
  // This finds the widget behind the view's HWND and uses it as the QTextBrowser that renders the
  // page.
  QTextBrowser& Browser() { return *qobject_cast<QTextBrowser*>(afx::WidgetOf(view.m_hWnd)); }
  // This checks every pixel for exact pure red, which only the test's picture and style sheet use,
  // so any red pixel means one of them was loaded.
  static bool HasRed(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == QColor(255, 0, 0)) return true;
    return false;
  }

  CWnd host;
  CHtmlView view;
};

TEST_F(HtmlViewTest, ThePageIsReadInItsDeclaredCharsetAndAboutBlankEmptiesIt) {
  const CString page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head>"
                       "<body>交易所通知：<b>明日休市</b></body></html>";
  ASSERT_TRUE(view.LoadFromString(page));
  // The page arrives in gb2312. The browser's text comes back as UTF-8, and FromUtf8 converts it
  // so it can be compared with the source literal. Loading from a string leaves the location at
  // about:blank.
  EXPECT_EQ(win32::FromUtf8(Browser().toPlainText().toStdString()), "交易所通知：明日休市");
  EXPECT_EQ(view.GetLocationURL(), "about:blank");

  const std::string utf8 = "<meta charset='utf-8'><body>\xE6\x98\x8E\xE6\x97\xA5</body>";  // 明日 in UTF-8
  ASSERT_TRUE(view.LoadFromString(utf8.c_str()));
  EXPECT_EQ(Browser().toPlainText().toStdString(), "\xE6\x98\x8E\xE6\x97\xA5");

  view.Navigate2("https://example.com/notice.html");
  // Navigating to any address other than about:blank is ignored, and navigating to about:blank
  // clears the page.
  EXPECT_EQ(view.GetLocationURL(), "about:blank") << "no other address is followed";
  view.Navigate2("about:blank");
  EXPECT_TRUE(Browser().toPlainText().isEmpty());
}

// The page handed over as a stream on a global block, as the notice dialogs load it.
TEST_F(HtmlViewTest, AStreamLoadShowsTheBlocksPageThroughTheDocument) {
  const CString page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head>"
                       "<body>合约<i>到期</i></body></html>";
  // The block is zero-filled and one byte longer than the page, so the copied text ends in a NUL.
  // Passing TRUE to CreateStreamOnHGlobal makes the stream free the block when the stream is
  // released.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, page.GetLength() + 1);
  std::memcpy(GlobalLock(block), page.GetString(), page.GetLength());
  GlobalUnlock(block);
  win32::ComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, stream.Receive()), S_OK);

  win32::ComPtr<IDispatch> dispatch;
  *dispatch.Receive() = view.GetHtmlDocument();
  ASSERT_TRUE(dispatch);
  win32::ComPtr<IHTMLDocument2> document;
  ASSERT_EQ(dispatch->QueryInterface(IID_IHTMLDocument2, document.ReceiveVoid()), S_OK);
  win32::ComPtr<IPersistStreamInit> persist;
  ASSERT_EQ(document->QueryInterface(IID_IPersistStreamInit, persist.ReceiveVoid()), S_OK);
  win32::ComPtr<IStream> wrong;
  // The document answers only for interfaces it implements, so asking it for IStream yields
  // E_NOINTERFACE.
  EXPECT_EQ(document->QueryInterface(IID_IStream, wrong.ReceiveVoid()), E_NOINTERFACE);
  // InitNew comes before Load, the order IPersistStreamInit expects. Load then shows the stream's
  // page in the browser widget.
  ASSERT_EQ(persist->InitNew(), S_OK);
  ASSERT_EQ(persist->Load(stream.get()), S_OK);
  EXPECT_EQ(win32::FromUtf8(Browser().toPlainText().toStdString()), "合约到期");

  // A document kept after its window went fails its loads quietly.
  CHtmlView gone;
  ASSERT_TRUE(gone.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &host, 1));
  // A view that has not navigated yet has no document, so GetHtmlDocument returns null.
  EXPECT_EQ(gone.GetHtmlDocument(), nullptr) << "not navigated yet";
  gone.Navigate2("about:blank");
  win32::ComPtr<IDispatch> orphan;
  *orphan.Receive() = gone.GetHtmlDocument();
  win32::ComPtr<IPersistStreamInit> orphanPersist;
  ASSERT_EQ(orphan->QueryInterface(IID_IPersistStreamInit, orphanPersist.ReceiveVoid()), S_OK);
  gone.DestroyWindow();
  // The persist interface is still held after the window is gone. InitNew then returns E_FAIL
  // instead of reaching the destroyed window.
  EXPECT_EQ(orphanPersist->InitNew(), E_FAIL);
}

// The page points at a local style sheet, a remote style sheet, a local link, a local image by
// absolute and by relative path, a remote image and a script. Each of these channels is checked
// separately below.
TEST_F(HtmlViewTest, NothingOutsideTheDocumentIsLoadedOrRun) {
  LoopbackListener server;
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  const std::string picture = (dir() / "red.png").string();
  ASSERT_TRUE(red.save(QString::fromStdString(picture)));
  WriteFile("red.css", "body { background-color: #ff0000; }");
  const std::string page = "<html><head><link rel='stylesheet' href='file://" + (dir() / "red.css").string() +
                           "'><link rel='stylesheet' href='" + server.Url("/style.css") +
                           "'></head><body><a href='file://" + picture + "'>LINK</a> text"
                           "<img src='file://" + picture + "'><img src='red.png'><img src='" +
                           server.Url("/remote.png") + "'><script>document.write('SCRIPT-RAN')</script></body></html>";
  ASSERT_TRUE(view.LoadFromString(page.c_str()));
  // Events are pumped until idle so that any deferred load or paint would already have happened
  // before the checks run.
  testing_support::PumpUntilIdle();

  const QImage shown = afx::WidgetOf(view.m_hWnd)->grab().toImage();
  EXPECT_FALSE(HasRed(shown)) << "a local picture or style sheet was read";
  // The document's resource under the picture's file URL does not have the picture's 40 x 40 size,
  // so the file's pixels never entered the document.
  const QVariant image = Browser().document()->resource(QTextDocument::ImageResource,
                                                        QUrl::fromLocalFile(QString::fromStdString(picture)));
  EXPECT_NE(image.value<QImage>().size(), red.size());
  EXPECT_FALSE(server.SomeoneConnected()) << "a remote resource was fetched";
  EXPECT_FALSE(Browser().toPlainText().contains(QStringLiteral("SCRIPT-RAN")));

  // A click on the link leaves the page as it is.
  const QString before = Browser().toHtml();
  QTextCursor cursor(Browser().document());
  // Position 1 lies inside "LINK", the first text in the body, so the centre of the cursor
  // rectangle there is on the link.
  cursor.setPosition(1);
  const QPoint onLink = Browser().cursorRect(cursor).center();
  QTest::mouseClick(Browser().viewport(), Qt::LeftButton, {}, onLink);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(Browser().toHtml(), before);
  EXPECT_EQ(view.GetLocationURL(), "about:blank");
}

}  // namespace
