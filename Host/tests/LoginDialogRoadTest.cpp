// The login road as the main application walks it: the user picks a server in the login dialog,
// types account and password and presses OK; OrderLogin logs in through TradeCore and the CTP
// futures adapter to the simulated counter, and TradeCore tells the order windows. The settings
// file then holds the server and the account, and no file holds the password.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "CtpRoadFixture.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TradeDesk/OrderLoginDlg.h"
#include "Win32/Profile.h"

namespace {

constexpr const char kFile[] = "O_PLTNetPlatform.ini";
constexpr const char kPassword[] = "Qz-5521-pw";

// Two servers on the simulated counter; the second names its broker with an empty value.
const std::string kServers =
    "[NetPlatform]\r\nName=模拟\r\n"
    "[模拟]\r\nCount=2\r\nPos=0\r\n"
    "IP_1=127.0.0.1\r\nPort_1=41205\r\nName_1=模拟柜台\r\nBrokerID_1=9999\r\nType_1=1\r\n"
    "IP_2=127.0.0.1\r\nPort_2=41205\r\nName_2=无经纪商\r\nBrokerID_2=\r\nType_2=1\r\n";

class LoginDialogRoadTest : public CtpRoadTest {
 protected:
  void SetUp() override {
    CtpRoadTest::SetUp();
    WriteFile(kFile, kServers);
    view = windows.Make();
    Order_iAddClientOrderWnd(view, nullptr);
  }

  // The user picks server `index`, types the account and the password and presses OK.
  static void Answer(CDialog& dialog, int index, const char* account) {
    ASSERT_TRUE(testing_support::ClickListBoxEntry(*dialog.GetDlgItem(COrderLoginDlg::IDC_SERVER_LIST), index));
    for (const auto& [id, text] : {std::pair{COrderLoginDlg::IDC_ACCOUNT, account}, std::pair{COrderLoginDlg::IDC_PASSWORD, kPassword}}) {
      dialog.GetDlgItem(static_cast<int>(id))->SetFocus();
      testing_support::TypeText(text);
    }
    dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
  }

  // Every file under the working folder (settings, TradeCore's log, the adapter's log and flow).
  std::string AllFiles() const {
    std::string bytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      bytes.append(std::istreambuf_iterator<char>(file), {});
    }
    return bytes;
  }

  HWND view = nullptr;
};

TEST_F(LoginDialogRoadTest, TheDialogLogsInToTheSimulatedCounterAndKeepsNoPassword) {
  COrderLoginDlg dialog;
  testing_support::ModalScript script;
  script.OnDialog([](CDialog& shown) { Answer(shown, 0, "00012345"); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_TRUE(dialog.OrderLogin());
  EXPECT_EQ(Order_IsLogin(), 1);
  EXPECT_EQ(Order_GetUserID(), "00012345");
  EXPECT_EQ(Order_GetBrokerID(), "9999");
  const auto messages = windows.Take(1);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0].number, RegisterWindowMessageA("MSG_ORDERLOGINOK_UICLEAN"));

  char value[64] = {};
  GetPrivateProfileStringA("模拟", "Pos", "", value, sizeof value, kFile);
  EXPECT_STREQ(value, "1");
  GetPrivateProfileStringA("SaveInfo", "Type_1", "", value, sizeof value, kFile);
  EXPECT_STREQ(value, "00012345;");
  struct stat st {};
  ASSERT_EQ(::stat(kFile, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the accounts kept are the user's alone";
  tradecore::Reset();  // ends the adapter, which closes its log
  const std::string files = AllFiles();
  EXPECT_NE(files.find("00012345"), std::string::npos) << "the logs are there to search";
  EXPECT_EQ(files.find(kPassword), std::string::npos);
}

TEST_F(LoginDialogRoadTest, AServerWithAnEmptyBrokerIsRefusedAndTheFileStaysAsItWas) {
  COrderLoginDlg dialog;
  testing_support::ModalScript script;
  script.OnDialog([](CDialog& shown) { Answer(shown, 1, "00012345"); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.OrderLogin());
  EXPECT_EQ(Order_IsLogin(), 0);
  EXPECT_EQ(ReadFile(kFile), kServers);
}

}  // namespace
