#include "LzhufModel.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace packbox::lzhuf {

namespace {

// The fixed code of a position's upper six bits: a canonical prefix code whose lengths are
// 3 bits for 0, 4 for 1-3, 5 for 4-11, 6 for 12-23, 7 for 24-47 and 8 for 48-63.
struct PositionTables {
  std::array<unsigned char, 64> length{};     // code length of each upper value
  std::array<unsigned char, 64> code{};       // its code, left-aligned in 8 bits
  std::array<unsigned char, 256> upperOf{};   // the upper value whose code begins a byte
  std::array<unsigned char, 256> lengthOf{};  // and that code's length
};

constexpr PositionTables MakePositionTables() {
  constexpr int kCountOfLength[9] = {0, 0, 0, 1, 3, 8, 12, 24, 16};
  PositionTables t{};
  int upper = 0;
  unsigned next = 0;  // the next code of the current length, right-aligned
  for (int length = 3; length <= 8; ++length) {
    for (int i = 0; i < kCountOfLength[length]; ++i, ++upper, ++next) {
      t.length[upper] = static_cast<unsigned char>(length);
      t.code[upper] = static_cast<unsigned char>(next << (8 - length));
      const int span = 1 << (8 - length);
      for (int b = 0; b < span; ++b) {
        t.upperOf[t.code[upper] + b] = static_cast<unsigned char>(upper);
        t.lengthOf[t.code[upper] + b] = static_cast<unsigned char>(length);
      }
    }
    next <<= 1;
  }
  return t;
}

constexpr PositionTables kPosition = MakePositionTables();
static_assert(kPosition.code[0] == 0x00 && kPosition.code[1] == 0x20 && kPosition.code[4] == 0x50);
static_assert(kPosition.code[12] == 0x90 && kPosition.code[24] == 0xC0 && kPosition.code[48] == 0xF0);
static_assert(kPosition.code[63] == 0xFF && kPosition.upperOf[0xFF] == 63 && kPosition.lengthOf[0x1F] == 3);

}  // namespace

void EncodePosition(unsigned position, BitWriter& bits) {
  const unsigned upper = position >> 6;
  const int length = kPosition.length[upper];
  bits.Put(length, kPosition.code[upper] >> (8 - length));
  bits.Put(6, position & 0x3F);
}

unsigned DecodePosition(BitReader& bits) {
  unsigned byte = static_cast<unsigned>(bits.GetByte());
  const unsigned upper = kPosition.upperOf[byte];
  // The byte held the code and the first 8 - length lower bits; the rest follow.
  for (int more = kPosition.lengthOf[byte] - 2; more > 0; --more) {
    byte = (byte << 1) | static_cast<unsigned>(bits.GetBit());
  }
  return (upper << 6) | (byte & 0x3F);
}

AdaptiveHuffman::AdaptiveHuffman() {
  for (int i = 0; i < kSymbols; ++i) {
    frequency_[i] = 1;
    son_[i] = i + kNodes;
    parent_[i + kNodes] = i;
  }
  for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
    frequency_[j] = frequency_[i] + frequency_[i + 1];
    son_[j] = i;
    parent_[i] = parent_[i + 1] = j;
  }
  frequency_[kNodes] = 0xFFFF;
  parent_[kRoot] = 0;
}

void AdaptiveHuffman::Encode(int symbol, BitWriter& bits) {
  // Walk from the leaf to the root; an odd node is the larger child, a 1 bit. A node at depth
  // d weighs at least the (d + 1)th Fibonacci number and the root at most 0x8000, so codes
  // stay far below the writer's 56 bits.
  std::uint64_t code = 0;
  int length = 0;
  int node = parent_[symbol + kNodes];
  do {
    code |= static_cast<std::uint64_t>(node & 1) << length;
    ++length;
  } while ((node = parent_[node]) != kRoot);
  bits.Put(length, code);
  Update(symbol);
}

int AdaptiveHuffman::Decode(BitReader& bits) {
  int node = son_[kRoot];
  while (node < kNodes) node = son_[node + bits.GetBit()];
  const int symbol = node - kNodes;
  Update(symbol);
  return symbol;
}

void AdaptiveHuffman::Update(int symbol) {
  if (frequency_[kRoot] == kMaxFrequency) Rebuild();
  int node = parent_[symbol + kNodes];
  do {
    const unsigned count = ++frequency_[node];
    // When the order is broken, swap the node with the last one of lower count.
    int last = node + 1;
    if (count > frequency_[last]) {
      while (count > frequency_[++last]) {
      }
      --last;
      frequency_[node] = frequency_[last];
      frequency_[last] = count;

      const int mine = son_[node];
      parent_[mine] = last;
      if (mine < kNodes) parent_[mine + 1] = last;

      const int theirs = son_[last];
      son_[last] = mine;
      parent_[theirs] = node;
      if (theirs < kNodes) parent_[theirs + 1] = node;
      son_[node] = theirs;

      node = last;
    }
  } while ((node = parent_[node]) != 0);
}

void AdaptiveHuffman::Rebuild() {
  // Gather the leaves at the front with their counts halved, rounded up.
  int leaves = 0;
  for (int i = 0; i < kNodes; ++i) {
    if (son_[i] >= kNodes) {
      frequency_[leaves] = (frequency_[i] + 1) / 2;
      son_[leaves] = son_[i];
      ++leaves;
    }
  }
  // Join the two lowest free nodes and insert the pair's node in order of count.
  for (int i = 0, j = kSymbols; j < kNodes; i += 2, ++j) {
    const unsigned count = frequency_[i] + frequency_[i + 1];
    frequency_[j] = count;
    int k = j - 1;
    while (count < frequency_[k]) --k;
    ++k;
    std::copy_backward(frequency_.begin() + k, frequency_.begin() + j, frequency_.begin() + j + 1);
    frequency_[k] = count;
    std::copy_backward(son_.begin() + k, son_.begin() + j, son_.begin() + j + 1);
    son_[k] = i;
  }
  for (int i = 0; i < kNodes; ++i) {
    const int child = son_[i];
    parent_[child] = i;
    if (child < kNodes) parent_[child + 1] = i;
  }
}

MatchTree::MatchTree() {
  std::fill(right_.begin() + kWindow + 1, right_.end(), kNil);
  std::fill(parent_.begin(), parent_.begin() + kWindow, kNil);
}

namespace {

// The first i in 1..59 at which two window strings differ, or 60 when they do not; eight
// bytes at a time.
int FirstDifference(const unsigned char* a, const unsigned char* b) {
  static_assert(std::endian::native == std::endian::little);
  int i = 1;
  for (; i + 8 <= kLookAhead; i += 8) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return i + (std::countr_zero(x ^ y) >> 3);
  }
  for (; i < kLookAhead; ++i) {
    if (a[i] != b[i]) return i;
  }
  return kLookAhead;
}

}  // namespace

void MatchTree::Insert(int r) {
  const unsigned char* key = &text[r];
  int cmp = 1;
  const Node node = static_cast<Node>(r);  // node numbers fit (see Node)
  Node p = static_cast<Node>(kWindow + 1 + key[0]);
  int length = 0;
  int position = 0;
  right_[r] = left_[r] = kNil;
  for (;;) {
    Node& next = cmp >= 0 ? right_[p] : left_[p];
    if (next == kNil) {
      next = node;
      parent_[r] = p;
      matchLength = length;
      matchPosition = position;
      return;
    }
    p = next;
    const int i = FirstDifference(key, &text[p]);
    cmp = i < kLookAhead ? key[i] - text[p + i] : 0;
    if (i > kThreshold) {
      const int distance = ((r - p) & (kWindow - 1)) - 1;
      if (i > length) {
        position = distance;
        length = i;
        if (length >= kLookAhead) break;
      } else if (i == length && distance < position) {
        position = distance;
      }
    }
  }
  matchLength = length;
  matchPosition = position;
  // A full-length match: the new string takes the older node's place.
  parent_[r] = parent_[p];
  left_[r] = left_[p];
  right_[r] = right_[p];
  parent_[left_[p]] = node;
  parent_[right_[p]] = node;
  if (right_[parent_[p]] == p) {
    right_[parent_[p]] = node;
  } else {
    left_[parent_[p]] = node;
  }
  parent_[p] = kNil;
}

void MatchTree::Delete(int p) {
  if (parent_[p] == kNil) return;
  Node q;
  if (right_[p] == kNil) {
    q = left_[p];
  } else if (left_[p] == kNil) {
    q = right_[p];
  } else {
    q = left_[p];
    if (right_[q] != kNil) {
      do {
        q = right_[q];
      } while (right_[q] != kNil);
      right_[parent_[q]] = left_[q];
      parent_[left_[q]] = parent_[q];
      left_[q] = left_[p];
      parent_[left_[p]] = q;
    }
    right_[q] = right_[p];
    parent_[right_[p]] = q;
  }
  parent_[q] = parent_[p];
  if (right_[parent_[p]] == p) {
    right_[parent_[p]] = q;
  } else {
    left_[parent_[p]] = q;
  }
  parent_[p] = kNil;
}

}  // namespace packbox::lzhuf
