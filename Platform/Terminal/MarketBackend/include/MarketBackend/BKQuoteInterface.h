#pragma once
// The quote back end as the quote views reach it: services and their tick items, each symbol's
// tick series, market statuses, section times, commodities and language texts. Item values come
// from the one quote table that BKOrderInterface keeps.
//
// This stand-in answers from in-memory tables that the host and tests fill through its control
// face, and tells its listeners (the quote views) of new ticks, recoveries, corrections, market
// statuses and symbol updates. Call the control face on the UI thread: listeners hear of changes
// on the calling thread, while the change is made. Reads may come from any thread. Every read
// the views make is written to a journal that tests read.
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Afx/CString.h"
#include "FieldCodec/K9Format.h"
#include "HubClient/MarketStatus.h"
#include "HubClient/QuoteRecords.h"
#include "Win32/Mutex.h"

// Rows of tick values: one row per tick, one column per asked item, in the order asked.
class CTickRows {
 public:
  void Reset(std::size_t columns) {
    columns_ = columns;
    values_.clear();
  }
  void AddRow(const double* row) { values_.insert(values_.end(), row, row + columns_); }
  long Rows() const { return columns_ == 0 ? 0 : static_cast<long>(values_.size() / columns_); }
  std::size_t Columns() const { return columns_; }
  double At(long row, std::size_t column) const { return values_[static_cast<std::size_t>(row) * columns_ + column]; }

 private:
  std::size_t columns_ = 0;
  std::vector<double> values_;
};

using CSectionTimes = std::array<CSectionTime, 6>;

// What the back end tells the quote views; each is called on the thread of the change.
class CQuoteListener {
 public:
  virtual ~CQuoteListener() = default;
  virtual void OnQuoteNewTick(unsigned char market, const CString& symbol) = 0;
  virtual void OnQuoteTickRecovery(unsigned char market, const CString& symbol) = 0;
  virtual void OnQuoteNewMemory(const CMemoryInfo& info) = 0;
  virtual void OnQuoteMemoryRecovery(const CMemoryInfo& info) = 0;
  virtual void OnQuoteDataCorrect(unsigned char market, const CString& symbol, char kind) = 0;
  virtual void OnQuoteMarketStatus(const CMarketStatus& status) = 0;
  virtual void OnQuoteMarketStatusRecovery(const CMultiMarketStatusInfo& info) = 0;
  virtual void OnQuoteSymbolUpdate(const std::vector<CSymbolUpdate>& updates) = 0;
};

class BKQuoteInterface {
 public:
  static BKQuoteInterface& GetBKInterface();

  // The text of a language key: the back end's text table (BKOrderInterface's), then the quote
  // views' own texts; the key itself when neither knows it.
  CString LangGetLangString(const CString& key);
  CString AppInfoGetProductName();

  // The services (market codes) the back end serves, in ascending order; false when none.
  bool bGetAllServiceID(std::vector<BYTE>& services);
  // The tick items of a service; false for a service without tick data.
  bool bGetTickItemNoByService(BYTE service, std::vector<WORD>& items);
  // The item that carries a service's tick price; -1 when the back end names none.
  int iGetTickPriceItemNo(BYTE service);
  // One record per item, in order; an item the back end does not describe gets its number and
  // an empty short name. False when `items` is empty.
  bool bGetMemItemInfoByService(BYTE service, const std::vector<WORD>& items, std::vector<CItemInfo>& infos);
  bool bSymbolNameIsShowRealMonth();
  // The quote table's values (see BKOrderInterface::bGetItemDataByItemNo).
  bool bGetItemDataByItemNo(unsigned char market, const CString& symbol, const std::vector<WORD>& items,
                            std::vector<K9Format>& values, bool bFlag = true, CCDSInfo* pInfo = nullptr,
                            bool bFlag2 = false);
  // Whether the symbol's ticks may be charted; true unless the control face forbade it.
  bool bIsTATickAllow(unsigned char market, const CString& symbol);
  bool bIsSymbolIDExist(unsigned char market, const CString& symbol);
  // The number of ticks of the symbol's day; -1 for a symbol without a tick series.
  long lGetTickerCount(unsigned char market, const CString& symbol, const CString& extra, bool bFlag1, bool bFlag2);
  // Rows [start, start + count) of the symbol's ticks, for the given items (an item that is no tick
  // item of the service reads 0); returns the rows given, 0 when none.
  long lGetTickerByStartPosWithItem(unsigned char market, const CString& symbol, long start, long count,
                                    const std::vector<WORD>& items, CTickRows& rows, const CString& extra,
                                    bool bFlag1, bool bFlag2, bool bFlag3);
  // Whether the symbol's tick data are complete for the day.
  bool bGetTickState(unsigned char market, const CString& symbol);
  // The status of the symbol's commodity; false when none is known.
  bool bGetMarketStatus(unsigned char market, const CString& symbol, CMarketStatus& status, CCDSInfo* pInfo);
  // The symbol's trading sections (those of its market when the symbol has none of its own);
  // false when none are known.
  bool bGetSectionTime(CSectionTimes& sections, unsigned char market, const CString& extra, const CString& symbol,
                       CCDSInfo* pInfo);
  bool bGetCommodityIDBySymbolID(unsigned char market, const CString& symbol, CString& commodity);

  // Control face: filling the tables.
  void SetService(BYTE service, const std::vector<WORD>& tickItems, int tickPriceItem);
  void SetItemInfo(const CItemInfo& info);
  void SetRealMonth(bool showRealMonth);
  // Makes the symbol known with an empty tick series and its commodity.
  void AddSymbol(unsigned char market, const CString& symbol, const CString& commodity);
  void SetTATickAllow(unsigned char market, const CString& symbol, bool allow);
  void SetTickState(unsigned char market, const CString& symbol, bool complete);
  void SetSectionTimes(unsigned char market, const CString& symbol, const CSectionTimes& sections);
  void SetHeaderItems(unsigned char market, const CString& symbol, const std::vector<WORD>& items);
  void SetLangString(const CString& key, const CString& text);

  // Control face: the day's flow. A tick row holds one value per tick item of the symbol's
  // service, in their order; it is appended to the series, its values go into the quote table,
  // and the listeners hear of it. ReplaceLastTick changes the last row instead (no row: appends).
  void AppendTick(unsigned char market, const CString& symbol, const std::vector<double>& row);
  void AppendTicksQuietly(unsigned char market, const CString& symbol, const std::vector<std::vector<double>>& rows);
  void ReplaceLastTick(unsigned char market, const CString& symbol, const std::vector<double>& row);
  // Keeps the first `count` ticks (a corrected series), without telling anyone.
  void TruncateTicks(unsigned char market, const CString& symbol, long count);
  void SetMarketStatus(const CMarketStatus& status, bool notify = true);
  void RecoverMarketStatus(const CMultiMarketStatusInfo& info);
  void NotifyTickRecovery(unsigned char market, const CString& symbol);
  void NotifyMemory(unsigned char market, const CString& symbol, bool recovery);
  void NotifyDataCorrect(unsigned char market, const CString& symbol, char kind);
  void NotifySymbolUpdate(const std::vector<CSymbolUpdate>& updates);

  void AddListener(CQuoteListener* listener);
  void RemoveListener(CQuoteListener* listener);

  // The header items of a symbol (UtilFuncs' CApi_bGetAPHeaderItemNo reads them).
  bool HeaderItems(unsigned char market, const CString& symbol, std::vector<WORD>& items);

  // One line per read of the tick data: "<operation> <market>:<symbol>[ <detail>]".
  std::vector<std::string> Journal() const;
  void ClearJournal();
  // Off: reads are no longer written (a benchmark's millions of reads).
  void SetJournaling(bool on);
  // Empties every table, the listeners and the journal.
  void Reset();

 private:
  BKQuoteInterface() = default;
  using SymbolKey = std::tuple<int, std::string>;
  struct Service {
    std::vector<WORD> tickItems;
    int tickPriceItem = -1;
  };
  struct Series {
    CString commodity;
    std::vector<double> values;  // row-major, one column per tick item of the service
    bool allowTA = true;
    bool complete = true;
  };
  void Note(const char* operation, unsigned char market, const CString& symbol, const std::string& detail = {})
      REQUIRES(mutex_);
  Series* FindSeries(unsigned char market, const CString& symbol) REQUIRES(mutex_);
  void WriteQuoteTable(unsigned char market, const CString& symbol, const std::vector<double>& row);
  std::vector<CQuoteListener*> ListenersCopy();

  mutable win32::Mutex mutex_;
  std::map<BYTE, Service> services_ GUARDED_BY(mutex_);
  std::map<WORD, CItemInfo> itemInfos_ GUARDED_BY(mutex_);
  std::map<SymbolKey, Series> series_ GUARDED_BY(mutex_);
  std::map<SymbolKey, CSectionTimes> sections_ GUARDED_BY(mutex_);
  std::map<SymbolKey, std::vector<WORD>> headerItems_ GUARDED_BY(mutex_);
  std::map<std::tuple<int, std::string>, CMarketStatus> statuses_ GUARDED_BY(mutex_);  // by market and commodity
  std::map<std::string, CString> texts_ GUARDED_BY(mutex_);
  bool showRealMonth_ GUARDED_BY(mutex_) = false;
  bool journaling_ GUARDED_BY(mutex_) = true;
  std::vector<CQuoteListener*> listeners_ GUARDED_BY(mutex_);
  std::vector<std::string> journal_ GUARDED_BY(mutex_);
};
