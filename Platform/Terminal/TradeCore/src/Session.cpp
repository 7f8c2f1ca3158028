/*
 * Holds the session's state: the texts under a mutex, with the connection, login, request ids,
 * drop count and generation as atomics read without it. Ending a connection bumps the generation,
 * and request ids only grow through compare-and-swap loops.
 */
#include "Session.h"

namespace tradecore {

Session::Texts Session::GetTexts() const {
  win32::MutexLock lock(mutex_);
  return texts_;
}

void Session::SetTexts(const Texts& texts) {
  win32::MutexLock lock(mutex_);
  texts_ = texts;
}

void Session::SetBrokerID(const CString& brokerID) {
  win32::MutexLock lock(mutex_);
  texts_.brokerID = brokerID;
}

void Session::SetTradingDay(const CString& tradingDay) {
  win32::MutexLock lock(mutex_);
  texts_.tradingDay = tradingDay;
}

void Session::ForgetPassword() {
  win32::MutexLock lock(mutex_);
  texts_.password.Empty();
}

void Session::ReplaceKeptPassword(const CString& password) {
  win32::MutexLock lock(mutex_);
  // An empty kept password stays empty: a later confirmation does not undo ForgetPassword or a
  // reset.
  if (!texts_.password.IsEmpty()) texts_.password = password;
}

void Session::SetConnected(bool connected) {
  if (!connected) ++generation_;
  connected_ = connected;
  // Without a connection there is no login either.
  if (!connected) loggedIn_ = false;
}

void Session::SetResumable(bool resumable) {
  win32::MutexLock lock(mutex_);
  resumable_ = resumable;
  // A drop noted since the login stays until its return is handled; only the session's end
  // forgets it.
  if (!resumable) dropped_ = false;
}

bool Session::NoteDrop() {
  // Counted before the lock and whatever is returned, so Drops sees every drop, news or not.
  ++drops_;
  win32::MutexLock lock(mutex_);
  // Only the first drop of an outage is news; later ones return false until NoteReturn clears
  // dropped_.
  if (!resumable_ || dropped_) return false;
  dropped_ = true;
  return true;
}

bool Session::NoteReturn() {
  win32::MutexLock lock(mutex_);
  const bool returned = dropped_;
  dropped_ = false;
  return returned;
}

bool Session::InOutage() const {
  win32::MutexLock lock(mutex_);
  return dropped_;
}

void Session::NoteRequestId(int requestId) {
  int last = lastRequestId_.load();
  // A failed exchange reloads last and retries; a smaller id never lowers it.
  while (requestId > last && !lastRequestId_.compare_exchange_weak(last, requestId)) {
  }
}

void Session::NewConnection(bool connected) {
  // Ending first bumps the generation even when the last connection was already down.
  SetConnected(false);
  SetConnected(connected);
}

int Session::ClaimRequestId(int asked) {
  int last = lastRequestId_.load();
  for (;;) {
    // Example: with last at 7, asked 5 gives 8 and asked 10 gives 10.
    const int claimed = asked > last ? asked : last + 1;
    if (lastRequestId_.compare_exchange_weak(last, claimed)) return claimed;
  }
}

void Session::Reset() {
  ++generation_;
  SetTexts({});
  SetResumable(false);
  connected_ = false;
  loggedIn_ = false;
  counterType_ = 0;
  serverPos_ = 0;
  lastRequestId_ = 0;
}

}  // namespace tradecore
