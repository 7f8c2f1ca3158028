/*
 * Fills the two cancel records for one order: an order action, which gets the ma counters' extra
 * fields on those counters, and the cancel of an American option exercise. Each builder zeroes its
 * output first, takes the broker, user and other login values from TradeCore, and copies the
 * order's ids and texts through the bounded SetText. The order's reserved text is copied as raw
 * bytes. On a false return the output is left partly filled.
 */
#include "CancelRequests.h"

#include <climits>
#include <cstring>

#include "TradeCore/OrderCancelData.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace tradedesk::returns {
namespace {

using fixed_text::SetText;
using fixed_text::Text;

// The order's 11-byte text after StopPrice, copied as it is into a record's text field.
template <std::size_t N>
void CopyOrderText(char (&field)[N], const CThostFtdcOrderFieldEx& order) {
  // Fails to compile if a target field is shorter than the bytes copied into it.
  static_assert(N >= sizeof order.Reserved368);
  std::memcpy(field, order.Reserved368, sizeof order.Reserved368);
}

// The ma counters number an order by its local id: digits of int range, else no number.
bool OrderNumberOf(std::string_view localID, int& number) {
  std::uint64_t value = 0;
  // The INT_MAX bound keeps the cast below from overflowing: "2147483647" passes and "2147483648"
  // does not.
  if (!number_text::ParseDigits(localID, INT_MAX, value)) return false;
  number = static_cast<int>(value);
  return true;
}

}  // namespace

bool BuildOrderAction(const CThostFtdcOrderFieldEx& order, int counterType, const CString& timeText,
                      CThostFtdcInputOrderActionFieldEx& request) {
  // Zeroing first leaves every field not set below empty or zero, szStkbd included when the stock
  // counter's exchange is neither SSE nor SZE.
  std::memset(&request, 0, sizeof request);
  SetText(request.BrokerID, Order_GetBrokerID().str());
  SetText(request.InvestorID, Order_GetUserID().str());
  SetText(request.Password, Order_GetUserPassword().str());
  request.RequestID = 1;
  SetText(request.InsertDate, Order_strGetTodayString().str());
  SetText(request.InsertTime, timeText.str());
  SetText(request.ExchangeID, Text(order.ExchangeID));
  SetText(request.OrderSysID, Text(order.OrderSysID));
  request.ActionFlag = '0';
  request.LimitPrice = order.LimitPrice;
  SetText(request.InstrumentID, Text(order.InstrumentID));
  SetText(request.OrderLocalID, Text(order.OrderLocalID));
  CopyOrderText(request.szText218, order);
  const bool maStock = Order_IsJZ_STKCounter(counterType);
  // Other counters need only the common fields and always succeed.
  if (!Order_IsJZCounter(counterType) && !maStock) return true;
  // Both ma counters find the order by its number and board; the stock counter's boards are the
  // stock ones.
  request.llCuacctCode = Order_GetCuacctCode();
  request.iIntOrg = Order_GetIntOrg();
  if (!maStock) {
    // The ma option counter uses one fixed board, while the stock counter picks its board by
    // exchange.
    SetText(request.szStkbd, "15");
  } else if (Text(order.ExchangeID) == "SSE") {
    SetText(request.szStkbd, "10");
  } else if (Text(order.ExchangeID) == "SZE") {
    SetText(request.szStkbd, "00");
  }
  const std::string_view sysID = Text(order.OrderSysID);
  // A longer id is refused, not cut; the length check leaves room for the terminator.
  if (sysID.size() >= sizeof request.szOrderId) return false;
  SetText(request.szOrderId, sysID);
  // The local id must be all digits within int range, or the whole build fails.
  return OrderNumberOf(Text(order.OrderLocalID), request.iOrderBsn);
}

bool BuildExecuteCancel(const CThostFtdcOrderFieldEx& order, CThostFtdcAmericaOptionsExecuteFieldEx& record) {
  std::memset(&record, 0, sizeof record);
  CString product;
  CString month;
  char optionsType = 0;
  double strike = 0.0;
  // A zero from the parser means the instrument is not an option id; the record then holds only
  // zeros.
  if (Order_ParseOptionsInstrumentID(CString(Text(order.InstrumentID)), CString(Text(order.ExchangeID)), product,
                                     month, optionsType, strike) == 0) {
    return false;
  }
  SetText(record.BrokerID, Order_GetBrokerID().str());
  SetText(record.InvestorID, Order_GetUserID().str());
  SetText(record.ExchangeID, Text(order.ExchangeID));
  SetText(record.ProductID, product.str());
  SetText(record.ExpireMonth, month.str());
  record.OptionsType = optionsType;
  record.StrikePrice = strike;
  // Only the first byte of the hedge flag combination is used.
  record.HedgeFlag = order.CombHedgeFlag[0];
  record.Direction = order.Direction;
  record.Volume = order.VolumeTotalOriginal;
  SetText(record.OrderLocalID, Text(order.OrderLocalID));
  CopyOrderText(record.szText143, order);
  return true;
}

}  // namespace tradedesk::returns
