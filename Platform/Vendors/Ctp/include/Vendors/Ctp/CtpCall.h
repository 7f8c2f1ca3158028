#pragma once
// One call made on a trader object, as the control face journals it: which object, which kind,
// the request id, and a copy of the request's record taken during the call.
#include <cstring>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "Vendors/Ctp/CtpRequests.h"

namespace ctp {

class RecordedCall {
 public:
  int api = 0;  // the trader object's number: 1 for the first one made, 2 for the next...
  CallKind kind = CallKind::Create;
  int requestId = 0;        // requests only
  int number = 0;           // SubscribePublicTopic, SubscribePrivateTopic: the resume type
  std::string text;         // Create: the flow path; RegisterFront: the front address
  bool pointerSet = false;  // RegisterSpi: a callback object was given

  bool HasRecord() const { return recordType_ != nullptr; }
  bool HoldsRecord(const std::type_info& type) const { return recordType_ && *recordType_ == type; }

  // The copy of the request's record; throws std::logic_error when the call carried no record
  // of this type.
  template <typename Record>
  Record GetRecord() const {
    if (!HoldsRecord(typeid(Record))) {
      throw std::logic_error(std::string("the recorded call carries no record of the type asked for: ") +
                             CallKindName(kind));
    }
    Record record;
    std::memcpy(&record, bytes_.data(), sizeof(Record));
    return record;
  }

  // Keeps a copy of `record`; a null pointer keeps none.
  template <typename Record>
  void SetRecord(const Record* record) {
    if (record == nullptr) {
      recordType_ = nullptr;
      bytes_.clear();
      return;
    }
    recordType_ = &typeid(Record);
    bytes_.assign(reinterpret_cast<const unsigned char*>(record),
                  reinterpret_cast<const unsigned char*>(record) + sizeof(Record));
  }

 private:
  const std::type_info* recordType_ = nullptr;
  std::vector<unsigned char> bytes_;
};

}  // namespace ctp
