#pragma once
// The parts of the LZHUF algorithm: the sliding window with its binary match trees, the
// adaptive Huffman code of literals and match lengths, and the fixed prefix code of the upper
// six bits of match positions. Bits run most significant first.
#include <array>
#include <cstdint>

#include "PackBox/FileIo.h"

namespace packbox::lzhuf {

constexpr int kWindow = 4096;                             // N
constexpr int kLookAhead = 60;                            // F
constexpr int kThreshold = 2;                             // longest match still sent as literals
constexpr int kSymbols = 256 - kThreshold + kLookAhead;   // 314: literals, then lengths 3..60
constexpr int kNodes = 2 * kSymbols - 1;                  // 627
constexpr int kRoot = kNodes - 1;                         // 626
constexpr unsigned kMaxFrequency = 0x8000;                // the root's count that forces a rebuild
constexpr int kWindowStart = kWindow - kLookAhead;        // 4036; the window before it holds spaces

// Symbol of a match of `length` bytes (3..60).
constexpr int LengthSymbol(int length) { return 255 - kThreshold + length; }
constexpr int LengthOfSymbol(int symbol) { return symbol - 255 + kThreshold; }

class BitWriter {
 public:
  explicit BitWriter(BufferedWriter& out) : out_(out) {}
  // Writes the low `count` bits of `bits` (count <= 56), highest first.
  void Put(int count, std::uint64_t bits) {
    pending_ = (pending_ << count) | bits;
    pendingCount_ += count;
    while (pendingCount_ >= 8) {
      pendingCount_ -= 8;
      out_.Put(static_cast<unsigned char>(pending_ >> pendingCount_));
    }
  }
  // Writes the last partial byte, padded with zero bits.
  void Flush() {
    if (pendingCount_ > 0) out_.Put(static_cast<unsigned char>(pending_ << (8 - pendingCount_)));
    pendingCount_ = 0;
  }

 private:
  BufferedWriter& out_;
  std::uint64_t pending_ = 0;
  int pendingCount_ = 0;
};

// Reads bits; past the end of the input it reads zero bits, and Overrun() tells whether any
// bit taken so far lay past the end.
class BitReader {
 public:
  explicit BitReader(BufferedReader& in) : in_(in) {}
  int GetBit() {
    if (count_ == 0) Load();
    --count_;
    return static_cast<int>((buffer_ >> count_) & 1);
  }
  int GetByte() {
    if (count_ < 8) Load();
    count_ -= 8;
    return static_cast<int>((buffer_ >> count_) & 0xFF);
  }
  // The padding bytes are the last ones loaded, so they lie in the lowest bits still unread.
  bool Overrun() const { return paddingBits_ > count_; }

 private:
  void Load() {
    int byte = in_.Get();
    if (byte < 0) {
      byte = 0;
      paddingBits_ += 8;
    }
    buffer_ = (buffer_ << 8) | static_cast<unsigned>(byte);
    count_ += 8;
  }

  BufferedReader& in_;
  std::uint64_t buffer_ = 0;
  std::uint64_t paddingBits_ = 0;
  unsigned count_ = 0;
};

// The adaptive Huffman code over the 314 symbols. Nodes are kept in order of frequency
// (the sibling property); the children of node n are son[n] and son[n] + 1, and a son of
// kNodes + s or more is the leaf of symbol s.
class AdaptiveHuffman {
 public:
  AdaptiveHuffman();

  void Encode(int symbol, BitWriter& bits);
  int Decode(BitReader& bits);

 private:
  void Update(int symbol);
  void Rebuild();

  std::array<unsigned, kNodes + 1> frequency_{};       // [kNodes] is a sentinel above all counts
  std::array<int, kNodes + kSymbols> parent_{};        // [kNodes + s]: the node of symbol s's leaf
  std::array<int, kNodes> son_{};
};

// Upper six bits of a match position in the fixed prefix code, lower six bits verbatim.
void EncodePosition(unsigned position, BitWriter& bits);
unsigned DecodePosition(BitReader& bits);

// The encoder's window with one binary search tree of strings per first byte. Inserting a
// string finds the longest earlier match (the nearest of equally long ones).
class MatchTree {
 public:
  MatchTree();

  // The window, with its first kLookAhead - 1 bytes mirrored at the end.
  std::array<unsigned char, kWindow + kLookAhead - 1> text{};
  int matchLength = 0;
  int matchPosition = 0;  // distance back from the inserted string, minus 1

  void Insert(int r);
  void Delete(int p);

 private:
  // Node numbers fit 16 bits; the smaller tables stay in the first-level cache.
  using Node = std::int16_t;
  static constexpr Node kNil = kWindow;
  std::array<Node, kWindow + 1> left_{};
  std::array<Node, kWindow + 257> right_{};  // [kWindow + 1 + c]: root of the tree of first byte c
  std::array<Node, kWindow + 1> parent_{};
};

}  // namespace packbox::lzhuf
