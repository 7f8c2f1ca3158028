// Any bytes as a stream: the decoder stops at the end of its input and never produces more
// than the input's bits can carry, nor more than the stream's stated length. Any bytes as plain data: they come back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "PackBox/FileIo.h"
#include "PackBox/LzhufCoder.h"

namespace {

// Counts what the decoder writes and stops the run as soon as it passes the bound.
class BoundedSink final : public packbox::ByteSink {
 public:
  explicit BoundedSink(std::uint64_t bound) : bound_(bound) {}
  bool Write(const unsigned char*, std::size_t size) override {
    count += size;
    if (count > bound_) std::abort();
    return true;
  }
  std::uint64_t count = 0;

 private:
  std::uint64_t bound_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint32_t stated =
      size >= 4 ? data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24 : 0;

  packbox::MemorySource stream(bytes);
  // Every symbol takes at least one bit; a match (at most 60 bytes) takes at least ten. The
  // writer's buffer adds up to one block. Whatever the bits, no more than the stated length.
  const std::uint64_t carried = static_cast<std::uint64_t>(size) * 8 * 6 + 60 + packbox::kIoBlock;
  BoundedSink decoded(carried < stated ? carried : stated);
  const LzhufResult result = packbox::DecodeStream(stream, decoded, nullptr);
  if (result == LZHUF_DONE && size >= 4 && decoded.count != stated) std::abort();

  packbox::MemorySource plain(bytes);
  packbox::MemorySink encoded;
  if (packbox::EncodeStream(plain, size, encoded, nullptr) != LZHUF_DONE) std::abort();
  packbox::MemorySource again(encoded.bytes());
  packbox::MemorySink back;
  if (packbox::DecodeStream(again, back, nullptr) != LZHUF_DONE || back.bytes() != bytes) std::abort();
  return 0;
}
