/*
 * Provides a minimal COM IStream over a global-memory block, plus CreateStreamOnHGlobal, which
 * wraps either the caller's block or a new empty one. The stream keeps its own position and looks
 * up the block's size and address through GlobalSize and GlobalLock at each call. Reads stop at
 * the block's end, and writes that would pass it fail instead of growing the block. The reference
 * count starts at one, and the last Release deletes the stream, freeing the block if the stream
 * owns it.
 */
#include "Win32/ComStream.h"

#include <algorithm>
#include <atomic>
#include <cstring>

// Compares the GUIDs byte for byte, which lets QueryInterface test riid against the two IIDs
// below.
bool operator==(const GUID& left, const GUID& right) { return std::memcmp(&left, &right, sizeof(GUID)) == 0; }

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// Reads and writes the block through its handle at each call, so the block stays the one the
// caller handed over; the position is the stream's own.
class GlobalStream final : public IStream {
 public:
  GlobalStream(HGLOBAL block, bool freeBlock) : block_(block), freeBlock_(freeBlock) {}

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = nullptr;
    // On refusal, *ppvObject stays null, as set just above.
    if (riid != IID_IUnknown && riid != IID_IStream) return E_NOINTERFACE;
    *ppvObject = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pv == nullptr && cb != 0) return E_POINTER;
    const std::size_t size = GlobalSize(block_);
    // Short reads are clamped to the block. For example, with size 10, position 8 and cb 5, count
    // is 2 and the call returns S_FALSE. A position past the end, left by Seek, reads nothing.
    const std::size_t count = position_ >= size ? 0 : std::min<std::size_t>(cb, size - position_);
    if (count != 0) std::memcpy(pv, static_cast<const char*>(GlobalLock(block_)) + position_, count);
    position_ += count;
    if (pcbRead != nullptr) *pcbRead = static_cast<ULONG>(count);
    return count == cb ? S_OK : S_FALSE;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pv == nullptr && cb != 0) return E_POINTER;
    if (pcbWritten != nullptr) *pcbWritten = 0;
    // After a Seek past the end, every write fails, even one of zero bytes: with position 12 and
    // size 10, 12 + 0 > 10.
    if (position_ + cb > GlobalSize(block_)) return STG_E_INVALIDFUNCTION;  // blocks here do not grow
    if (cb != 0) std::memcpy(static_cast<char*>(GlobalLock(block_)) + position_, pv, cb);
    position_ += cb;
    if (pcbWritten != nullptr) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override {
    std::int64_t base = 0;
    switch (dwOrigin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<std::int64_t>(position_); break;
      case STREAM_SEEK_END: base = static_cast<std::int64_t>(GlobalSize(block_)); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    const std::int64_t target = base + dlibMove.QuadPart;
    // Only negative targets are refused, and they leave the position unchanged. A target beyond
    // the end is accepted.
    if (target < 0) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<std::size_t>(target);
    if (plibNewPosition != nullptr) plibNewPosition->QuadPart = position_;
    return S_OK;
  }

 private:
  ~GlobalStream() {
    if (freeBlock_) GlobalFree(block_);
  }

  HGLOBAL block_;
  bool freeBlock_;
  std::size_t position_ = 0;
  // Starts at one because the creator holds the first reference, so CreateStreamOnHGlobal hands
  // the stream out without calling AddRef.
  std::atomic<ULONG> references_{1};
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm) {
  if (ppstm == nullptr) return E_POINTER;
  *ppstm = nullptr;
  HGLOBAL block = hGlobal;
  // A null handle gets a new zero-byte block that the stream always frees, whatever
  // fDeleteOnRelease says. Because blocks never grow, any write of one or more bytes to it fails.
  if (block == nullptr) {
    block = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (block == nullptr) return E_OUTOFMEMORY;
  } else if (GlobalLock(block) == nullptr) {
    // A handle the block table does not know locks to null and is refused here.
    return E_INVALIDARG;
  }
  *ppstm = new GlobalStream(block, fDeleteOnRelease != FALSE || hGlobal == nullptr);
  return S_OK;
}
