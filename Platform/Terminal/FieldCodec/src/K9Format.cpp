/*
 * Packs an item number into the tag bytes b0 and b1 and unpacks it again; FindK9Value returns the
 * value of the first entry whose unpacked number matches.
 */
#include "FieldCodec/K9Format.h"

K9Format::K9Format(WORD itemNo, double value) : value_(value) {
  // Keeps bits 8 to 12; for example item 3000 (0x0BB8) gives high 11, b0 0x43 and b1 0xB8, and
  // GetItemNo reads (3 + 8) * 256 + 184 = 3000.
  const unsigned high = (itemNo >> 8) & 0x1F;
  b0 = static_cast<BYTE>((high & 7) | ((high >> 3) << 6));
  b1 = static_cast<BYTE>(itemNo & 0xFF);
}

WORD K9Format::GetItemNo() const {
  return static_cast<WORD>(((b0 & 7) + 8 * (b0 >> 6)) * 256 + b1);
}

bool FindK9Value(const std::vector<K9Format>& values, WORD itemNo, double& value) {
  for (const K9Format& k9 : values) {
    if (k9.GetItemNo() == itemNo) {
      value = k9.GetDouble();
      return true;
    }
  }
  return false;
}
