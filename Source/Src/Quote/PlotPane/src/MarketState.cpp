// The trading day of the chart: market statuses, the day number and state, and the day's open
// and close handed to the repository.
#include "MarketBackend/BKQuoteInterface.h"
#include "PlotPane/JWChartView.h"

namespace {
// Fallback day bounds in seconds since midnight, used when the backend gives no market status or
// no section times: 9 * 3600 = 32400 for the open.
constexpr long kDefaultOpen = 9 * 3600;
// 13 * 3600 + 30 * 60 = 48600 for the close.
constexpr long kDefaultClose = 13 * 3600 + 30 * 60;
}  // namespace

// Reads the backend's status for the shown symbol. On failure it returns false and leaves `day`
// and `state` untouched. On success the trade date becomes a day number, and the state keeps only
// its low two bits, so it lies in 0..3.
bool JWChartView::getMarketStatus(long& day, BYTE& state) {
  CMarketStatus status;
  if (!BKQuoteInterface::GetBKInterface().bGetMarketStatus(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol, status,
                                                           nullptr)) {
    return false;
  }
  day = plotpane::DayNumber(status.m_lTradeDate);
  state = static_cast<BYTE>(status.m_cState & 3);
  return true;
}

// The result of getMarketStatus is ignored. On failure the stored day and state become 0, so any
// later status with a valid date counts as a newer day in vRecvNewMarketStatus.
void JWChartView::CheckMarketStatus() {
  long day = 0;
  BYTE state = 0;
  getMarketStatus(day, state);
  m_nMarketDay = day;
  m_nMarketState = state;
}

// Empties the repository and marks the tick count -1, which vRecvNewTick treats as "no usable
// base". It publishes that, then sets m_bForceReload so ChangeSymbol reloads the already shown
// symbol instead of returning early.
void JWChartView::ReloadDay() {
  if (m_pRepository != nullptr) m_pRepository->vClearAllRawData();
  m_CurrentData.tickCount = -1;
  PushCurrentData();
  m_bForceReload = true;
  readHistory(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol);
}

// Only a status for the shown symbol's market and commodity is used. A commodity lookup that fails
// or comes back empty drops the status, and so does market 0.
void JWChartView::vRecvNewMarketStatus(const CMarketStatus* status) {
  if (status == nullptr || m_nDrawState != kDrawNormal) return;
  CString commodity;
  if (!BKQuoteInterface::GetBKInterface().bGetCommodityIDBySymbolID(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol,
                                                                    commodity) ||
      m_curSymbol.m_cMarket == 0 || commodity.IsEmpty() || status->m_cMarket != m_curSymbol.m_cMarket ||
      status->m_strCommodity != commodity) {
    return;
  }
  const long day = plotpane::DayNumber(status->m_lTradeDate);
  const BYTE state = static_cast<BYTE>(status->m_cState & 3);
  // A later trade day replaces both day and state and reloads. The same day or an older one only
  // updates the state; StateChangeReloads then decides, e.g. state 2 then 1 reloads, 2 then 3 does
  // not.
  if (m_nMarketDay < day) {
    m_nMarketDay = day;
    m_nMarketState = state;
    ReloadDay();
    return;
  }
  const BYTE stored = m_nMarketState;
  m_nMarketState = state;
  if (plotpane::StateChangeReloads(stored, state)) ReloadDay();
}

// Any recovery that carries a status for the shown symbol's commodity forces a full reload of the
// shown symbol through ChangeSymbol.
void JWChartView::vRecvMultiMarketStatusRecovery(const CMultiMarketStatusInfo* info) {
  if (info == nullptr || m_nDrawState != kDrawNormal || !SymbolShown()) return;
  CString commodity;
  CMarketStatus status;
  if (!BKQuoteInterface::GetBKInterface().bGetCommodityIDBySymbolID(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol,
                                                                    commodity) ||
      !info->bGetMarketStatus(m_curSymbol.m_cMarket, commodity, status)) {
    return;
  }
  m_bForceReload = true;
  ChangeSymbol(this, GetSyncType(), m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol, "");
}

// Fills the day, state, open, close and sessions of m_CurrentData and publishes them once on every
// path. If there is no status, the day and state are zeroed and the defaults apply.
void JWChartView::GetMarketInfo(unsigned char market, const CString& symbol) {
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  CMarketStatus status;
  if (!backend.bGetMarketStatus(market, symbol, status, nullptr)) {
    m_CurrentData.tradeDay = 0;
    m_CurrentData.marketState = 0;
    m_CurrentData.sections.clear();
    m_CurrentData.openSeconds = kDefaultOpen;
    m_CurrentData.closeSeconds = kDefaultClose;
    PushCurrentData();
    return;
  }
  m_CurrentData.tradeDay = plotpane::DayNumber(status.m_lTradeDate);
  m_CurrentData.marketState = static_cast<BYTE>(status.m_cState & 3);
  CSectionTimes sections{};
  m_CurrentData.sections.clear();
  // Without section times the sections stay empty and the fallback open and close apply.
  if (!backend.bGetSectionTime(sections, market, "", symbol, nullptr)) {
    m_CurrentData.openSeconds = kDefaultOpen;
    m_CurrentData.closeSeconds = kDefaultClose;
  } else {
    const plotpane::DayBounds bounds = plotpane::BoundsOfSections(sections);
    m_CurrentData.openSeconds = bounds.openSeconds;
    m_CurrentData.closeSeconds = bounds.closeSeconds;
    m_CurrentData.sections = plotpane::SessionSections(sections);
  }
  PushCurrentData();
}
