/*
 * Holds the state of one synchronous query wait: a manual-reset event, the request id awaited,
 * whether it was answered, and whether the front dropped. Start and StartToday begin a fresh wait
 * with id 0, then open a nesting level. NoteRequest, only while a level is open, names the awaited
 * id. AnswerComplete for that id marks it answered and sets the event. NoteFrontDown also sets the
 * event, and Dropped tells the waiter that the end was no answer. Unnumbered answers are routed
 * through the last request id noted for their kind.
 */
#include "QuerySession.h"

namespace tradecore {
namespace {

// Ends the innermost open session; none open, nothing.
void Leave(std::atomic<int>& open) {
  // The compare-exchange loop decrements only while the count is above zero, so an extra Stop
  // leaves 0 at 0, while 2 becomes 1. On failure it reloads `now` and retries.
  int now = open.load();
  while (now > 0 && !open.compare_exchange_weak(now, now - 1)) {
  }
}

}  // namespace

// Manual reset: an answer that completes before the caller starts waiting is not lost; a new
// query clears it.
QuerySession::QuerySession() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

QuerySession::~QuerySession() { CloseHandle(event_); }

void QuerySession::Start() {
  {
    win32::MutexLock lock(mutex_);
    // The wait begins with id 0, which matches no answer, until NoteRequest names the request.
    BeginWaitLocked(0);
  }
  ++querying_;
}

void QuerySession::Stop() { Leave(querying_); }

void QuerySession::StartToday() {
  {
    win32::MutexLock lock(mutex_);
    BeginWaitLocked(0);
  }
  ++todayQuerying_;
}

void QuerySession::StopToday() { Leave(todayQuerying_); }

void QuerySession::NoteRequest(int requestId) {
  // Outside any session, a request leaves the current wait untouched.
  if (!IsQuerying()) return;
  win32::MutexLock lock(mutex_);
  BeginWaitLocked(requestId);
}

void QuerySession::AnswerComplete(int requestId) {
  win32::MutexLock lock(mutex_);
  // The comparison and the answered mark happen under one lock, so a newer wait begun meanwhile is
  // not answered by this id.
  if (requestId <= 0 || requestId != awaitedRequest_) return;
  answered_ = true;
  SetEvent(event_);
}

bool QuerySession::Awaits(int requestId) const {
  if (!IsQuerying()) return false;
  win32::MutexLock lock(mutex_);
  return requestId > 0 && requestId == awaitedRequest_ && !answered_;
}

void QuerySession::AwaitRequest(int requestId) {
  win32::MutexLock lock(mutex_);
  BeginWaitLocked(requestId);
}

void QuerySession::NoteUnnumbered(Unnumbered kind, int requestId) {
  // The stored id is atomic, so no lock is held here.
  lastUnnumbered_[static_cast<std::size_t>(kind)] = requestId;
}

int QuerySession::LastUnnumbered(Unnumbered kind) const { return lastUnnumbered_[static_cast<std::size_t>(kind)]; }

void QuerySession::UnnumberedAnswerComplete(Unnumbered kind) {
  const int requestId = LastUnnumbered(kind);
  // A stored 0 means no request of that kind went out, and nothing is answered.
  if (requestId != 0) AnswerComplete(requestId);
}

void QuerySession::Reset() {
  // The counters are zeroed outright, closing every nested level at once.
  querying_ = 0;
  todayQuerying_ = 0;
  for (std::atomic<int>& requestId : lastUnnumbered_) requestId = 0;
  win32::MutexLock lock(mutex_);
  ResetEvent(event_);
  awaitedRequest_ = 0;
  answered_ = false;
  frontDown_ = false;
  dropped_ = false;
  dropTold_ = false;
}

void QuerySession::NoteFrontDown(bool told) {
  win32::MutexLock lock(mutex_);
  frontDown_ = true;
  dropped_ = true;
  dropTold_ = told;
  // Setting the manual-reset event wakes any waiter now. A wait begun later finds frontDown_ set
  // and is ended at once.
  SetEvent(event_);
}

void QuerySession::NoteFrontUp() {
  win32::MutexLock lock(mutex_);
  // dropped_ is kept, so the wait already running still reports its drop.
  frontDown_ = false;
}

bool QuerySession::Dropped() const {
  win32::MutexLock lock(mutex_);
  // Once an answer came, a later drop does not count.
  return dropped_ && !answered_;
}

bool QuerySession::DropTold() const {
  win32::MutexLock lock(mutex_);
  return dropped_ && !answered_ && dropTold_;
}

void QuerySession::BeginWaitLocked(int requestId) {
  ResetEvent(event_);
  awaitedRequest_ = requestId;
  answered_ = false;
  // A wait begun while the front is down is marked dropped, and its event is set immediately.
  dropped_ = frontDown_;
  if (dropped_) SetEvent(event_);
}

}  // namespace tradecore
