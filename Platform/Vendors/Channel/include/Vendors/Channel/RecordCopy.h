#pragma once
// A byte copy of one request or answer record, with the record's type, as the stand-ins'
// journals keep them: taken during the call, read back as the same type only.
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace vendor {

class RecordCopy {
 public:
  bool HasRecord() const { return recordType_ != nullptr; }
  bool HoldsRecord(const std::type_info& type) const { return recordType_ && *recordType_ == type; }

  // Copies the kept record into `record`; false (and `record` untouched) when none of this type
  // is kept.
  template <typename Record>
  bool CopyTo(Record& record) const {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (!HoldsRecord(typeid(Record))) return false;
    std::memcpy(&record, bytes_.data(), sizeof(Record));
    return true;
  }

  // Keeps a copy of `record`; a null pointer keeps none.
  template <typename Record>
  void SetRecord(const Record* record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (record == nullptr) {
      recordType_ = nullptr;
      bytes_.clear();
      return;
    }
    recordType_ = &typeid(Record);
    const auto* first = reinterpret_cast<const unsigned char*>(record);
    bytes_.assign(first, first + sizeof(Record));
  }

 private:
  const std::type_info* recordType_ = nullptr;
  std::vector<unsigned char> bytes_;
};

}  // namespace vendor
