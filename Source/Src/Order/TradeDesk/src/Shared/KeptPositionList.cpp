/*
 * Keeps a copy of TradeCore's position list in step through mark_, which
 * Order_TakeChangedPositions uses to hand over only what changed.
 */
#include "KeptPositionList.h"

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

const std::vector<CThostFtdcInvestorPositionFieldEx>& KeptPositionList::Current() {
  Order_TakeChangedPositions(
      mark_, [this] { positions_.clear(); },
      [this](std::size_t place, const CThostFtdcInvestorPositionFieldEx& position) {
        // A place past the end grows the copy.
        if (place >= positions_.size()) positions_.resize(place + 1);
        positions_[place] = position;
      });
  return positions_;
}

}  // namespace tradedesk
