/*
 * CoCreateGuid takes GUIDs from a source installed with SetGuidSource, or makes random version-4
 * GUIDs when no source is set. The source is swapped and called under one mutex.
 */
#include "Win32/Guid.h"

#include <random>

#include "Win32/Mutex.h"

namespace win32 {
namespace {

Mutex g_mutex;
GuidSource g_source GUARDED_BY(g_mutex);

GUID RandomGuid() {
  // Each thread seeds its own engine once, so the random path needs no lock.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  GUID guid{};
  const std::uint64_t hi = engine();
  const std::uint64_t lo = engine();
  guid.Data1 = static_cast<DWORD>(hi >> 32);
  guid.Data2 = static_cast<WORD>(hi >> 16);
  // Data1 takes the top 32 bits of hi and Data2 the next 16. Data3 keeps the low 12 bits with 4 in
  // its top nibble.
  guid.Data3 = static_cast<WORD>((hi & 0x0FFF) | 0x4000);  // version 4
  for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<BYTE>(lo >> (8 * (7 - i)));
  // Sets the top two bits of Data4[0] to binary 10.
  guid.Data4[0] = static_cast<BYTE>((guid.Data4[0] & 0x3F) | 0x80);  // variant 1
  return guid;
}

}  // namespace

GuidSource SetGuidSource(GuidSource source) {
  MutexLock lock(g_mutex);
  // Returns the previous source so the caller can put it back; an empty source means random GUIDs.
  GuidSource old = std::move(g_source);
  g_source = std::move(source);
  return old;
}

}  // namespace win32

HRESULT CoCreateGuid(GUID* guid) {
  if (!guid) return E_POINTER;
  {
    win32::MutexLock lock(win32::g_mutex);
    if (win32::g_source) {
      const std::optional<GUID> given = win32::g_source();
      // When the source gives nothing, E_FAIL is returned and *guid is left untouched.
      if (!given) return E_FAIL;
      *guid = *given;
      return S_OK;
    }
  }
  *guid = win32::RandomGuid();
  return S_OK;
}
