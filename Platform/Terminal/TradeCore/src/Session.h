#pragma once
// The session: connection and login state, the session texts and the request ids.
#include <atomic>

#include "Afx/CString.h"
#include "Win32/Mutex.h"

namespace tradecore {

class Session {
 public:
  struct Texts {
    CString brokerID;
    CString userID;
    CString password;
    CString tradingDay;  // empty: today
    CString acctType;    // the ma counters' account type of the login
  };

  Texts GetTexts() const;
  void SetTexts(const Texts& texts);
  void SetBrokerID(const CString& brokerID);
  void SetTradingDay(const CString& tradingDay);
  // A login failed or was refused: the password is no longer kept.
  void ForgetPassword();
  // The counter confirmed a new login password: it replaces the kept one. A session that keeps
  // none (ended, or its login refused) keeps none.
  void ReplaceKeptPassword(const CString& password);

  bool connected() const { return connected_; }
  bool loggedIn() const { return loggedIn_; }
  // A lost connection (and a reset) ends the connection's generation.
  void SetConnected(bool connected);
  // Another connection takes the place of the last (a new trader object): the last one's generation
  // ends, connected or not, so nothing awaited on it is taken as answered on the new one.
  void NewConnection(bool connected);
  // Grows whenever a connection ends: nothing awaited of the counter before can be answered since.
  unsigned Generation() const { return generation_; }
  void SetLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }

  // Whether the front's drops and returns are news for the main application: from a login until
  // the logout or the trader object's end. A drop noted meanwhile is kept until its return.
  void SetResumable(bool resumable);
  // The front dropped: true when that is news (a login stood, and this is the first drop of the
  // outage). Every drop counts.
  bool NoteDrop();
  // The front is back: true when it had dropped while a login stood.
  bool NoteReturn();
  // Whether the front is down in an outage that was news (until its return is handled).
  bool InOutage() const;
  // How many times the front has dropped: a sequence that reads it at its start and at its end
  // knows whether a drop came between, whatever came back since.
  unsigned Drops() const { return drops_; }

  int counterType() const { return counterType_; }
  void SetCounterType(int counterType) { counterType_ = counterType; }
  int serverPos() const { return serverPos_; }
  void SetServerPos(int pos) { serverPos_ = pos; }

  int LastRequestId() const { return lastRequestId_; }
  int NextRequestId() { return ++lastRequestId_; }
  // A request went out with `requestId`: later ones count on from it.
  void NoteRequestId(int requestId);
  // The id an order or cancel goes out with: `asked` when no request used it yet, else the next
  // one, so that the answer's request id names this request alone.
  int ClaimRequestId(int asked);

  void Reset();

 private:
  mutable win32::Mutex mutex_;
  Texts texts_ GUARDED_BY(mutex_);
  std::atomic<bool> connected_{false};
  std::atomic<bool> loggedIn_{false};
  bool resumable_ GUARDED_BY(mutex_) = false;
  bool dropped_ GUARDED_BY(mutex_) = false;
  std::atomic<int> counterType_{0};
  std::atomic<int> serverPos_{0};
  std::atomic<int> lastRequestId_{0};
  std::atomic<unsigned> drops_{0};
  std::atomic<unsigned> generation_{0};
};

}  // namespace tradecore
