/*
 * Turns an order's return into what the returns list's own cells show: its volumes, the fill to
 * show when its trades told more than its own record, whether a filter admits a status, the status
 * colour by its shade class, and the option names and number texts the cells and registrations
 * use. Each function stands alone and keeps no state.
 */
#include "CellTexts.h"

#include <string>

#include "CounterBridge/OrderStatus.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "Win32/Gdi.h"

namespace tradedesk::returns {
namespace {

// A month longer than four characters keeps its last four ("202409" gives "2409"); a shorter one
// is kept whole.
std::string LastFour(std::string_view month) {
  return std::string(month.size() > 4 ? month.substr(month.size() - 4) : month);
}

}  // namespace

OrderVolumes VolumesOf(const CThostFtdcOrderFieldEx& order) {
  return {order.VolumeTotalOriginal, order.VolumeTraded, order.VolumeTotal, order.OrderStatus};
}

ShownFill FillShown(const OrderVolumes& own, long long tradedByTrades) {
  // Trades that told no more than the order's own traded volume leave the order's own figures and
  // status.
  if (tradedByTrades <= own.traded) return {own.traded, own.left, 0};
  const long long left = static_cast<long long>(own.original) - tradedByTrades;
  // With original 10 and trades 5 the left is 5; an ended order shows it with status 0, so its own
  // status stands.
  if (left > 0 && order_status::Ended(own.status)) return {tradedByTrades, left, 0};
  // When the trades exceed the original, left goes negative and no implied status is given.
  return {tradedByTrades, left, left == 0 ? '0' : left > 0 ? '1' : '\0'};
}

bool FilterAdmits(int filter, char status) {
  const order_status::Meaning meaning = order_status::MeaningOf(status);
  switch (filter) {
    case ORF_ALL: return true;
    case ORF_PENDING: return meaning.works;
    case ORF_TRADED: return meaning.traded;
    case ORF_CANCELLED: return meaning.withdrawn;
    default: return false;
  }
}

bool IsLockOrUnlock(int stkBiz) { return stkBiz == 408 || stkBiz == 409; }

COLORREF StatusColor(char status) {
  using order_status::Shade;
  switch (order_status::MeaningOf(status).shade) {
    case Shade::AllTraded: return RGB(0, 0, 150);
    case Shade::PartTradedQueueing: return RGB(120, 120, 250);
    case Shade::PartTradedEnded: return RGB(120, 250, 120);
    case Shade::Queueing: return RGB(200, 128, 128);
    case Shade::Cancelled: return RGB(30, 155, 30);
    case Shade::Void: return RGB(128, 128, 128);
    case Shade::Plain: break;
  }
  // The Plain shade, and any shade not listed above, is drawn black.
  return RGB(0, 0, 0);
}

CString OptionNameTruncated(std::string_view productID, std::string_view month, char optionsType, double strike) {
  CString text;
  // The cast truncates toward zero: a strike of 2750.9 gives 2750, where OptionNameRounded gives
  // 2751.
  text.Format("%s%s-%c-%d", std::string(productID).c_str(), LastFour(month).c_str(), optionsType,
              static_cast<int>(strike));
  return text;
}

CString OptionNameRounded(std::string_view productID, std::string_view month, char optionsType, double strike) {
  CString text;
  text.Format("%s%s-%c-%.0lf", std::string(productID).c_str(), LastFour(month).c_str(), optionsType, strike);
  return text;
}

CString NumberText(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

CString PriceText(double value) {
  CString text;
  text.Format("%.4lf", value);
  return text;
}

CString FieldText(std::string_view text) { return CString(std::string(text).c_str()); }

}  // namespace tradedesk::returns
