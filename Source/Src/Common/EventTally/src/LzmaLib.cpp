/*
 * Wraps liblzma's raw LZMA1 coder in three parts that return SZ_ codes: a one-shot compressor, a
 * streaming decoder, and a one-shot decompressor built on that decoder. LzmaCompress writes a
 * stream with no end marker plus five property bytes: one packed lc/lp/pb byte and a little-endian
 * dictionary size. The decoder reads those bytes back and relies on the caller's output length to
 * know where to stop. LzmaStream owns the lzma_stream, so lzma_end runs on every exit path.
 */
#include "EventTally/LzmaLib.h"

#include <lzma.h>

#include <algorithm>
#include <limits>
#include <new>

namespace eventtally {

// Owns one liblzma coder.
struct LzmaStream {
  LzmaStream() = default;
  ~LzmaStream() { lzma_end(&strm); }
  LzmaStream(const LzmaStream&) = delete;
  LzmaStream& operator=(const LzmaStream&) = delete;
  lzma_stream strm = LZMA_STREAM_INIT;
};

namespace {

constexpr int kDefaultLevel = 5;
constexpr std::uint32_t kMinDictionary = LZMA_DICT_SIZE_MIN;  // 4 KiB
constexpr std::uint32_t kMaxDictionary = 3u << 29;           // 1.5 GiB, the encoder's limit
constexpr std::uint32_t kMinFastBytes = 5;
constexpr std::uint32_t kMaxFastBytes = 273;
constexpr unsigned kPropsByteLimit = 9 * 5 * 5;               // lc < 9, lp < 5, pb < 5

// The smallest dictionary of the form 2^n or 3 * 2^n that holds the whole input, never above
// `limit`: a larger one buys no compression and costs memory in both coders.
std::uint32_t DictionaryFor(std::size_t inputLength, std::uint32_t limit) {
  // Candidate sizes run 4 KiB, 6 KiB, 8 KiB, 12 KiB and so on up to 3 << 29; for example, 10000
  // input bytes get 12 KiB (3 << 12 = 12288).
  for (int bits = 11; bits <= 29; ++bits) {
    for (std::uint32_t factor : {2u, 3u}) {
      const std::uint32_t size = factor << bits;
      if (inputLength <= size) return std::min(size, limit);
    }
  }
  // Input larger than every candidate falls back to the limit.
  return limit;
}

int ResultOf(lzma_ret ret) {
  switch (ret) {
    case LZMA_OK:
    case LZMA_STREAM_END:
      return SZ_OK;
    case LZMA_MEM_ERROR:
      return SZ_ERROR_MEM;
    case LZMA_OPTIONS_ERROR:
      return SZ_ERROR_PARAM;
    case LZMA_DATA_ERROR:
      return SZ_ERROR_DATA;
    default:
      return SZ_ERROR_FAIL;
  }
}

void WriteProps(const lzma_options_lzma& options, unsigned char* props) {
  // The byte is pb*45 + lp*9 + lc; for example, lc 3, lp 0 and pb 2 give 93.
  props[0] = static_cast<unsigned char>((options.pb * 5 + options.lp) * 9 + options.lc);
  for (int i = 0; i < 4; ++i) props[1 + i] = static_cast<unsigned char>(options.dict_size >> (8 * i));
}

}  // namespace

int LzmaCompress(unsigned char* dest, std::size_t* destLen, const unsigned char* src,
                 std::size_t srcLen, unsigned char* outProps, std::size_t* outPropsSize, int level,
                 unsigned dictSize, int lc, int lp, int pb, int fb, int numThreads) {
  if (!dest || !destLen || (!src && srcLen) || !outProps || !outPropsSize ||
      *outPropsSize < LZMA_PROPS_SIZE) {
    return SZ_ERROR_PARAM;
  }
  // Any negative level selects the default of 5.
  if (level < 0) level = kDefaultLevel;
  lzma_options_lzma options{};
  // lzma_lzma_preset returns true for a preset it does not support.
  if (level > 9 || lzma_lzma_preset(&options, static_cast<std::uint32_t>(level))) return SZ_ERROR_PARAM;
  if (dictSize > kMaxDictionary) return SZ_ERROR_PARAM;
  // A dictSize of 0 takes the preset's dictionary; the limit never drops below 4 KiB and is then
  // shrunk to fit the input.
  const std::uint32_t dictLimit = std::max(kMinDictionary, dictSize ? dictSize : options.dict_size);
  options.dict_size = DictionaryFor(srcLen, dictLimit);
  if (lc >= 0) options.lc = static_cast<std::uint32_t>(lc);
  if (lp >= 0) options.lp = static_cast<std::uint32_t>(lp);
  if (pb >= 0) options.pb = static_cast<std::uint32_t>(pb);
  // fb maps to nice_len; as with lc, lp and pb, a negative value keeps the preset's setting.
  if (fb >= 0) options.nice_len = static_cast<std::uint32_t>(fb);
  if (options.lc + options.lp > LZMA_LCLP_MAX || options.pb > LZMA_PB_MAX ||
      options.nice_len < kMinFastBytes || options.nice_len > kMaxFastBytes) {
    return SZ_ERROR_PARAM;
  }
  // The extended LZMA1 filter without its end-marker flag writes no end marker: the length
  // travels beside the stream.
  options.ext_flags = 0;

  // A raw encoder writes no container header; the props bytes travel separately in outProps.
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  LzmaStream encoder;
  lzma_ret ret = lzma_raw_encoder(&encoder.strm, filters);
  if (ret != LZMA_OK) return ResultOf(ret);

  encoder.strm.next_in = src;
  encoder.strm.avail_in = srcLen;
  encoder.strm.next_out = dest;
  encoder.strm.avail_out = *destLen;
  // Once dest is full, lzma_code stops making progress and returns LZMA_BUF_ERROR, which ends the
  // loop and is reported as SZ_ERROR_OUTPUT_EOF.
  do {
    ret = lzma_code(&encoder.strm, LZMA_FINISH);
  } while (ret == LZMA_OK);
  if (ret != LZMA_STREAM_END) {
    *destLen = 0;
    return ret == LZMA_BUF_ERROR ? SZ_ERROR_OUTPUT_EOF : ResultOf(ret);
  }
  *destLen = static_cast<std::size_t>(encoder.strm.total_out);
  WriteProps(options, outProps);
  *outPropsSize = LZMA_PROPS_SIZE;
  return SZ_OK;
}

LzmaDecoder::LzmaDecoder() = default;
LzmaDecoder::~LzmaDecoder() = default;

int LzmaDecoder::Start(const unsigned char* props, std::size_t propsSize, std::uint64_t outputLimit) {
  // Bad or short props give SZ_ERROR_UNSUPPORTED rather than a parameter error.
  if (!props || propsSize < LZMA_PROPS_SIZE || props[0] >= kPropsByteLimit) return SZ_ERROR_UNSUPPORTED;
  lzma_options_lzma options{};
  // This is the inverse of WriteProps: 93 gives lc 3, lp 0 and pb 2.
  options.lc = props[0] % 9;
  options.lp = (props[0] / 9) % 5;
  options.pb = props[0] / 45;
  if (options.lc + options.lp > LZMA_LCLP_MAX) return SZ_ERROR_UNSUPPORTED;
  std::uint32_t dictionary = 0;
  for (int i = 0; i < 4; ++i) dictionary |= static_cast<std::uint32_t>(props[1 + i]) << (8 * i);
  // A dictionary larger than the whole output is never reached into; the declared size alone
  // must not decide how much memory is taken.
  const std::uint64_t needed = std::max<std::uint64_t>(outputLimit, kMinDictionary);
  // For example, a declared dictionary of 1.5 GiB with outputLimit 1000 is cut to 4 KiB.
  options.dict_size = static_cast<std::uint32_t>(std::min<std::uint64_t>(dictionary, needed));
  options.dict_size = std::max(options.dict_size, kMinDictionary);

  try {
    stream_ = std::make_unique<LzmaStream>();
  } catch (const std::bad_alloc&) {
    return SZ_ERROR_MEM;
  }
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  const lzma_ret ret = lzma_raw_decoder(&stream_->strm, filters);
  if (ret != LZMA_OK) {
    stream_.reset();
    // An options error means the props described settings the decoder rejects, so it counts as
    // unsupported like bad props.
    return ret == LZMA_OPTIONS_ERROR ? SZ_ERROR_UNSUPPORTED : ResultOf(ret);
  }
  return SZ_OK;
}

int LzmaDecoder::Decode(const unsigned char** src, std::size_t* srcLen, unsigned char* dest,
                        std::size_t destLen, std::size_t* written, bool* finished) {
  *written = 0;
  *finished = false;
  // Decode fails until Start has succeeded.
  if (!stream_) return SZ_ERROR_FAIL;
  lzma_stream& strm = stream_->strm;
  strm.next_in = *src;
  strm.avail_in = *srcLen;
  strm.next_out = dest;
  strm.avail_out = destLen;
  // LZMA_RUN decodes as far as the input and output allow; the updated pointers are written back
  // so the next call resumes where this one stopped.
  const lzma_ret ret = lzma_code(&strm, LZMA_RUN);
  *written = destLen - strm.avail_out;
  *src = strm.next_in;
  *srcLen = strm.avail_in;
  switch (ret) {
    case LZMA_STREAM_END:
      *finished = true;
      return SZ_OK;
    case LZMA_BUF_ERROR:  // no progress possible: the input is used up
      return SZ_ERROR_INPUT_EOF;
    default:
      return ResultOf(ret);
  }
}

int LzmaUncompress(unsigned char* dest, std::size_t* destLen, const unsigned char* src,
                   std::size_t* srcLen, const unsigned char* props, std::size_t propsSize) {
  // dest or src may be null only when its length is zero.
  if (!destLen || !srcLen || (!dest && *destLen) || (!src && *srcLen)) return SZ_ERROR_PARAM;
  const std::size_t capacity = *destLen;
  const std::size_t available = *srcLen;
  *destLen = 0;
  *srcLen = 0;
  LzmaDecoder decoder;
  // The output capacity is also the limit that caps the dictionary in Start.
  int result = decoder.Start(props, propsSize, capacity);
  if (result != SZ_OK) return result;

  const unsigned char* in = src;
  std::size_t inLeft = available;
  std::size_t total = 0;
  bool finished = false;
  // Filling dest without reaching the stream's end still returns SZ_OK; running out of input first
  // returns SZ_ERROR_INPUT_EOF.
  while (result == SZ_OK && total < capacity && !finished) {
    std::size_t written = 0;
    result = decoder.Decode(&in, &inLeft, dest + total, capacity - total, &written, &finished);
    total += written;
  }
  *destLen = total;
  *srcLen = available - inLeft;
  return result;
}

}  // namespace eventtally
