#pragma once
// The keys that lead a counter's order identities back to the client's order local ids, for the
// adapter modules. The width of the local id is the module's (the width of OrderLocalID in its
// client records); each module names its instantiations (CTEKey, ST_OrderID, CIDMap,
// COrderActionIDMap).
//
// IDMap: {FrontID, SessionID, OrderRef} of an order -> its local identity (TEKey), written by
// the order insert and the order-query answer, read by the order answers; also searched by
// local id for a cancel. OrderActionIDMap: ExchangeID followed by OrderSysID -> the identity of
// an order action (OrderID), written by the order action, read by its answers.
#include <cstddef>
#include <map>
#include <memory_resource>
#include "Win32/Mutex.h"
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

// Keys in order of OrderRef (bytes compared unsigned), then FrontID, then SessionID.
bool operator<(const CTHKey& a, const CTHKey& b);
inline bool operator==(const CTHKey& a, const CTHKey& b) { return !(a < b) && !(b < a); }

namespace counter {

// The local identity of an order.
template <std::size_t LocalIdWidth>
struct TEKey {
  char m_szTEKey[LocalIdWidth];  // the client's order local id
  char ExchangeID[9];
  char OrderSysID[21];
};

// The identity of an order action: the local id of the order it is for.
template <std::size_t LocalIdWidth>
struct OrderID {
  char m_szTEKey[LocalIdWidth];
  char ExchangeID[9];
  char OrderSysID[21];
};

template <std::size_t LocalIdWidth>
class IDMap {
 public:
  using Value = TEKey<LocalIdWidth>;

  IDMap();
  virtual ~IDMap();
  IDMap(const IDMap&) = delete;
  IDMap& operator=(const IDMap&) = delete;

  // Stores the pair, replacing the value of an equal key. False, storing nothing, when the
  // key's OrderRef or the value's local id is empty.
  bool Add(const CTHKey& key, const Value& value);
  // Stores the pair only when the key is not there yet; an entry already held keeps its value.
  // True when the pair was stored.
  bool AddIfAbsent(const CTHKey& key, const Value& value);
  // Copies out the value of the key; false when the OrderRef is empty or the key is unknown.
  bool Find(const CTHKey& key, Value& value) const;
  // Copies out the first key, in key order, whose value holds the local id `localId` (compared
  // in full); false for a null or empty text or when no value holds it. Logarithmic in the number
  // of orders.
  bool FindByOrderLocalID(const char* localId, CTHKey& key) const;

 private:
  using Entries = std::map<CTHKey, Value>;
  // Orders the entries by their local id, then by key, so the first entry of a local id is the
  // first match in key order.
  struct ByLocalId {
    using is_transparent = void;
    bool operator()(typename Entries::const_iterator a, typename Entries::const_iterator b) const;
    bool operator()(typename Entries::const_iterator a, std::string_view localId) const;
    bool operator()(std::string_view localId, typename Entries::const_iterator b) const;
  };

  mutable win32::Mutex m_lock;  // guards both containers and the pool
  Entries m_entries GUARDED_BY(m_lock);
  // The index's nodes come from a pool that takes memory in growing blocks, so an insert costs
  // the one entry node and, amortised, nothing more. Declared before the index it serves.
  std::pmr::unsynchronized_pool_resource m_indexNodes;
  std::pmr::set<typename Entries::const_iterator, ByLocalId> m_byLocalId GUARDED_BY(m_lock){&m_indexNodes};
};

// The key of an order action: the ExchangeID immediately followed by the OrderSysID.
template <std::size_t A, std::size_t B>
std::string OrderActionKey(const char (&exchangeID)[A], const char (&orderSysID)[B]) {
  std::string key(fixed_text::Text(exchangeID));
  key += fixed_text::Text(orderSysID);
  return key;
}

// What a lookup in the action map does with the entry it finds.
enum class ActionLookup {
  Keep,  // it stays: every lookup of the key finds the oldest entry
  Take,  // it leaves the map in the same locked step: each added action is found once
};

template <std::size_t LocalIdWidth, ActionLookup Lookup>
class OrderActionIDMap {
 public:
  using Value = OrderID<LocalIdWidth>;

  OrderActionIDMap();
  virtual ~OrderActionIDMap();
  OrderActionIDMap(const OrderActionIDMap&) = delete;
  OrderActionIDMap& operator=(const OrderActionIDMap&) = delete;

  // Adds an entry, also when the key is there already (a second action on the same order).
  void Add(std::string_view key, const Value& value);
  // Copies out the oldest entry of the key (and takes it out, with ActionLookup::Take); false,
  // with the map unchanged, when there is none.
  bool Find(std::string_view key, Value& value);

 private:
  mutable win32::Mutex m_lock;  // guards m_actions
  std::multimap<std::string, Value, std::less<>> m_actions GUARDED_BY(m_lock);
};

}  // namespace counter
