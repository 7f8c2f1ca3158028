#pragma once
// Text of code pages 936 and 950 read by characters where it matters: what a byte below 0x80 is
// after a run of bytes above 0x7F.
#include <cstdint>

namespace logcourier {

// How a byte below 0x80 that follows a run of bytes above 0x7F reads. In text of code page 936 or
// 950 such a run is two-byte characters, a lead byte 0x81..0xFE and its second byte, which may be
// 0x40..0x7E ('@', '\\', '`' and letters among them): after a run whose last byte leads a
// character, the byte is that character's second byte, never what it is alone. Where the run is
// also whole characters of UTF-8 the byte may be either.
enum class SecondByte { No, Yes, Either };

// The run of bytes above 0x7F read so far, as both readings see it.
class HighRun {
 public:
  void Add(std::uint8_t byte) {
    leadOpen_ = !leadOpen_ && byte >= 0x81 && byte <= 0xFE;
    if (!utf8_) return;
    if (continuations_ > 0) {
      utf8_ = byte >= low_ && byte <= high_;
      --continuations_;
      low_ = 0x80;
      high_ = 0xBF;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      continuations_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      continuations_ = 2;
      low_ = byte == 0xE0 ? 0xA0 : 0x80;
      high_ = byte == 0xED ? 0x9F : 0xBF;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      continuations_ = 3;
      low_ = byte == 0xF0 ? 0x90 : 0x80;
      high_ = byte == 0xF4 ? 0x8F : 0xBF;
    } else {
      utf8_ = false;
    }
  }
  // What `next`, the byte below 0x80 that ends the run (or follows no run), is; the run is over.
  SecondByte End(std::uint8_t next) {
    SecondByte kind = SecondByte::No;
    if (leadOpen_ && next >= 0x40 && next <= 0x7E) {
      kind = utf8_ && continuations_ == 0 ? SecondByte::Either : SecondByte::Yes;
    }
    *this = HighRun();
    return kind;
  }

 private:
  bool leadOpen_ = false;  // the run's last byte leads a two-byte character
  bool utf8_ = true;       // the run is well-formed UTF-8 so far
  int continuations_ = 0;  // the bytes its last UTF-8 character still needs
  std::uint8_t low_ = 0x80, high_ = 0xBF;  // the range of the next of them
};

}  // namespace logcourier
