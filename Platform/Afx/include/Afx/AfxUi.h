#pragma once
// The window layer's own services: the message pump, the one hook that every message box,
// modal dialog and pop-up menu goes through, pictures of windows, and the wait cursor count.
// The program creates the QApplication before its first window.
#include <string>
#include <vector>

#include "Afx/CWnd.h"

class CDialog;
class QWidget;

namespace afx {

struct MessageBoxInfo {
  HWND owner;
  std::string text;     // process code page
  std::string caption;  // process code page
  UINT type;            // MB_ buttons, icon and default button
};

struct MenuItemInfo {
  UINT id;
  std::string text;  // process code page
  UINT flags;        // MF_ flags
  std::vector<MenuItemInfo> children;
};

struct PopupMenuInfo {
  HWND owner;
  int x, y;
  UINT flags;
  std::vector<MenuItemInfo> items;
};

// Stands in for the user in front of every nested loop.
class ModalHandler {
 public:
  virtual ~ModalHandler() = default;
  // Returns the button pressed (IDOK, IDYES, ...).
  virtual int MessageBox(const MessageBoxInfo& box) = 0;
  // The dialog is up, initialised and shown; act on it (fill controls, click buttons, ...).
  virtual void DialogShown(CDialog& dialog) = 0;
  // The dialog's loop ran out of messages and due timers with the dialog still open; returns
  // the result to end it with.
  virtual int DialogStalled(CDialog& dialog) = 0;
  // Returns the id chosen, 0 for none.
  virtual UINT PopupMenu(const PopupMenuInfo& menu) = 0;
};

// Installs `handler` (null: real message boxes, dialogs and menus); returns the previous one.
ModalHandler* SetModalHandler(ModalHandler* handler);
ModalHandler* GetModalHandler();

// Ends every message box open now as its close box would, without a button: a box with Cancel or
// with Yes and No answers IDCANCEL, an OK box IDOK. (A box a modal handler answers is never open.)
void EndMessageBoxes();

// Processes Qt's pending events and then at most one posted message or due timer.
// True when it dispatched something.
bool PumpMessage();
// Pumps until no posted message and no due timer is left; returns the count dispatched. Stops
// after `limit` messages, so two windows that keep posting to each other cannot hang a caller.
int PumpUntilIdle(int limit = 100000);

// While alive, the UI thread's pumps at the level that made it run all but the windows' own
// timers, which stay due until it ends: a caller waiting there keeps the thread's timers, posted
// and sent messages and input going without a window's timer running inside the window's own work.
// A loop started from what runs meanwhile (a modal box) runs everything. UI thread only.
class WindowTimersHeld {
 public:
  WindowTimersHeld();
  ~WindowTimersHeld();
  WindowTimersHeld(const WindowTimersHeld&) = delete;
  WindowTimersHeld& operator=(const WindowTimersHeld&) = delete;

 private:
  int before_;
};

// Writes what the window shows, its children included, as a PNG file.
bool SaveWindowImage(HWND window, const std::string& path);
// Writes each visible top-level window as "<folder>/window-<n>-<class>.png"; returns the paths.
std::vector<std::string> SaveWindowImages(const std::string& folder);

// How many wait cursors are shown now (0: the normal cursor).
int WaitCursorDepth();

// Top-level windows alive now, oldest first.
std::vector<HWND> TopLevelWindows();

// The Qt widget behind a window (null when there is none), for tests that act as a user would
// and for the host's window.
QWidget* WidgetOf(HWND window);

}  // namespace afx
