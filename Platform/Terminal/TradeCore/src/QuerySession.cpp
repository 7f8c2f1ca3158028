#include "QuerySession.h"

namespace tradecore {

// Manual reset: an answer that completes before the caller starts waiting is not lost; a new
// query clears it.
QuerySession::QuerySession() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

QuerySession::~QuerySession() { CloseHandle(event_); }

void QuerySession::Start() {
  awaitedRequest_ = 0;
  BeginWait();
  querying_ = true;
}

void QuerySession::Stop() { querying_ = false; }

void QuerySession::StartToday() {
  awaitedRequest_ = 0;
  BeginWait();
  todayQuerying_ = true;
}

void QuerySession::StopToday() { todayQuerying_ = false; }

void QuerySession::NoteRequest(int requestId) {
  if (IsQuerying()) awaitedRequest_ = requestId;
}

void QuerySession::AnswerComplete(int requestId) {
  if (requestId > 0 && requestId == awaitedRequest_) Answered();
}

void QuerySession::AwaitRequest(int requestId) {
  if (!IsQuerying()) BeginWait();
  awaitedRequest_ = requestId;
}

void QuerySession::NoteUnnumbered(Unnumbered kind, int requestId) {
  lastUnnumbered_[static_cast<std::size_t>(kind)] = requestId;
}

int QuerySession::LastUnnumbered(Unnumbered kind) const { return lastUnnumbered_[static_cast<std::size_t>(kind)]; }

void QuerySession::UnnumberedAnswerComplete(Unnumbered kind) {
  const int requestId = LastUnnumbered(kind);
  if (requestId != 0) AnswerComplete(requestId);
}

void QuerySession::Reset() {
  querying_ = false;
  todayQuerying_ = false;
  awaitedRequest_ = 0;
  for (std::atomic<int>& requestId : lastUnnumbered_) requestId = 0;
  ResetEvent(event_);
  win32::MutexLock lock(dropMutex_);
  frontDown_ = false;
  dropped_ = false;
  dropTold_ = false;
  answered_ = false;
}

void QuerySession::NoteFrontDown(bool told) {
  win32::MutexLock lock(dropMutex_);
  frontDown_ = true;
  dropped_ = true;
  dropTold_ = told;
  SetEvent(event_);
}

void QuerySession::NoteFrontUp() {
  win32::MutexLock lock(dropMutex_);
  frontDown_ = false;
}

bool QuerySession::Dropped() const {
  win32::MutexLock lock(dropMutex_);
  return dropped_ && !answered_;
}

bool QuerySession::DropTold() const {
  win32::MutexLock lock(dropMutex_);
  return dropped_ && !answered_ && dropTold_;
}

void QuerySession::BeginWait() {
  win32::MutexLock lock(dropMutex_);
  ResetEvent(event_);
  answered_ = false;
  dropped_ = frontDown_;
  if (dropped_) SetEvent(event_);
}

void QuerySession::Answered() {
  win32::MutexLock lock(dropMutex_);
  answered_ = true;
  SetEvent(event_);
}

}  // namespace tradecore
