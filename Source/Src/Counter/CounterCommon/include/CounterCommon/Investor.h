#pragma once
// The session of one account (CounterBridge keeps one per account, KsBridge one for the module):
// its order-key maps, the sequence that hands out its order references, and the identifiers of
// its login. The login answer seeds them on a counter thread while requests read them on the
// client's, so the numbers are atomic and the texts locked.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include "CounterCommon/OrderKeys.h"
#include "Win32/Mutex.h"

namespace counter {

template <std::size_t LocalIdWidth, ActionLookup Lookup>
class Investor {
 public:
  using OrderMap = IDMap<LocalIdWidth>;
  using ActionMap = OrderActionIDMap<LocalIdWidth, Lookup>;

  Investor();
  virtual ~Investor();
  Investor(const Investor&) = delete;
  Investor& operator=(const Investor&) = delete;

  OrderMap& GetIDMap() { return m_idMap; }
  ActionMap& GetOrderActionIDMap() { return m_actionMap; }

  // The current order reference; the sequence then moves on by one.
  std::int64_t GetNextOrderRef();
  // The order reference the next draw will give, without drawing it.
  std::int64_t GetOrderRef() const;
  void SetOrderRef(std::int64_t orderRef);
  // Draws one reference, then raises the sequence to `orderRef` when that is larger: afterwards
  // it stands at the larger of `orderRef` and the drawn value plus one. Returns the drawn value.
  std::int64_t RaiseOrderRef(std::int64_t orderRef);

  // Up to 16 characters, not necessarily terminated; null or empty clears the field.
  void SetUserID(const char* text);
  // Up to 10 characters and a terminator; null or empty clears the field.
  void SetBrokerID(const char* text);
  std::string GetUserID() const;
  std::string GetBrokerID() const;

  void SetFrontID(int frontID) { m_nFrontID.store(frontID, std::memory_order_relaxed); }
  int GetFrontID() const { return m_nFrontID.load(std::memory_order_relaxed); }
  void SetSessionID(int sessionID) { m_nSessionID.store(sessionID, std::memory_order_relaxed); }
  int GetSessionID() const { return m_nSessionID.load(std::memory_order_relaxed); }

 protected:
  mutable win32::Mutex m_textLock;  // guards the texts, a derived session's too

 private:
  OrderMap m_idMap;
  ActionMap m_actionMap;
  std::atomic<std::int64_t> m_llOrderRef{0};
  std::atomic<int> m_nFrontID{0};
  std::atomic<int> m_nSessionID{0};
  char m_szUserID[16] GUARDED_BY(m_textLock) = {};
  char m_szBrokerID[11] GUARDED_BY(m_textLock) = {};
};

}  // namespace counter
