#include "SyncQuery.h"

#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/Sync.h"

namespace tradedesk {
namespace {

constexpr const char* kErrorCaption = "错误提示";
constexpr const char* kDroppedText = "与交易服务器的连接已断开! \r\n未收到应答。";

// The query session, stopped once whichever way the query ends.
class Session {
 public:
  Session(const SyncQuerySteps& steps) : steps_(steps) {
    if (!steps_.openSession) return;
    steps_.today ? Order_StartTodayQuery() : Order_StartQuery();
    open_ = true;
  }
  ~Session() { Stop(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void Stop() {
    if (!open_) return;
    open_ = false;
    steps_.today ? Order_StopTodayQuery() : Order_StopQuery();
  }

 private:
  const SyncQuerySteps& steps_;
  bool open_ = false;
};

void ShowError(CWnd* owner, const char* text) {
  if (owner != nullptr && text != nullptr) owner->MessageBox(text, kErrorCaption, MB_ICONERROR);
}

// How a wait on TradeCore's synchronisation event ended. A drop of the front ends it at once.
enum class SyncWaitEnd { Answered, TimedOut, Dropped };

// Every wait for an answer of the counter on the UI thread: TradeCore's event for its wait time.
// An answer that came before the drop counts as answered.
SyncWaitEnd WaitForSyncAnswer() {
  if (WaitForSingleObject(Order_GetSyncEvent(), Order_GetSyncWaitTime()) == WAIT_TIMEOUT) return SyncWaitEnd::TimedOut;
  return Order_IsSyncWaitDropped() != 0 ? SyncWaitEnd::Dropped : SyncWaitEnd::Answered;
}

// The one box that tells the user the connection dropped while an answer was awaited; none when
// the main application's watch tells of that drop itself (one drop, one box).
void TellConnectionDropped(CWnd& owner) {
  if (Order_IsSyncWaitDropTold() != 0) return;
  owner.MessageBox(kDroppedText, kErrorCaption, MB_ICONERROR);
}

// The steps of both faces; no box without an owner.
SyncQueryEnd RunSteps(CWnd* owner, const SyncQuerySteps& steps, const std::function<int()>& request,
                      const std::function<void()>& clear, const std::function<void()>& read) {
  if (steps.testBusy && Order_IsQuerying() != 0) {
    if (owner != nullptr) owner->MessageBox(steps.busyText, steps.busyCaption, MB_ICONINFORMATION);
    return SyncQueryEnd::Busy;
  }
  if (steps.needSession && (Order_IsConnect() == 0 || Order_IsLogin() == 0)) return SyncQueryEnd::NoSession;

  Session session(steps);
  if (clear) clear();
  if (request() != 0) {
    ShowError(owner, steps.failedCallText);
    return SyncQueryEnd::CallFailed;
  }
  if (steps.stop == SyncQuerySteps::Stop::BeforeWait) session.Stop();
  const SyncWaitEnd waited = WaitForSyncAnswer();
  if (waited == SyncWaitEnd::TimedOut) ShowError(owner, steps.timedOutText);
  if (waited == SyncWaitEnd::Dropped && owner != nullptr && steps.timedOutText != nullptr) {
    TellConnectionDropped(*owner);
  }
  const SyncQueryEnd end = waited == SyncWaitEnd::TimedOut  ? SyncQueryEnd::TimedOut
                           : waited == SyncWaitEnd::Dropped ? SyncQueryEnd::Dropped
                                                            : SyncQueryEnd::Answered;
  if (end != SyncQueryEnd::Answered && !steps.readAfterTimeout) return end;
  if (steps.stop == SyncQuerySteps::Stop::BeforeRead) session.Stop();
  if (read) read();
  return end;
}

}  // namespace

SyncQueryEnd RunSyncQuery(CWnd& owner, const SyncQuerySteps& steps, const std::function<int()>& request,
                               const std::function<void()>& clear, const std::function<void()>& read) {
  return RunSteps(&owner, steps, request, clear, read);
}

SyncQueryEnd RunSyncQuery(const SyncQuerySteps& steps, const std::function<int()>& request,
                               const std::function<void()>& clear, const std::function<void()>& read) {
  return RunSteps(nullptr, steps, request, clear, read);
}

}  // namespace tradedesk
