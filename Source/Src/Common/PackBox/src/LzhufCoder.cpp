/*
 * Compresses and expands files and streams with LZHUF. The encoder finds matches in a sliding
 * window with MatchTree, codes literals and lengths with an adaptive Huffman tree, and codes
 * positions with a fixed prefix code. A stream is the original length as four little-endian bytes,
 * then the bit stream; the decoder stops once it has produced that many bytes. EncodeFile and
 * DecodeFile open the source as a regular file, refuse a target that is the same file, empty the
 * target, and run EncodeStream or DecodeStream over descriptor sources and sinks. The coder states
 * go on the heap, one per call.
 */
#include "PackBox/LzhufCoder.h"

#include <fcntl.h>

#include <cerrno>
#include <memory>

#include "LzhufModel.h"
#include "Win32/Files.h"

namespace packbox {

using namespace lzhuf;

namespace {

// Calls the progress function on the 4098th coded symbol and on every 4098th after it.
class ProgressTicker {
 public:
  explicit ProgressTicker(LzhufProgressFunc progress) : progress_(progress) {}
  void Tick() {
    if (count_ > 4096) {
      // A null progress function still counts, but nothing is called.
      if (progress_) progress_();
      count_ = 0;
    } else {
      ++count_;
    }
  }

 private:
  LzhufProgressFunc progress_;
  unsigned count_ = 0;
};

// At most `length` bytes of a source; tells whether it ended early.
class LimitedInput {
 public:
  LimitedInput(ByteSource& source, std::uint64_t length) : reader_(source), remaining_(length) {}
  int Get() {
    // Reaching length is a normal end. Only a source that ends or fails first sets the flag.
    if (remaining_ == 0) return -1;
    const int byte = reader_.Get();
    if (byte < 0) {
      shortOrFailed_ = true;
      return -1;
    }
    --remaining_;
    return byte;
  }
  bool shortOrFailed() const { return shortOrFailed_; }

 private:
  BufferedReader reader_;
  std::uint64_t remaining_;
  bool shortOrFailed_ = false;
};

struct EncoderState {
  MatchTree tree;
  AdaptiveHuffman huffman;
};

struct DecoderState {
  std::array<unsigned char, kWindow> window{};
  AdaptiveHuffman huffman;
};

void PutLength(BufferedWriter& out, std::uint32_t length) {
  // Least significant byte first; for example, 0x00012345 is written as 45 23 01 00.
  for (int shift = 0; shift < 32; shift += 8) out.Put(static_cast<unsigned char>(length >> shift));
}

void Encode(LimitedInput& input, EncoderState& state, BitWriter& bits, ProgressTicker& ticker) {
  MatchTree& tree = state.tree;
  auto& text = tree.text;
  int s = 0;
  int r = kWindowStart;
  // The spaces before the start match the decoder's fill, so early matches may reach back into
  // them on both sides.
  std::fill(text.begin(), text.begin() + r, ' ');
  int len = 0;
  // Loads up to 60 bytes of look-ahead. len counts the bytes read but not yet coded.
  for (int c; len < kLookAhead && (c = input.Get()) >= 0; ++len) text[r + len] = static_cast<unsigned char>(c);
  // The 60 all-space strings before r go in first. r goes in last, so matchLength and
  // matchPosition describe the string at r.
  for (int i = 1; i <= kLookAhead; ++i) tree.Insert(r - i);
  tree.Insert(r);
  do {
    // Near the end of the input, a match may not run past the bytes that are left.
    if (tree.matchLength > len) tree.matchLength = len;
    // A match of 1 or 2 bytes goes out as one literal and the window moves by one.
    if (tree.matchLength <= kThreshold) {
      tree.matchLength = 1;
      state.huffman.Encode(text[r], bits);
    } else {
      // Lengths 3 to 60 map to symbols 256 to 313; for example, length 3 is symbol 256.
      state.huffman.Encode(LengthSymbol(tree.matchLength), bits);
      EncodePosition(static_cast<unsigned>(tree.matchPosition), bits);
    }
    ticker.Tick();
    const int advance = tree.matchLength;
    int i = 0;
    for (int c; i < advance && (c = input.Get()) >= 0; ++i) {
      tree.Delete(s);
      text[s] = static_cast<unsigned char>(c);
      // The first 59 bytes are mirrored past the end, so a comparison that starts near the end
      // reads 60 bytes without wrapping.
      if (s < kLookAhead - 1) text[s + kWindow] = static_cast<unsigned char>(c);
      // kWindow is a power of two, so the mask wraps 4095 + 1 to 0.
      s = (s + 1) & (kWindow - 1);
      r = (r + 1) & (kWindow - 1);
      tree.Insert(r);
    }
    // The input has ended: let the look-ahead run dry.
    while (i++ < advance) {
      tree.Delete(s);
      s = (s + 1) & (kWindow - 1);
      r = (r + 1) & (kWindow - 1);
      // Once len reaches 0, nothing more is inserted and the outer loop ends.
      if (--len) tree.Insert(r);
    }
  } while (len > 0);
  bits.Flush();
}

LzhufResult Decode(BufferedReader& reader, std::uint32_t length, DecoderState& state, BufferedWriter& out,
                   ProgressTicker& ticker) {
  auto& window = state.window;
  // The same space padding as the encoder, so references into the padding decode to the same
  // bytes.
  std::fill(window.begin(), window.begin() + kWindowStart, ' ');
  BitReader bits(reader);
  unsigned r = kWindowStart;
  std::uint32_t produced = 0;
  while (produced < length) {
    const int symbol = state.huffman.Decode(bits);
    if (symbol < 256) {
      out.Put(static_cast<unsigned char>(symbol));
      window[r] = static_cast<unsigned char>(symbol);
      r = (r + 1) & (kWindow - 1);
      ++produced;
    } else {
      // The coded position is the distance minus 1. For example, r = 100 and a decoded 4 give from
      // = 95, five bytes back; any wrap below 0 is masked at each use.
      const unsigned from = r - DecodePosition(bits) - 1;
      std::uint32_t count = static_cast<std::uint32_t>(LengthOfSymbol(symbol));
      // Keeps a damaged stream from producing more than the stated length.
      if (count > length - produced) count = length - produced;
      for (std::uint32_t k = 0; k < count; ++k) {
        // The source may overlap bytes just written, which repeats a short pattern.
        const unsigned char byte = window[(from + k) & (kWindow - 1)];
        out.Put(byte);
        window[r] = byte;
        r = (r + 1) & (kWindow - 1);
      }
      produced += count;
    }
    // Checked after every symbol. Bits taken past the end mean the input ran out; this tells a
    // read error apart from a truncated stream.
    if (bits.Overrun()) return reader.failed() ? LZHUF_SOURCE_FAILED : LZHUF_DAMAGED_STREAM;
    if (out.failed()) return LZHUF_WRITE_FAILED;
    ticker.Tick();
  }
  return LZHUF_DONE;
}

struct OpenedSource {
  UniqueFd fd;
  std::uint64_t size = 0;
  FileIdentity identity;
};

// Opens a coder's source: it must be an existing regular file.
bool OpenSource(const std::string& path, OpenedSource& source) {
  source.fd = OpenForReading(path);
  if (!source.fd.valid()) {
    ReportOpenFailure(path, errno);
    return false;
  }
  const auto size = RegularFileSize(source.fd.get());
  const auto identity = IdentityOf(source.fd.get());
  if (!size || !identity) {
    // Any non-regular file, or a failed fstat, is reported as EISDIR whatever its type.
    ReportOpenFailure(path, EISDIR);
    return false;
  }
  source.size = *size;
  source.identity = *identity;
  return true;
}

UniqueFd OpenTarget(const std::string& path, const FileIdentity& source) {
  // Passing the source identity makes the target open refuse, with EBUSY and before truncation, a
  // path that leads to the source file.
  UniqueFd fd = OpenForOverwrite(path, {&source});
  if (!fd.valid()) ReportOpenFailure(path, errno);
  return fd;
}

}  // namespace

LzhufResult EncodeStream(ByteSource& input, std::uint64_t length, ByteSink& output,
                         LzhufProgressFunc progress) {
  // The length must fit the 32-bit header.
  if (length > kMaxStreamLength) return LZHUF_WRITE_FAILED;
  BufferedWriter out(output);
  // The header is written even for 0, so empty input gives a 4-byte stream.
  PutLength(out, static_cast<std::uint32_t>(length));
  if (length > 0) {
    LimitedInput limited(input, length);
    BitWriter bits(out);
    ProgressTicker ticker(progress);
    // The temporary state lives until the end of this statement.
    Encode(limited, *std::make_unique<EncoderState>(), bits, ticker);
    if (limited.shortOrFailed()) return LZHUF_SOURCE_FAILED;
  }
  return out.Flush() ? LZHUF_DONE : LZHUF_WRITE_FAILED;
}

LzhufResult DecodeStream(ByteSource& input, ByteSink& output, LzhufProgressFunc progress) {
  BufferedReader reader(input);
  std::uint32_t length = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int byte = reader.Get();
    // Fewer than four header bytes mean a damaged stream unless the read itself failed.
    if (byte < 0) return reader.failed() ? LZHUF_SOURCE_FAILED : LZHUF_DAMAGED_STREAM;
    length |= static_cast<std::uint32_t>(byte) << shift;
  }
  BufferedWriter out(output);
  LzhufResult result = LZHUF_DONE;
  if (length > 0) {
    ProgressTicker ticker(progress);
    result = Decode(reader, length, *std::make_unique<DecoderState>(), out, ticker);
  }
  // The flush is always tried, so whatever was decoded reaches the sink.
  const bool flushed = out.Flush();
  // A flush failure replaces only success; an earlier error code is kept.
  if (result == LZHUF_DONE && !flushed) result = LZHUF_WRITE_FAILED;
  return result;
}

LzhufResult EncodeFile(const char* source, const char* target, LzhufProgressFunc progress) {
  // Null or empty paths are refused before anything is opened.
  if (!source || !*source) return LZHUF_SOURCE_FAILED;
  if (!target || !*target) return LZHUF_TARGET_FAILED;
  OpenedSource in;
  if (!OpenSource(win32::NativePath(source), in)) return LZHUF_SOURCE_FAILED;
  // Refused before the target is touched.
  if (in.size > kMaxStreamLength) return LZHUF_WRITE_FAILED;
  UniqueFd out = OpenTarget(win32::NativePath(target), in.identity);
  if (!out.valid()) return LZHUF_TARGET_FAILED;
  FdSource from(in.fd.get());
  FdSink to(out.get());
  // in.size is the size seen at open; if the file has since shrunk, LimitedInput makes the result
  // LZHUF_SOURCE_FAILED.
  return EncodeStream(from, in.size, to, progress);
}

LzhufResult DecodeFile(const char* source, const char* target, LzhufProgressFunc progress) {
  if (!source || !*source) return LZHUF_SOURCE_FAILED;
  if (!target || !*target) return LZHUF_TARGET_FAILED;
  OpenedSource in;
  if (!OpenSource(win32::NativePath(source), in)) return LZHUF_SOURCE_FAILED;
  // Decoding has no size check here; the length comes from the stream's header.
  UniqueFd out = OpenTarget(win32::NativePath(target), in.identity);
  if (!out.valid()) return LZHUF_TARGET_FAILED;
  FdSource from(in.fd.get());
  FdSink to(out.get());
  return DecodeStream(from, to, progress);
}

}  // namespace packbox
