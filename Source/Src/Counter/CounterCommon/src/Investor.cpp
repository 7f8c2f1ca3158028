/*
 * Per-session state: an atomic order-reference counter that hands out, reads, sets or raises
 * references, and user and broker id texts in fixed buffers guarded by one mutex. The counter uses
 * relaxed atomics, so it orders no other memory; the texts are returned as copied strings taken
 * under the lock.
 */
#include "CounterCommon/Investor.h"

#include <cstring>

#include "Win32/FixedText.h"

namespace counter {

template <std::size_t W, ActionLookup L>
Investor<W, L>::Investor() = default;
template <std::size_t W, ActionLookup L>
Investor<W, L>::~Investor() = default;

template <std::size_t W, ActionLookup L>
std::int64_t Investor<W, L>::GetNextOrderRef() {
  // Returns the value before the increment, so concurrent callers each get a distinct reference.
  return m_llOrderRef.fetch_add(1, std::memory_order_relaxed);
}

template <std::size_t W, ActionLookup L>
std::int64_t Investor<W, L>::GetOrderRef() const {
  return m_llOrderRef.load(std::memory_order_relaxed);
}

template <std::size_t W, ActionLookup L>
void Investor<W, L>::SetOrderRef(std::int64_t orderRef) {
  m_llOrderRef.store(orderRef, std::memory_order_relaxed);
}

template <std::size_t W, ActionLookup L>
std::int64_t Investor<W, L>::RaiseOrderRef(std::int64_t orderRef) {
  // Stores orderRef when it is above the counter, otherwise the counter plus one, and returns the
  // previous value: from 5, orderRef 10 stores 10 and orderRef 3 stores 6, both returning 5. The
  // add goes through unsigned so the largest value wraps instead of overflowing; a failed exchange
  // reloads drawn and retries.
  std::int64_t drawn = m_llOrderRef.load(std::memory_order_relaxed);
  std::int64_t next;
  do {
    next = static_cast<std::int64_t>(static_cast<std::uint64_t>(drawn) + 1);
    if (orderRef > drawn) next = orderRef;
  } while (!m_llOrderRef.compare_exchange_weak(drawn, next, std::memory_order_relaxed));
  return drawn;
}

template <std::size_t W, ActionLookup L>
void Investor<W, L>::SetUserID(const char* text) {
  win32::MutexLock lock(m_textLock);
  fixed_text::CopyBounded(m_szUserID, text, sizeof m_szUserID);
}

template <std::size_t W, ActionLookup L>
void Investor<W, L>::SetBrokerID(const char* text) {
  win32::MutexLock lock(m_textLock);
  fixed_text::CopyBounded(m_szBrokerID, text, sizeof m_szBrokerID - 1);
}

template <std::size_t W, ActionLookup L>
std::string Investor<W, L>::GetUserID() const {
  win32::MutexLock lock(m_textLock);
  return std::string(fixed_text::Text(m_szUserID));
}

template <std::size_t W, ActionLookup L>
std::string Investor<W, L>::GetBrokerID() const {
  win32::MutexLock lock(m_textLock);
  return std::string(fixed_text::Text(m_szBrokerID));
}

// The adapter modules' sessions: CounterBridge's, KsBridge's.
template class Investor<32, ActionLookup::Keep>;
template class Investor<19, ActionLookup::Take>;

}  // namespace counter
