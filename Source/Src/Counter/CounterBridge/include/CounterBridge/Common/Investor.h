#pragma once
// CounterBridge's account sessions: the shared session (CounterCommon/Investor.h) with the
// client's 32-byte local ids and the account type, and CInvestorMap, which holds the sessions of
// all accounts by account text; a session once created stays until the module unloads, so a
// pointer to it stays valid.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "CounterBridge/Common/OrderKeys.h"
#include "CounterCommon/Investor.h"
#include "Win32/Mutex.h"

class CInvestor : public counter::Investor<32, counter::ActionLookup::Keep> {
 public:
  // Up to 3 characters, not necessarily terminated; null or empty clears the field.
  void SetAcctType(const char* text);
  std::string GetAcctType() const;

 private:
  char m_szAcctType[3] GUARDED_BY(m_textLock) = {};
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
  mutable win32::Mutex m_lock;  // guards m_sessions; the sessions themselves lock their own maps
  std::map<std::string, std::unique_ptr<CInvestor>, std::less<>> m_sessions GUARDED_BY(m_lock);
};
