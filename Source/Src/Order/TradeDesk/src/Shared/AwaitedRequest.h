#pragma once
// A request that moves money or stock and waits for its answer goes out once per user intent.
// From the press its buttons are disabled; the answer, a refusal or the end of the wait ends the
// wait, and the buttons come back by a one-shot timer one double-click time later. So the second
// press of a double-click finds them disabled, whether the answer came before it or a synchronous
// wait held the first press until the second was already queued.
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

  // The request is about to go out: the buttons are disabled. A `waitMs` above 0 arms the end of
  // the wait for an answer that comes as a message.
  void Begin(UINT waitMs = 0);
  bool Awaiting() const { return state_ == State::Awaiting; }
  // The answer or a refusal came, or the wait ended.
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
};

}  // namespace tradedesk
