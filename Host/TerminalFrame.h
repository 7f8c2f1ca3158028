#pragma once
// The terminal's main window, as the main application lays out its trading views: the order
// view across the top, the returns view and a tab set of the account views and the intraday
// chart side by side under it, and the money bar along the bottom. Each view is made through
// its runtime class by name, from the libraries the host loaded; a class no library registers
// leaves its place empty.
// While it stands it is the application's frame that the views and their dialogs find (the shared
// state's static and active frame, TradeCore's static frame): what they post to the application
// reaches it, and a dialog they give it as parent closes with it.
#include <functional>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "ExerciseOpener.h"

class CTerminalFrame : public CFrameWnd {
 public:
  // The places a view can take.
  enum class Area { Top, Left, Tabs, Bottom };
  struct Pane {
    const char* className;
    Area area;
    const char* tabCaption;  // the tab of a view in the tab set
  };

  // Creates the window and the views of `panes` that exist; false when the window could not be
  // made. The frame deletes itself with its window.
  BOOL CreateTerminal(const char* title, const std::vector<Pane>& panes, const CRect& place);
  // The shown view of that runtime class, or null.
  CView* ViewOf(const char* className) const;
  // Switches the tab set to its tab `index`, as a click on the tab does.
  void SelectTab(int index);
  CTabCtrl& Tabs() { return tabs_; }
  // Runs `tick` every `milliseconds` on the UI thread while the window lives.
  void SetTicker(std::function<void()> tick, UINT milliseconds);

  void RecalcLayout(BOOL bNotify = TRUE) override;

 protected:
  afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  // The positions page's "行权".
  afx_msg LRESULT OnExerciseAsked(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct Placed {
    std::string className;
    Area area;
    CView* view;
  };
  void ShowTabPage(int index);
  // Makes this window the frame the views find, or, when it goes, no longer.
  void StandAsApplicationFrame(bool standing);

  CTabCtrl tabs_;
  CFont tabFont_;
  std::vector<Placed> placed_;
  std::vector<CView*> tabViews_;
  std::function<void()> tick_;
  ExerciseOpener exercise_;
};
