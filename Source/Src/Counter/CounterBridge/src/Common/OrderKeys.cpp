/*
 * Maps order keys (OrderRef, FrontID, SessionID) to local-id records. CIDMap also keeps
 * m_byLocalId, a set of iterators into m_entries ordered by local id and then by key, so one lock
 * covers lookups in both directions. COrderActionIDMap keeps every record added under a text key
 * and answers with the oldest. An empty OrderRef or local id is never stored and never found.
 */
#include "CounterBridge/Common/OrderKeys.h"

namespace {
std::string_view LocalIdOf(const CTEKey& value) { return FieldText(value.m_szTEKey); }
}  // namespace

// Compares OrderRef as text, then FrontID, then SessionID. For example, refs "10" and "9" compare
// by their first byte, so "10" sorts first.
bool operator<(const CTHKey& a, const CTHKey& b) {
  const int byRef = FieldText(a.OrderRef).compare(FieldText(b.OrderRef));
  if (byRef != 0) return byRef < 0;
  if (a.FrontID != b.FrontID) return a.FrontID < b.FrontID;
  return a.SessionID < b.SessionID;
}

// Using the key as a tie-break keeps two keys that share one local id as separate index entries
// instead of one replacing the other.
bool CIDMap::ByLocalId::operator()(Entries::const_iterator a, Entries::const_iterator b) const {
  const int byId = LocalIdOf(a->second).compare(LocalIdOf(b->second));
  if (byId != 0) return byId < 0;
  return a->first < b->first;
}

// This overload and the next one let lower_bound search the index by a bare local id, with no key
// to build.
bool CIDMap::ByLocalId::operator()(Entries::const_iterator a, std::string_view localId) const {
  return LocalIdOf(a->second) < localId;
}

bool CIDMap::ByLocalId::operator()(std::string_view localId, Entries::const_iterator b) const {
  return localId < LocalIdOf(b->second);
}

CIDMap::CIDMap() = default;
CIDMap::~CIDMap() = default;

bool CIDMap::Add(const CTHKey& key, const CTEKey& value) {
  if (!key.OrderRef[0] || !value.m_szTEKey[0]) return false;
  std::lock_guard lock(m_lock);
  auto [entry, inserted] = m_entries.try_emplace(key, value);
  if (!inserted) {
    // The index is ordered by the value, so the entry leaves it while its value changes.
    m_byLocalId.erase(entry);
    entry->second = value;
  }
  m_byLocalId.insert(entry);
  return true;
}

// An existing value is left untouched and the call returns false for it; only a new entry is put
// into the index.
bool CIDMap::AddIfAbsent(const CTHKey& key, const CTEKey& value) {
  if (!key.OrderRef[0] || !value.m_szTEKey[0]) return false;
  std::lock_guard lock(m_lock);
  const auto [entry, inserted] = m_entries.try_emplace(key, value);
  if (inserted) m_byLocalId.insert(entry);
  return inserted;
}

bool CIDMap::Find(const CTHKey& key, CTEKey& value) const {
  if (!key.OrderRef[0]) return false;
  std::lock_guard lock(m_lock);
  const auto found = m_entries.find(key);
  if (found == m_entries.end()) return false;
  value = found->second;
  return true;
}

bool CIDMap::FindByOrderLocalID(const char* localId, CTHKey& key) const {
  if (!localId || !*localId) return false;
  const std::string_view wanted(localId);
  std::lock_guard lock(m_lock);
  const auto first = m_byLocalId.lower_bound(wanted);
  // When several keys share this local id, lower_bound lands on the one that is smallest by
  // operator<, so that key is the one returned.
  if (first == m_byLocalId.end() || LocalIdOf((*first)->second) != wanted) return false;
  key = (*first)->first;
  return true;
}

COrderActionIDMap::COrderActionIDMap() = default;
COrderActionIDMap::~COrderActionIDMap() = default;

void COrderActionIDMap::Add(std::string_view key, const ST_OrderID& value) {
  std::lock_guard lock(m_lock);
  // A multimap places a new entry after the equal keys already there, so the oldest stays first.
  m_actions.emplace(std::string(key), value);
}

bool COrderActionIDMap::Find(std::string_view key, ST_OrderID& value) const {
  std::lock_guard lock(m_lock);
  // lower_bound, not find: find may land on any of several equal keys.
  const auto found = m_actions.lower_bound(key);
  if (found == m_actions.end() || found->first != key) return false;
  value = found->second;
  return true;
}
