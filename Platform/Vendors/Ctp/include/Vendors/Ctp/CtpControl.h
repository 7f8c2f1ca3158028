#pragma once
// The control face of the CTP trader API stand-in, for tests and the host program.
//
// - The journal: every call made on any trader object, in order, with a copy of each request's
//   record (RecordedCall).
// - Results: SetNextResult(kind, r) makes the next request of that kind return r instead of 0;
//   a request that does not return 0 is not taken, so nothing answers it. For CallKind::Create a
//   negative result makes the next CreateFtdcTraderApi return null.
// - Callbacks: Post queues any callback of CThostFtdcTraderSpi, with its arguments, onto the
//   library thread of the newest live trader object (PostTo names the object). It is delivered
//   after what is queued already and never inside a request call.
// - WaitUntilDrained waits until every live trader object has delivered all it has queued.
// - The simulated counter: StartSimCounter makes every trader object started (Init) from then
//   on connect to one simulated counter, which answers its requests (CtpSimCounter.h). Without
//   it nothing answers: a test drives every callback by hand.
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "Vendors/Ctp/CtpCall.h"
#include "Vendors/Ctp/CtpCallback.h"
#include "Vendors/Ctp/CtpSimCounter.h"

namespace ctp {

class CtpControl {
 public:
  CtpControl() = default;
  CtpControl(const CtpControl&) = delete;
  CtpControl& operator=(const CtpControl&) = delete;

  // The journal, in the order the calls were made.
  std::vector<RecordedCall> Calls() const;
  std::vector<RecordedCall> CallsOf(CallKind kind) const;
  void ClearCalls();
  // Journalling is on from the start; a long-running host may turn it off.
  void SetRecording(bool on);

  void SetNextResult(CallKind kind, int result);

  // False when there is no live trader object to queue on.
  template <typename... Params, typename... Args>
  bool Post(void (CThostFtdcTraderSpi::*callback)(Params...), Args&&... args) {
    return PostCallback(0, MakeCallback(callback, std::forward<Args>(args)...));
  }
  template <typename... Params, typename... Args>
  bool PostTo(int api, void (CThostFtdcTraderSpi::*callback)(Params...), Args&&... args) {
    return PostCallback(api, MakeCallback(callback, std::forward<Args>(args)...));
  }
  // `api` 0 stands for the newest live trader object.
  bool PostCallback(int api, QueuedCallback callback);

  // True when every live trader object is idle within the time-out (a hang guard: a queue that
  // cannot drain, for example on an object not yet started, gives false).
  bool WaitUntilDrained(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  // The newest live trader object's number, 0 when none lives.
  int NewestApi() const;
  int LiveApiCount() const;
  // Library threads that have not ended yet (a Release from inside a callback ends its thread
  // only after that callback returns).
  int RunningThreads() const;

  std::shared_ptr<SimCounter> StartSimCounter(SimCounterSettings settings = {});
  // Trader objects already connected keep their counter; new ones get none.
  void StopSimCounter();
  std::shared_ptr<SimCounter> Sim() const;

  // Empty journal with recording on, no pending results, no simulated counter.
  void Reset();
};

// The one control face of the process.
CtpControl& Control();

}  // namespace ctp
