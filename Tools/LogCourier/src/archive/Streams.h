#pragma once
// What a packed file's bytes pass through on their way into the archive: read from a file or from
// a zip's entry, unpacked from gzip, masked, packed as gzip again. Each stream is pulled a block at
// a time and owns the stream it reads, so nothing holds more than a block whatever the size.
#include <zip.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "LogCourier/SecretMask.h"
#include "Win32/Files.h"

namespace logcourier {

// zlib's default level, at which the archive's entries and the gzip files it packs anew are deflated.
constexpr int kDeflateLevel = 6;
// The most bytes a stream reads or serves at a time.
constexpr std::size_t kStreamBlock = 65536;

// A compressed file, or a zip's entries together, unpack to at most this many bytes; one that
// unpacks to more is left out.
constexpr std::uint64_t kMostUnpacked = 256ULL << 20;

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Reads up to `length` next bytes into `data`: how many, 0 at the end, -1 on a failure.
  virtual std::ptrdiff_t Read(char* data, std::size_t length) = 0;
};

// A file from where its descriptor stands.
class FileStream final : public ByteStream {
 public:
  explicit FileStream(win32::FileDescriptor file) : file_(std::move(file)) {}
  std::ptrdiff_t Read(char* data, std::size_t length) override;

 private:
  win32::FileDescriptor file_;
};

// An entry of an open zip, unpacked, its checksum checked at its end.
class ZipEntryStream final : public ByteStream {
 public:
  ZipEntryStream(zip_t* zip, zip_uint64_t index) : file_(zip_fopen_index(zip, index, 0)) {}
  ~ZipEntryStream() override;
  ZipEntryStream(const ZipEntryStream&) = delete;
  ZipEntryStream& operator=(const ZipEntryStream&) = delete;
  bool is_open() const { return file_ != nullptr; }
  std::ptrdiff_t Read(char* data, std::size_t length) override;

 private:
  zip_file_t* file_;
};

// The text of a gzip file: its members one after another (what follows the last is dropped); a
// failure where the file is damaged.
class GunzipStream final : public ByteStream {
 public:
  explicit GunzipStream(std::unique_ptr<ByteStream> packed);
  ~GunzipStream() override;
  GunzipStream(const GunzipStream&) = delete;
  GunzipStream& operator=(const GunzipStream&) = delete;
  std::ptrdiff_t Read(char* data, std::size_t length) override;

 private:
  // Has at least `count` bytes of input at hand, or all there is; false on a failure.
  bool HaveInput(std::size_t count);

  std::unique_ptr<ByteStream> packed_;
  z_stream zlib_{};
  bool started_ = false, ended_ = false, failed_ = false, inputEnded_ = false;
  std::string input_;
};

// At most `most` bytes of its input: past those, a failure.
class BoundedStream final : public ByteStream {
 public:
  BoundedStream(std::unique_ptr<ByteStream> bytes, std::uint64_t most) : bytes_(std::move(bytes)), most_(most) {}
  std::ptrdiff_t Read(char* data, std::size_t length) override;
  bool overflowed() const { return overflowed_; }
  std::uint64_t count() const { return count_; }

 private:
  std::unique_ptr<ByteStream> bytes_;
  std::uint64_t most_;
  std::uint64_t count_ = 0;
  bool overflowed_ = false;
};

// Its input packed as one gzip member.
class GzipStream final : public ByteStream {
 public:
  explicit GzipStream(std::unique_ptr<ByteStream> text);
  ~GzipStream() override;
  GzipStream(const GzipStream&) = delete;
  GzipStream& operator=(const GzipStream&) = delete;
  std::ptrdiff_t Read(char* data, std::size_t length) override;

 private:
  std::unique_ptr<ByteStream> text_;
  z_stream zlib_{};
  bool started_ = false, inputEnded_ = false, ended_ = false;
  std::string input_;
};

// Its input as a SecretMasker leaves it.
class MaskedStream final : public ByteStream {
 public:
  explicit MaskedStream(std::unique_ptr<ByteStream> text) : text_(std::move(text)) {}
  std::ptrdiff_t Read(char* data, std::size_t length) override;

 private:
  std::unique_ptr<ByteStream> text_;
  SecretMasker masker_;
  std::string masked_;  // the masked text of the last block, served from `served_` on
  std::size_t served_ = 0;
  bool ended_ = false;
};

// Whether bytes hold text anywhere: they are looked at in pieces of 4 KiB, and a piece is text
// where, zero bytes aside, at most one byte in 64 is a control character (tab, line ends, form
// feed and escape aside), or where under a UTF-16 reading of either byte order, at even or odd
// places, fifteen units in sixteen are characters of Chinese text or the byte-order mark (zero
// units aside). A piece of random bytes holds about one control character in eleven, and half its
// units are no such character.
class TextFinder {
 public:
  void Feed(std::string_view bytes);
  // The bytes have ended.
  void Finish();
  bool found() const { return found_; }

 private:
  std::string piece_;
  bool found_ = false;
};

// Reads `stream` to its end, or until `finder` finds text where `stopAtText`; false on a failure.
bool ReadThrough(ByteStream& stream, TextFinder& finder, bool stopAtText);

}  // namespace logcourier
