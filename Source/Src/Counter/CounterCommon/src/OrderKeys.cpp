/*
 * Two mutex-guarded lookup tables for orders. IDMap maps an order key to a value carrying a local
 * id, and keeps a second index of its entry iterators ordered by that local id so an order can
 * also be found from the local id; every change updates both under one lock. OrderActionIDMap
 * stores action records under text keys, duplicates allowed, and on lookup either keeps or removes
 * the oldest match depending on its lookup mode.
 */
#include "CounterCommon/OrderKeys.h"

namespace counter {
namespace {
template <class Value>
std::string_view LocalIdOf(const Value& value) {
  return fixed_text::Text(value.m_szTEKey);
}
}  // namespace

// Equal local ids fall back to the key, so two entries sharing a local id both stay in the index.
template <std::size_t W>
bool IDMap<W>::ByLocalId::operator()(typename Entries::const_iterator a, typename Entries::const_iterator b) const {
  const int byId = LocalIdOf(a->second).compare(LocalIdOf(b->second));
  if (byId != 0) return byId < 0;
  return a->first < b->first;
}

// This overload and the next let the index be searched by a local id alone.
template <std::size_t W>
bool IDMap<W>::ByLocalId::operator()(typename Entries::const_iterator a, std::string_view localId) const {
  return LocalIdOf(a->second) < localId;
}

template <std::size_t W>
bool IDMap<W>::ByLocalId::operator()(std::string_view localId, typename Entries::const_iterator b) const {
  return localId < LocalIdOf(b->second);
}

template <std::size_t W>
IDMap<W>::IDMap() = default;
template <std::size_t W>
IDMap<W>::~IDMap() = default;

template <std::size_t W>
bool IDMap<W>::Add(const CTHKey& key, const Value& value) {
  // An empty order reference or an empty local id is refused.
  if (!key.OrderRef[0] || !value.m_szTEKey[0]) return false;
  win32::MutexLock lock(m_lock);
  auto [entry, inserted] = m_entries.try_emplace(key, value);
  if (!inserted) {
    // The index is ordered by the value, so the entry leaves it while its value changes.
    m_byLocalId.erase(entry);
    entry->second = value;
  }
  // A new entry and a replaced one both join the index under their current local id.
  m_byLocalId.insert(entry);
  return true;
}

template <std::size_t W>
bool IDMap<W>::AddIfAbsent(const CTHKey& key, const Value& value) {
  if (!key.OrderRef[0] || !value.m_szTEKey[0]) return false;
  win32::MutexLock lock(m_lock);
  const auto [entry, inserted] = m_entries.try_emplace(key, value);
  // An existing entry is left as it is and false is returned.
  if (inserted) m_byLocalId.insert(entry);
  return inserted;
}

template <std::size_t W>
bool IDMap<W>::Find(const CTHKey& key, Value& value) const {
  if (!key.OrderRef[0]) return false;
  win32::MutexLock lock(m_lock);
  const auto found = m_entries.find(key);
  if (found == m_entries.end()) return false;
  value = found->second;
  return true;
}

template <std::size_t W>
bool IDMap<W>::FindByOrderLocalID(const char* localId, CTHKey& key) const {
  if (!localId || !*localId) return false;
  const std::string_view wanted(localId);
  win32::MutexLock lock(m_lock);
  // lower_bound lands on the entry with the smallest key among those sharing the local id.
  const auto first = m_byLocalId.lower_bound(wanted);
  if (first == m_byLocalId.end() || LocalIdOf((*first)->second) != wanted) return false;
  key = (*first)->first;
  return true;
}

template <std::size_t W, ActionLookup L>
OrderActionIDMap<W, L>::OrderActionIDMap() = default;
template <std::size_t W, ActionLookup L>
OrderActionIDMap<W, L>::~OrderActionIDMap() = default;

template <std::size_t W, ActionLookup L>
void OrderActionIDMap<W, L>::Add(std::string_view key, const Value& value) {
  win32::MutexLock lock(m_lock);
  // A multimap places a new entry after the equal keys already there, so the oldest stays first.
  m_actions.emplace(std::string(key), value);
}

template <std::size_t W, ActionLookup L>
bool OrderActionIDMap<W, L>::Find(std::string_view key, Value& value) {
  win32::MutexLock lock(m_lock);
  // lower_bound, not find: find may land on any of several equal keys.
  const auto found = m_actions.lower_bound(key);
  if (found == m_actions.end() || found->first != key) return false;
  value = found->second;
  // In Take mode the match is removed, so the next lookup gets the next oldest.
  if constexpr (L == ActionLookup::Take) m_actions.erase(found);
  return true;
}

// The adapter modules' local-id widths: 32 (CounterBridge), 19 (KsBridge).
template class IDMap<32>;
template class IDMap<19>;
template class OrderActionIDMap<32, ActionLookup::Keep>;
template class OrderActionIDMap<19, ActionLookup::Take>;

}  // namespace counter

// Orders keys by reference text, then front number, then session number; IDMap's entries are kept
// in this order.
bool operator<(const CTHKey& a, const CTHKey& b) {
  const int byRef = fixed_text::Text(a.OrderRef).compare(fixed_text::Text(b.OrderRef));
  if (byRef != 0) return byRef < 0;
  if (a.FrontID != b.FrontID) return a.FrontID < b.FrontID;
  return a.SessionID < b.SessionID;
}
