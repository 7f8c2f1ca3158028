#pragma once
// The rows of the returns list with an index of the two columns its messages look orders up by:
// the local id (column 11) and the counter's order number (column 1). Each key leads to the rows
// holding it, so a look-up costs the same however many rows the day has; the index follows every
// write of those cells and is emptied with the rows. The contract and local id columns widen to
// show each text written into them whole.
#include <string>
#include <string_view>
#include <vector>

#include "Afx/CString.h"
#include "CellTexts.h"
#include "RowKeyIndex.h"
#include "Win32/LargePages.h"

class CListCtrlEx;

namespace tradedesk {

class ReturnRows {
 public:
  explicit ReturnRows(CListCtrlEx& list) : list_(list) {}

  // A new empty row at the end; its index.
  int Append();
  // `count` rows of the list's 17 texts each (row after row in `texts`) appended at once; the
  // index of the first, or -1.
  int AppendRows(const char* const* texts, int count);
  // Every row gone.
  void Clear();
  int Count() const { return static_cast<int>(keys_.size()); }
  void SetText(int row, int column, const CString& text);
  CString Text(int row, int column) const;

  // The volume of the distinct trades told to the row since it was made, in 64 bits (a counter's
  // volumes may sum past an int).
  long long TradedByTrades(int row) const;
  // Counts a trade of the row once by its trade id (one without an id always counts); false for a
  // trade it counted already and for a volume that is no volume.
  bool CountTrade(int row, std::string_view tradeID, int volume);

  // The order's own volumes as the row was last written from its record or request; a trade
  // shows its fill over them.
  returns::OrderVolumes OwnVolumes(int row) const;
  void SetOwnVolumes(int row, const returns::OrderVolumes& own);

  // The upper row whose local id is `localID`; -1 for an empty id or none.
  int FindByLocalID(std::string_view localID) const;
  // With an empty local id, -1. An order number longer than 3 characters finds the upper row
  // holding it; failing that, the upper row of the local id.
  int FindByOrder(std::string_view localID, std::string_view sysID) const;

 private:
  struct Keys {
    std::string localID;
    std::string sysID;
    long long tradedByTrades = 0;
    std::vector<std::string> tradeIDs;
    returns::OrderVolumes own;
  };
  static void Rekey(RowKeyIndex& index, std::string& kept, std::string now, int row);

  CListCtrlEx& list_;
  // On large pages where the system gives them, as the rows are read at random.
  std::vector<Keys, large_pages::Allocator<Keys>> keys_;
  RowKeyIndex byLocalID_;
  RowKeyIndex bySysID_;
};

}  // namespace tradedesk
