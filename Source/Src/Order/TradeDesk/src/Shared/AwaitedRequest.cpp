/*
 * Tracks one outstanding request on the owner's single timer. Begin disables the buttons and may
 * arm the wait, Answered or End move to Restoring, and the next tick for that timer brings the
 * buttons back.
 */
#include "AwaitedRequest.h"

#include <utility>

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

AwaitedRequest::AwaitedRequest(CWnd& owner, UINT_PTR timerId, std::vector<int> buttons)
    : owner_(owner), timerId_(timerId), buttons_(std::move(buttons)) {}

void AwaitedRequest::Begin(int requestId, UINT waitMs) {
  // A restore still pending from the previous request is cancelled, so its tick cannot re-enable
  // the buttons during this wait.
  owner_.KillTimer(timerId_);
  state_ = State::Awaiting;
  requestId_ = requestId;
  EnableButtons(false);
  if (waitMs > 0) owner_.SetTimer(timerId_, waitMs, nullptr);
}

void AwaitedRequest::Answered(int requestId) {
  // With requestId_ 7, Answered(6) leaves the wait alone and Answered(7) ends it.
  if (requestId == requestId_) End();
}

void AwaitedRequest::End() {
  if (state_ != State::Awaiting) return;
  state_ = State::Restoring;
  owner_.KillTimer(timerId_);
  // Not at once: a click already queued behind the wait must still find the buttons disabled.
  owner_.SetTimer(timerId_, GetDoubleClickTime(), nullptr);
}

AwaitedRequest::Tick AwaitedRequest::OnTimer(UINT_PTR id) {
  if (id != timerId_ || state_ == State::Idle) return Tick::NotMine;
  if (state_ == State::Awaiting) {
    End();
    return Tick::WaitEnded;
  }
  owner_.KillTimer(timerId_);
  state_ = State::Idle;
  EnableButtons(true);
  return Tick::ButtonsBack;
}

void AwaitedRequest::EnableButtons(bool enable) {
  for (const int id : buttons_) {
    if (CWnd* button = owner_.GetDlgItem(id)) button->EnableWindow(enable ? TRUE : FALSE);
  }
}

}  // namespace tradedesk
