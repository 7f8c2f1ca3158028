// IBACollector: keeps records until a report takes them.
#include <atomic>
#include <memory>
#include <new>

#include "EventTally/BAReport.h"
#include "EventTally/EventTally.h"
#include "EventTally/RecordText.h"
#include "EventTally/ReportText.h"
#include "Version.h"
#include "Win32/Clock.h"
#include "Win32/Mutex.h"

using namespace eventtally;

// Holds the pending records behind mutex_; AddRecord appends at the back and MakeReport takes the
// whole list at once, so records reach reports in the order they were spliced in.
class BACollectorImpl {
 public:
  void SetSwitch(bool on) { switchOn_.store(on, std::memory_order_relaxed); }

  bool AddRecord(const std::list<_BA_FIELD>& fields) {
    // With the switch off the record is dropped, yet the call still returns true, so a caller
    // cannot tell a discarded record from a stored one.
    if (!switchOn_.load(std::memory_order_relaxed)) return true;
    // Built outside the lock and spliced in, so the lock is held only for a pointer move.
    std::list<BARecord> added;
    // The clock is read before the lock is taken, so pending_ follows the order in which threads
    // get the lock, which need not match timestamp order.
    added.push_back(MakeRecord(fields, win32::CurrentClock().UnixMilliseconds()));
    win32::MutexLock lock(mutex_);
    pending_.splice(pending_.end(), added);
    return true;
  }

  BAReport* MakeReport(unsigned packetSize) {
    // A packet must carry its header and at least one byte of the report.
    if (packetSize <= kPacketHeaderSize) return nullptr;  // no room for a single byte
    std::list<BARecord> taken;
    {
      win32::MutexLock lock(mutex_);
      // The swap empties pending_ in one step under the lock; records added while the report is
      // built land in the now-empty pending_.
      taken.swap(pending_);
    }
    if (taken.empty()) return nullptr;
    std::unique_ptr<BAReport> report;
    try {
      // BuildStoredReport gives nullopt when compression fails or the report is too large;
      // bad_alloc from building or from make_unique is caught so that every failure ends in the
      // restore below.
      if (std::optional<std::string> stored = BuildStoredReport(taken)) {
        report = std::make_unique<BAReport>(std::move(*stored),
                                            MakeReportId(win32::CurrentClock().UnixMilliseconds()),
                                            packetSize);
      }
    } catch (const std::bad_alloc&) {
    }
    if (!report) {
      // The records go back ahead of any added meanwhile, so the next report carries them.
      win32::MutexLock lock(mutex_);
      pending_.splice(pending_.begin(), taken);
      return nullptr;
    }
    // The caller owns the report from here and hands it back through ReleasseReport.
    return report.release();
  }

  unsigned UnreportCount() {
    win32::MutexLock lock(mutex_);
    return static_cast<unsigned>(pending_.size());
  }

 private:
  win32::Mutex mutex_;
  std::list<BARecord> pending_ GUARDED_BY(mutex_);
  std::atomic<bool> switchOn_{true};
};

namespace {

constexpr int kNoImplementation = -1;
constexpr int kNoReport = -2;

BAReport* ReportOf(const void* report) { return static_cast<BAReport*>(const_cast<void*>(report)); }

}  // namespace

// The nothrow new leaves impl_ null when allocation fails; every method then returns its failure
// value (-1, false, null or 0) instead of throwing.
IBACollector::IBACollector() : impl_(new (std::nothrow) BACollectorImpl) {}

IBACollector::~IBACollector() = default;

void IBACollector::SetSwitch(bool on) {
  if (impl_) impl_->SetSwitch(on);
}

bool IBACollector::AddRecord(const std::list<_BA_FIELD>& fields) {
  if (!impl_) return false;
  try {
    return impl_->AddRecord(fields);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void* IBACollector::MakeReport(unsigned int packetSize) {
  return impl_ ? impl_->MakeReport(packetSize) : nullptr;
}

int IBACollector::ReadPacket(const void* report, unsigned int bufferSize, unsigned char* buffer) {
  if (!impl_) return kNoImplementation;
  // A null handle gives kNoReport, which is distinct from the -1 meaning no implementation.
  if (!report) return kNoReport;
  return ReportOf(report)->ReadPacket(bufferSize, buffer);
}

void IBACollector::ReleasseReport(const void* report) {
  // Without impl_ this collector never made a report, so a handle passed here is not deleted.
  if (impl_) delete ReportOf(report);
}

int IBACollector::GetReportSize(const void* report) {
  if (!impl_) return kNoImplementation;
  if (!report) return kNoReport;
  // PacketBytes includes the header of every packet, so this equals the sum of all ReadPacket
  // results for the report.
  return static_cast<int>(ReportOf(report)->PacketBytes());
}

unsigned int IBACollector::UnreportCount() { return impl_ ? impl_->UnreportCount() : 0; }

void IBACollector::GetVersion(_BA_VERSION& version) { FillVersion(version); }
