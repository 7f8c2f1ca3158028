#pragma once
// Reads the order from the panel's controls: the exchange, direction, offset and hedge chosen,
// a plain order's row, an option order's legs and an exercise. A reading that fails tells the
// user what is wrong with a message box and puts the focus on the control at fault.
#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCoreRecords.h"

namespace tradedesk {

struct PanelControls;
class OptionCatalog;
struct OrderLine;
struct OptionOrder;
struct OptionLeg;
struct OptionLegReading;
struct RowControls;

class OrderReader {
 public:
  OrderReader(PanelControls& controls, OptionCatalog& options) : c_(controls), options_(options) {}

  // The exchange id of the exchange list's position, by counter family.
  CString ExchangeID() const;
  // '0' buy unless the direction's text says otherwise; '0', '1' or '3' as the offset list says;
  // '3' hedge, '2' arbitrage, else '1' speculation.
  char Direction() const;
  char Offset() const;
  char Hedge() const;
  // True unless the direction's text is a sell.
  bool IsBuy() const;

  // Row 2 of a plain (futures or stock) order: instrument, volume and price checked in that order.
  bool ReadPlainOrder(OrderLine& line) const;
  // Both rows of an option order, checked in order; false also, silently, without a trader object.
  bool ReadOptionLegs(OptionOrder& order, const OptionLegReading& reading) const;
  // The exercise record from the option selectors.
  bool ReadAmericaExecute(CThostFtdcAmericaOptionsExecuteFieldEx& record) const;

 private:
  struct LegRefusals;
  // One leg: product, action, strike and contract id.
  bool ReadLegContract(int index, const RowControls& row, const LegRefusals& refusals, OptionOrder& order,
                       const OptionLegReading& reading) const;
  // The leg's contract id from its parts, by counter family and the reading's way of forming ids.
  CString LegContractId(const OptionLeg& leg, const CString& product, const RowControls& row,
                        const CString& exchange, const OptionLegReading& reading) const;

  PanelControls& c_;
  OptionCatalog& options_;
};

}  // namespace tradedesk
