#pragma once
// The order panel's parts, each with one job, made together with the panel and wired to each
// other: the panel's handlers call them in the order its messages ask.
#include "ContractSelector.h"
#include "ExchangeLists.h"
#include "ModeSwitch.h"
#include "OptionCatalog.h"
#include "OrderConfirmation.h"
#include "OrderFlow.h"
#include "OrderReader.h"
#include "OrderSenders.h"
#include "PanelColours.h"
#include "PanelControls.h"
#include "PanelLayout.h"
#include "PanelQuotes.h"
#include "PanelStart.h"
#include "PanelState.h"
#include "PanelToggles.h"
#include "ProposalFill.h"
#include "VolumeHints.h"

namespace tradedesk {

struct PanelParts {
  PanelParts(CWnd& panel, SymbolQuoteDataObserver& observer)
      : quotes(panel, observer, prices, toggles),
        lists(panel, controls, options, selector),
        confirmation(panel, controls, reader, state, toggles),
        layout(panel, controls, toggles) {}

  PanelControls controls;
  PanelState state;
  PanelStart start;       // owns the fonts the toggle buttons draw with: made first, goes last
  PanelToggles toggles;
  OptionCatalog options;
  OrderReader reader{controls, options};
  PanelColours colours{controls, toggles};
  RowPrices prices{controls, state};
  QuoteRegistration quotes;
  VolumeHints hints{controls, state, reader, toggles};
  ContractSelector selector{controls, state, options, reader, quotes, hints};
  ExchangeLists lists;
  ModeSwitch modes{controls, toggles, reader, selector};
  OrderSenders senders{controls, reader, state, toggles};
  OrderConfirmation confirmation;
  OrderFlow flow{controls, reader, confirmation, senders, toggles};
  PanelLayout layout;
  ProposalFill proposals{controls, state, selector, quotes, colours};
};

}  // namespace tradedesk
