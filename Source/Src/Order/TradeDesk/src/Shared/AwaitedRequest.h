#pragma once
// A request that moves money or stock and waits for its answer goes out once per user intent.
// From the press its buttons are disabled; only the awaited request's own answer or refusal
// (matched by its request id), or the end of its wait, ends the wait: an earlier request's late
// answer does not. The buttons come back by a one-shot timer one double-click time later. So the
// second press of a double-click finds them disabled, whether the answer came before it or a
// synchronous wait held the first press until the second was already queued.
#include <vector>

#include "Afx/AfxWin.h"

namespace tradedesk {

class AwaitedRequest {
 public:
  enum class Tick { NotMine, WaitEnded, ButtonsBack };

  // `timerId` is a timer of `owner` that nothing else uses; `buttons` are ids of owner's controls.
  AwaitedRequest(CWnd& owner, UINT_PTR timerId, std::vector<int> buttons);
  AwaitedRequest(const AwaitedRequest&) = delete;
  AwaitedRequest& operator=(const AwaitedRequest&) = delete;

  // The request is about to go out under `requestId`: the buttons are disabled. A `waitMs` above 0
  // arms the end of the wait for an answer that comes as a message.
  void Begin(int requestId, UINT waitMs = 0);
  bool Awaiting() const { return state_ == State::Awaiting; }
  // An answer to, or a refusal of, request `requestId` came: the wait ends when it is the awaited
  // request's; another's (an earlier request's late answer) leaves it as it is.
  void Answered(int requestId);
  // The wait is over without an answer to match: the request did not go out, or a synchronous
  // wait (which matched its answer itself) returned.
  void End();
  // The owner's WM_TIMER. WaitEnded: the wait ran out (and has ended); the owner tells the user.
  Tick OnTimer(UINT_PTR id);

 private:
  enum class State { Idle, Awaiting, Restoring };
  void EnableButtons(bool enable);

  CWnd& owner_;
  UINT_PTR timerId_;
  std::vector<int> buttons_;
  State state_ = State::Idle;
  int requestId_ = 0;
};

}  // namespace tradedesk
