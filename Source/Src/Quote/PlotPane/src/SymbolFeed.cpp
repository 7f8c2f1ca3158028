// Loading a symbol and following its ticks: the change of symbol, the title items, the price
// item, appending new ticks, recoveries and corrections.
#include <algorithm>
#include <cstdio>

#include "MarketBackend/BKQuoteInterface.h"
#include "MarketBackend/UtilFuncs.h"
#include "PlotPane/JWChartView.h"
#include "WidgetLib/CharSize.h"

namespace {

namespace item {
// Item numbers as named. kBidPrice and kSettlePrice are the fallbacks for the tick price item, in
// that order, in bGetItemNoIndexBySymbol.
constexpr WORD kBidPrice = 101;
constexpr WORD kSettlePrice = 505;
constexpr WORD kTickTime = 143;
constexpr WORD kVolume = 413;
constexpr WORD kAmount = 483;
constexpr WORD kPreClose = 129;
constexpr WORD kSymbolCode = 1018;
constexpr WORD kSymbolName = 1019;
constexpr WORD kSymbolNameRealMonth = 2020;
}  // namespace item

// OR-ed by prepareItem into the attribute of the title item whose number equals the market's tick
// price item.
constexpr DWORD kTickPriceAttribute = 0x1180000;
// Header items for this market are filtered through getProperItem instead of being copied as they
// are.
constexpr unsigned char kProperItemMarket = 16;

bool IsSpotMarket(unsigned char market) { return market == 64 || market == 65; }
// Symbols starting with '#' get fixed title items in getProperItem. When their tick count does not
// grow, vAppendLastTicker re-fetches and replaces the last tick.
bool IsHashSymbol(const CString& symbol) { return !symbol.IsEmpty() && symbol[0] == '#'; }

}  // namespace

// Goes through ChangeSymbol for the view's own sync group. It only reloads when m_bForceReload is
// set or the symbol is not already shown, which is why callers set the flag first.
void JWChartView::readHistory(unsigned char market, const CString& symbol) {
  ChangeSymbol(this, GetSyncType(), market, symbol, "");
}

bool JWChartView::bIsCheckSymbolSupportView(unsigned char market, const CString& symbol) {
  return BKQuoteInterface::GetBKInterface().bIsTATickAllow(market, symbol);
}

// The old symbol is unregistered before m_curSymbol is replaced, and the new one registered after.
// Each call is made only while SymbolShown() holds at that moment.
void JWChartView::ShowSymbol(const CSymbolInfo& symbol) {
  std::vector<CSymbolInfo> old{m_curSymbol};
  if (SymbolShown()) vUnregisterSymbol(old);
  m_curSymbol = CSymbolInfo(symbol.m_cMarket, symbol.m_strSymbol);
  std::vector<CSymbolInfo> shown{m_curSymbol};
  if (SymbolShown()) vRegisterSymbol(shown);
}

// Publishes m_CurrentData to the repository. Before a repository exists this does nothing.
void JWChartView::PushCurrentData() {
  if (m_pRepository != nullptr) m_pRepository->SetCurrentData(m_CurrentData);
}

// Announcements for another sync group are ignored. For group 0 only this view's own call is
// accepted. The order matters: the draw state and market status come first, then the already-shown
// check, the title items, and only for supported symbols the market info, item indexes, tick
// count, panes and trend lines.
void JWChartView::ChangeSymbol(const CView* sender, unsigned char group, unsigned char market, const CString& symbol,
                               const CString&) {
  if (group != GetSyncType() || (group == 0 && sender != this)) return;
  if (!m_pDrawInfo || m_pRepository == nullptr) return;  // not created yet
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  ChartCommonProperty& common = m_pDrawInfo->CommonProperty();
  common.m_cMarket = market;
  common.m_strSymbol = symbol;
  m_nDrawState = kDrawNormal;
  // Unsupported when there is neither a market nor a symbol, or when the backend refuses a tick
  // chart. A market missing from m_vecChartService is also unsupported.
  if ((market == 0 && symbol.IsEmpty()) || !bIsCheckSymbolSupportView(market, symbol)) m_nDrawState = kDrawUnsupported;
  CheckMarketStatus();
  if (std::find(m_vecChartService.begin(), m_vecChartService.end(), market) == m_vecChartService.end()) {
    m_nDrawState = kDrawUnsupported;
    Invalidate();
  }
  // The flag is consumed here, so each forced reload runs once. Without it, an already shown
  // symbol returns before anything is reloaded.
  if (m_bForceReload) {
    m_bForceReload = false;
  } else if (IsShown(market, symbol)) {
    return;
  }
  // On a forced reload of the shown symbol, registration is left as it is.
  if (!IsShown(market, symbol)) ShowSymbol(CSymbolInfo(market, symbol));
  initialSymGroup(GetCfgIOPoint(), m_curSymbol);
  prepareItem(market, symbol);
  vSetTitleData();
  common.m_bTrendLineMode = false;
  // Unsupported symbols keep their title but never reach the data load or the layout change.
  if (m_nDrawState == kDrawUnsupported) {
    Invalidate();
    return;
  }
  m_pDrawInfo->SetMarketFlag(IsSpotMarket(market));
  GetMarketInfo(market, symbol);

  std::vector<WORD> items;
  int priceItem = 0, priceIndex = -1, index143 = -1, index413 = -1, index483 = -1;
  // Without both a time item and a price item this returns before the tick count, layout and trend
  // lines are touched.
  if (!bGetItemNoIndexBySymbol(items, priceItem, priceIndex, index143, index413, index483, market, symbol)) return;
  m_pDrawInfo->vSetPriceItemNo(priceItem);
  vSetVAFlagBySymbol(index413, index483, market, symbol);
  InitStudyType2TechWnd();

  // The backend's tick count becomes the base that vAppendLastTicker later compares against.
  m_CurrentData.tickCount = backend.lGetTickerCount(market, symbol, "", false, true);
  const bool accepted = m_pRepository->bSetCurrentData(market, symbol, m_CurrentData.tickCount, index143, priceIndex,
                                                       index413, index483, priceItem, m_CurrentData.tradeDay);
  PushCurrentData();
  // If the repository accepts, one pane is used when the symbol has neither volume nor amount
  // items, otherwise two. If it refuses, spot markets get one pane and all others two.
  int panes = 2;
  if (accepted) {
    panes = (!m_bHasItem413 && !m_bHasItem483) ? 1 : 2;
  } else if (IsSpotMarket(market)) {
    panes = 1;
  }
  m_pDrawInfo->SetTickFlag(backend.bGetTickState(market, symbol) ? 1 : 0);
  shutdownTechWnds();
  vSetDrawInfoTAShowClose();
  changeLayout(panes);
  Invalidate();
  DeleteAllTrendLine();
  ReadTrendLineData(m_curSymbol);
}

// The previous close falls back to 0.0 when the item cannot be read or comes back empty.
void JWChartView::vSetDrawInfoTAShowClose() {
  std::vector<K9Format> values;
  double preClose = 0.0;
  if (BKQuoteInterface::GetBKInterface().bGetItemDataByItemNo(m_curSymbol.m_cMarket, m_curSymbol.m_strSymbol,
                                                              {item::kPreClose}, values) &&
      !values.empty()) {
    preClose = values.front().GetDouble();
  }
  m_pDrawInfo->vSetPreCloseValue(preClose);
}

// Rebuilds the title item list. The symbol code and name are inserted in front, so entries 0 and 1
// are always those two; vRecvDataCorrect relies on this by starting at index 2.
void JWChartView::prepareItem(unsigned char market, const CString& symbol) {
  m_vecItemNo.clear();
  m_vecItemInfo.clear();
  std::vector<WORD> header;
  // If the header items cannot be read, both lists stay empty and no item info is requested.
  if (!CApi_bGetAPHeaderItemNo(market, symbol, header)) return;
  if (market == kProperItemMarket) {
    getProperItem(symbol, header);
  } else {
    m_vecItemNo.insert(m_vecItemNo.end(), header.begin(), header.end());
  }
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  // The backend setting picks which of the two name items is shown.
  const WORD nameItem = backend.bSymbolNameIsShowRealMonth() ? item::kSymbolNameRealMonth : item::kSymbolName;
  m_vecItemNo.insert(m_vecItemNo.begin(), {item::kSymbolCode, nameItem});
  backend.bGetMemItemInfoByService(market, m_vecItemNo, m_vecItemInfo);
  const int tickPriceItem = backend.iGetTickPriceItemNo(market);
  for (CItemInfo& info : m_vecItemInfo) {
    if (static_cast<int>(info.m_wItemNo) == tickPriceItem) info.m_dwAttribute |= kTickPriceAttribute;
  }
}

// '#' symbols get only the settlement price and tick time, whatever the header holds. Others get
// the header with every settlement price entry removed.
void JWChartView::getProperItem(const CString& symbol, const std::vector<WORD>& headerItems) {
  if (IsHashSymbol(symbol)) {
    m_vecItemNo.push_back(item::kSettlePrice);
    m_vecItemNo.push_back(item::kTickTime);
    return;
  }
  for (WORD header : headerItems) {
    if (header != item::kSettlePrice) m_vecItemNo.push_back(header);
  }
}

// The price item is the first one found among the tick items, trying the market's tick price item,
// then bid, then settlement. For example, with items {143, 505, 413} and a tick price item of 125,
// neither 125 nor 101 is present, so priceItem is 505 at index 1. It returns true only when both
// the time and price indexes are found.
bool JWChartView::bGetItemNoIndexBySymbol(std::vector<WORD>& items, int& priceItem, int& priceIndex, int& index143,
                                          int& index413, int& index483, unsigned char market, const CString&) {
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  if (!backend.bGetTickItemNoByService(market, items)) return false;
  priceItem = backend.iGetTickPriceItemNo(market);
  priceIndex = priceItem >= 0 ? iFindItemNo(static_cast<WORD>(priceItem), items) : -1;
  if (priceIndex < 0) {
    priceItem = item::kBidPrice;
    priceIndex = iFindItemNo(item::kBidPrice, items);
  }
  if (priceIndex < 0) {
    priceItem = item::kSettlePrice;
    priceIndex = iFindItemNo(item::kSettlePrice, items);
  }
  index143 = iFindItemNo(item::kTickTime, items);
  index413 = iFindItemNo(item::kVolume, items);
  index483 = iFindItemNo(item::kAmount, items);
  return index143 >= 0 && priceIndex >= 0;
}

// The volume and amount flags are true unless the index is -1. They decide the pane count in
// ChangeSymbol.
void JWChartView::vSetVAFlagBySymbol(int index413, int index483, unsigned char, const CString&) {
  m_bHasItem413 = index413 != -1;
  m_bHasItem483 = index483 != -1;
}

bool JWChartView::IsDataListOK() { return m_pRepository != nullptr && m_pRepository->iGetRawDataSize() > 0; }

int JWChartView::getDecimalPoint(const CString& text) { return plotpane::DecimalsOfText(text); }

// Fewer than 3 stored rows, or the -1 count set by ReloadDay, leaves nothing to append to, so the
// whole day is reloaded instead.
void JWChartView::vRecvNewTick(unsigned char market, const CString& symbol) {
  if (!IsShown(market, symbol) || m_nDrawState != kDrawNormal || m_pRepository == nullptr) return;
  if (m_pRepository->iGetRawDataSize() < 3 || m_CurrentData.tickCount == -1) {
    m_bForceReload = true;
    readHistory(market, symbol);
    Invalidate(FALSE);
    return;
  }
  vAppendLastTicker();
}

// Fetches only the ticks beyond the stored count. For example, stored 100 and count 103 fetch 3
// rows from position 100. An unchanged count on a '#' symbol fetches 1 row from position count - 1
// and replaces the last tick. A smaller count fetches nothing.
void JWChartView::vAppendLastTicker() {
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  const unsigned char market = m_curSymbol.m_cMarket;
  const CString& symbol = m_curSymbol.m_strSymbol;
  std::vector<WORD> items;
  int priceItem = 0, priceIndex = -1, index143 = -1, index413 = -1, index483 = -1;
  if (!bGetItemNoIndexBySymbol(items, priceItem, priceIndex, index143, index413, index483, market, symbol)) return;
  const long stored = m_CurrentData.tickCount;
  const long count = backend.lGetTickerCount(market, symbol, "", false, true);
  // The new count is stored and published before the fetch, so later calls compare against it
  // whatever the fetch returns.
  m_CurrentData.tickCount = count;
  PushCurrentData();
  long fetch = 0;
  bool replaceLast = false;
  if (count > stored) {
    fetch = count - stored;
  } else if (count == stored && IsHashSymbol(symbol)) {
    fetch = 1;
    replaceLast = true;
  }
  if (fetch <= 0) return;
  CTickRows rows;
  if (backend.lGetTickerByStartPosWithItem(market, symbol, count - fetch, fetch, items, rows, "", false, true, true) <= 0) {
    return;
  }
  // Each price is formatted with "%f" and its trailing zeros are dropped, e.g. 48000.5 gives
  // "48000.500000" and then 1 decimal. More decimals than stored raises the precision and reloads
  // the day instead of appending.
  int decimals = m_CurrentData.decimals;
  for (long row = 0; row < rows.Rows(); ++row) {
    char text[64];
    std::snprintf(text, sizeof(text), "%f", rows.At(row, static_cast<std::size_t>(priceIndex)));
    decimals = std::max(decimals, getDecimalPoint(text));
  }
  if (decimals > m_CurrentData.decimals) {
    m_CurrentData.decimals = decimals;
    PushCurrentData();
    m_bForceReload = true;
    readHistory(market, symbol);
    Invalidate();
    return;
  }
  // The result is the number of rows appended. Zero or less, as when only the last tick was
  // replaced, takes the update-last branch below.
  const int appended = m_pRepository->bAppendLastTicker(index143, priceIndex, index413, index483,
                                                        m_CurrentData.tradeDay, replaceLast, rows, priceItem);
  const int inUse = PanesInUse();
  if (appended > 0) {
    bool full = false;
    // If any pane reports 2 from iAppendNew, every pane shifts towards the tail instead of only
    // repainting, and the view itself is not invalidated.
    for (int i = 0; i < inUse; ++i) {
      if (m_vecTechWnd[static_cast<std::size_t>(i)]->iAppendNew(true, appended) == 2) full = true;
    }
    for (int i = 0; i < inUse; ++i) {
      TechWnd* pane = m_vecTechWnd[static_cast<std::size_t>(i)];
      if (full) {
        pane->shiftTowardsTail();
      } else {
        pane->Invalidate(FALSE);
      }
    }
    if (!full) Invalidate(FALSE);
  } else {
    // Each pane refreshes its last point and repaints at once through UpdateWindow.
    for (int i = 0; i < inUse; ++i) {
      TechWnd* pane = m_vecTechWnd[static_cast<std::size_t>(i)];
      pane->vUpdateLast();
      pane->Invalidate();
      pane->UpdateWindow();
    }
  }
}

// A tick recovery for the shown symbol reloads the whole day.
void JWChartView::vRecvTickRecovery(unsigned char market, const CString& symbol) {
  if (!IsShown(market, symbol) || m_nDrawState != kDrawNormal) return;
  m_bForceReload = true;
  readHistory(market, symbol);
}

void JWChartView::vRecvMemoryRecovery(const CMemoryInfo* info) {
  if (info == nullptr || !IsShown(info->m_cMarket, info->m_strSymbol) || m_nDrawState != kDrawNormal) return;
  m_bForceReload = true;
  readHistory(info->m_cMarket, info->m_strSymbol);
}

// New memory data only redraws the view name, with no reload.
void JWChartView::vRecvNewMemory(const CMemoryInfo* info) {
  if (info == nullptr || !IsShown(info->m_cMarket, info->m_strSymbol) || m_nDrawState != kDrawNormal) return;
  CDC* dc = GetDC();
  vDrawViewName(dc);
  ReleaseDC(dc);
}

// Kind 'T' reloads the day. Kind 'E' redraws the title values in place. Every other kind is
// ignored.
void JWChartView::vRecvDataCorrect(unsigned char market, const CString& symbol, char kind) {
  if (!IsShown(market, symbol) || m_nDrawState != kDrawNormal) return;
  if (kind == 'T') {
    m_bForceReload = true;
    readHistory(market, symbol);
    return;
  }
  if (kind != 'E') return;
  std::vector<TitleInfo> infos;
  if (!getTitleInfo(infos)) return;
  CDC* dc = GetDC();
  CFont* previous = dc->SelectObject(GetViewFont());
  // The corrected values are drawn over the title's own background.
  dc->SetBkColor(m_pDrawInfo ? m_pDrawInfo->CommonProperty().m_crBackground : RGB(0, 0, 0));
  const int top = getHeaderHeight();
  CRect client;
  GetClientRect(&client);
  // The title row is one character high and lies just below the header.
  const CRect row(client.left, top, client.right, top + static_cast<int>(sizeGetChar(dc).cy));
  bool fits = true;
  // Starts at 2 to skip the code and name that prepareItem put in front. Any value that no longer
  // fits leads to a resize and full repaint after the DC is released.
  for (std::size_t i = 2; i < infos.size(); ++i) {
    if (!m_TopTitle.bUpdate(dc, m_vecItemNo[i], row, infos[i].value, infos[i].shown)) fits = false;
  }
  // The previous font is restored before the DC is released.
  dc->SelectObject(previous);
  ReleaseDC(dc);
  if (!fits) {
    reSize(client.Width(), client.Height());
    Invalidate();
  }
}
