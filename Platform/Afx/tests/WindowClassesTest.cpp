// Classes registered as copies of others, and top-level windows found by class and title.
#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace {

constexpr UINT IDD_UPDATER = 9201;
// The last field names the window class; the test below registers that class before the dialog is
// created, and GetClassName confirms it.
const afx::DialogTemplateRegistration g_updaterTemplate({
    IDD_UPDATER, "PatchWarden", WS_POPUP | WS_CAPTION, 0, 0, 100, 60, "宋体", 9,
    {{IDOK, WC_BUTTON, "确定", WS_VISIBLE | WS_TABSTOP, 10, 10, 40, 14}}, "PatchWarden"});

class CUpdaterDlg : public CDialog {
 public:
  CUpdaterDlg() : CDialog(IDD_UPDATER) {}
  int cancels = 0;
  // Counting here, instead of ending the dialog, shows that WM_CLOSE still reaches OnCancel.
  void OnCancel() override { ++cancels; }
};

TEST(WindowClassesTest, ACopyOfTheDialogClassMakesDialogsFoundByItsName) {
  WNDCLASS wc{};
  // The dialog class's registration is read and then registered again under a new name.
  ASSERT_TRUE(GetClassInfo(AfxGetInstanceHandle(), WC_DIALOG, &wc));
  wc.lpszClassName = "PatchWarden";
  ASSERT_NE(RegisterClass(&wc), 0);
  EXPECT_EQ(RegisterClass(&wc), 0) << "the name is taken";
  EXPECT_TRUE(AfxRegisterClass(&wc)) << "already registered counts as done";

  CUpdaterDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_UPDATER));
  dlg.SetWindowText("9001-PWX");
  char name[32];
  // 11 is the length of "PatchWarden", not counting the terminator.
  EXPECT_EQ(GetClassName(dlg.m_hWnd, name, sizeof name), 11);
  EXPECT_STREQ(name, "PatchWarden");
  EXPECT_NE(dlg.GetDlgItem(IDOK), nullptr);
  dlg.SendMessage(WM_CLOSE);
  EXPECT_EQ(dlg.cancels, 1) << "it still closes as a dialog does";

  CWnd plain;
  plain.Create(nullptr, "9001-PWX", WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50), nullptr, 0);
  CWnd child;
  child.Create(nullptr, "child title", WS_CHILD, CRect(0, 0, 5, 5), &plain, 1);

  struct Case {
    const char* className;
    const char* title;
    HWND expected;
  };
  // Class and title match without regard to case. With no class given, the title matches both the
  // dialog and plain, and the newer window wins; a class alone or a title alone is enough.
  const Case cases[] = {
      {"PatchWarden", "9001-PWX", dlg.m_hWnd},
      {"patchwarden", "9001-pwx", dlg.m_hWnd},
      {"PatchWarden", nullptr, dlg.m_hWnd},
      {nullptr, "9001-PWX", plain.m_hWnd},  // the newest of the two
      {WC_DIALOG, "9001-PWX", nullptr},
      {"PatchWarden", "9002-PWX", nullptr},
      {nullptr, "child title", nullptr},  // only top-level windows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className ? c.className : "(any)") + " / " + (c.title ? c.title : "(any)"));
    EXPECT_EQ(FindWindow(c.className, c.title), c.expected);
  }
  // The class lookup maps the found handle back to its CWnd object.
  EXPECT_EQ(CWnd::FindWindow("PatchWarden", nullptr), &dlg);

  dlg.DestroyWindow();
  // Once the dialog is destroyed nothing of the class is found, and the class can then be
  // unregistered.
  EXPECT_EQ(FindWindow("PatchWarden", nullptr), nullptr);
  EXPECT_TRUE(UnregisterClassA("PatchWarden", nullptr));
}

LRESULT OwnProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

TEST(WindowClassesTest, AClassWithItsOwnProcedureIsRefused) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &OwnProcedure;
  wc.lpszClassName = "OwnProcedure";
  // A procedure of its own gets 0, while DefWindowProcA is accepted below.
  EXPECT_EQ(RegisterClass(&wc), 0);
  wc.lpfnWndProc = &DefWindowProcA;  // a plain window under a name of its own
  wc.lpszClassName = "9001";
  ASSERT_NE(RegisterClass(&wc), 0);
  CWnd main;
  ASSERT_TRUE(main.Create("9001", "交易终端", WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50), nullptr, 0));
  EXPECT_EQ(FindWindow("9001", nullptr), main.m_hWnd);
  // An unknown class name makes GetClassInfo fail.
  EXPECT_FALSE(GetClassInfo(nullptr, "NoSuchClass", &wc));
  main.DestroyWindow();
  UnregisterClassA("9001", nullptr);
}

}  // namespace
