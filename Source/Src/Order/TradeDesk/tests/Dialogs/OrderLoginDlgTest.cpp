// The login dialog as a user works it, over settings files in code page 936: what it lists and
// presets, the checks of OK, what a successful login keeps in the file (and that a password never
// lands there), and the progress timer. TradeCore's login is answered by the test here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeDesk/OrderLoginDlg.h"
#include "Win32/Profile.h"

namespace {

using testing_support::ModalScript;
using testing_support::TypeText;

constexpr const char kFile[] = "O_PLTNetPlatform.ini";
constexpr const char kPassword[] = "Pw-7731x";

// Three servers of two counter types, two account types, and one account used before with the
// CTP futures counter.
std::string ServersIni(const std::string& pos = "2", const std::string& savedList = "1234;",
                       const std::string& savedCount = "1") {
  return "[NetPlatform]\r\nName=电信主站\r\n"
         "[电信主站]\r\nCount=3\r\nPos=" + pos + "\r\n"
         "IP_1=127.0.0.1\r\nPort_1=41205\r\nName_1=上海电信\r\nBrokerID_1=9999\r\nType_1=1\r\n"
         "IP_2=127.0.0.2\r\nPort_2=41206\r\nName_2=北京联通\r\nBrokerID_2=8888\r\nType_2=1\r\nUserLogin_2=3\r\n"
         "IP_3=127.0.0.3\r\nPort_3=41207\r\nName_3=期权主站\r\nType_3=2\r\n"
         "[SaveInfo]\r\nType_1=" + savedList + "\r\nCount_1=" + savedCount + "\r\nCurAcctID_1=1234\r\n"
         "IsSaveAcctID_1=1\r\nCurAcctTypeValue_1=\r\n"
         "Type_2=88001;\r\nCount_2=1\r\nIsSaveAcctID_2=0\r\n"
         "[AcctType]\r\nCount=2\r\nName_1=资金帐号\r\nValue_1=Z\r\nName_2=客户号\r\nValue_2=C\r\n";
}

std::string Key(const char* section, const char* key) {
  char value[4096] = {};
  GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, kFile);
  return value;
}

class OrderLoginDlgTest : public TradeCoreTest {
 protected:
  static CListBox& Servers(CDialog& dialog) { return *static_cast<CListBox*>(dialog.GetDlgItem(COrderLoginDlg::IDC_SERVER_LIST)); }
  static CComboBox& Combo(CDialog& dialog, int id) { return *static_cast<CComboBox*>(dialog.GetDlgItem(id)); }

  static std::vector<std::string> Lines(CDialog& dialog, int id) {
    std::vector<std::string> lines;
    if (id == COrderLoginDlg::IDC_SERVER_LIST) {
      for (int i = 0; i < Servers(dialog).GetCount(); ++i) {
        CString text;
        Servers(dialog).GetText(i, text);
        lines.emplace_back(text.GetString());
      }
    } else {
      for (int i = 0; i < Combo(dialog, id).GetCount(); ++i) {
        CString text;
        Combo(dialog, id).GetLBText(i, text);
        lines.emplace_back(text.GetString());
      }
    }
    return lines;
  }
  static std::string Text(CDialog& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }

  // The user clicks the server at `index`.
  static void ChooseServer(CDialog& dialog, int index) {
    ASSERT_TRUE(testing_support::ClickListBoxEntry(Servers(dialog), index));
    ASSERT_EQ(Servers(dialog).GetCurSel(), index);
  }
  static std::string Lang(const char* key) {
    return BKOrderInterface::GetBKInterface().LangGetLangString(key).GetString();
  }
  static void Type(CDialog& dialog, int id, const char* text) {
    dialog.SetDlgItemText(id, "");
    dialog.GetDlgItem(id)->SetFocus();
    TypeText(text);
  }
  static void Press(CDialog& dialog, int id) { dialog.GetDlgItem(id)->SendMessage(BM_CLICK); }

  // Fills account and password, sets "保存" and presses OK.
  static void Fill(CDialog& dialog, const char* account, const char* password, int save = -1) {
    Type(dialog, COrderLoginDlg::IDC_ACCOUNT, account);
    Type(dialog, COrderLoginDlg::IDC_PASSWORD, password);
    if (save >= 0 && static_cast<int>(dialog.IsDlgButtonChecked(COrderLoginDlg::IDC_SAVE)) != save) {
      Press(dialog, COrderLoginDlg::IDC_SAVE);
    }
    Press(dialog, IDOK);
  }
};

TEST_F(OrderLoginDlgTest, ListsTheServersAndPresetsTheSavedAccountOfTheChosenOnesCounter) {
  WriteFile(kFile, ServersIni());
  COrderLoginDlg dialog;
  ModalScript script;
  script.OnDialog([&](CDialog& shown) {
    EXPECT_EQ(Lines(shown, COrderLoginDlg::IDC_SERVER_LIST), (std::vector<std::string>{"上海电信", "北京联通", "期权主站"}));
    EXPECT_EQ(Servers(shown).GetCurSel(), 1) << "Pos 2";
    EXPECT_EQ(Lines(shown, COrderLoginDlg::IDC_ACCOUNT), (std::vector<std::string>{"1234"}));
    EXPECT_EQ(Text(shown, COrderLoginDlg::IDC_ACCOUNT), "1234");
    EXPECT_EQ(shown.IsDlgButtonChecked(COrderLoginDlg::IDC_SAVE), 1u);
    EXPECT_EQ(Lines(shown, COrderLoginDlg::IDC_ACCT_TYPE), (std::vector<std::string>{"资金帐号", "客户号"}));
    EXPECT_EQ(Combo(shown, COrderLoginDlg::IDC_ACCT_TYPE).GetCurSel(), 0);
    EXPECT_FALSE(shown.GetDlgItem(COrderLoginDlg::IDC_ACCT_TYPE)->IsWindowEnabled()) << "a CTP server";
    EXPECT_EQ(Text(shown, COrderLoginDlg::IDC_ACCT_TYPE_LABEL), "帐号类别：");
    EXPECT_EQ(Text(shown, IDOK), Lang("IDS_DIALOG-CONNECT_BUTTON_OK"));
    EXPECT_EQ(Text(shown, COrderLoginDlg::IDC_ACCOUNT_LABEL), Lang("IDS_DIALOG-CONNECT_STATIC_USERID"));
    EXPECT_NE(shown.GetDlgItem(COrderLoginDlg::IDC_PASSWORD)->GetStyle() & ES_PASSWORD, 0u);
    EXPECT_FALSE(testing_support::IsDrawn(*shown.GetDlgItem(COrderLoginDlg::IDC_PROGRESS))) << "until its creator shows it";

    Type(shown, COrderLoginDlg::IDC_PASSWORD, kPassword);
    testing_support::SaveWindowPicture(shown, "order-login-dialog");

    // Another counter's server: its own saved accounts, none preset.
    ChooseServer(shown, 2);
    EXPECT_EQ(Lines(shown, COrderLoginDlg::IDC_ACCOUNT), (std::vector<std::string>{"88001"}));
    EXPECT_EQ(shown.IsDlgButtonChecked(COrderLoginDlg::IDC_SAVE), 0u);
    EXPECT_TRUE(shown.GetDlgItem(COrderLoginDlg::IDC_ACCT_TYPE)->IsWindowEnabled());
    Combo(shown, COrderLoginDlg::IDC_ACCT_TYPE).SetCurSel(1);
    Fill(shown, "88002", kPassword);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(script.Shown()[0].caption, "登录");
  EXPECT_EQ(dialog.m_strServerIP, "127.0.0.3");
  EXPECT_EQ(dialog.m_nServerPort, 41207);
  EXPECT_EQ(dialog.m_nServerType, 2);
  EXPECT_EQ(dialog.m_strAcctTypeValue, "C");
  EXPECT_EQ(dialog.m_nServerPos, 2);
  EXPECT_EQ(Order_GetBrokerID(), "8000") << "BrokerID's default";
}

// Without a preselected server the saved accounts are not read: choosing one shows none. A CTP
// server's login passes the account type value last chosen (none yet), whatever the list shows.
TEST_F(OrderLoginDlgTest, WithoutAPreselectedServerNoSavedAccountsAreShown) {
  WriteFile(kFile, ServersIni("0"));
  COrderLoginDlg dialog;
  ModalScript script;
  script.OnDialog([&](CDialog& shown) {
    EXPECT_EQ(Servers(shown).GetCurSel(), -1);
    ChooseServer(shown, 0);
    EXPECT_TRUE(Lines(shown, COrderLoginDlg::IDC_ACCOUNT).empty());
    EXPECT_EQ(shown.IsDlgButtonChecked(COrderLoginDlg::IDC_SAVE), 0u);
    EXPECT_EQ(Combo(shown, COrderLoginDlg::IDC_ACCT_TYPE).GetCurSel(), 0);
    Fill(shown, "5678", kPassword);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_strAcctTypeValue, "");
  EXPECT_FALSE(dialog.m_bSaveAccount);
}

struct CheckCase {
  const char* name;
  std::string ini;
  const char* account;
  const char* password;
  const char* message;  // null: accepted
};

class OrderLoginCheckTest : public OrderLoginDlgTest, public ::testing::WithParamInterface<CheckCase> {};

// OK refuses what it cannot log in with and keeps the dialog up.
TEST_P(OrderLoginCheckTest, OkChecksAccountPasswordAndServer) {
  const CheckCase& c = GetParam();
  WriteFile(kFile, c.ini);
  COrderLoginDlg dialog;
  ModalScript script;
  script.OnDialog([&](CDialog& shown) {
    Fill(shown, c.account, c.password);
    if (!c.message) return;
    EXPECT_TRUE(shown.IsModalRunning());
    Press(shown, IDCANCEL);
  });
  if (c.message) script.AnswerMessageBox(IDOK);
  EXPECT_EQ(dialog.DoModal(), c.message ? IDCANCEL : IDOK);
  EXPECT_EQ(script.MessageBoxTexts(), c.message ? std::vector<std::string>{Lang(c.message)} : std::vector<std::string>{});
  EXPECT_EQ(dialog.m_bOKPressed, c.message == nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderLoginCheckTest,
    ::testing::Values(
        CheckCase{"no_servers", "[NetPlatform]\r\nName=电信主站\r\n[电信主站]\r\nCount=0\r\n", "1234", kPassword,
                  "IDS_DIALOG-CONNECT_SERVERLIST"},
        CheckCase{"no_file", "", "1234", kPassword, "IDS_DIALOG-CONNECT_SERVERLIST"},
        CheckCase{"pos_0_selects_nothing", ServersIni("0"), "1234", kPassword, "IDS_DIALOG-CONNECT_SERVERLIST"},
        CheckCase{"pos_too_large_selects_nothing", ServersIni("4"), "1234", kPassword, "IDS_DIALOG-CONNECT_SERVERLIST"},
        CheckCase{"account_of_2_bytes", ServersIni(), "12", kPassword, "IDS_DIALOG-CONNECT_ACCOUNT"},
        CheckCase{"account_of_3_bytes", ServersIni(), "123", kPassword, nullptr},
        CheckCase{"chinese_account_of_2_bytes", ServersIni(), "张", kPassword, "IDS_DIALOG-CONNECT_ACCOUNT"},
        CheckCase{"empty_password", ServersIni(), "1234", "", "IDS_DIALOG-CONNECT_EMPTYPWD"}),
    testing_support::CaseName());

struct SaveCase {
  const char* name;
  std::string ini;
  int chooseServer;  // -1: keep the preselection
  const char* account;
  int save;  // state of "保存" at OK (-1: as preset)
  // What the file holds afterwards.
  const char* pos;
  std::string list;
  const char* count;
  const char* curAcct;
  const char* isSave;
};

class OrderLoginSaveTest : public OrderLoginDlgTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(OrderLoginSaveTest, ASuccessfulLoginKeepsServerAndAccountButNeverThePassword) {
  const SaveCase& c = GetParam();
  WriteFile(kFile, c.ini);
  tradecore::SetAnswer("Order_InitialOrder", 1);
  COrderLoginDlg dialog;
  ModalScript script;
  script.OnDialog([&](CDialog& shown) {
    if (c.chooseServer >= 0) ChooseServer(shown, c.chooseServer);
    Fill(shown, c.account, kPassword, c.save);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_TRUE(dialog.OrderLogin());
  EXPECT_TRUE(dialog.m_strPassword.IsEmpty());
  EXPECT_EQ(Key("电信主站", "Pos"), c.pos);
  EXPECT_EQ(Key("SaveInfo", "Type_1"), c.list);
  EXPECT_EQ(Key("SaveInfo", "Count_1"), c.count);
  EXPECT_EQ(Key("SaveInfo", "CurAcctID_1"), c.curAcct);
  EXPECT_EQ(Key("SaveInfo", "IsSaveAcctID_1"), c.isSave);
  EXPECT_EQ(ReadFile(kFile).find(kPassword), std::string::npos);
  EXPECT_EQ(tradecore::CurrentServerPos(), dialog.m_nServerPos);
}

const std::string kLongList = [] {
  std::string list;
  for (int i = 0; i < 40; ++i) list += std::to_string(1000000 + i) + ";";  // 320 bytes
  return list;
}();

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderLoginSaveTest,
    ::testing::Values(
        SaveCase{"new_account_appended", ServersIni(), -1, "5678", -1, "2", "1234;5678;", "2", "5678", "1"},
        SaveCase{"known_account_not_repeated", ServersIni(), -1, "1234", -1, "2", "1234;", "1", "1234", "1"},
        SaveCase{"prefix_of_a_saved_account_is_new", ServersIni(), -1, "123", -1, "2", "1234;123;", "2", "123", "1"},
        SaveCase{"save_off_keeps_the_preset_and_grows_the_list", ServersIni(), 0, "5678", 0, "1", "1234;5678;", "2",
                 "1234", "0"},
        SaveCase{"no_preselection_keeps_the_stored_list", ServersIni("0"), 0, "5678", 1, "1", "1234;5678;", "2",
                 "5678", "1"},
        SaveCase{"long_list_round_trips", ServersIni("2", kLongList, "40"), -1, "5678", -1, "2",
                 kLongList + "5678;", "41", "5678", "1"},
        // A saved count past the list's accounts counts the accounts: the next never overflows.
        SaveCase{"count_beyond_the_list_counts_its_accounts", ServersIni("2", "1234;", "2147483647"), -1, "5678", -1,
                 "2", "1234;5678;", "2", "5678", "1"},
        SaveCase{"account_with_separator_not_saved", ServersIni(), -1, "56;78", -1, "2", "1234;", "1", "1234", "1"}),
    testing_support::CaseName());

// The settings file is a link the user made: the login stands, but the user is told that the
// account and server were not saved, and why; the file the link leads to is as it was.
TEST_F(OrderLoginDlgTest, ASaveTheSettingsFileRefusesIsToldAfterTheLogin) {
  std::filesystem::create_directories("elsewhere");
  WriteFile("elsewhere/servers.ini", ServersIni());
  std::filesystem::create_symlink(dir() / "elsewhere/servers.ini", kFile);
  tradecore::SetAnswer("Order_InitialOrder", 1);
  COrderLoginDlg dialog;
  ModalScript script;
  script.OnDialog([&](CDialog& shown) { Fill(shown, "5678", kPassword, 1); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  script.AnswerMessageBox(IDOK);
  EXPECT_TRUE(dialog.OrderLogin());
  EXPECT_EQ(script.MessageBoxTexts(),
            std::vector<std::string>{"设置未保存! \r\n设置文件是链接或不是普通文件, 不能写入. "});
  EXPECT_TRUE(std::filesystem::is_symlink(kFile));
  EXPECT_EQ(ReadFile("elsewhere/servers.ini"), ServersIni());
}

// The saved count says how many lines the account list shows: past the list's accounts they are
// empty, and a count far beyond the list does not ask for billions of them.
TEST_F(OrderLoginDlgTest, TheSavedCountGivesTheAccountLinesWithinBounds) {
  const auto linesFor = [&](const char* count) {
    WriteFile(kFile, ServersIni("2", "1234;5678;", count));
    COrderLoginDlg dialog;
    ModalScript script;
    std::vector<std::string> lines;
    script.OnDialog([&](CDialog& shown) {
      lines = Lines(shown, COrderLoginDlg::IDC_ACCOUNT);
      Press(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    return lines;
  };
  EXPECT_EQ(linesFor("1"), (std::vector<std::string>{"1234"}));
  EXPECT_EQ(linesFor("4"), (std::vector<std::string>{"1234", "5678", "", ""}));
  const std::vector<std::string> damaged = linesFor("2147483647");
  ASSERT_GT(damaged.size(), 2u);
  EXPECT_LT(damaged.size(), 1000u);
  EXPECT_EQ(std::vector<std::string>(damaged.begin(), damaged.begin() + 2), (std::vector<std::string>{"1234", "5678"}));
  EXPECT_EQ(std::count(damaged.begin(), damaged.end(), std::string()), static_cast<long>(damaged.size() - 2));
}

// A damaged count of servers or account types lists what the section holds: a count of a few
// thousand would otherwise list that many blank entries (and one of 2^31 never comes back).
TEST_F(OrderLoginDlgTest, AStoredCountBeyondTheEntriesListsTheEntriesThere) {
  std::string ini = ServersIni();
  ini.replace(ini.find("Count=3"), 7, "Count=5000");
  ini.replace(ini.find("[AcctType]\r\nCount=2"), std::string("[AcctType]\r\nCount=2").size(), "[AcctType]\r\nCount=5000");
  WriteFile(kFile, ini);
  COrderLoginDlg dialog;
  ModalScript script;
  script.OnDialog([&](CDialog& shown) {
    EXPECT_EQ(Lines(shown, COrderLoginDlg::IDC_SERVER_LIST), (std::vector<std::string>{"上海电信", "北京联通", "期权主站"}));
    EXPECT_EQ(Lines(shown, COrderLoginDlg::IDC_ACCT_TYPE), (std::vector<std::string>{"资金帐号", "客户号"}));
    Press(shown, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(OrderLoginDlgTest, AFilteredListWritesTheChosenEntrysOwnNumber) {
  WriteFile(kFile, ServersIni("3"));
  // Add a CTP stock-option server as entry 4, which the option filter lists beside entry 3.
  ASSERT_TRUE(WritePrivateProfileStringA("电信主站", "Count", "4", kFile));
  ASSERT_TRUE(WritePrivateProfileStringA("电信主站", "Name_4", "个股期权", kFile));
  ASSERT_TRUE(WritePrivateProfileStringA("电信主站", "Type_4", "5", kFile));
  for (const auto& [chosen, pos] : {std::pair{-1, "3"}, std::pair{1, "4"}}) {
    tradecore::SetAnswer("Order_InitialOrder", 1);
    COrderLoginDlg dialog;
    dialog.m_nCounterTypeFilter = kCounterJz;
    ModalScript script;
    script.OnDialog([&](CDialog& shown) {
      EXPECT_EQ(Lines(shown, COrderLoginDlg::IDC_SERVER_LIST), (std::vector<std::string>{"期权主站", "个股期权"}));
      if (chosen >= 0) ChooseServer(shown, chosen);
      Fill(shown, "88002", kPassword);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(dialog.OrderLogin());
    EXPECT_EQ(Key("电信主站", "Pos"), pos) << "the entry's number, not its listed position";
    EXPECT_EQ(tradecore::CurrentServerPos(), chosen < 0 ? 0 : chosen) << "TradeCore gets the listed position";
  }
}

TEST_F(OrderLoginDlgTest, AFailedLoginWritesNothingAndForgetsThePassword) {
  const std::string before = ServersIni();
  WriteFile(kFile, before);
  tradecore::SetAnswer("Order_InitialOrder", 0);
  COrderLoginDlg dialog;
  ModalScript script;
  script.OnDialog([&](CDialog& shown) { Fill(shown, "5678", kPassword); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.OrderLogin());
  EXPECT_FALSE(dialog.m_bLoginOK);
  EXPECT_TRUE(dialog.m_strPassword.IsEmpty());
  EXPECT_EQ(ReadFile(kFile), before);
}

// ServersIni() after a login of the preselected server with account 5678, saved.
std::string SavedIni() {
  std::string saved = ServersIni();
  const std::string from = "Type_1=1234;\r\nCount_1=1\r\nCurAcctID_1=1234\r\n";
  saved.replace(saved.find(from), from.size(), "Type_1=1234;5678;\r\nCount_1=2\r\nCurAcctID_1=5678\r\n");
  return saved;
}

TEST_F(OrderLoginDlgTest, TheRestOfTheFileKeepsItsBytes) {
  WriteFile(kFile, ServersIni());
  tradecore::SetAnswer("Order_InitialOrder", 1);
  COrderLoginDlg dialog;
  ModalScript script;
  script.OnDialog([&](CDialog& shown) { Fill(shown, "5678", kPassword); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_TRUE(dialog.OrderLogin());
  EXPECT_EQ(ReadFile(kFile), SavedIni());
}

// The disk holds the file's size and a few bytes more (the save needs 5): without room for the
// whole save the file keeps the old server and account whole and the user is told; with room the
// whole new state is saved. The login stands either way.
TEST_F(OrderLoginDlgTest, ASaveTheDiskCannotHoldWholeLeavesTheOldStateWhole) {
  struct Case {
    rlim_t room;
    bool saved;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{5, true}, Case{8, true}}) {
    SCOPED_TRACE("room for " + std::to_string(c.room) + " bytes more");
    WriteFile(kFile, ServersIni());
    tradecore::SetAnswer("Order_InitialOrder", 1);
    COrderLoginDlg dialog;
    ModalScript script;
    script.OnDialog([&](CDialog& shown) { Fill(shown, "5678", kPassword, 1); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    if (!c.saved) script.AnswerMessageBox(IDOK);
    {
      const testing_support::FileSizeLimit limit(std::filesystem::file_size(kFile) + c.room);
      EXPECT_TRUE(dialog.OrderLogin());
    }
    EXPECT_EQ(script.MessageBoxTexts(),
              c.saved ? std::vector<std::string>{} : std::vector<std::string>{"设置未保存! \r\n设置文件无法写入. "});
    EXPECT_EQ(ReadFile(kFile), c.saved ? SavedIni() : ServersIni())
        << "CurAcctID_1=" << Key("SaveInfo", "CurAcctID_1") << " Count_1=" << Key("SaveInfo", "Count_1")
        << " Type_1=" << Key("SaveInfo", "Type_1");
  }
}

TEST_F(OrderLoginDlgTest, TheProgressTimerStepsTheBarAndStopsOnceOkWasPressed) {
  WriteFile(kFile, ServersIni());
  testing_support::ManualClock clock;
  COrderLoginDlg dialog;
  ModalScript script;
  script.OnDialog([&](CDialog& shown) {
    CWnd* bar = shown.GetDlgItem(COrderLoginDlg::IDC_PROGRESS);
    bar->ShowWindow(SW_SHOW);
    shown.SetTimer(COrderLoginDlg::kProgressTimer, 100);
    for (int tick = 1; tick <= 3; ++tick) {
      clock.Advance(100);
      testing_support::PumpUntilIdle();
      EXPECT_EQ(bar->SendMessage(PBM_GETPOS), 10 * tick);
    }
    dialog.m_bOKPressed = true;  // as OK does
    for (int tick = 0; tick < 3; ++tick) {
      clock.Advance(100);
      testing_support::PumpUntilIdle();
    }
    EXPECT_EQ(bar->SendMessage(PBM_GETPOS), 40) << "one last step, then the timer is gone";
    Press(shown, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
