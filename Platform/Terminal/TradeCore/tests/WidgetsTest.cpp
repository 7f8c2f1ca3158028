// The order panel's controls as a user works them: the toggle button's click notification, the
// preset list of the edit, completion of typed instruments and the combo box's tip.
#include <QImage>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/EditControls.h"
#include "TradeCore/VQDButton.h"

namespace {

// OnToggle records the sender's idFrom, so one click on the button made with this id shows up as
// "toggle 101".
constexpr UINT kButtonId = 101;
constexpr UINT kEditId = 2005;
// Attach finds its combo box by this id among the panel's children, so each test that attaches
// creates the combo box with it first.
constexpr UINT kComboId = 2000;

// A shown top-level window that parents the controls under test and records, in arrival order, the
// click notifications it gets.
class Panel : public CWnd {
 public:
  BOOL Make() {
    // Made without a parent, 300 by 200, and shown so that clicks, hovers and paints reach its
    // children; the tests assert on the result.
    if (!CreateEx(0, nullptr, "下单", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0)) return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
  }
  std::vector<std::string> events;

 protected:
  afx_msg void OnToggle(NMHDR* header, LRESULT*) { events.push_back("toggle " + std::to_string(header->idFrom)); }
  DECLARE_MESSAGE_MAP()
};

// Only NM_VQDBUTTON_CLICK from kButtonId reaches OnToggle, so events counts that button's clicks
// alone.
BEGIN_MESSAGE_MAP(Panel, CWnd)
  ON_NOTIFY(NM_VQDBUTTON_CLICK, kButtonId, &Panel::OnToggle)
END_MESSAGE_MAP()

COLORREF PixelAt(CWnd& window, int x, int y) {
  // Saves the window's picture as a PNG in a temporary folder and reads one pixel of it back
  // through Qt; a failed save or load gives CLR_NONE, so the comparison fails.
  testing_support::TempDir folder;
  const std::string path = (folder.path() / "window.png").string();
  if (!afx::SaveWindowImage(window.GetSafeHwnd(), path)) return CLR_NONE;
  const QImage picture(QString::fromStdString(path));
  if (picture.isNull()) return CLR_NONE;
  const QRgb pixel = picture.pixel(x, y);
  return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)), static_cast<BYTE>(qBlue(pixel)));
}

TEST(VQDButtonTest, AClickOverTheButtonTellsTheParentOnceAndTheStateIsTheParents) {
  Panel panel;
  ASSERT_TRUE(panel.Make());
  CFont font;
  font.CreatePointFont(120, "宋体");
  CVQDButton button(&font, FALSE);
  ASSERT_TRUE(button.Create("指定价", WS_VISIBLE, CRect(10, 10, 90, 40), &panel, kButtonId));
  button.ChangeBackColor(RGB(255, 200, 200));
  // Pumped first so the new back colour is painted before the picture is taken.
  testing_support::PumpUntilIdle();
  EXPECT_EQ(PixelAt(button, 5, 5), RGB(255, 200, 200));

  // The point is in the button's own coordinates, inside its 80 by 30 client area.
  testing_support::Click(button, POINT{40, 15});
  testing_support::PumpUntilIdle();
  EXPECT_EQ(panel.events, (std::vector<std::string>{"toggle 101"}));
  // A click only notifies: the state stays FALSE until the parent calls SetState, as it does
  // further down.
  EXPECT_FALSE(button.GetState()) << "the parent switches the state";

  // Pressed over the button, released away from it: no click.
  testing_support::Drag(button, POINT{40, 15}, panel, POINT{200, 150});
  testing_support::PumpUntilIdle();
  // Still one event, because the release at 200,150 lands outside the button.
  EXPECT_EQ(panel.events.size(), 1u);

  button.SetState(TRUE);
  EXPECT_TRUE(button.GetState());
}

// chosen is the 1-based menu item, in SetDropList order: 1 gives 市价 and 3 gives 5.0; text is what
// the edit must then hold.
struct PresetCase {
  const char* name;
  UINT chosen;  // menu item, 0: dismissed
  const char* text;
};

class EditListTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(EditListTest, ADoubleClickOffersThePresetsAndTheOneChosenIsTheText) {
  const PresetCase& c = GetParam();
  Panel panel;
  ASSERT_TRUE(panel.Make());
  CEditList edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 110, 30), &panel, kEditId));
  edit.SetWindowText("47000");
  edit.SetDropList({"市价", "1.0", "5.0"});
  // The script is set up before the double click so that the popup menu it opens is answered with
  // c.chosen.
  testing_support::ModalScript script;
  script.ChooseMenuItem(c.chosen);
  testing_support::DoubleClick(edit, POINT{20, 8});
  testing_support::PumpUntilIdle();

  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(c.text));
  ASSERT_EQ(script.Shown().size(), 1u);
  // One menu, listing all three presets in the order they were given.
  ASSERT_EQ(script.Shown()[0].menu.size(), 3u);
  EXPECT_EQ(script.Shown()[0].menu[0].text, "市价");
}

// "dismissed" picks nothing, so the edit keeps the 47000 it had before the double click.
INSTANTIATE_TEST_SUITE_P(Choices, EditListTest,
                         ::testing::Values(PresetCase{"market_price", 1, "市价"}, PresetCase{"third", 3, "5.0"},
                                           PresetCase{"dismissed", 0, "47000"}),
                         testing_support::CaseName());

struct CompletionCase {
  const char* name;
  const char* typed;
  const char* shown;
};

class AutoCompleteTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(AutoCompleteTest, TypedTextIsCompletedFromTheWordList) {
  const CompletionCase& c = GetParam();
  Panel panel;
  ASSERT_TRUE(panel.Make());
  CXTipComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 150, 200), &panel, kComboId));
  // Attached after the combo box exists, because Attach looks it up by id under the panel.
  CAutoComplete words;
  ASSERT_TRUE(words.Attach(&panel, kComboId));
  for (const char* word : {"cu2001", "cu2002", "al2001"}) words.AddWord(word);

  // Focus comes first so that the typed keys go to the combo box's edit.
  combo.SetFocus();
  testing_support::TypeText(c.typed);
  testing_support::PumpUntilIdle();
  CString text;
  combo.GetWindowText(text);
  EXPECT_EQ(text, CString(c.shown));
}

// "c" becomes cu2001, the first match in list order. "AL" becomes al2001, the word as it is
// listed. "zn" matches no word and stays as typed.
INSTANTIATE_TEST_SUITE_P(Words, AutoCompleteTest,
                         ::testing::Values(CompletionCase{"first_match", "c", "cu2001"},
                                           CompletionCase{"typing_on_replaces_the_completion", "cu2002", "cu2002"},
                                           CompletionCase{"without_regard_to_case", "AL", "al2001"},
                                           CompletionCase{"no_word", "zn", "zn"}),
                         testing_support::CaseName());

// A plain CComboBox with the right id is refused, and so is an id that no child has.
TEST(AutoCompleteAttachTest, OnlyTheCompletingComboBoxTakesAWordList) {
  Panel panel;
  ASSERT_TRUE(panel.Make());
  CComboBox plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 150, 200), &panel, kComboId));
  CAutoComplete words;
  EXPECT_FALSE(words.Attach(&panel, kComboId));
  EXPECT_FALSE(words.Attach(&panel, 9999));
}

// The tip shown when the mouse rests on the combo box; empty for none. (A tip shown before marks
// "nothing new shown", as a hidden tip fades out on Qt's timer.)
std::string TipOver(CWnd& combo) {
  QToolTip::showText(QPoint(0, 0), QStringLiteral("-"));
  testing_support::Hover(combo, {10, 10});
  // The text is read back through win32::FromUtf8 so it compares with the texts given to
  // SetToolTip.
  const std::string shown = win32::FromUtf8(QToolTip::text().toStdString());
  // Hidden again so the next call starts from its own marker.
  QToolTip::hideText();
  return shown == "-" ? std::string() : shown;
}

TEST(XTipComboBoxTest, TheTipSetLastShowsWhereTheMouseRests) {
  Panel panel;
  ASSERT_TRUE(panel.Make());
  CXTipComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 150, 200), &panel, kComboId));
  testing_support::PumpUntilIdle();
  // No tip has been set yet, so hovering shows nothing new.
  EXPECT_EQ(TipOver(combo), "");

  combo.SetToolTip("铜2001");
  EXPECT_EQ(TipOver(combo), "铜2001");
  combo.SetToolTip("铝2001");
  EXPECT_EQ(TipOver(combo), "铝2001") << "a new tip replaces the old";
  combo.SetToolTip("");
  EXPECT_EQ(TipOver(combo), "") << "an empty text removes the tip";
}

}  // namespace
