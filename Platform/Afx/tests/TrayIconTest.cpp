// The tray icon as the updater drives it: added, given tips and balloons, clicked by the user,
// removed; without a system tray (offscreen) through the window layer's own table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <utility>
#include <vector>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace {

// The callback message the tray sends to the owner when its icon is clicked.
constexpr UINT WM_TRAY_NOTIFY = WM_USER + 1;

class CTrayOwner : public CWnd {
 public:
  // The window is created in the constructor, so m_hWnd can be used as soon as the owner exists.
  CTrayOwner() { CreateEx(0, nullptr, "PatchWarden", WS_OVERLAPPED, CRect(0, 0, 50, 50), nullptr, 0); }
  std::vector<std::pair<WPARAM, LPARAM>> notes;

 protected:
  // Each callback is recorded as a pair: wParam is the icon id and lParam the mouse or balloon
  // message.
  afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam) {
    notes.emplace_back(wParam, lParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTrayOwner, CWnd)
  ON_MESSAGE(WM_TRAY_NOTIFY, &CTrayOwner::OnTrayNotify)
END_MESSAGE_MAP()

NOTIFYICONDATAW Record(HWND owner, UINT flags) {
  // Every call in the first test uses icon id 1 and this icon handle value; the test later checks
  // the handle comes back unchanged.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = 1;
  data.uFlags = flags;
  data.uCallbackMessage = WM_TRAY_NOTIFY;
  data.hIcon = reinterpret_cast<HICON>(0x4321);
  return data;
}

TEST(TrayIconTest, AddTipBalloonAndDeleteAsTheUpdaterDoes) {
  ASSERT_FALSE(afx::UsesSystemTray()) << "offscreen there is no system tray";
  CTrayOwner owner;
  // Clears the journal, so the expected call list below starts with this test's first add.
  afx::ClearTrayCallJournal();
  NOTIFYICONDATAW data = Record(owner.m_hWnd, NIF_MESSAGE | NIF_ICON | NIF_TIP);
  std::wcsncpy(data.szTip, L"更新程序", 127);
  // Makes the next add fail as if the shell were not up; that refusal is the first journal entry.
  afx::SetTrayAddRefused(true);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data)) << "the shell is not up";
  afx::SetTrayAddRefused(false);
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
  // A second add with the same owner and id 1 is refused.
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data)) << "the id is taken";

  // A tip of 200 characters fills the record without a terminator: 127 are shown.
  data.uFlags = NIF_TIP;
  // Every element of szTip is filled, so there is no terminator; only 127 characters are kept.
  std::wmemset(data.szTip, L'新', std::size(data.szTip));
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data));
  std::vector<afx::TrayIconInfo> icons = afx::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].tip.size(), 127u * 2) << "127 double-byte characters";
  EXPECT_EQ(icons[0].icon, reinterpret_cast<HICON>(0x4321));
  EXPECT_EQ(icons[0].balloonsShown, 0);

  // A modify with only NIF_INFO sets the balloon fields and counts one balloon shown.
  data.uFlags = NIF_INFO;
  std::wcsncpy(data.szInfo, L"下载完成", 255);
  std::wcsncpy(data.szInfoTitle, L"通知", 63);
  data.dwInfoFlags = NIIF_INFO;
  data.uTimeout = 30000;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data));
  icons = afx::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].balloonTitle, "通知");
  EXPECT_EQ(icons[0].balloonText, "下载完成");
  EXPECT_EQ(icons[0].balloonTimeout, 30000u);
  EXPECT_EQ(icons[0].balloonsShown, 1);
  EXPECT_EQ(icons[0].tip.size(), 127u * 2) << "a balloon leaves the tip";

  NOTIFYICONDATAW wrongSize = data;
  // A cbSize that does not match the record makes the modify fail.
  wrongSize.cbSize = 88;
  EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &wrongSize));
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  // After the delete, both a second delete and a modify fail because id 1 is gone.
  EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &data));
  EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &data));
  EXPECT_TRUE(afx::TrayIcons().empty());

  // The journal has every call in order, with the texts as the shell took them.
  struct Call {
    DWORD message;
    BOOL result;
  };
  // One entry per call above, in order: refused add, add, duplicate add, tip modify, balloon
  // modify, wrong-size modify, delete, repeat delete, modify after delete.
  const Call expected[] = {{NIM_ADD, FALSE},    {NIM_ADD, TRUE},     {NIM_ADD, FALSE},    {NIM_MODIFY, TRUE},
                           {NIM_MODIFY, TRUE},  {NIM_MODIFY, FALSE}, {NIM_DELETE, TRUE},  {NIM_DELETE, FALSE},
                           {NIM_MODIFY, FALSE}};
  const std::vector<afx::TrayCall> journal = afx::TrayCallJournal();
  ASSERT_EQ(journal.size(), std::size(expected));
  for (std::size_t i = 0; i < journal.size(); ++i) {
    EXPECT_EQ(journal[i].message, expected[i].message) << i;
    EXPECT_EQ(journal[i].result, expected[i].result) << i;
    // The owner is recorded for refused calls as well as accepted ones.
    EXPECT_EQ(journal[i].given.owner, owner.m_hWnd) << i;
  }
  // Entry 1 is the accepted add, so it holds the first tip and the first flag set; entry 4 is the
  // balloon modify.
  EXPECT_EQ(journal[1].given.tip, "更新程序");
  EXPECT_EQ(journal[1].flags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
  EXPECT_EQ(journal[4].given.balloonText, "下载完成");
  EXPECT_EQ(journal[4].given.balloonTimeout, 30000u);
}

// The ANSI form of the call, with the tip copied into the char buffer within its size.
TEST(TrayIconTest, TheUsersClicksReachTheOwnerAsItsCallbackMessage) {
  CTrayOwner owner;
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = owner.m_hWnd;
  data.uID = 1;
  data.uFlags = NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = WM_TRAY_NOTIFY;
  std::snprintf(data.szTip, sizeof data.szTip, "%s", "下載進度");
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
  EXPECT_EQ(afx::TrayIcons().at(0).tip, "下載進度");
  // Each click reaches the owner through its callback message, with the icon id as wParam and the
  // click as lParam.
  for (UINT click : {WM_RBUTTONDBLCLK, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, NIN_BALLOONUSERCLICK}) {
    EXPECT_TRUE(afx::ClickTrayIcon(owner.m_hWnd, 1, click));
  }
  // There is no icon 2, so the call fails and nothing reaches the owner.
  EXPECT_FALSE(afx::ClickTrayIcon(owner.m_hWnd, 2, WM_LBUTTONDOWN)) << "no icon 2";
  // Queued messages are run before the recorded notes are compared.
  testing_support::PumpUntilIdle();
  const std::vector<std::pair<WPARAM, LPARAM>> expected = {
      {1, WM_RBUTTONDBLCLK}, {1, WM_LBUTTONDBLCLK}, {1, WM_RBUTTONDBLCLK}, {1, NIN_BALLOONUSERCLICK}};
  EXPECT_EQ(owner.notes, expected);

  owner.DestroyWindow();
  // Destroying the owner window removes its icon, so later clicks on it fail.
  EXPECT_TRUE(afx::TrayIcons().empty()) << "the icon goes with its window";
  EXPECT_FALSE(afx::ClickTrayIcon(data.hWnd, 1, WM_LBUTTONDOWN));
  // An add naming a destroyed window is refused.
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << "no window to report to";
}

}  // namespace
