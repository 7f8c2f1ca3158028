/*
 * Provides pull-based byte streams that wrap one another: files and zip entries supply raw bytes,
 * GunzipStream and GzipStream inflate and deflate gzip through zlib, BoundedStream caps the total
 * passed on, and MaskedStream runs text through a masker. Each Read fills at most the given length
 * and returns the count, 0 at the end, or -1 on failure. ReadThrough pulls any stream to its end
 * in kStreamBlock chunks and feeds a TextFinder. The TextFinder cuts the bytes into 4096-byte
 * pieces and marks the input as text once any piece looks like text.
 */
#include "Streams.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "Utf16Units.h"

namespace logcourier {
namespace {

// TextFinder judges full pieces of this size one by one; a shorter leftover piece is judged only
// by Finish.
constexpr std::size_t kPieceSize = 4096;
constexpr int kGzipWindow = 15 + 16;  // zlib's largest window, with gzip's header and trailer
constexpr unsigned char kGzipMagic[] = {0x1F, 0x8B};

// Control characters that text does not hold: all but tab, line ends, vertical tab, form feed and
// escape (colour codes), and DEL.
constexpr std::array<bool, 256> kControls = [] {
  std::array<bool, 256> control{};
  // Bytes 1–8, 0x0E–0x1A and 0x1C–0x1F are marked; 0x09–0x0D and 0x1B are not. Byte 0 stays
  // unmarked, so NUL counts as neither shown nor control.
  for (int byte = 1; byte < 0x20; ++byte) control[static_cast<std::size_t>(byte)] = byte < '\t' || (byte > '\r' && byte != 0x1B);
  control[0x7F] = true;
  return control;
}();

// Reads two-byte units from offset first, skipping all-zero units. Example: of 100 nonzero units,
// 94 matching gives 1504 ≥ 1500 (text), while 93 gives 1488 (not text).
bool IsUtf16Text(std::string_view piece, bool bigEndian, std::size_t first) {
  std::size_t units = 0, chinese = 0;
  // An odd trailing byte is never read.
  for (std::size_t at = first; at + 1 < piece.size(); at += 2) {
    const auto a = static_cast<unsigned char>(piece[at]);
    const auto b = static_cast<unsigned char>(piece[at + 1]);
    if (a == 0 && b == 0) continue;
    ++units;
    const unsigned high = bigEndian ? a : b, low = bigEndian ? b : a;
    chinese += IsChineseTextUnit(high, low) || (high == 0xFE && low == 0xFF) ? 1 : 0;  // or the byte-order mark
  }
  return units > 0 && chinese * 16 >= units * 15;
}

bool IsZeros(std::string_view piece) {
  std::size_t at = 0;
  // Compares eight bytes at a time, copied through memcpy so no unaligned load occurs; the shorter
  // tail is checked afterwards. An empty piece counts as zeros.
  for (std::uint64_t word = 0; at + 8 <= piece.size(); at += 8) {
    std::memcpy(&word, piece.data() + at, 8);
    if (word != 0) return false;
  }
  return piece.find_first_not_of('\0', at) == std::string_view::npos;
}

bool IsTextPiece(std::string_view piece) {
  if (IsZeros(piece)) return false;  // quickly: sparse files and zeroed space are mostly such pieces
  std::size_t shown = 0, controls = 0;
  for (const char c : piece) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte != 0 ? 1 : 0;
    controls += kControls[byte] ? 1 : 0;
  }
  // Text when control bytes are at most 1/64 of nonzero bytes: a piece with 4096 nonzero bytes may
  // hold up to 64.
  if (controls * 64 <= shown) return true;
  // Otherwise tries all four UTF-16 byte orders and alignments.
  for (const bool bigEndian : {false, true}) {
    for (const std::size_t first : {0, 1}) {
      if (IsUtf16Text(piece, bigEndian, first)) return true;
    }
  }
  return false;
}

}  // namespace

std::ptrdiff_t FileStream::Read(char* data, std::size_t length) {
  for (;;) {
    const ssize_t got = ::read(file_.get(), data, length);
    // Retries only interrupted reads; any other error returns -1 with errno left set.
    if (got >= 0 || errno != EINTR) return got;
  }
}

ZipEntryStream::~ZipEntryStream() {
  if (file_) zip_fclose(file_);
}

std::ptrdiff_t ZipEntryStream::Read(char* data, std::size_t length) {
  return file_ ? static_cast<std::ptrdiff_t>(zip_fread(file_, data, length)) : -1;
}

GunzipStream::GunzipStream(std::unique_ptr<ByteStream> packed) : packed_(std::move(packed)) {
  // Once failed_ is set, every later Read returns -1.
  started_ = inflateInit2(&zlib_, kGzipWindow) == Z_OK;
  failed_ = !started_;
}

GunzipStream::~GunzipStream() {
  if (started_) inflateEnd(&zlib_);
}

bool GunzipStream::HaveInput(std::size_t count) {
  // Drops the bytes zlib has already consumed and keeps the unread tail at the front. next_in is
  // set again afterwards because resize may move the buffer.
  input_.erase(0, input_.size() - zlib_.avail_in);
  while (input_.size() < count && !inputEnded_) {
    const std::size_t had = input_.size();
    input_.resize(had + kStreamBlock);
    const std::ptrdiff_t got = packed_->Read(input_.data() + had, kStreamBlock);
    input_.resize(had + static_cast<std::size_t>(std::max<std::ptrdiff_t>(got, 0)));
    if (got < 0) return false;
    inputEnded_ = got == 0;
  }
  zlib_.next_in = reinterpret_cast<Bytef*>(input_.data());
  zlib_.avail_in = static_cast<uInt>(input_.size());
  return true;
}

std::ptrdiff_t GunzipStream::Read(char* data, std::size_t length) {
  if (failed_) return -1;
  zlib_.next_out = reinterpret_cast<Bytef*>(data);
  // Capping at kStreamBlock keeps the count within zlib's uInt.
  zlib_.avail_out = static_cast<uInt>(std::min(length, kStreamBlock));
  const uInt room = zlib_.avail_out;
  // Loops until some output is produced, so 0 is returned only after the last member.
  while (!ended_ && zlib_.avail_out == room) {
    // Input that ends inside a member: the file was cut short.
    if (zlib_.avail_in == 0 && (!HaveInput(1) || zlib_.avail_in == 0)) return failed_ = true, -1;
    const int result = inflate(&zlib_, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      // Another member may follow; anything else after the last is no part of the text.
      if (!HaveInput(2)) return failed_ = true, -1;
      // If the next two bytes are 1F 8B, zlib is reset to decode another member. Fewer than two
      // bytes, or any other bytes, end the text.
      ended_ = zlib_.avail_in < 2 || std::memcmp(zlib_.next_in, kGzipMagic, 2) != 0;
      if (!ended_) inflateReset(&zlib_);
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      return failed_ = true, -1;  // damaged
    }
  }
  return static_cast<std::ptrdiff_t>(room - zlib_.avail_out);
}

std::ptrdiff_t BoundedStream::Read(char* data, std::size_t length) {
  if (overflowed_) return -1;
  const std::ptrdiff_t got = bytes_->Read(data, length);
  if (got <= 0) return got;
  count_ += static_cast<std::uint64_t>(got);
  // With most_ 10, reads of 6 and then 5 reach 11 and fail, and every later call fails too;
  // exactly 10 is allowed.
  overflowed_ = count_ > most_;
  return overflowed_ ? -1 : got;
}

GzipStream::GzipStream(std::unique_ptr<ByteStream> text) : text_(std::move(text)) {
  started_ = deflateInit2(&zlib_, kDeflateLevel, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

GzipStream::~GzipStream() {
  if (started_) deflateEnd(&zlib_);
}

std::ptrdiff_t GzipStream::Read(char* data, std::size_t length) {
  if (!started_) return -1;
  zlib_.next_out = reinterpret_cast<Bytef*>(data);
  zlib_.avail_out = static_cast<uInt>(std::min(length, kStreamBlock));
  const uInt room = zlib_.avail_out;
  while (!ended_ && zlib_.avail_out == room) {
    // Refills only after zlib has consumed all input; a read of 0 switches deflate to Z_FINISH.
    if (zlib_.avail_in == 0 && !inputEnded_) {
      input_.resize(kStreamBlock);
      const std::ptrdiff_t got = text_->Read(input_.data(), input_.size());
      if (got < 0) return -1;
      inputEnded_ = got == 0;
      zlib_.next_in = reinterpret_cast<Bytef*>(input_.data());
      zlib_.avail_in = static_cast<uInt>(got);
    }
    // Under Z_FINISH, deflate may need several calls to emit the trailer, until it returns
    // Z_STREAM_END.
    const int result = deflate(&zlib_, inputEnded_ ? Z_FINISH : Z_NO_FLUSH);
    if (result == Z_STREAM_END) ended_ = true;
    if (result == Z_STREAM_ERROR) return -1;
  }
  return static_cast<std::ptrdiff_t>(room - zlib_.avail_out);
}

std::ptrdiff_t MaskedStream::Read(char* data, std::size_t length) {
  // Keeps reading while a block yields no masked output; after Finish and full delivery, Read
  // returns 0.
  while (served_ == masked_.size() && !ended_) {
    masked_.clear();
    served_ = 0;
    char block[kStreamBlock];
    const std::ptrdiff_t got = text_->Read(block, sizeof block);
    if (got < 0) return -1;
    if (got == 0) {
      masker_.Finish(masked_);
      ended_ = true;
    } else {
      masker_.Feed(std::string_view(block, static_cast<std::size_t>(got)), masked_);
    }
  }
  // Whatever does not fit stays buffered for the next call.
  const std::size_t n = std::min(length, masked_.size() - served_);
  std::memcpy(data, masked_.data() + served_, n);
  served_ += n;
  return static_cast<std::ptrdiff_t>(n);
}

void TextFinder::Feed(std::string_view bytes) {
  while (!found_ && !bytes.empty()) {
    const std::size_t take = std::min(bytes.size(), kPieceSize - piece_.size());
    piece_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (piece_.size() < kPieceSize) return;
    // Each full piece is judged on its own, and found_ never resets.
    found_ = IsTextPiece(piece_);
    piece_.clear();
  }
}

void TextFinder::Finish() {
  // An empty leftover counts as zeros and so is not text.
  found_ = found_ || IsTextPiece(piece_);
  piece_.clear();
}

// Returns false on a read failure. With stopAtText it returns as soon as text is found, without
// calling Finish.
bool ReadThrough(ByteStream& stream, TextFinder& finder, bool stopAtText) {
  char block[kStreamBlock];
  for (;;) {
    const std::ptrdiff_t got = stream.Read(block, sizeof block);
    if (got < 0) return false;
    if (got == 0) {
      finder.Finish();
      return true;
    }
    finder.Feed(std::string_view(block, static_cast<std::size_t>(got)));
    if (stopAtText && finder.found()) return true;
  }
}

}  // namespace logcourier
