#pragma once
// The session of one account: its order-key maps, the sequence that hands out its order
// references, and the identifiers of its login. CInvestorMap holds the sessions of all accounts
// by account text; a session once created stays until the module unloads, so a pointer to it
// stays valid.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "CounterBridge/Common/OrderKeys.h"

class CInvestor {
 public:
  CInvestor();
  virtual ~CInvestor();
  CInvestor(const CInvestor&) = delete;
  CInvestor& operator=(const CInvestor&) = delete;

  CIDMap& GetIDMap() { return m_idMap; }
  COrderActionIDMap& GetOrderActionIDMap() { return m_actionMap; }

  // The current order reference; the sequence then moves on by one.
  std::int64_t GetNextOrderRef();
  // The order reference the next draw will give, without drawing it.
  std::int64_t GetOrderRef() const;
  void SetOrderRef(std::int64_t orderRef);
  // Draws one reference, then raises the sequence to `orderRef` when that is larger: afterwards
  // it stands at the larger of `orderRef` and the drawn value plus one. Returns the drawn value.
  std::int64_t RaiseOrderRef(std::int64_t orderRef);

  // Up to 3 characters, not necessarily terminated; null or empty clears the field.
  void SetAcctType(const char* text);
  // Up to 16 characters, not necessarily terminated; null or empty clears the field.
  void SetUserID(const char* text);
  // Up to 10 characters and a terminator; null or empty clears the field.
  void SetBrokerID(const char* text);
  std::string GetAcctType() const;
  std::string GetUserID() const;
  std::string GetBrokerID() const;

  void SetFrontID(int frontID) { m_nFrontID.store(frontID, std::memory_order_relaxed); }
  int GetFrontID() const { return m_nFrontID.load(std::memory_order_relaxed); }
  void SetSessionID(int sessionID) { m_nSessionID.store(sessionID, std::memory_order_relaxed); }
  int GetSessionID() const { return m_nSessionID.load(std::memory_order_relaxed); }

 private:
  CIDMap m_idMap;
  COrderActionIDMap m_actionMap;
  // The login answer seeds these on a counter thread while requests read them on the client's,
  // so they are atomic rather than plain.
  std::atomic<std::int64_t> m_llOrderRef{0};
  std::atomic<int> m_nFrontID{0};
  std::atomic<int> m_nSessionID{0};
  mutable std::mutex m_textLock;  // guards the three texts
  char m_szAcctType[3] = {};
  char m_szUserID[16] = {};
  char m_szBrokerID[11] = {};
};

// The sessions by account text (the text the login answer stores as the trader object's
// account). Finds and inserts take the map's own lock: login answers insert on the counters'
// threads while requests find on the client's.
class CInvestorMap {
 public:
  CInvestorMap();
  ~CInvestorMap();
  CInvestorMap(const CInvestorMap&) = delete;
  CInvestorMap& operator=(const CInvestorMap&) = delete;

  // The session of `account`, or null when it has none; never creates one. A null account
  // reads as the empty text.
  CInvestor* Find(const char* account) const;
  // The session of `account`, created when it has none (done only by login answers).
  CInvestor& FindOrAdd(const char* account);

 private:
  mutable std::mutex m_lock;  // guards m_sessions; the sessions themselves lock their own maps
  std::map<std::string, std::unique_ptr<CInvestor>, std::less<>> m_sessions;
};
