#pragma once
// The texts and colours of the returns list's cells, each from one field of a record.
#include <cstddef>
#include <string_view>

#include "Afx/CString.h"
#include "Win32/Types.h"

namespace tradedesk::returns {

// '0' "买", '1' "卖", else empty; red for a buy, green for anything else.
CString DirectionText(char direction);
COLORREF DirectionColor(char direction);
// The first character of CombOffsetFlag.
CString OffsetText(char offset);
// The first character of CombHedgeFlag.
CString HedgeText(char hedge);
// The status column's colour by OrderStatus.
COLORREF StatusColor(char status);
// The trigger condition with its price ("%.4f" without trailing zeros); empty for a plain order.
CString TriggerText(char contingentCondition, double stopPrice);
// The instrument id, or, without one, the product and the last four characters of the month, with
// type and strike ("%.0f") for an option ('C' or 'P' with a strike above 0).
CString InstrumentText(std::string_view instrumentID, std::string_view productID, std::string_view month,
                       char optionsType, double strike);
// Product, the month's last four characters, type and strike truncated ("%s%s-%c-%d"), whatever
// the type: the name an instrument-less order is registered and an exercise listed by.
CString OptionNameTruncated(std::string_view productID, std::string_view month, char optionsType, double strike);
// The same with the strike rounded ("%.0lf"), as an exercise answer names it.
CString OptionNameRounded(std::string_view productID, std::string_view month, char optionsType, double strike);

}  // namespace tradedesk::returns
