#pragma once
// What window tests share: pumping the message queue, keys as a user presses them, and pictures
// of windows.
#include <string>

#include "Afx/AfxWin.h"

namespace testing_support {

// Pumps posted messages and due timers until none is left; fails the test when the pump had to
// stop at its limit (two windows that keep posting to each other).
int PumpUntilIdle();

// Puts the focus on `window` and presses and releases `qtKey` (a Qt::Key) there, as a user would.
void PressKey(CWnd& window, int qtKey, bool shift = false);

// The mouse as a user moves it: points are in the window's client coordinates. The events go
// through Qt as real ones do (focus follows a click), so windows get their mouse messages.
void Click(CWnd& window, POINT at);
void DoubleClick(CWnd& window, POINT at);
// Presses and releases the right button and then asks for the context menu, as Qt does.
void RightClick(CWnd& window, POINT at);
// Clicks the middle of the control `id` of a dialog and pumps what the click posted; false when the
// dialog has no such control.
bool ClickDialogItem(CWnd& dialog, int id);
// The control `id` of a dialog as the class it was made as, found as a user finds it, by its id and
// not through the dialog's members; null when the dialog has no such control or it is of another
// class.
template <class Control>
Control* DialogItem(const CWnd& dialog, int id) {
  return dynamic_cast<Control*>(dialog.GetDlgItem(id));
}
// Clicks (or double-clicks) the middle of a cell of a list control; false when the cell is not shown.
bool ClickListCell(CWnd& list, int row, int column, bool doubleClick = false);
// A double-click as a user makes it: two left clicks at one point, the second press half the
// double-click time after the first, given to the top-level window as the windowing system gives
// them. Qt itself makes the second press a double-click and hands each event to the control under
// the mouse at that moment, so a control the first click disabled gets nothing of the second.
// Both pump what the clicks posted; false when there is no such control or cell shown.
bool DoubleClickDialogItem(CWnd& dialog, int id);
bool DoubleClickListCellAsUser(CWnd& list, int row, int column);
// Clicks the middle of button `index` of the `count` buttons side by side in a list's cell.
bool ClickListCellButton(CWnd& list, int row, int column, int index, int count);
// Presses the left button at `from` in one window, moves to `to` in another and releases there.
void Drag(CWnd& source, POINT from, CWnd& target, POINT to);
// Rests the mouse at a point of the window until Qt asks what tip to show there.
void Hover(CWnd& window, POINT at);
// Types text (process code page) into the focused window, one key press and release per character.
void TypeText(const char* processText);
// Puts the focus on `window` and types text there.
void TypeInto(CWnd& window, const char* processText);
// Opens a combo box's list and clicks its entry `index`, as a user picks one: the parent gets
// CBN_SELCHANGE. False when the window is no combo box or has no such entry.
bool PickComboEntry(CWnd& combo, int index);
// Clicks entry `index` of a list box, as a user picks one: the parent gets LBN_SELCHANGE when the
// box notifies. False when the window is no list box or has no such entry.
bool ClickListBoxEntry(CWnd& list, int index);

// What the user sees, not what the style says: whether the window's widget is drawn, that is
// it and every parent up to its top-level window are shown and that top-level window is shown.
// Visibility assertions use this, so a widget Qt shows while the style says hidden is caught.
bool IsDrawn(HWND window);
inline bool IsDrawn(const CWnd& window) { return IsDrawn(window.m_hWnd); }
// Whether the pixels of the window's rectangle in its top-level window's picture differ from
// what its parent draws there alone: the window leaves a mark on screen.
bool LeavesPixels(HWND window);
inline bool LeavesPixels(const CWnd& window) { return LeavesPixels(window.m_hWnd); }

// How wide the text drawn in a cell of a list control is, in pixels: from the first to the last
// column of the cell (its grid lines aside) holding a pixel of another colour than most of it.
// -1 without the list.
int DrawnCellTextWidth(CWnd& list, int row, int column);
// The width of `processText` in the font the list draws its cells in; -1 without the list.
int TextWidthInListFont(CWnd& list, const char* processText);

// Writes a picture of the window as "<name>.png" into the folder named by TK_PICTURE_DIR, or the
// current directory; returns the path, empty when it could not be written.
std::string SaveWindowPicture(CWnd& window, const std::string& name);

}  // namespace testing_support
