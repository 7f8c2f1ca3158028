#pragma once
// What the exchange list's choice lists: the instruments of a plain order (the second chosen, as
// the list gives them), or the option underlyings and months of both rows with the strikes and
// contract of row 1; and the combination types the exchange offers.
#include "Afx/CString.h"

class CWnd;

namespace tradecore {
class InstrumentRecords;
}

namespace tradedesk {

struct PanelControls;
class OptionCatalog;
class ContractSelector;

class ExchangeLists {
 public:
  ExchangeLists(CWnd& panel, PanelControls& controls, OptionCatalog& options, ContractSelector& selector)
      : panel_(panel), c_(controls), options_(options), selector_(selector) {}

  // Lists what the selected exchange offers.
  void ExchangeChosen();

 private:
  void SelectSecondInstrument();
  void FillPlainInstruments(const CString& exchange);
  void FillOptionInstruments(const CString& exchange);
  void ListOptions(const tradecore::InstrumentRecords& instruments, bool stockOptions);
  void FillStrategies(const CString& exchange);

  CWnd& panel_;
  PanelControls& c_;
  OptionCatalog& options_;
  ContractSelector& selector_;
};

}  // namespace tradedesk
