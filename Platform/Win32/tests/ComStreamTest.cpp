// A stream over a global memory block: reads the block from its start, seeks, refuses what is no
// block, and frees the block with its last reference only when asked to.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Win32/ComStream.h"

namespace {

HGLOBAL BlockWith(const char* text, std::size_t size) {
  // GMEM_ZEROINIT matters because memcpy copies only strlen(text) bytes and no terminator, so the
  // rest of the block stays zero.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  std::memcpy(GlobalLock(block), text, std::strlen(text));
  GlobalUnlock(block);
  return block;
}

TEST(ComStreamTest, ReadsTheBlockFromItsStartAndSeeks) {
  // The Chinese text spans offsets 3 to 6, as the later 4-byte read shows, so the text is 11
  // bytes. The zeroed 12th byte ends it for EXPECT_STREQ.
  HGLOBAL block = BlockWith("<p>通知</p>", 12);
  win32::ComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, stream.Receive()), S_OK);
  char bytes[32] = {};
  ULONG read = 0;
  // 32 bytes are asked for but the block holds 12, so Read returns S_FALSE with 12 read.
  EXPECT_EQ(stream->Read(bytes, sizeof bytes, &read), S_FALSE) << "fewer bytes than asked";
  EXPECT_EQ(read, 12u);
  EXPECT_STREQ(bytes, "<p>通知</p>");
  EXPECT_EQ(stream->Read(bytes, 4, &read), S_FALSE);
  EXPECT_EQ(read, 0u) << "at the end";

  ULARGE_INTEGER at{};
  const auto move = [](LONGLONG bytes) {
    LARGE_INTEGER distance{};
    distance.QuadPart = bytes;
    return distance;
  };
  EXPECT_EQ(stream->Seek(move(3), STREAM_SEEK_SET, &at), S_OK);
  EXPECT_EQ(at.QuadPart, 3u);
  EXPECT_EQ(stream->Read(bytes, 4, &read), S_OK);
  EXPECT_EQ(std::string(bytes, 4), "通知");
  // From position 7, moving -20 would land before the start, so the position stays put.
  EXPECT_EQ(stream->Seek(move(-20), STREAM_SEEK_CUR, &at), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Seek(move(-1), STREAM_SEEK_END, &at), S_OK);
  // End is 12, so -1 gives 11.
  EXPECT_EQ(at.QuadPart, 11u);
  // Writing 2 bytes at 11 would need 13 bytes, more than the block's 12, so the stream does not
  // grow.
  EXPECT_EQ(stream->Write("x", 2, nullptr), STG_E_INVALIDFUNCTION) << "past the block's end";

  win32::ComPtr<IUnknown> unknown;
  EXPECT_EQ(stream->QueryInterface(IID_IUnknown, unknown.ReceiveVoid()), S_OK);
  stream.Reset();
  // The IUnknown reference keeps the stream alive, so the delete-on-release block is not yet
  // freed.
  EXPECT_EQ(GlobalSize(block), 12u) << "a reference is still held";
  unknown.Reset();
  EXPECT_EQ(GlobalLock(block), nullptr) << "freed with the last reference";
}

TEST(ComStreamTest, KeepsTheCallersBlockAndRefusesWhatIsNoBlock) {
  HGLOBAL block = BlockWith("ab", 2);
  win32::ComPtr<IStream> stream;
  // With FALSE, releasing the stream leaves the block to the caller, who frees it here.
  ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, stream.Receive()), S_OK);
  stream.Reset();
  EXPECT_EQ(GlobalSize(block), 2u) << "the block stays the caller's";
  GlobalFree(block);

  IStream* none = reinterpret_cast<IStream*>(1);
  // The freed handle is refused, and the output is still written as null; it was seeded with 1 to
  // show that.
  EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &none), E_INVALIDARG);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_POINTER);
}

}  // namespace
