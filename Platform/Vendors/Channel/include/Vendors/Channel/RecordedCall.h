#pragma once
// One call made on a trader object of a stand-in, as its control face journals it: which object,
// which kind (the stand-in's enumeration, whose names CallKindName gives), the request id, and a
// copy of the request's record taken during the call.
#include <stdexcept>
#include <string>

#include "Vendors/Channel/RecordCopy.h"

namespace vendor {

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
