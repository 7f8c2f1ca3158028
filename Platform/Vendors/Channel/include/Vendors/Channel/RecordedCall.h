#pragma once
// One call made on a trader object of a stand-in, as its control face journals it: which object,
// which kind (the stand-in's enumeration, whose names CallKindName gives), the request id, and a
// copy of the request's record taken during the call.
#include <iterator>
#include <stdexcept>
#include <string>

#include "Vendors/Channel/RecordCopy.h"

namespace vendor {

// The calls every trader object takes besides its requests. Each stand-in's CallKind begins with
// them in this order; its CallKindName names the requests that follow.
inline constexpr const char* kLifecycleCallNames[] = {
    "Create", "RegisterSpi", "SubscribePublicTopic", "SubscribePrivateTopic", "RegisterFront", "Init", "Release"};

// The name of a lifecycle call, or null for a request.
template <typename Kind>
const char* LifecycleCallName(Kind kind) {
  static_assert(static_cast<int>(Kind::Release) == 6, "CallKind begins with the lifecycle calls");
  const auto index = static_cast<unsigned>(kind);
  return index < std::size(kLifecycleCallNames) ? kLifecycleCallNames[index] : nullptr;
}

template <typename Kind>
class RecordedCall : public RecordCopy {
 public:
  int api = 0;  // the trader object's number: 1 for the first one made, 2 for the next...
  Kind kind = Kind::Create;
  int requestId = 0;        // requests only
  int number = 0;           // SubscribePublicTopic, SubscribePrivateTopic: the resume type
  std::string text;         // Create: the flow path; RegisterFront: the front address
  bool pointerSet = false;  // RegisterSpi: a callback object was given

  // The copy of the request's record; throws std::logic_error when the call carried no record
  // of this type.
  template <typename Record>
  Record GetRecord() const {
    Record record;
    if (!CopyTo(record)) {
      throw std::logic_error(std::string("the recorded call carries no record of the type asked for: ") +
                             CallKindName(kind));
    }
    return record;
  }
};

}  // namespace vendor
