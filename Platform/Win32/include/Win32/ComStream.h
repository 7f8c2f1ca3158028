#pragma once
// The few COM pieces that a stream load of a document needs: interface ids, IUnknown with its
// reference count, and a stream over a global memory block (CreateStreamOnHGlobal).
#include <cstdint>

#include "Win32/GlobalMemory.h"
#include "Win32/Types.h"

using IID = GUID;
using REFIID = const IID&;
using ULONG = std::uint32_t;

constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);

bool operator==(const GUID& left, const GUID& right);
inline bool IsEqualIID(REFIID left, REFIID right) { return left == right; }

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;  // objects go with their last Release
};
using LPUNKNOWN = IUnknown*;

enum STREAM_SEEK : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };

union ULARGE_INTEGER {
  std::uint64_t QuadPart;
};

struct IStream : IUnknown {
  // Reads up to cb bytes at the position; S_FALSE when fewer were there.
  virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
  // Writes at the position, growing the block when it must.
  virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
  virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) = 0;

 protected:
  ~IStream() = default;
};
using LPSTREAM = IStream*;

extern const IID IID_IUnknown;
extern const IID IID_IStream;

// A stream over hGlobal (a new block when null), positioned at its start. With fDeleteOnRelease
// the block is freed when the stream's last reference goes. E_INVALIDARG for a handle that is no
// block, E_POINTER without ppstm.
HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm);

namespace win32 {

// Holds one reference of a COM object and releases it when it goes.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  Interface* get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // For a call that hands out a reference: the old one is released first.
  Interface** Receive() {
    Reset();
    return &object_;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
  void Reset() {
    if (object_ != nullptr) object_->Release();
    object_ = nullptr;
  }

 private:
  Interface* object_ = nullptr;
};

}  // namespace win32
