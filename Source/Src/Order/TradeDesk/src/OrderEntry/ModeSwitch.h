#pragma once
// What the panel shows and lists for the logged-in counter family, its option mode and its
// combination type: the exchange and offset lists, the option box, the direction lists, row 1
// and the columns of each family.
#include <initializer_list>

#include "CounterFamily.h"

namespace tradedesk {

struct PanelControls;
class PanelToggles;
class ContractSelector;
class OrderReader;

class ModeSwitch {
 public:
  ModeSwitch(PanelControls& controls, PanelToggles& toggles, const OrderReader& reader, ContractSelector& selector)
      : c_(controls), toggles_(toggles), reader_(reader), selector_(selector) {}

  // The exchange and offset lists and the family's own controls, the selections kept.
  void ResetLists(CounterFamily family);
  // The option box as the family allows it; true in option mode.
  bool SetOptionBox(CounterFamily family);
  // Both direction lists for the family, option mode and (option counters) the covered box and
  // offset, with the hedge flag that goes with them; the kept texts are selected again.
  void RefillDirections(bool optionMode);
  // Row 1, the hedge, month and covered columns as the family and mode show them.
  void ShowRows(CounterFamily family, bool optionMode);
  // Row 1 as the combination type shows it.
  void ShowStrategy();
  // The CZCE combinations: row 1's action the same side of the other option type as row 2's.
  void MatchCzceAction();

 private:
  void RefillDirectionLists(std::initializer_list<const char*> items, std::initializer_list<const char*> items1);

  PanelControls& c_;
  PanelToggles& toggles_;
  const OrderReader& reader_;
  ContractSelector& selector_;
};

}  // namespace tradedesk
