#pragma once
// TradeCore's synchronous query, run on the UI thread by every page and dialog that asks the
// counter and then reads a list: busy test, session test, start, clear, request, wait, read,
// stop. What the callers vary is a parameter, not a copy of the steps.
#include <functional>

#include "Afx/AfxWin.h"

namespace tradedesk {

struct SyncQuerySteps {
  // Where the query session ends relative to the wait and the read.
  enum class Stop { AfterRead, BeforeRead, BeforeWait };

  bool testBusy = true;       // another query running: the busy box, and nothing more
  const char* busyText = "一个查询操作未完成, 请稍后再试! ";  // the busy box's text and caption
  const char* busyCaption = "提示信息";
  bool needSession = false;   // not connected or not logged in: end silently
  bool today = false;         // the "today" start and stop pair instead of the plain one
  bool openSession = true;    // false: only request and wait (an answer awaited outside a session)
  Stop stop = Stop::AfterRead;
  bool readAfterTimeout = false;   // read the lists even when the wait ran out or the front dropped
  const char* failedCallText = nullptr;  // error box when the request is refused; none if null
  const char* timedOutText = nullptr;    // error box when the wait runs out; none if null
};

// Dropped: the front dropped before the answer came; the user is told so instead of a time-out.
enum class SyncQueryEnd { Busy, NoSession, CallFailed, TimedOut, Answered, Dropped };

// Runs the query: `clear` (may be empty) right after the start, `request` returns the request's
// result (0 sent), `read` (may be empty) once the answer came, or after a time-out or a drop when
// asked. A drop is told where a time-out would be. The session is stopped on every path that
// started it.
SyncQueryEnd RunSyncQuery(CWnd& owner, const SyncQuerySteps& steps, const std::function<int()>& request,
                          const std::function<void()>& clear = {}, const std::function<void()>& read = {});
// The same for a query that no window asks (a computation's): it shows no box, whatever the steps'
// texts; a busy test ends it silently.
SyncQueryEnd RunSyncQuery(const SyncQuerySteps& steps, const std::function<int()>& request,
                          const std::function<void()>& clear = {}, const std::function<void()>& read = {});

}  // namespace tradedesk
