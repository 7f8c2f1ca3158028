#pragma once
// The vtable slot of a virtual member function, for tests that pin the order of an interface's
// operations (a client built against another order calls the wrong one). Under the Itanium C++
// ABI a pointer to a virtual member holds 1 plus the function's byte offset in the vtable.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace test_support {

// The slot number; -1 for a non-virtual member.
template <class MemberPointer>
std::ptrdiff_t VtableSlot(MemberPointer member) {
  struct Representation {
    std::uintptr_t pointer;
    std::ptrdiff_t thisAdjustment;
  };
  static_assert(sizeof(MemberPointer) == sizeof(Representation));
  Representation representation;
  std::memcpy(&representation, &member, sizeof representation);
  if ((representation.pointer & 1) == 0) return -1;
  return static_cast<std::ptrdiff_t>((representation.pointer - 1) / sizeof(void*));
}

}  // namespace test_support
