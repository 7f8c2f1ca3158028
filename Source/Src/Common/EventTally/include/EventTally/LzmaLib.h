#pragma once
// LZMA in the compact form reports use: a 5-byte properties block (lc/lp/pb byte, dictionary size
// little-endian) beside a raw LZMA stream without an end marker, whose length the caller keeps.
// Any standard LZMA decoder reads what LzmaCompress writes, and LzmaUncompress reads any standard
// stream of this form, with or without an end marker. Built over liblzma's raw LZMA1 coder.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace eventtally {

struct LzmaStream;

// Result codes.
constexpr int SZ_OK = 0;
constexpr int SZ_ERROR_DATA = 1;
constexpr int SZ_ERROR_MEM = 2;
constexpr int SZ_ERROR_UNSUPPORTED = 4;
constexpr int SZ_ERROR_PARAM = 5;
constexpr int SZ_ERROR_INPUT_EOF = 6;
constexpr int SZ_ERROR_OUTPUT_EOF = 7;
constexpr int SZ_ERROR_FAIL = 11;

constexpr std::size_t LZMA_PROPS_SIZE = 5;

// Compresses `src` into `dest` (*destLen bytes on entry, bytes written on return) and writes the
// properties block into `outProps` (*outPropsSize at least 5 on entry, 5 on return).
// level 0..9 (-1: 5); dictSize 0: the level's; lc 0..4, lp 0..4, pb 0..4, fb 5..273 (-1: the
// level's; lc + lp at most 4). The dictionary is never larger than the input needs (at least
// 4 KiB). numThreads is accepted and ignored: the coder runs on the caller's thread.
// SZ_ERROR_OUTPUT_EOF when `dest` is too small.
int LzmaCompress(unsigned char* dest, std::size_t* destLen, const unsigned char* src,
                 std::size_t srcLen, unsigned char* outProps, std::size_t* outPropsSize,
                 int level = -1, unsigned dictSize = 0, int lc = -1, int lp = -1, int pb = -1,
                 int fb = -1, int numThreads = -1);

// Decompresses until `dest` is full (*destLen bytes) or the stream's end marker; on return
// *destLen holds the bytes written and *srcLen the bytes read. SZ_ERROR_INPUT_EOF when the input
// ends first, SZ_ERROR_UNSUPPORTED for properties this decoder cannot take (lc + lp above 4).
int LzmaUncompress(unsigned char* dest, std::size_t* destLen, const unsigned char* src,
                   std::size_t* srcLen, const unsigned char* props, std::size_t propsSize);

// Incremental form of LzmaUncompress for output whose size is declared by someone untrusted:
// the caller hands out output space as the stream really produces bytes, so memory follows the
// data rather than the declaration.
class LzmaDecoder {
 public:
  LzmaDecoder();
  ~LzmaDecoder();
  LzmaDecoder(const LzmaDecoder&) = delete;
  LzmaDecoder& operator=(const LzmaDecoder&) = delete;

  // Reads the properties; `outputLimit` is the most the caller will ever take out, which bounds
  // the dictionary (distances can never reach further back than the output's start).
  int Start(const unsigned char* props, std::size_t propsSize, std::uint64_t outputLimit);
  // Decodes from `*src`/`*srcLen` into `dest`/`destLen`, moving both on. `*written` gets the bytes
  // produced; `*finished` is set when the stream's end marker was read.
  int Decode(const unsigned char** src, std::size_t* srcLen, unsigned char* dest,
             std::size_t destLen, std::size_t* written, bool* finished);

 private:
  std::unique_ptr<LzmaStream> stream_;
};

}  // namespace eventtally
