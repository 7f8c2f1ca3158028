/*
 * Tests PacketQueue, which holds packets with an optional type byte within a fixed byte capacity.
 * Push takes a payload and zero or one type byte and returns the length or kNoRoom. Pop returns
 * the first packet's length, or kNoRoom or kEmpty, and a refused pop leaves that packet where it
 * was. BytesQueued counts payloads plus type bytes, and a randomised run checks all of this
 * against a deque model.
 */
#include "WireKit/PacketQueue.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace wirekit {
namespace {

std::vector<unsigned char> Payload(int length, unsigned char fill) {
  return std::vector<unsigned char>(static_cast<std::size_t>(length), fill);
}

TEST(PacketQueueTest, APacketAndItsTypeMustFitTogether) {
  PacketQueue queue(20);
  const unsigned char type = 7;
  ASSERT_EQ(queue.Push(Payload(10, 1).data(), 10, nullptr, 0), 10);  // 10 bytes left
  // 10 payload bytes plus the type byte make 11, one more than the 10 left, so the whole push is
  // refused.
  EXPECT_EQ(queue.Push(Payload(10, 2).data(), 10, &type, 1), PacketQueue::kNoRoom);
  EXPECT_EQ(queue.BytesQueued(), 10u);
  // 9 + 1 fills the remaining 10 exactly, reaching the full 20.
  EXPECT_EQ(queue.Push(Payload(9, 2).data(), 9, &type, 1), 9);
  EXPECT_EQ(queue.BytesQueued(), 20u);
}

// A pop that cannot deliver the first packet leaves it first, for a later pop that can.
TEST(PacketQueueTest, ARefusedPopLeavesThePacketQueued) {
  struct Refusal {
    const char* what;
    int bufferSize;
    // How many type bytes the caller can take; 0 refuses a packet that carries one.
    int allowedExtra;
  };
  const Refusal refusals[] = {
      {"buffer one byte short", 3, 1},
      {"plain read of a typed packet", 4, 0},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    PacketQueue queue(64);
    const unsigned char typed = 9;
    queue.Push(Payload(4, 0xAB).data(), 4, &typed, 1);
    queue.Push(Payload(2, 0xCD).data(), 2, nullptr, 0);
    std::vector<unsigned char> buffer(16, 0);
    unsigned char type = 0;
    EXPECT_EQ(queue.Pop(buffer.data(), refusal.bufferSize, refusal.allowedExtra, &type), PacketQueue::kNoRoom);
    // Still 4 + 1 + 2: the refused packet and its type byte stay counted.
    EXPECT_EQ(queue.BytesQueued(), 7u);
    EXPECT_EQ(queue.Pop(buffer.data(), 4, 1, &type), 4);
    EXPECT_EQ(type, 9);
    EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + 4), Payload(4, 0xAB));
    type = 0;
    EXPECT_EQ(queue.Pop(buffer.data(), 16, 1, &type), 2);
    EXPECT_EQ(type, 0);  // no type byte: left as it was
    EXPECT_EQ(queue.Pop(buffer.data(), 16, 1, &type), PacketQueue::kEmpty);
  }
}

// Random pushes, pops and resets against a deque of packets: order, payloads, types, the
// free-space rule and the queued byte count.
TEST(PacketQueueTest, BehavesLikeADequeOfPackets) {
  struct Modelled {
    std::vector<unsigned char> payload;
    int type;
  };
  // A fixed seed makes every run take the same steps, and the trace reports it with any failure.
  const unsigned seed = 20261214;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  constexpr std::size_t kCapacity = 100;
  PacketQueue queue(kCapacity);
  std::deque<Modelled> model;
  std::size_t modelBytes = 0;
  unsigned char next = 0;
  for (int step = 0; step < 5000; ++step) {
    // Out of 16 values, 8 push, 7 pop and 1 resets, so the queue both fills to its limit and
    // drains.
    const unsigned action = random() % 16;
    if (action < 8) {
      // Payloads of 0 to 39 bytes, half of them with a random type byte and the rest with -1 for
      // none.
      Modelled packet{Payload(static_cast<int>(random() % 40), 0), random() % 2 ? static_cast<int>(random() % 256) : -1};
      // Running counter values make the bytes run in sequence, so a misplaced or repeated byte
      // shows in the comparison.
      for (auto& b : packet.payload) b = next++;
      const unsigned char type = static_cast<unsigned char>(packet.type);
      const int extra = packet.type >= 0 ? 1 : 0;
      const int length = static_cast<int>(packet.payload.size());
      const int result = queue.Push(packet.payload.data(), length, &type, extra);
      // Mirrors the free-space rule. With 90 bytes queued, a 9-byte typed packet makes 100 and
      // fits, while a 10-byte one makes 101 and is refused.
      if (modelBytes + packet.payload.size() + static_cast<std::size_t>(extra) > kCapacity) {
        ASSERT_EQ(result, PacketQueue::kNoRoom);
      } else {
        ASSERT_EQ(result, length);
        modelBytes += packet.payload.size() + static_cast<std::size_t>(extra);
        model.push_back(std::move(packet));
      }
    } else if (action < 15) {
      std::vector<unsigned char> buffer(64);
      unsigned char type = 0;
      // A 64-byte buffer that accepts a type byte always holds the largest payload of 39, so a pop
      // is never refused for room.
      const int result = queue.Pop(buffer.data(), static_cast<int>(buffer.size()), 1, &type);
      if (model.empty()) {
        ASSERT_EQ(result, PacketQueue::kEmpty);
        continue;
      }
      const Modelled& first = model.front();
      ASSERT_EQ(result, static_cast<int>(first.payload.size()));
      ASSERT_TRUE(std::equal(first.payload.begin(), first.payload.end(), buffer.begin()));
      // An untyped packet leaves `type` as it was, so the type is compared only when the packet
      // had one.
      if (first.type >= 0) {
        ASSERT_EQ(type, first.type);
      }
      modelBytes -= first.payload.size() + (first.type >= 0 ? 1 : 0);
      model.pop_front();
    } else {
      queue.Reset();
      model.clear();
      modelBytes = 0;
    }
    // Checked after every step, resets included.
    ASSERT_EQ(queue.BytesQueued(), modelBytes);
  }
}

}  // namespace
}  // namespace wirekit
