// The notice dialog: its face, the page it loads (and nothing from outside it), and the reminder
// of held contracts near expiry that closing it brings.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QImage>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <string>

#include "Afx/AfxWin.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/NullTraderApi.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/ExpireNoticeDlg.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Win32/CodePage.h"
#include "Win32/FixedText.h"

namespace {

// ModalScript runs the callback while the modal dialog is up. Clicking Cancel inside it ends
// DoModal, and the script records each shown dialog's caption and template.
TEST(ExpireNoticeDlgTest, ShowsTheNoticeUnderItsCaptionUntilClosed) {
  testing_support::ModalScript script;
  CExpireNoticeDlg notice(nullptr);
  notice.m_strText = "<p>交割提醒</p><script>alert(1)</script>";
  notice.m_strCaption = "交易通知";
  script.OnDialog([](CDialog& dialog) {
    auto& shown = static_cast<CExpireNoticeDlg&>(dialog);
    ASSERT_NE(shown.GetHtmlView(), nullptr);
    EXPECT_EQ(shown.GetHtmlView()->GetDlgCtrlID(), static_cast<int>(IDC_STC_NOTICE_HTML));
    // The HTML control must have taken over the static's id, so looking up that id returns the
    // control itself and not the placeholder.
    EXPECT_EQ(dialog.GetDlgItem(IDC_STC_NOTICE_HTML), shown.GetHtmlView()) << "the control took the static's id";
    CString close;
    dialog.GetDlgItem(IDCANCEL)->GetWindowText(close);
    EXPECT_EQ(close, "关闭");
    static_cast<CButton*>(dialog.GetDlgItem(IDCANCEL))->Click();
  });
  EXPECT_EQ(notice.DoModal(), IDCANCEL);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].caption, "交易通知");
  EXPECT_EQ(script.Shown()[0].templateId, IDD_EXPIRE_NOTICE);
}

// Inputs of zero or one character build no page. Anything longer is wrapped in a full HTML
// document whose meta tag declares gb2312.
TEST(ExpireNoticeDlgTest, ThePageWrapsTheTextAndATooShortNoticeShowsNothing) {
  EXPECT_EQ(CExpireNoticeDlg::BuildPage(""), "");
  EXPECT_EQ(CExpireNoticeDlg::BuildPage("x"), "");
  EXPECT_EQ(CExpireNoticeDlg::BuildPage("<b>停牌</b>"),
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head>"
            "<body><b>停牌</b></body></html>");
}

// A listening loopback socket: every connection made to it is counted when the test asks.
class CountingServer {
 public:
  // The address is zeroed, so port 0 lets the system pick a free loopback port, and getsockname
  // reads it back. The socket is non-blocking so that Requests never waits.
  CountingServer() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // A failed step only records a test failure. Construction goes on, and the port stays whatever
    // the address holds.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no loopback server";
    }
    port_ = ntohs(address.sin_port);
  }
  ~CountingServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  CountingServer(const CountingServer&) = delete;
  CountingServer& operator=(const CountingServer&) = delete;
  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Drains the backlog of pending connections, closing each one unread. The loop stops when accept
  // fails because nothing is waiting, and the count keeps adding up across calls.
  int Requests() {
    for (int client; (client = ::accept(fd_, nullptr, nullptr)) >= 0;) {
      ::close(client);
      ++requests_;
    }
    return requests_;
  }

 private:
  int fd_;
  int port_ = 0;
  int requests_ = 0;
};

// Looks for exact pure red. Only the red picture or the red stylesheet could put it into the
// rendered widget.
bool HasRed(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == QColor(255, 0, 0)) return true;
  return false;
}

// The manual clock fixes today at 2019-12-16, so days to expiry are fixed. For example, 20191219
// is 3 days away.
class ExpireNoticeTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    clock.SetLocalTime(2019, 12, 16, 10, 0, 0);
  }
  // Instruments with their expiry dates; positions held in them.
  void Hold(const std::vector<std::tuple<const char*, const char*, const char*>>& instruments,
            const std::vector<CThostFtdcInvestorPositionFieldEx>& positions) {
    // TradeCore gets both the instrument table and the instrument records with expiry dates. Every
    // record gets the same product class.
    std::vector<tradecore::InstrumentEntry> table;
    std::vector<CThostFtdcInstrumentFieldEx> records;
    for (const auto& [id, exchange, expiry] : instruments) {
      table.push_back({id, id, exchange, 0, 1.0});
      CThostFtdcInstrumentFieldEx record{};
      fixed_text::SetText(record.InstrumentID, id);
      fixed_text::SetText(record.ExchangeID, exchange);
      fixed_text::SetText(record.ExpireDate, expiry);
      record.ProductClass = '1';
      records.push_back(record);
    }
    tradecore::SetInstrumentTable(table);
    tradecore::SetInstrumentRecords(records);
    tradecore::SetPositionList(positions);
  }
  static CThostFtdcInvestorPositionFieldEx Position(const char* id, const char* exchange, char side, char hedge,
                                                   int volume) {
    CThostFtdcInvestorPositionFieldEx position{};
    fixed_text::SetText(position.InstrumentID, id);
    fixed_text::SetText(position.ExchangeID, exchange);
    position.PosiDirection = side;
    position.HedgeFlag = hedge;
    position.Position = volume;
    return position;
  }
  // Sets the counter type on the null trader and attaches it to TradeCore. The reminder depends on
  // that type.
  void UseCounter(int counter) {
    trader_.m_nCounterType = counter;
    tradecore::AttachTrader(&trader_);
  }

  testing_support::ManualClock clock;
  NullTraderApi trader_;
};

// With 45 advance days the reminder lists 3, 30 and 45 days but not 46, so the limit is inclusive.
// It also leaves out the zero-volume cu1912 position, SR001 with no expiry date and the '&'
// combination. Volume and days are padded to three characters, as in "7   手", and the contract
// column is padded too ("m2005, "). In the expected text, hedge '2' gives an empty field.
TEST_F(ExpireNoticeTest, TheReminderPadsItsLinesAndListsWhatExpiresWithinTheAdvanceDays) {
  Hold({{"cu1912", "SHFE", "20191219"},   // 3 days
        {"m2005", "DCE", "20200115"},     // 30
        {"rb2001", "SHFE", "20200130"},   // 45
        {"ag2001", "SHFE", "20200131"},   // 46
        {"IF2003", "CFFEX", "20200414"},  // 120
        {"SR001", "CZCE", ""}},           // no expiry date: -1
       {Position("cu1912", "SHFE", '2', '1', 3), Position("m2005", "DCE", '3', '2', 7),
        Position("rb2001", "SHFE", 'S', '3', 120), Position("ag2001", "SHFE", 'L', '1', 2),
        Position("IF2003", "CFFEX", '2', '1', 1), Position("SR001", "CZCE", '2', '1', 4),
        Position("cu1912", "SHFE", '3', '1', 0), Position("m2001&m2005", "DCE", '2', '1', 1000)});
  Order_iSetAnvanceDate(45);
  EXPECT_EQ(CExpireNoticeDlg::ExpireReminderText(),
            "合约 cu1912, 持仓 3   手, 买, 投机, 距到期日 3   天 \n"
            "合约 m2005,  持仓 7   手, 卖, , 距到期日 30  天 \n"
            "合约 rb2001, 持仓 120 手, 卖, 套保, 距到期日 45  天 \n");
  // Widening to 120 days brings in ag2001 and IF2003. Find is used because the test does not pin
  // their order in the text.
  Order_iSetAnvanceDate(120);
  const CString wide = CExpireNoticeDlg::ExpireReminderText();
  EXPECT_NE(wide.Find("合约 IF2003, 持仓 1   手, 买, 投机, 距到期日 120 天 \n"), -1) << wide.GetString();
  EXPECT_NE(wide.Find("合约 ag2001, 持仓 2   手, 买, 投机, 距到期日 46  天 \n"), -1) << wide.GetString();
  EXPECT_EQ(wide.Find("SR001"), -1);
  EXPECT_EQ(wide.Find("&"), -1) << "combinations are never listed";

  // For either Jz counter the reminder is empty, even though holdings within the advance days
  // exist.
  for (int counter : {kCounterJz, kCounterJzStk}) {
    UseCounter(counter);
    EXPECT_EQ(CExpireNoticeDlg::ExpireReminderText(), "") << counter;
  }
}

// The notice names a script, pictures and style sheets on a loopback server and in a local file:
// the page shows its text and nothing else; closing it brings the reminder in one box.
TEST_F(ExpireNoticeTest, AnHtmlNoticeLoadsNothingFromOutsideAndClosingItReminds) {
  // One holding 3 days from expiry, within an advance of 5 days, so closing the notice must raise
  // a reminder.
  Hold({{"cu1912", "SHFE", "20191219"}}, {Position("cu1912", "SHFE", '2', '1', 3)});
  Order_iSetAnvanceDate(5);
  CountingServer server;
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  const std::string picture = (dir() / "red.png").string();
  ASSERT_TRUE(red.save(QString::fromStdString(picture)));
  WriteFile("red.css", "body { background-color: #ff0000; }");
  // The notice refers to remote stylesheets, images and a link, to a local image by file URL and
  // by relative path, to a local red stylesheet, and to a script that would write a marker.
  const std::string notice =
      "<link rel='stylesheet' href='" + server.Url("/first.css") + "'><p>交易通知：<b>明日</b>交割</p><img src='" + server.Url("/logo.png") + "'><img src='file://" + picture +
      "'><img src='red.png'><a href='" + server.Url("/more") + "'>详情</a><link rel='stylesheet' href='" +
      server.Url("/notice.css") + "'><link rel='stylesheet' href='file://" + (dir() / "red.css").string() +
      "'><script>document.write('SCRIPT-RAN')</script>";

  testing_support::ModalScript script;
  CExpireNoticeDlg dialog(nullptr);
  dialog.m_strText = notice.c_str();
  dialog.m_strCaption = "交易通知";
  // Pumping first lets any load the browser might start happen before the checks run.
  script.OnDialog([&](CDialog& shown) {
    testing_support::PumpUntilIdle();
    auto* browser = qobject_cast<QTextBrowser*>(afx::WidgetOf(dialog.GetHtmlView()->m_hWnd));
    ASSERT_NE(browser, nullptr);
    const std::string text = win32::FromUtf8(browser->toPlainText().toStdString());
    EXPECT_NE(text.find("交易通知：明日交割"), std::string::npos) << text;
    EXPECT_EQ(text.find("SCRIPT-RAN"), std::string::npos) << "a script ran";
    // Grabs the widget's rendering. Red could only come from the local picture or stylesheet.
    EXPECT_FALSE(HasRed(afx::WidgetOf(dialog.GetHtmlView()->m_hWnd)->grab().toImage())) << "a local file was read";
    testing_support::SaveWindowPicture(shown, "expire-notice-html");
    static_cast<CButton*>(shown.GetDlgItem(IDCANCEL))->Click();
  });
  // The second dialog is the reminder message box, answered with OK.
  script.AnswerMessageBox(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Counted after the dialog closes, so any connection made while it was up shows here.
  EXPECT_EQ(server.Requests(), 0) << "something was fetched from the server";
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[1].caption, "合约到期提示");
  EXPECT_EQ(script.Shown()[1].text, "合约 cu1912, 持仓 3 手, 买, 投机, 距到期日 3   天 \n");
}

// A one-character text builds an empty page, so the browser shows no text at all.
TEST_F(ExpireNoticeTest, AOneCharacterNoticeShowsAnEmptyPage) {
  testing_support::ModalScript script;
  CExpireNoticeDlg dialog(nullptr);
  dialog.m_strText = "x";
  script.OnDialog([&](CDialog& shown) {
    auto* browser = qobject_cast<QTextBrowser*>(afx::WidgetOf(dialog.GetHtmlView()->m_hWnd));
    EXPECT_TRUE(browser->toPlainText().isEmpty());
    static_cast<CButton*>(shown.GetDlgItem(IDCANCEL))->Click();
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
