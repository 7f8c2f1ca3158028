#pragma once
// The control face of a vendor library stand-in, for tests and the host program, over the
// vendor's description (Library: its journalled Call and Kind, its callback interface Spi, its
// simulated counter Sim).
//
// - The journal: every call made on any trader object, in order, with a copy of each request's
//   record.
// - Results: SetNextResult(kind, r) makes the next request of that kind return r instead of 0,
//   SetStandingResult(kind, r) every one until set again with 0; a request that does not return 0
//   is not taken, so nothing answers it. For the Create kind a
//   negative result makes the next factory call return null.
// - Callbacks: Post queues any callback of the interface, with its arguments, onto the library
//   thread of the newest live trader object (PostTo names the object). It is delivered after
//   what is queued already and never inside a request call.
// - WaitUntilDrained waits until every live trader object has delivered all it has queued.
// - The simulated counter: StartSimCounter makes every trader object started (Init) from then
//   on connect to one simulated counter, which answers its requests (SimCounter.h). Without it
//   nothing answers: a test drives every callback by hand.
// - Late returns: ReturnAfterAnswersAtNext(kind) makes the next request of that kind return only
//   after what the counter sent for it was delivered.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Vendors/Channel/LibraryRegistry.h"
#include "Vendors/Channel/QueuedCallback.h"
#include "Vendors/Channel/SimCounter.h"
#include "Win32/Mutex.h"

namespace vendor {

template <typename Library>
class LibraryControl {
 public:
  using Call = typename Library::Call;
  using Kind = typename Library::Kind;
  using Spi = typename Library::Spi;
  using Sim = typename Library::Sim;
  using Channel = SpiChannel<Spi>;
  using QueuedCallback = std::function<void(Spi&)>;

  LibraryControl() = default;
  LibraryControl(const LibraryControl&) = delete;
  LibraryControl& operator=(const LibraryControl&) = delete;

  // The journal, in the order the calls were made.
  std::vector<Call> Calls() const { return registry_.Calls(); }
  std::vector<Call> CallsOf(Kind kind) const {
    std::vector<Call> calls = Calls();
    std::erase_if(calls, [kind](const Call& call) { return call.kind != kind; });
    return calls;
  }
  void ClearCalls() { registry_.ClearCalls(); }
  // Journalling is on from the start; a long-running host may turn it off.
  void SetRecording(bool on) { registry_.SetRecording(on); }

  void SetNextResult(Kind kind, int result) { registry_.SetNextResult(kind, result); }
  // Every request of `kind` returns `result` once those set for its next ones are used up (a
  // counter refusing a kind of request for a while), until set again; 0 ends it.
  void SetStandingResult(Kind kind, int result) { registry_.SetStandingResult(kind, result); }

  // The next request of `kind` returns to its caller only once the simulated counter has handled
  // it and the library has delivered what that brought (its answers, a cued drop): the caller
  // comes back from the call late, as one whose thread was not scheduled meanwhile.
  void ReturnAfterAnswersAtNext(Kind kind) {
    win32::MutexLock lock(mutex_);
    lateReturns_.push_back(kind);
  }
  // Whether the request of `kind` being made returns late (consumed).
  bool TakeReturnAfterAnswers(Kind kind) {
    win32::MutexLock lock(mutex_);
    const auto found = std::find(lateReturns_.begin(), lateReturns_.end(), kind);
    if (found == lateReturns_.end()) return false;
    lateReturns_.erase(found);
    return true;
  }

  // False when there is no live trader object to queue on.
  template <typename... Params, typename... Args>
  bool Post(void (Spi::*callback)(Params...), Args&&... args) {
    return PostCallback(0, MakeCallback(callback, std::forward<Args>(args)...));
  }
  template <typename... Params, typename... Args>
  bool PostTo(int api, void (Spi::*callback)(Params...), Args&&... args) {
    return PostCallback(api, MakeCallback(callback, std::forward<Args>(args)...));
  }
  // `api` 0 stands for the newest live trader object.
  bool PostCallback(int api, QueuedCallback callback) { return registry_.Post(api, std::move(callback)); }

  // True when every live trader object is idle within the time-out (a hang guard: a queue that
  // cannot drain, for example on an object not yet started, gives false).
  bool WaitUntilDrained(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
    return registry_.WaitUntilDrained(timeout);
  }

  // The newest live trader object's number, 0 when none lives.
  int NewestApi() const { return registry_.NewestApi(); }
  int LiveApiCount() const { return registry_.LiveApiCount(); }
  // Library threads that have not ended yet (a Release from inside a callback ends its thread
  // only after that callback returns).
  int RunningThreads() const { return Channel::RunningThreads(); }

  std::shared_ptr<Sim> StartSimCounter(SimCounterSettings settings = {}) {
    auto sim = std::make_shared<Sim>(std::move(settings));
    win32::MutexLock lock(mutex_);
    sim_ = sim;
    return sim;
  }
  // Trader objects already connected keep their counter; new ones get none.
  void StopSimCounter() {
    win32::MutexLock lock(mutex_);
    sim_.reset();
  }
  std::shared_ptr<Sim> InstalledSim() const {
    win32::MutexLock lock(mutex_);
    return sim_;
  }

  // Empty journal with recording on, no pending results, no simulated counter.
  void Reset() {
    registry_.ResetJournal();
    StopSimCounter();
    win32::MutexLock lock(mutex_);
    lateReturns_.clear();
  }

  // The trader objects' side.
  int NextApiNumber() { return registry_.NextApiNumber(); }
  void AddLiveApi(const std::shared_ptr<Channel>& channel) { registry_.AddLive(channel); }
  void RemoveLiveApi(int api) { registry_.RemoveLive(api); }
  void Journal(const Call& call) { registry_.Journal(call); }
  bool Recording() const { return registry_.Recording(); }
  // The result set for the next request of `kind` (consumed), or 0.
  int TakeResult(Kind kind) { return registry_.TakeResult(kind); }

 private:
  LibraryRegistry<Call, Kind, Spi> registry_;
  mutable win32::Mutex mutex_;
  std::shared_ptr<Sim> sim_ GUARDED_BY(mutex_);
  std::vector<Kind> lateReturns_ GUARDED_BY(mutex_);
};

}  // namespace vendor
