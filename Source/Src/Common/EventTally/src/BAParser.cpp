// IBAParser: reads reports back into records and hands them out oldest first.
#include <memory>
#include <new>

#include "EventTally/EventTally.h"
#include "EventTally/RecordText.h"
#include "EventTally/ReportText.h"
#include "Version.h"
#include "Win32/Mutex.h"

using namespace eventtally;

class BAParserImpl {
 public:
  bool AddData(const unsigned char* data, unsigned size) {
    std::list<BARecord> read;
    bool complete = false;
    try {
      // ReadStoredReport may push some records before it fails or throws; those are still spliced
      // in, so a partly bad report yields its leading records and AddData returns false.
      complete = ReadStoredReport(data, size, read);
    } catch (const std::bad_alloc&) {
      complete = false;
    }
    win32::MutexLock lock(mutex_);
    records_.splice(records_.end(), read);
    return complete;
  }

  // Moves the oldest record into `oldest` (which must be empty); false when none waits.
  bool TakeOldest(std::list<BARecord>& oldest) {
    win32::MutexLock lock(mutex_);
    if (records_.empty()) return false;
    // Splicing a single node moves the record without copying its fields.
    oldest.splice(oldest.end(), records_, records_.begin());
    return true;
  }

  int Count() {
    win32::MutexLock lock(mutex_);
    return static_cast<int>(records_.size());
  }

 private:
  win32::Mutex mutex_;
  std::list<BARecord> records_ GUARDED_BY(mutex_);
};

IBAParser::IBAParser() : impl_(new (std::nothrow) BAParserImpl) {}

IBAParser::~IBAParser() = default;

bool IBAParser::AddData(const unsigned char* data, unsigned int size) {
  return impl_ && impl_->AddData(data, size);
}

bool IBAParser::ReadRecord(std::list<_BA_FIELD>& fields) {
  std::list<BARecord> oldest;
  if (!impl_ || !impl_->TakeOldest(oldest)) return false;
  // The swap hands the fields over without copying; whatever the caller's list held ends up in
  // `oldest` and is destroyed.
  fields.swap(oldest.front().fields);
  return true;
}

bool IBAParser::ReadRecord(std::string& text) {
  std::list<BARecord> oldest;
  if (!impl_ || !impl_->TakeOldest(oldest)) return false;
  try {
    // TakeOldest has already removed the record, so on bad_alloc it is lost rather than put back.
    std::string written = WriteRecordText(oldest.front());
    // The terminating NUL is pushed explicitly, so it counts in text.size().
    written.push_back('\0');
    text.swap(written);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

int IBAParser::GetRecordCount() { return impl_ ? impl_->Count() : 0; }

void IBAParser::GetVersion(_BA_VERSION& version) { FillVersion(version); }
