#pragma once
// One LZHUF coding run. A stream is the 4-byte little-endian length of the plain data and
// then the LZHUF bit stream, padded with zero bits to a whole byte. Every run keeps its own
// state, so runs on several threads never meet.
#include <cstdint>
#include <string>

#include "PackBox/FileIo.h"
#include "PackBox/PackBox.h"

namespace packbox {

// The largest input a stream can state.
constexpr std::uint64_t kMaxStreamLength = 0xFFFFFFFFu;

// Encodes `length` bytes of `input`. A longer input is refused (LZHUF_WRITE_FAILED) before
// anything is written; an input that ends early or fails gives LZHUF_SOURCE_FAILED.
LzhufResult EncodeStream(ByteSource& input, std::uint64_t length, ByteSink& output,
                         LzhufProgressFunc progress);
// Decodes a stream. It stops with LZHUF_DAMAGED_STREAM as soon as it needs bits past the end
// of the input, and never writes more than the stated length.
LzhufResult DecodeStream(ByteSource& input, ByteSink& output, LzhufProgressFunc progress);

// File to file, as S_Zip and S_UnZip: the source must exist, and the target is created or
// emptied, unless it is the source itself.
LzhufResult EncodeFile(const char* source, const char* target, LzhufProgressFunc progress);
LzhufResult DecodeFile(const char* source, const char* target, LzhufProgressFunc progress);

}  // namespace packbox
