#pragma once
// The money bar's parts, each with one job: the chosen captions and their settings file, the
// fonts, the instruments registered for quotes, the refresh watch, the own-rate margin's timer
// and the login-time position query's latch. The bar owns them and calls them from its handlers.
#include <cstdint>
#include <memory>
#include <set>

#include "Afx/AfxWin.h"
#include "TradeCore/EditControls.h"
#include "TradeCore/TradeCoreRecords.h"

namespace tradedesk {

// The display text of one caption over the account record, on the current counter's group.
CString BarCaptionText(const CString& name, const AccountAmountInfo& info);

// The captions the user may choose and those chosen, per counter group (0 FO, 1 SO, 2 STK), read
// from and saved to the bar's settings file.
class BarColumns {
 public:
  // The group drawn on the current counter.
  static int CurrentGroup();
  void Load();
  // The chosen captions of a group (out of range: none).
  const CStringArray& Chosen(int group) const;
  // Asks the user through the column chooser; true when a new choice was taken (and saved,
  // except on the stock counters).
  bool Choose(CWnd& owner);

 private:
  // Writes `titles` as the group's choice (not on the stock counters); false when the settings
  // file refused them (the reason for GetLastError).
  bool Save(int group, const CStringArray& titles) const;

  CStringArray choosable_[3];
  CStringArray chosen_[3];
};

// The bar's three fonts ("宋体", bold): captions, figures and the larger available figure.
class BarFonts {
 public:
  // Made once, on the bar's context.
  void Make(CWnd& bar);
  CFont* Caption() const { return caption_.get(); }
  CFont* Value() const { return value_.get(); }
  CFont* Big() const { return big_.get(); }

 private:
  std::unique_ptr<CFont> caption_;
  std::unique_ptr<CFont> value_;
  std::unique_ptr<CFont> big_;
};

// The instruments the bar asked quote pushes for, each once.
class InstrumentRegistry {
 public:
  // True the first time an instrument is named.
  bool Add(const CString& instrument) { return registered_.insert(instrument.str()).second; }
  bool Has(const CString& instrument) const { return registered_.count(instrument.str()) != 0; }

 private:
  std::set<std::string> registered_;
};

// Watches while account updates keep coming: a watch goes on while the last update is recent and
// the first one not too long ago, else it ends. Ticks are unsigned: a tick "ahead" of the clock
// reads as a large gap, never a negative one.
class RefreshWatch {
 public:
  // An update at `now` (the first of a wait starts it).
  void NoteUpdate(std::uint32_t now);
  // One look of the watch at `now`: true to look again, false when the wait is over.
  bool KeepWatching(std::uint32_t now);
  bool Waiting() const { return waiting_; }

 private:
  bool waiting_ = false;
  std::uint32_t lastUpdate_ = 0;
  std::uint32_t firstPending_ = 0;
};

// The delay of the own-rate margin's timer: the first event arms it short, events while it is
// pending arm it long, so a burst of events runs the computation once after the last.
class OwnRateMarginDelay {
 public:
  // The delay of the timer armed for an event now.
  unsigned Arm();
  // The computation ran.
  void Ran() { pending_ = false; }

 private:
  bool pending_ = false;
};

// The "刷新" button, placed just past the last drawn cell.
class RefreshButton {
 public:
  // Made once, at the row's left plus 780.
  void Make(CWnd& bar, CFont* font, UINT id);
  // Moves the button to `x` when it stands elsewhere.
  void PlaceAt(int x, int top, int height);
  // Keeps the button's place and fits it to a new height of the bar.
  void Fit(const CRect& client);

 private:
  std::unique_ptr<CButtonEx> button_;
  int left_ = 0;
};

struct BarParts {
  BarColumns columns;
  BarFonts fonts;
  InstrumentRegistry registry;
  RefreshWatch refresh;
  OwnRateMarginDelay ownRateMargin;
  RefreshButton button;
  // The figures' colour of the current colour scheme.
  COLORREF figureColour = RGB(255, 255, 255);
  // Until the login-time chain ends, a login asks the counter for the position details again.
  bool loginPositionPending = true;
};

}  // namespace tradedesk
