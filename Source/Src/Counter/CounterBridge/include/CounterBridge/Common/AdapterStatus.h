#pragma once
// A trader object's connection and login state. The vendor's thread changes it (the session
// callbacks) while the caller's thread reads it (a request that needs a login), so it is kept
// atomic here; each change is copied into the trader record's status members, which clients read
// from the record on the callback thread. The adapters read this, never the copy.
#include <atomic>

#include "CounterBridge/ThostFtdcTraderApiEx.h"

class CAdapterStatus {
 public:
  // Sets the state and copies it into `record` (null: no record to copy into). The release store
  // publishes what was written before it (the session's account) to a reader that sees the login.
  void SetConnected(CThostFtdcTraderApiEx* record, bool connected) {
    m_connected.store(connected, std::memory_order_release);
    if (record != nullptr) record->m_nConnectStatus = connected ? 1 : 0;
  }
  void SetLoggedIn(CThostFtdcTraderApiEx* record, bool loggedIn) {
    m_loggedIn.store(loggedIn, std::memory_order_release);
    if (record != nullptr) record->m_nLoginStatus = loggedIn ? 1 : 0;
  }
  // A lost connection ends the login too.
  void SetDisconnected(CThostFtdcTraderApiEx* record) {
    SetConnected(record, false);
    SetLoggedIn(record, false);
  }

  bool Connected() const { return m_connected.load(std::memory_order_acquire); }
  bool LoggedIn() const { return m_loggedIn.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> m_connected{false};
  std::atomic<bool> m_loggedIn{false};
};
