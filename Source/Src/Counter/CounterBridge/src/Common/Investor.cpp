#include "CounterBridge/Common/Investor.h"

#include <cstring>

namespace {

// Clears the field, then copies at most `limit` bytes of `text` into it.
template <std::size_t N>
void CopyBounded(char (&field)[N], const char* text, std::size_t limit) {
  std::memset(field, 0, N);
  if (text) std::memcpy(field, text, strnlen(text, limit));
}

std::string_view AccountKey(const char* account) { return account ? account : ""; }

}  // namespace

CInvestor::CInvestor() = default;
CInvestor::~CInvestor() = default;

std::int64_t CInvestor::GetNextOrderRef() {
  return m_llOrderRef.fetch_add(1, std::memory_order_relaxed);
}

std::int64_t CInvestor::GetOrderRef() const { return m_llOrderRef.load(std::memory_order_relaxed); }

void CInvestor::SetOrderRef(std::int64_t orderRef) {
  m_llOrderRef.store(orderRef, std::memory_order_relaxed);
}

std::int64_t CInvestor::RaiseOrderRef(std::int64_t orderRef) {
  std::int64_t drawn = m_llOrderRef.load(std::memory_order_relaxed);
  std::int64_t next;
  do {
    next = static_cast<std::int64_t>(static_cast<std::uint64_t>(drawn) + 1);
    if (orderRef > drawn) next = orderRef;
  } while (!m_llOrderRef.compare_exchange_weak(drawn, next, std::memory_order_relaxed));
  return drawn;
}

void CInvestor::SetAcctType(const char* text) {
  std::lock_guard lock(m_textLock);
  CopyBounded(m_szAcctType, text, sizeof m_szAcctType);
}

void CInvestor::SetUserID(const char* text) {
  std::lock_guard lock(m_textLock);
  CopyBounded(m_szUserID, text, sizeof m_szUserID);
}

void CInvestor::SetBrokerID(const char* text) {
  std::lock_guard lock(m_textLock);
  CopyBounded(m_szBrokerID, text, sizeof m_szBrokerID - 1);
}

std::string CInvestor::GetAcctType() const {
  std::lock_guard lock(m_textLock);
  return std::string(FieldText(m_szAcctType));
}

std::string CInvestor::GetUserID() const {
  std::lock_guard lock(m_textLock);
  return std::string(FieldText(m_szUserID));
}

std::string CInvestor::GetBrokerID() const {
  std::lock_guard lock(m_textLock);
  return std::string(FieldText(m_szBrokerID));
}

CInvestorMap::CInvestorMap() = default;
CInvestorMap::~CInvestorMap() = default;

CInvestor* CInvestorMap::Find(const char* account) const {
  std::lock_guard lock(m_lock);
  const auto found = m_sessions.find(AccountKey(account));
  return found != m_sessions.end() ? found->second.get() : nullptr;
}

CInvestor& CInvestorMap::FindOrAdd(const char* account) {
  const std::string_view key = AccountKey(account);
  std::lock_guard lock(m_lock);
  auto found = m_sessions.find(key);
  if (found == m_sessions.end()) {
    found = m_sessions.emplace(std::string(key), std::make_unique<CInvestor>()).first;
  }
  return *found->second;
}
