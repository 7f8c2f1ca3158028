// The non-virtual part of the trader class: its members, their accessors, the factory and the
// order local ids.
#include "ThostFtdcTraderApiEx.h"

#include <cstring>
#include <new>

#include "Common/OrderLocalId.h"
#include "Ctp/CstkTradeApi.h"
#include "Ctp/TradeApi.h"
#include "Win32/Clock.h"
#include "Win32/FixedText.h"
#include "Win32/Guid.h"

namespace {

// Builds one adapter; null when the allocation fails.
template <class Adapter>
CThostFtdcTraderApiEx* NewAdapter() {
  return new (std::nothrow) Adapter();
}

}  // namespace

CThostFtdcTraderApiEx* CThostFtdcTraderApiEx::CreateFtdcTraderApi(int nType, const char*, bool) {
  // One case per counter type, each returning NewAdapter<TheAdapter>(): 1 the CTP futures
  // adapter, 2 the ma option adapter, 3 the ma stock adapter, 4 and 5 the CTP stock adapter.
  switch (nType) {
    case 1:
      return NewAdapter<CTradeApi>();
    case 4:
    case 5:
      return NewAdapter<CstkTradeApi>();
    default:
      return nullptr;
  }
}

void CThostFtdcTraderApiEx::GetOrderLocalID(int nType, char* buf, int len) {
  const int capacity = counterbridge::OrderLocalIdCapacity(nType);
  if (capacity == 0 || buf == nullptr || len < capacity) return;
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) {
    std::memset(buf, 0, static_cast<std::size_t>(len));
    return;
  }
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  counterbridge::FormatOrderLocalId(nType, guid, counter.QuadPart, buf);
}

// The adapters' constructors set the members again; starting from zero leaves nothing
// undefined in between.
CThostFtdcTraderApiEx::CThostFtdcTraderApiEx()
    : m_bOrderRefMapFlag(false),
      m_szAccount{},
      m_szBrokerID{},
      m_szPassword{},
      m_nLoginStatus(0),
      m_nConnectStatus(0),
      m_nCounterType(0) {}

CThostFtdcTraderApiEx::CThostFtdcTraderApiEx(const CThostFtdcTraderApiEx& other) { *this = other; }

CThostFtdcTraderApiEx& CThostFtdcTraderApiEx::operator=(const CThostFtdcTraderApiEx& other) {
  if (this == &other) return *this;
  m_bOrderRefMapFlag = other.m_bOrderRefMapFlag;
  // Full width: the bytes after a terminator travel too.
  std::memcpy(m_szAccount, other.m_szAccount, sizeof m_szAccount);
  std::memcpy(m_szBrokerID, other.m_szBrokerID, sizeof m_szBrokerID);
  std::memcpy(m_szPassword, other.m_szPassword, sizeof m_szPassword);
  m_nLoginStatus = other.m_nLoginStatus;
  m_nConnectStatus = other.m_nConnectStatus;
  m_nCounterType = other.m_nCounterType;
  return *this;
}

CThostFtdcTraderApiEx::~CThostFtdcTraderApiEx() = default;

void CThostFtdcTraderApiEx::SetOrderRefMapFlag(bool bFlag) { m_bOrderRefMapFlag = bFlag; }
bool CThostFtdcTraderApiEx::GetOrderRefMapFlag() const { return m_bOrderRefMapFlag; }

char* CThostFtdcTraderApiEx::GetAccount() { return m_szAccount; }
char* CThostFtdcTraderApiEx::GetBrokerID() { return m_szBrokerID; }
char* CThostFtdcTraderApiEx::GetPassword() { return m_szPassword; }

void CThostFtdcTraderApiEx::SetAccount(const char* pszAccount) { fixed_text::SetText(m_szAccount, pszAccount); }
void CThostFtdcTraderApiEx::SetBrokerID(const char* pszBrokerID) { fixed_text::SetText(m_szBrokerID, pszBrokerID); }
void CThostFtdcTraderApiEx::SetPassword(const char* pszPassword) { fixed_text::SetText(m_szPassword, pszPassword); }
