#pragma once
// A row's contract from its selectors: the strikes listed for its underlying (and month), its
// contract id (a stock option's from the exchange's table) with tooltip, tick, precision and
// quotes, the CZCE combinations' second leg, and what a choice in row 2 brings with it.
#include "Afx/CString.h"
#include "PanelControls.h"

namespace tradedesk {

struct PanelState;
class OptionCatalog;
class OrderReader;
class QuoteRegistration;
class VolumeHints;

// What follows a choice in row 2 besides its contract.
struct RowTwoChoice {
  bool refillsStrikes;  // the row's strikes listed again first
  bool showsSplit;      // the open/close split shown again
  bool followsCzce;     // a CZCE combination's second leg set again
};
inline constexpr RowTwoChoice kInstrumentChosen{true, true, true};
inline constexpr RowTwoChoice kMonthChosen{true, false, false};
inline constexpr RowTwoChoice kStrikeChosen{false, true, true};

class ContractSelector {
 public:
  ContractSelector(PanelControls& controls, PanelState& state, OptionCatalog& options, const OrderReader& reader,
                   QuoteRegistration& quotes, VolumeHints& hints)
      : c_(controls), state_(state), options_(options), reader_(reader), quotes_(quotes), hints_(hints) {}

  // The row's contract from its selectors, kept as the row's, with its quotes asked for.
  CString SelectOptionInstrument(PanelRow row, const CString& underlying);
  // The row's strike list for `underlying` (and, on option counters, the row's month).
  void FillStrikeList(PanelRow row, const CString& underlying);
  // Row 1 of a CZCE straddle or strangle from row 2's key and strike.
  void SetCzceComboLeg1(int strategy, const CString& key, const CString& strike);
  // Row 2's underlying or instrument `text` chosen.
  void ChooseRowTwo(const CString& text, const RowTwoChoice& choice);
  // Row 1's underlying chosen, its strikes listed again when asked.
  void ChooseRowOne(const CString& text, bool refillsStrikes);

 private:
  void LoadStrikesInto(CComboBox& strikes, const CString& key);

  PanelControls& c_;
  PanelState& state_;
  OptionCatalog& options_;
  const OrderReader& reader_;
  QuoteRegistration& quotes_;
  VolumeHints& hints_;
};

}  // namespace tradedesk
