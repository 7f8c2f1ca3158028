/*
 * A process-wide store behind the sender functions: one mutex guards the account values, the
 * option numbers by contract id, the local ids in the order they were noted, and the refused local
 * ids. Every reader returns a copy made under that lock. Reset empties all four, so no state
 * carries over into the next session.
 */
#include "SenderData.h"

namespace tradecore {

SenderData& SenderData::Get() {
  static SenderData data;
  return data;
}

void SenderData::SetAccount(const MaAccountValues& values) {
  win32::MutexLock lock(mutex_);
  account_ = values;
}

MaAccountValues SenderData::Account() const {
  win32::MutexLock lock(mutex_);
  return account_;
}

void SenderData::SetOptionNumber(const std::string& contractID, const CString& number) {
  win32::MutexLock lock(mutex_);
  optionNumbers_[contractID] = number;
}

CString SenderData::OptionNumber(const std::string& contractID) const {
  win32::MutexLock lock(mutex_);
  const auto found = optionNumbers_.find(contractID);
  return found == optionNumbers_.end() ? CString() : found->second;
}

void SenderData::NoteLocalID(const CString& localID, int orderBsn) {
  win32::MutexLock lock(mutex_);
  localIDs_.emplace_back(localID, orderBsn);
}

std::vector<std::pair<CString, int>> SenderData::LocalIDs() const {
  win32::MutexLock lock(mutex_);
  return localIDs_;
}

bool SenderData::FirstRefusal(const std::string& localID) {
  win32::MutexLock lock(mutex_);
  // insert().second is true only when the id was not yet in the set, so a second refusal for the
  // same id returns false.
  return refused_.insert(localID).second;
}

void SenderData::Reset() {
  win32::MutexLock lock(mutex_);
  refused_.clear();
  account_ = {};
  optionNumbers_.clear();
  localIDs_.clear();
}

}  // namespace tradecore
