#pragma once
// The close order a double-click on a summary or combination row prepares through the price
// bridge, handed over again when the prepared symbol's quote is recovered.
#include <cstdint>

#include "Afx/AfxWin.h"
#include "HubClient/QuoteRecords.h"
#include "PageState.h"
#include "PositionList.h"
#include "QuoteWatch.h"

namespace positions {

class ClickOrder {
 public:
  ClickOrder(PositionList& list, PageState& state, QuoteWatch& watch) : list_(list), state_(state), watch_(watch) {}

  // A double-click on `row` of the shown list.
  void Prepare(int row);
  // A recovered quote: the prepared order once more when it is the prepared symbol's.
  void OnRecovery(const CMemoryInfo& info);

 private:
  PositionList& list_;
  PageState& state_;
  QuoteWatch& watch_;
  unsigned short priceItem_ = 0;
  std::int32_t volume_ = 0;
  bool rowLong_ = false;
  // The symbol the last double-click prepared a close order for.
  CString symbol_;
  unsigned char market_ = 0;
  bool prepared_ = false;
};

}  // namespace positions
