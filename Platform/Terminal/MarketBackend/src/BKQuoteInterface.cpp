/*
 * Implements the terminal's quote back end as one process-wide instance whose state sits behind a
 * single mutex: per-market tick layouts, item descriptions, flat per-symbol tick series, section
 * times, title items, market statuses and texts. The market code doubles as the service key, so a
 * symbol's tick rows take the width of its market's tick-item list, and counts and reads divide
 * the flat series by that width. The newest values are also written into the order back end's
 * quote table, and bGetItemDataByItemNo reads them back from there. Listeners are called outside
 * the lock, from a copy of the list.
 */
#include "MarketBackend/BKQuoteInterface.h"

#include <algorithm>

#include "MarketBackend/UtilFuncs.h"
#include "TradeBackend/BKOrderInterface.h"
#include "Win32/Mutex.h"

namespace {

// A key and its built-in text, used when no other source knows the key.
struct DefaultText {
  const char* key;
  const char* text;
};

// The quote views' texts of a new installation.
constexpr DefaultText kDefaultTexts[] = {
    {"IDS_CHARTVIEW-STRING_VIEW_TITLE", "分时走势"},
    {"IDC_TECHWND-COMMON_CONTEXTMENU_CHART_HISTORY", "补齐分时数据"},
    {"IDC_TECHWND-COMMON_CONTEXTMENU_CHART_GRID", "显示网格"},
    {"IDC_TECHWND-COMMON_CONTEXTMENU_CHART_TAINFO", "显示指标信息"},
    {"IDC_TECHWND-COMMON_CONTEXTMENU_CHART_CURSOR", "光标"},
    {"IDC_TECHWND-COMMON_CONTEXTMENU_CHART_CROSSCURSOR", "十字光标"},
    {"IDS_QUOTEVIEW_STRING_FUNCTION", "功能"},
};

// Renders the market as a number before the symbol, e.g. market 9 and "cu1912" give "9:cu1912".
std::string SymbolText(unsigned char market, const CString& symbol) {
  return std::to_string(market) + ":" + symbol.str();
}

}  // namespace

BKQuoteInterface& BKQuoteInterface::GetBKInterface() {
  static BKQuoteInterface instance;
  return instance;
}

// Callers must already hold mutex_, since the journal is appended to without locking here; e.g.
// "lGetTickerByStartPosWithItem 9:cu1912 0+3".
void BKQuoteInterface::Note(const char* operation, unsigned char market, const CString& symbol,
                            const std::string& detail) {
  if (!journaling_) return;
  std::string line = std::string(operation) + " " + SymbolText(market, symbol);
  if (!detail.empty()) line += " " + detail;
  journal_.push_back(std::move(line));
}

// Callers hold mutex_ and use the returned pointer only under that same lock; null when the pair
// was never added.
BKQuoteInterface::Series* BKQuoteInterface::FindSeries(unsigned char market, const CString& symbol) {
  const auto found = series_.find({market, symbol.str()});
  return found == series_.end() ? nullptr : &found->second;
}

// Sources are tried in order: the order back end's texts (a result different from the key means it
// knew the key), then texts set with SetLangString, then the built-in defaults, and finally the
// key itself.
CString BKQuoteInterface::LangGetLangString(const CString& key) {
  const CString shared = BKOrderInterface::GetBKInterface().LangGetLangString(key);
  if (shared != key) return shared;
  win32::MutexLock lock(mutex_);
  const auto own = texts_.find(key.str());
  if (own != texts_.end()) return own->second;
  for (const DefaultText& text : kDefaultTexts) {
    if (key == text.key) return text.text;
  }
  return key;
}

CString BKQuoteInterface::AppInfoGetProductName() { return "TerminalHost"; }

// Lists the markets that have a tick layout; false when none is set up.
bool BKQuoteInterface::bGetAllServiceID(std::vector<BYTE>& services) {
  win32::MutexLock lock(mutex_);
  services.clear();
  for (const auto& [service, description] : services_) services.push_back(service);
  return !services.empty();
}

// False, with `items` left untouched, for an unknown market or an empty layout.
bool BKQuoteInterface::bGetTickItemNoByService(BYTE service, std::vector<WORD>& items) {
  win32::MutexLock lock(mutex_);
  const auto found = services_.find(service);
  if (found == services_.end() || found->second.tickItems.empty()) return false;
  items = found->second.tickItems;
  return true;
}

// -1 for a market with no layout.
int BKQuoteInterface::iGetTickPriceItemNo(BYTE service) {
  win32::MutexLock lock(mutex_);
  const auto found = services_.find(service);
  return found == services_.end() ? -1 : found->second.tickPriceItem;
}

// The service argument is ignored. Each requested item yields exactly one info in the same order,
// and an item with no description gets a default info carrying only its number; false only for an
// empty request.
bool BKQuoteInterface::bGetMemItemInfoByService(BYTE, const std::vector<WORD>& items, std::vector<CItemInfo>& infos) {
  win32::MutexLock lock(mutex_);
  infos.clear();
  for (WORD item : items) {
    const auto found = itemInfos_.find(item);
    if (found != itemInfos_.end()) {
      infos.push_back(found->second);
    } else {
      CItemInfo unknown;
      unknown.m_wItemNo = item;
      infos.push_back(unknown);
    }
  }
  return !items.empty();
}

bool BKQuoteInterface::bSymbolNameIsShowRealMonth() {
  win32::MutexLock lock(mutex_);
  return showRealMonth_;
}

// Values come from the quote table that WriteQuoteTable and the day setup fill.
bool BKQuoteInterface::bGetItemDataByItemNo(unsigned char market, const CString& symbol,
                                            const std::vector<WORD>& items, std::vector<K9Format>& values,
                                            bool bFlag, CCDSInfo* pInfo, bool bFlag2) {
  return BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(market, symbol, items, values, bFlag, pInfo, bFlag2);
}

// A symbol that was never added allows technical analysis.
bool BKQuoteInterface::bIsTATickAllow(unsigned char market, const CString& symbol) {
  win32::MutexLock lock(mutex_);
  const Series* series = FindSeries(market, symbol);
  return series == nullptr || series->allowTA;
}

bool BKQuoteInterface::bIsSymbolIDExist(unsigned char market, const CString& symbol) {
  win32::MutexLock lock(mutex_);
  return FindSeries(market, symbol) != nullptr;
}

// Counts rows as flat values over the layout width, e.g. 9 values with 3 tick items give 3.
// Returns -1 for an unknown symbol or market, and also for an empty layout, which avoids dividing
// by zero.
long BKQuoteInterface::lGetTickerCount(unsigned char market, const CString& symbol, const CString&, bool, bool) {
  win32::MutexLock lock(mutex_);
  Note("lGetTickerCount", market, symbol);
  const Series* series = FindSeries(market, symbol);
  const auto service = services_.find(market);
  if (series == nullptr || service == services_.end() || service->second.tickItems.empty()) return -1;
  return static_cast<long>(series->values.size() / service->second.tickItems.size());
}

// Reads rows [start, min(total, start + count)) and returns each requested item at its column in
// the layout; an item the layout lacks reads 0. `rows` is sized to the requested items before any
// early return, so a failed read still leaves zero rows with the right width.
long BKQuoteInterface::lGetTickerByStartPosWithItem(unsigned char market, const CString& symbol, long start,
                                                    long count, const std::vector<WORD>& items, CTickRows& rows,
                                                    const CString&, bool, bool, bool) {
  win32::MutexLock lock(mutex_);
  Note("lGetTickerByStartPosWithItem", market, symbol, std::to_string(start) + "+" + std::to_string(count));
  rows.Reset(items.size());
  const Series* series = FindSeries(market, symbol);
  const auto service = services_.find(market);
  if (series == nullptr || service == services_.end() || items.empty() || start < 0 || count <= 0) return 0;
  const std::vector<WORD>& tickItems = service->second.tickItems;
  const std::size_t width = tickItems.size();
  const long total = static_cast<long>(series->values.size() / width);
  // e.g. total 3, start 2, count 5 gives end 3, so one row is read; a start at or past total reads
  // none.
  const long end = std::min(total, start + count);
  std::vector<int> columns;
  for (WORD item : items) {
    const auto at = std::find(tickItems.begin(), tickItems.end(), item);
    columns.push_back(at == tickItems.end() ? -1 : static_cast<int>(at - tickItems.begin()));
  }
  std::vector<double> row(items.size());
  for (long r = start; r < end; ++r) {
    const double* source = series->values.data() + static_cast<std::size_t>(r) * width;
    for (std::size_t c = 0; c < columns.size(); ++c) row[c] = columns[c] < 0 ? 0.0 : source[columns[c]];
    rows.AddRow(row.data());
  }
  return rows.Rows();
}

// False for an unknown symbol as well as for an incomplete one.
bool BKQuoteInterface::bGetTickState(unsigned char market, const CString& symbol) {
  win32::MutexLock lock(mutex_);
  const Series* series = FindSeries(market, symbol);
  return series != nullptr && series->complete;
}

// The status is keyed by the series' commodity rather than its symbol, so every symbol of one
// commodity (e.g. "cu1912" mapped to "cu") shares one status.
bool BKQuoteInterface::bGetMarketStatus(unsigned char market, const CString& symbol, CMarketStatus& status,
                                        CCDSInfo*) {
  win32::MutexLock lock(mutex_);
  const Series* series = FindSeries(market, symbol);
  if (series == nullptr) return false;
  const auto found = statuses_.find({market, series->commodity.str()});
  if (found == statuses_.end()) return false;
  status = found->second;
  return true;
}

// The symbol is the fourth argument. A symbol's own sections win, otherwise the market-wide entry
// stored under an empty symbol is used.
bool BKQuoteInterface::bGetSectionTime(CSectionTimes& sections, unsigned char market, const CString&,
                                       const CString& symbol, CCDSInfo*) {
  win32::MutexLock lock(mutex_);
  auto found = sections_.find({market, symbol.str()});
  if (found == sections_.end()) found = sections_.find({market, std::string()});
  if (found == sections_.end()) return false;
  sections = found->second;
  return true;
}

bool BKQuoteInterface::bGetCommodityIDBySymbolID(unsigned char market, const CString& symbol, CString& commodity) {
  win32::MutexLock lock(mutex_);
  const Series* series = FindSeries(market, symbol);
  if (series == nullptr) return false;
  commodity = series->commodity;
  return true;
}

// Replaces the market's whole layout; rows already stored keep their old width.
void BKQuoteInterface::SetService(BYTE service, const std::vector<WORD>& tickItems, int tickPriceItem) {
  win32::MutexLock lock(mutex_);
  services_[service] = Service{tickItems, tickPriceItem};
}

void BKQuoteInterface::SetItemInfo(const CItemInfo& info) {
  win32::MutexLock lock(mutex_);
  itemInfos_[info.m_wItemNo] = info;
}

void BKQuoteInterface::SetRealMonth(bool showRealMonth) {
  win32::MutexLock lock(mutex_);
  showRealMonth_ = showRealMonth;
}

// The map's operator[] creates the series when absent, and so do SetTATickAllow and SetTickState,
// so any of the three makes bIsSymbolIDExist true.
void BKQuoteInterface::AddSymbol(unsigned char market, const CString& symbol, const CString& commodity) {
  win32::MutexLock lock(mutex_);
  series_[{market, symbol.str()}].commodity = commodity;
}

void BKQuoteInterface::SetTATickAllow(unsigned char market, const CString& symbol, bool allow) {
  win32::MutexLock lock(mutex_);
  series_[{market, symbol.str()}].allowTA = allow;
}

void BKQuoteInterface::SetTickState(unsigned char market, const CString& symbol, bool complete) {
  win32::MutexLock lock(mutex_);
  series_[{market, symbol.str()}].complete = complete;
}

void BKQuoteInterface::SetSectionTimes(unsigned char market, const CString& symbol, const CSectionTimes& sections) {
  win32::MutexLock lock(mutex_);
  sections_[{market, symbol.str()}] = sections;
}

void BKQuoteInterface::SetHeaderItems(unsigned char market, const CString& symbol, const std::vector<WORD>& items) {
  win32::MutexLock lock(mutex_);
  headerItems_[{market, symbol.str()}] = items;
}

void BKQuoteInterface::SetLangString(const CString& key, const CString& text) {
  win32::MutexLock lock(mutex_);
  texts_[key.str()] = text;
}

// Copies the layout under the lock, then writes outside it. Items and row values are paired by
// position up to the shorter of the two; nothing is written for a market with no layout.
void BKQuoteInterface::WriteQuoteTable(unsigned char market, const CString& symbol, const std::vector<double>& row) {
  std::vector<WORD> items;
  {
    win32::MutexLock lock(mutex_);
    const auto service = services_.find(market);
    if (service == services_.end()) return;
    items = service->second.tickItems;
  }
  BKOrderInterface& table = BKOrderInterface::GetBKInterface();
  for (std::size_t i = 0; i < items.size() && i < row.size(); ++i) table.SetQuoteValue(market, symbol, items[i], row[i]);
}

// Pads each row with 0 or cuts it to the layout width so the flat series stays aligned, e.g. width
// 3 and {1, 2} store 1, 2, 0. This creates the series, writes no quote table and notifies nobody.
void BKQuoteInterface::AppendTicksQuietly(unsigned char market, const CString& symbol,
                                          const std::vector<std::vector<double>>& rows) {
  win32::MutexLock lock(mutex_);
  const auto service = services_.find(market);
  if (service == services_.end()) return;
  const std::size_t width = service->second.tickItems.size();
  Series& series = series_[{market, symbol.str()}];
  for (const std::vector<double>& row : rows) {
    for (std::size_t i = 0; i < width; ++i) series.values.push_back(i < row.size() ? row[i] : 0.0);
  }
}

// The row is stored and written to the quote table before listeners are told, so a listener that
// reads the series sees the new tick.
void BKQuoteInterface::AppendTick(unsigned char market, const CString& symbol, const std::vector<double>& row) {
  AppendTicksQuietly(market, symbol, {row});
  WriteQuoteTable(market, symbol, row);
  for (CQuoteListener* listener : ListenersCopy()) listener->OnQuoteNewTick(market, symbol);
}

// Drops the last row when there is at least one and appends the new one, so on an empty series
// this acts as an append. Unlike AppendTick it does nothing for a symbol never added.
void BKQuoteInterface::ReplaceLastTick(unsigned char market, const CString& symbol, const std::vector<double>& row) {
  {
    win32::MutexLock lock(mutex_);
    const auto service = services_.find(market);
    Series* series = FindSeries(market, symbol);
    if (service == services_.end() || series == nullptr) return;
    const std::size_t width = service->second.tickItems.size();
    if (series->values.size() >= width) series->values.resize(series->values.size() - width);
    for (std::size_t i = 0; i < width; ++i) series->values.push_back(i < row.size() ? row[i] : 0.0);
  }
  WriteQuoteTable(market, symbol, row);
  for (CQuoteListener* listener : ListenersCopy()) listener->OnQuoteNewTick(market, symbol);
}

// Keeps the first `count` rows and never grows the series, e.g. count 2 with width 3 keeps 6
// values; count 0 empties it. The quote table keeps whatever was last written.
void BKQuoteInterface::TruncateTicks(unsigned char market, const CString& symbol, long count) {
  win32::MutexLock lock(mutex_);
  const auto service = services_.find(market);
  Series* series = FindSeries(market, symbol);
  if (service == services_.end() || series == nullptr || count < 0) return;
  const std::size_t keep = static_cast<std::size_t>(count) * service->second.tickItems.size();
  if (keep < series->values.size()) series->values.resize(keep);
}

// With `notify` false the status is only stored.
void BKQuoteInterface::SetMarketStatus(const CMarketStatus& status, bool notify) {
  {
    win32::MutexLock lock(mutex_);
    statuses_[{status.m_cMarket, status.m_strCommodity.str()}] = status;
  }
  if (!notify) return;
  for (CQuoteListener* listener : ListenersCopy()) listener->OnQuoteMarketStatus(status);
}

void BKQuoteInterface::RecoverMarketStatus(const CMultiMarketStatusInfo& info) {
  for (CQuoteListener* listener : ListenersCopy()) listener->OnQuoteMarketStatusRecovery(info);
}

void BKQuoteInterface::NotifyTickRecovery(unsigned char market, const CString& symbol) {
  for (CQuoteListener* listener : ListenersCopy()) listener->OnQuoteTickRecovery(market, symbol);
}

// The snapshot is taken once from the order back end's quote table, and every listener gets the
// same one.
void BKQuoteInterface::NotifyMemory(unsigned char market, const CString& symbol, bool recovery) {
  const CMemoryInfo info = BKOrderInterface::GetBKInterface().QuoteSnapshot(market, symbol);
  for (CQuoteListener* listener : ListenersCopy()) {
    if (recovery) {
      listener->OnQuoteMemoryRecovery(info);
    } else {
      listener->OnQuoteNewMemory(info);
    }
  }
}

void BKQuoteInterface::NotifyDataCorrect(unsigned char market, const CString& symbol, char kind) {
  for (CQuoteListener* listener : ListenersCopy()) listener->OnQuoteDataCorrect(market, symbol, kind);
}

void BKQuoteInterface::NotifySymbolUpdate(const std::vector<CSymbolUpdate>& updates) {
  for (CQuoteListener* listener : ListenersCopy()) listener->OnQuoteSymbolUpdate(updates);
}

// A listener already present is not added again, so it is called once per event.
void BKQuoteInterface::AddListener(CQuoteListener* listener) {
  win32::MutexLock lock(mutex_);
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void BKQuoteInterface::RemoveListener(CQuoteListener* listener) {
  win32::MutexLock lock(mutex_);
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Callbacks run on this snapshot without the lock held, so a listener may add or remove listeners
// during a call.
std::vector<CQuoteListener*> BKQuoteInterface::ListenersCopy() {
  win32::MutexLock lock(mutex_);
  return listeners_;
}

// Uses the same fallback as the section times: the symbol's own entry first, then the market's
// entry under an empty symbol.
bool BKQuoteInterface::HeaderItems(unsigned char market, const CString& symbol, std::vector<WORD>& items) {
  win32::MutexLock lock(mutex_);
  auto found = headerItems_.find({market, symbol.str()});
  if (found == headerItems_.end()) found = headerItems_.find({market, std::string()});
  if (found == headerItems_.end()) return false;
  items = found->second;
  return true;
}

std::vector<std::string> BKQuoteInterface::Journal() const {
  win32::MutexLock lock(mutex_);
  return journal_;
}

void BKQuoteInterface::ClearJournal() {
  win32::MutexLock lock(mutex_);
  journal_.clear();
}

void BKQuoteInterface::SetJournaling(bool on) {
  win32::MutexLock lock(mutex_);
  journaling_ = on;
}

// Returns everything to a new instance's state, with journaling on and no listeners.
void BKQuoteInterface::Reset() {
  win32::MutexLock lock(mutex_);
  journaling_ = true;
  services_.clear();
  itemInfos_.clear();
  series_.clear();
  sections_.clear();
  headerItems_.clear();
  statuses_.clear();
  texts_.clear();
  showRealMonth_ = false;
  listeners_.clear();
  journal_.clear();
}

// Serves the title-items query from the quote back end.
bool CApi_bGetAPHeaderItemNo(unsigned char market, const CString& symbol, std::vector<WORD>& items) {
  return BKQuoteInterface::GetBKInterface().HeaderItems(market, symbol, items);
}
