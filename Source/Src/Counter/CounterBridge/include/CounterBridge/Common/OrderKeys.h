#pragma once
// The keys that lead a counter's order identities back to the client's order local ids.
//
// CIDMap: {FrontID, SessionID, OrderRef} of an order -> its local identity (CTEKey), written by
// the order insert and the order-query answer, read by the order answers; also searched by
// local id for a cancel. COrderActionIDMap: ExchangeID followed by OrderSysID -> the identity of
// an order action (ST_OrderID), written by the order action, read by its answers.
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "Win32/FixedText.h"

#pragma pack(push, 1)
struct CTHKey {
  int FrontID;
  int SessionID;
  char OrderRef[13];
};
#pragma pack(pop)
static_assert(sizeof(CTHKey) == 21);
static_assert(offsetof(CTHKey, FrontID) == 0);
static_assert(offsetof(CTHKey, SessionID) == 4);
static_assert(offsetof(CTHKey, OrderRef) == 8);

struct CTEKey {
  char m_szTEKey[32];  // the client's order local id
  char ExchangeID[9];
  char OrderSysID[21];
};
static_assert(sizeof(CTEKey) == 62);
static_assert(offsetof(CTEKey, m_szTEKey) == 0);
static_assert(offsetof(CTEKey, ExchangeID) == 32);
static_assert(offsetof(CTEKey, OrderSysID) == 41);

struct ST_OrderID {
  char m_szTEKey[32];  // local id of the order the action is for
  char ExchangeID[9];
  char OrderSysID[21];
};
static_assert(sizeof(ST_OrderID) == 62);
static_assert(offsetof(ST_OrderID, m_szTEKey) == 0);
static_assert(offsetof(ST_OrderID, ExchangeID) == 32);
static_assert(offsetof(ST_OrderID, OrderSysID) == 41);

// The text of a fixed-width field, up to its terminator or its width.
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
  return fixed_text::Text(field);
}

// Keys in order of OrderRef (bytes compared unsigned), then FrontID, then SessionID.
bool operator<(const CTHKey& a, const CTHKey& b);
inline bool operator==(const CTHKey& a, const CTHKey& b) { return !(a < b) && !(b < a); }

class CIDMap {
 public:
  CIDMap();
  virtual ~CIDMap();
  CIDMap(const CIDMap&) = delete;
  CIDMap& operator=(const CIDMap&) = delete;

  // Stores the pair, replacing the value of an equal key. False, storing nothing, when the
  // key's OrderRef or the value's local id is empty.
  bool Add(const CTHKey& key, const CTEKey& value);
  // Stores the pair only when the key is not there yet; an entry already held keeps its value.
  // True when the pair was stored.
  bool AddIfAbsent(const CTHKey& key, const CTEKey& value);
  // Copies out the value of the key; false when the OrderRef is empty or the key is unknown.
  bool Find(const CTHKey& key, CTEKey& value) const;
  // Copies out the first key, in key order, whose value holds the local id `localId`; false for
  // a null or empty text or when no value holds it. Logarithmic in the number of orders.
  bool FindByOrderLocalID(const char* localId, CTHKey& key) const;

 private:
  using Entries = std::map<CTHKey, CTEKey>;
  // Orders the entries by their local id, then by key, so the first entry of a local id is the
  // first match in key order.
  struct ByLocalId {
    using is_transparent = void;
    bool operator()(Entries::const_iterator a, Entries::const_iterator b) const;
    bool operator()(Entries::const_iterator a, std::string_view localId) const;
    bool operator()(std::string_view localId, Entries::const_iterator b) const;
  };

  mutable std::mutex m_lock;  // guards both containers
  Entries m_entries;
  std::set<Entries::const_iterator, ByLocalId> m_byLocalId;
};

// The key of an order action: the ExchangeID immediately followed by the OrderSysID.
template <std::size_t A, std::size_t B>
std::string OrderActionKey(const char (&exchangeID)[A], const char (&orderSysID)[B]) {
  std::string key(FieldText(exchangeID));
  key += FieldText(orderSysID);
  return key;
}

class COrderActionIDMap {
 public:
  COrderActionIDMap();
  virtual ~COrderActionIDMap();
  COrderActionIDMap(const COrderActionIDMap&) = delete;
  COrderActionIDMap& operator=(const COrderActionIDMap&) = delete;

  // Adds an entry, also when the key is there already (a second action on the same order).
  void Add(std::string_view key, const ST_OrderID& value);
  // Copies out the oldest entry of the key; false when there is none.
  bool Find(std::string_view key, ST_OrderID& value) const;

 private:
  mutable std::mutex m_lock;  // guards m_actions
  std::multimap<std::string, ST_OrderID, std::less<>> m_actions;
};
