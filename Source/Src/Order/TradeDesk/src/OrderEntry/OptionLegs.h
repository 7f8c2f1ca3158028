#pragma once
// What the option senders share: the two legs of an option order as the panel gives them (leg 1
// is row 2, leg 2 is row 1), and the ma option counter's own fields of a record.
#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeDesk/src/Shared/OrderInput.h"
#include "OrderRecipe.h"

namespace tradedesk {

// How a leg's contract id comes about on the stock-option counters.
enum class StockOptionIds {
  FromTable,  // the contract code the panel's table holds for the leg's parts
  Formed,     // underlying, letter, month, "M" and the strike in thousandths
};

// The longest contract id a strategy's registered legs hold (the records' is kRecordIdWidth).
inline constexpr int kRegisteredIdWidth = 30;

struct OptionLegReading {
  StockOptionIds ids = StockOptionIds::FromTable;
  bool marketAllowed = true;         // false: "市价" on either leg is refused
  int idWidth = kRecordIdWidth;      // a longer contract id is refused
};

struct OptionLeg {
  char direction = '0';  // '0' buy, '1' sell
  char letter = 0;       // 'C' call, 'P' put
  CString contractId;
  PriceInput price;
};

struct OptionOrder {
  CString exchange;
  OptionLeg legs[2];
  int legCount = 1;
  int volume = 0;
  char offset = '0';
  char hedge = '1';
  bool covered = false;  // "备兑"
};

// The ma option counter's business code of a record; 0 for a close-today offset. A covered order
// turns a sell open into 404 and a buy close into 405.
int OptionStkBiz(char direction, char offset, bool covered);
// The ma option counter's board of an exchange: "15" SSE, "05" SZE, else empty.
CString OptionBoardOf(const CString& exchange);
// "B" or "S", then "C" or "P": a leg's part of a strategy's type code.
CString StrategyLegCode(const OptionLeg& leg);

// The ma option counter's fields of one leg's record, with the account values TradeCore holds.
struct MaOptionFields {
  int stkBiz = 0;
  CString board;       // szStkbd
  CString tradeUnit;   // szStkpbu; empty for all but a combination's first leg
};
// False when a text would not fit its field: nothing cut goes out.
bool FillMaOptionFields(CThostFtdcInputOrderFieldEx& record, const OptionLeg& leg, int volume,
                        const MaOptionFields& fields);

}  // namespace tradedesk
