#pragma once
// The quote side's order proposal: what a view hands the order panel to fill it (key or strategy
// id, market code, the symbols and prices of up to two legs, volume, directions, offset,
// combination index and the option and two-leg flags). The sender owns it.
#include <cstdint>
#include <vector>

#include "Afx/CString.h"

class COrderPriceAgent {
 public:
  CString m_strKey;                 // non-empty for a strategy order (its strategy id)
  unsigned char m_cMarket = 0;      // 'm' option and combination symbols, 9 futures, 27 SSE, 26 SZE
  CString m_strSymbol;              // leg 1: a quote symbol id or a combination id
  CString m_strSymbol2;             // leg 2, may be empty
  double m_dPrice = 0;              // price of leg 1
  double m_dPrice2 = 0;             // price of leg 2
  std::uint32_t m_nVolume = 0;
  std::vector<double> m_vecPrices;  // leg prices
  unsigned char m_bCovered = 0;     // non-zero: covered
  unsigned char m_cDirection = 0;   // leg 1: 1 buy, anything else sell
  unsigned char m_cDirection2 = 0;  // leg 2, same coding
  std::int32_t m_nComboIndex = 0;   // position in the panel's combination list; 0 and -1 none
  std::int16_t m_nOffset = 0;       // offset flag, meaning per message
  std::int32_t m_nTwoLegs = 0;      // 1: the record has a second leg
  std::int32_t m_nOption = 0;       // 1: option symbols
  // A strategy close order from the positions page: the strategy's type value, the leg-count
  // code of a two-leg order, and three values whose meaning is the receiver's (79, 79 and 1).
  std::uint16_t m_wStrategyType = 0;
  std::int32_t m_nLegCode = 0;
  std::int32_t m_nPriceKind = 0;
  std::int32_t m_nPriceKind2 = 0;
  std::int32_t m_nStrategyFlag = 0;
};
