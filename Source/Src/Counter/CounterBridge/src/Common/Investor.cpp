/*
 * Keeps one CInvestor per account text in m_sessions under m_lock, and guards each investor's
 * fixed-size account-type text with that investor's own m_textLock. A null account and an empty
 * one share an entry. Find and FindOrAdd return the investor after m_lock is released; it sits
 * behind a unique_ptr, so its address stays put as the map grows.
 */
#include "CounterBridge/Common/Investor.h"

#include "Win32/FixedText.h"

namespace {
std::string_view AccountKey(const char* account) { return account ? account : ""; }
}  // namespace

void CInvestor::SetAcctType(const char* text) {
  win32::MutexLock lock(m_textLock);
  fixed_text::CopyBounded(m_szAcctType, text, sizeof m_szAcctType);
}

std::string CInvestor::GetAcctType() const {
  win32::MutexLock lock(m_textLock);
  return std::string(fixed_text::Text(m_szAcctType));
}

CInvestorMap::CInvestorMap() = default;
CInvestorMap::~CInvestorMap() = default;

CInvestor* CInvestorMap::Find(const char* account) const {
  win32::MutexLock lock(m_lock);
  const auto found = m_sessions.find(AccountKey(account));
  return found != m_sessions.end() ? found->second.get() : nullptr;
}

CInvestor& CInvestorMap::FindOrAdd(const char* account) {
  const std::string_view key = AccountKey(account);
  win32::MutexLock lock(m_lock);
  auto found = m_sessions.find(key);
  if (found == m_sessions.end()) {
    found = m_sessions.emplace(std::string(key), std::make_unique<CInvestor>()).first;
  }
  return *found->second;
}
