#pragma once
// Quote values as the quote side hands them out: a K9Format is one value tagged with its 16-bit
// item number.
//
// The item number travels in the first two bytes: b0 carries the high part in its low three bits
// and its top two bits, b1 the low byte, so items 0 to 8191 can be told apart.
#include <vector>

#include "Win32/Types.h"

class K9Format {
 public:
  static constexpr WORD kMaxItemNo = 8191;

  K9Format() = default;
  // An item above kMaxItemNo keeps only the bits the encoding has room for.
  K9Format(WORD itemNo, double value);

  WORD GetItemNo() const;
  double GetDouble() const { return value_; }
  operator double() const { return value_; }  // NOLINT: read as a double, as callers do

  BYTE b0 = 0;
  BYTE b1 = 0;

 private:
  double value_ = 0.0;
};

// The value of `itemNo` among `values`; false when it is not there.
bool FindK9Value(const std::vector<K9Format>& values, WORD itemNo, double& value);
