#pragma once
// The texts and colours of the returns list's own cells; the ones the lists share are in
// Shared/RowTexts.h.
#include <string>
#include <string_view>

#include "Afx/CString.h"
#include "Win32/Types.h"

struct CThostFtdcOrderFieldEx;

namespace tradedesk::returns {

// An order's volumes, and its status, as its own return tells them.
struct OrderVolumes {
  int original = 0;  // VolumeTotalOriginal
  int traded = 0;    // VolumeTraded
  int left = 0;      // VolumeTotal
  char status = 0;   // OrderStatus; 0 for a request not yet answered
};
OrderVolumes VolumesOf(const CThostFtdcOrderFieldEx& order);

// What a row shows of an order's fill, the one rule of every path that shows it (live update,
// refresh, filter, appended row): the larger of the order's own traded volume and that of its
// distinct trades, never their sum. When the trades told more, the rest is what the order had less
// what they traded, and the status is the one the fill implies: all traded ('0') with nothing
// left, part traded ('1') with some left, unless the order is finished (TradeCore's rule: a cancel
// after a part traded stays cancelled); 0 where the order's own status stands.
struct ShownFill {
  long long traded = 0;
  long long left = 0;
  char status = 0;
};
ShownFill FillShown(const OrderVolumes& own, long long tradedByTrades);

// Whether the filter (an OrderRtnFilter) shows an order of that OrderStatus: all; the working
// ones; those that traded some; those that ended with a part untraded. Any other filter shows
// nothing.
bool FilterAdmits(int filter, char status);
// The stock-option counter's lock and unlock of the underlying (business 408, 409): no row at a
// refresh.
bool IsLockOrUnlock(int stkBiz);
// The status column's colour by the OrderStatus's colour class.
COLORREF StatusColor(char status);
// Product, the month's last four characters, type and strike truncated ("%s%s-%c-%d"), whatever
// the type: the name an instrument-less order is registered and an exercise listed by.
CString OptionNameTruncated(std::string_view productID, std::string_view month, char optionsType, double strike);
// The same with the strike rounded ("%.0lf"), as an exercise answer names it.
CString OptionNameRounded(std::string_view productID, std::string_view month, char optionsType, double strike);
// A count ("%d") and a price ("%.4lf") as the list's cells show them.
CString NumberText(int value);
CString PriceText(double value);
// A field's text up to its terminator or its width, as a CString.
CString FieldText(std::string_view text);

}  // namespace tradedesk::returns
