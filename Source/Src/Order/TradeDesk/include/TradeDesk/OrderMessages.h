#pragma once
// The window messages of the order views: the numbered messages from WM_USER + 11006 to
// WM_USER + 11046 and the registered message texts, with who may send each one to whom and who
// owns the records it carries.
//
// Ownership:
//  - A record that comes with a *posted* message is a heap copy made for that one window with the
//    allocator every module shares (plain new). The receiving window deletes it after use, also
//    when it has nowhere to forward it. A sender that posts one record to several windows makes
//    one copy per window.
//  - A record or text that comes with a *sent* message belongs to the sender; the receiver reads
//    it during the call only.
//
// Three numbers carry two meanings (11039, 11040, 11045): the list control's notifications to its
// parent reuse them. A number means something only together with the family of windows it is
// sent to, so whoever delivers a message looks it up by number *and* family.
#include <cstddef>
#include <type_traits>
#include <utility>

#include "Win32/Messages.h"

// The records the messages carry, declared only: whoever copies, frees or reads one includes its
// definition (the trader class's headers, TradeCore's records).
struct CThostFtdcInputOrderFieldEx;
struct CThostFtdcOrderFieldEx;
struct CThostFtdcTradeFieldEx;
struct CThostFtdcInputOrderActionFieldEx;
struct CThostFtdcAmericaOptionsExecuteFieldEx;
struct CThostFtdcRspInfoFieldEx;

namespace order_messages {
inline constexpr UINT kUserBase = WM_USER;
}  // namespace order_messages

// The numbers, as the system's code names them.
#define ORDER_MESSAGE_NUMBER(offset) (order_messages::kUserBase + (offset))

inline constexpr UINT WM_ORDERINSERTREQ = ORDER_MESSAGE_NUMBER(11006);
inline constexpr UINT WM_ORDERINSERTRSP = ORDER_MESSAGE_NUMBER(11007);
inline constexpr UINT WM_ORDERRTN = ORDER_MESSAGE_NUMBER(11008);
inline constexpr UINT WM_TRADERTN = ORDER_MESSAGE_NUMBER(11009);
inline constexpr UINT WM_ORDERACTIONREQ = ORDER_MESSAGE_NUMBER(11010);
inline constexpr UINT WM_ORDERACTIONRSP = ORDER_MESSAGE_NUMBER(11011);
inline constexpr UINT WM_AMERICAOPTEXECINSERTREQ = ORDER_MESSAGE_NUMBER(11012);
inline constexpr UINT WM_AMERICAOPTEXECINSERTRSP = ORDER_MESSAGE_NUMBER(11013);
inline constexpr UINT WM_AMERICAOPTEXECCANCELREQ = ORDER_MESSAGE_NUMBER(11014);
inline constexpr UINT WM_AMERICAOPTEXECCANCELRSP = ORDER_MESSAGE_NUMBER(11015);
inline constexpr UINT WM_TRANSFERBANK2FUTURERTN = ORDER_MESSAGE_NUMBER(11018);
inline constexpr UINT WM_TRANSFERFUTURE2BANKRTN = ORDER_MESSAGE_NUMBER(11019);
inline constexpr UINT WM_AMERICAOPTIONEXECRTN = ORDER_MESSAGE_NUMBER(11020);
inline constexpr UINT WM_AMERICAOPTIONEXECINSERT = ORDER_MESSAGE_NUMBER(11021);
inline constexpr UINT WM_AMERICAOPTIONEXECACTION = ORDER_MESSAGE_NUMBER(11022);
inline constexpr UINT WM_ORDERPRICEAGENT = ORDER_MESSAGE_NUMBER(11024);
inline constexpr UINT WM_SENDORDERBYPRICE = ORDER_MESSAGE_NUMBER(11025);
inline constexpr UINT WM_SENDORDERBYITEMNO = ORDER_MESSAGE_NUMBER(11026);
inline constexpr UINT WM_MEMORYRECOVERY = ORDER_MESSAGE_NUMBER(11027);
inline constexpr UINT WM_REGISTERINSTRUMENT = ORDER_MESSAGE_NUMBER(11028);
inline constexpr UINT WM_UNREGISTERINSTRUMENT = ORDER_MESSAGE_NUMBER(11029);
inline constexpr UINT WM_REGISTERINSTRUMENTS = ORDER_MESSAGE_NUMBER(11030);
inline constexpr UINT WM_SENDSELFORDERSTATUS = ORDER_MESSAGE_NUMBER(11031);
inline constexpr UINT WM_CATCHPRICEORDERACTIONRSP = ORDER_MESSAGE_NUMBER(11032);
namespace order_messages {
// WM_CATCHPRICEORDERACTIONRSP's wParam when the front dropped (it carries no response then): a
// cancel that was awaited is lost, or its fate unknown. Otherwise wParam points to the refused
// cancel's CThostFtdcInputOrderActionFieldEx (0 when TradeCore does not know it), lParam to the
// response.
inline constexpr WPARAM kChaseCancelsLost = 1;
}  // namespace order_messages
inline constexpr UINT WM_CATCHPRICEORDERRTN = ORDER_MESSAGE_NUMBER(11033);
namespace order_messages {
// WM_CATCHPRICEORDERRTN's lParam when its record is the counter's own word that the order ended
// (all traded, cancelled, refused); 0 for any other record: one that tells the order working, or,
// on the ma counters, the cancelled return their adapters build from a cancel's answer, which
// tells only that the counter took the cancel.
inline constexpr LPARAM kChaseOrderEnded = 1;
// WM_CATCHPRICEORDERRTN's lParam when TradeCore's wait for the counter's record of the order's end,
// after the counter took a cancel of it, ran out with the answers of its queries within the wait
// in: the record carries the order as TradeCore keeps it.
inline constexpr LPARAM kChaseEndUntold = 2;
}  // namespace order_messages
inline constexpr UINT WM_RSPQUERYEXECOPT = ORDER_MESSAGE_NUMBER(11034);
inline constexpr UINT WM_CLEAROPTIONMODE = ORDER_MESSAGE_NUMBER(11036);
inline constexpr UINT WM_SHOWWAITCURSOR = ORDER_MESSAGE_NUMBER(11037);
inline constexpr UINT WM_CATCHPRICEORDERINSERTRSP = ORDER_MESSAGE_NUMBER(11038);
inline constexpr UINT WM_SENDGUITAIEXCHANGE = ORDER_MESSAGE_NUMBER(11039);
inline constexpr UINT WM_LISTCTRL_DBLCLK = ORDER_MESSAGE_NUMBER(11039);
inline constexpr UINT WM_POSITIONFINISHED = ORDER_MESSAGE_NUMBER(11040);
inline constexpr UINT WM_LISTCTRL_SELCHANGE = ORDER_MESSAGE_NUMBER(11040);
inline constexpr UINT WM_POSITIONDETAILFINISHED = ORDER_MESSAGE_NUMBER(11041);
inline constexpr UINT WM_QUERYBANKBALARSP = ORDER_MESSAGE_NUMBER(11043);
inline constexpr UINT WM_LISTCTRL_CELLBTN = ORDER_MESSAGE_NUMBER(11045);
inline constexpr UINT WM_LOCALNOTICEINSERT = ORDER_MESSAGE_NUMBER(11045);
inline constexpr UINT WM_TRANSFERBANKRSP = ORDER_MESSAGE_NUMBER(11046);

#undef ORDER_MESSAGE_NUMBER

namespace order_messages {

// Who a numbered message goes to.
enum class Family {
  ClientOrder,   // windows registered with Order_iAddClientOrderWnd: order, trade, position news
  CatchPrice,    // re-price dialogs registered with Order_iAddCatchPriceOrderDlgHwnd
  BankTransfer,  // transfer dialogs registered with Order_iAddBankTranferDlgHwnd
  OptionExec,    // exercise dialogs registered with Order_iAddOptionExecDlgHwnd
  LocalNotice,   // notice dialogs registered with Order_iAddLocalNoticeDlgHwnd
  ListControl,   // the list control's notifications to its parent
  OrderViews,    // sent to or between the order views themselves
};

// What a parameter carries.
enum class Payload {
  None,            // nothing, or a plain number
  InputOrder,      // CThostFtdcInputOrderFieldEx, 1696 bytes
  Order,           // CThostFtdcOrderFieldEx, 936 bytes
  Trade,           // CThostFtdcTradeFieldEx, 480 bytes
  OrderAction,     // CThostFtdcInputOrderActionFieldEx, 880 bytes
  AmericaExecute,  // CThostFtdcAmericaOptionsExecuteFieldEx, 160 bytes
  RspInfo,         // CThostFtdcRspInfoFieldEx, 264 bytes
  Other,           // a record or value whose layout the receiving class gives
};

// The record type of each kind that is a record: the one table by which TradeCore copies and
// frees the records it posts and the windows take the records they receive. None and Other have
// no entry.
template <Payload kKind>
struct RecordOfKind {};
template <>
struct RecordOfKind<Payload::InputOrder> {
  using type = CThostFtdcInputOrderFieldEx;
};
template <>
struct RecordOfKind<Payload::Order> {
  using type = CThostFtdcOrderFieldEx;
};
template <>
struct RecordOfKind<Payload::Trade> {
  using type = CThostFtdcTradeFieldEx;
};
template <>
struct RecordOfKind<Payload::OrderAction> {
  using type = CThostFtdcInputOrderActionFieldEx;
};
template <>
struct RecordOfKind<Payload::AmericaExecute> {
  using type = CThostFtdcAmericaOptionsExecuteFieldEx;
};
template <>
struct RecordOfKind<Payload::RspInfo> {
  using type = CThostFtdcRspInfoFieldEx;
};

template <Payload kKind>
inline constexpr bool kIsRecord = requires { typename RecordOfKind<kKind>::type; };

// Calls visit(std::type_identity<Record>{}) with the record type of `kind`; false, without a
// call, for a kind that is no record (None, Other).
template <class Visit>
constexpr bool VisitRecordType(Payload kind, Visit&& visit) {
  constexpr int kKinds = static_cast<int>(Payload::Other) + 1;
  return [&]<int... kIndex>(std::integer_sequence<int, kIndex...>) {
    bool visited = false;
    const auto visitKind = [&]<Payload kKind>() {
      if constexpr (kIsRecord<kKind>) {
        visit(std::type_identity<typename RecordOfKind<kKind>::type>{});
        visited = true;
      }
    };
    ((kind == static_cast<Payload>(kIndex) ? visitKind.template operator()<static_cast<Payload>(kIndex)>() : void()),
     ...);
    return visited;
  }(std::make_integer_sequence<int, kKinds>{});
}

// Whether a parameter of the kind carries a record of the table.
constexpr bool IsRecord(Payload kind) {
  return VisitRecordType(kind, [](auto) {});
}

// Every kind but None and Other is a record of the table: a kind added without its record type
// does not compile.
static_assert([] {
  for (int kind = 0; kind <= static_cast<int>(Payload::Other); ++kind) {
    const Payload payload = static_cast<Payload>(kind);
    if (IsRecord(payload) == (payload == Payload::None || payload == Payload::Other)) return false;
  }
  return true;
}());

// Who frees the records a message carries.
enum class Owner {
  Nobody,    // the message carries no record
  Receiver,  // posted heap copies, one per window, deleted by the receiver
  Sender,    // sent: the receiver only reads during the call
};

struct MessageInfo {
  UINT number;
  const char* name;
  Family family;
  Payload wParam;
  Payload lParam;
  Owner owner;
};


// Every numbered message, in number order. Not used: 11016, 11017, 11023, 11035, 11042, 11044.
inline constexpr MessageInfo kMessages[] = {
    {WM_ORDERINSERTREQ, "WM_ORDERINSERTREQ", Family::ClientOrder, Payload::None, Payload::InputOrder, Owner::Receiver},
    {WM_ORDERINSERTRSP, "WM_ORDERINSERTRSP", Family::ClientOrder, Payload::RspInfo, Payload::InputOrder, Owner::Receiver},
    {WM_ORDERRTN, "WM_ORDERRTN", Family::ClientOrder, Payload::None, Payload::Order, Owner::Receiver},
    // wParam: a number the money bar hands back to TradeCore.
    {WM_TRADERTN, "WM_TRADERTN", Family::ClientOrder, Payload::None, Payload::Trade, Owner::Receiver},
    {WM_ORDERACTIONREQ, "WM_ORDERACTIONREQ", Family::ClientOrder, Payload::None, Payload::OrderAction, Owner::Receiver},
    {WM_ORDERACTIONRSP, "WM_ORDERACTIONRSP", Family::ClientOrder, Payload::RspInfo, Payload::OrderAction, Owner::Receiver},
    {WM_AMERICAOPTEXECINSERTREQ, "WM_AMERICAOPTEXECINSERTREQ", Family::ClientOrder, Payload::None, Payload::AmericaExecute, Owner::Receiver},
    {WM_AMERICAOPTEXECINSERTRSP, "WM_AMERICAOPTEXECINSERTRSP", Family::ClientOrder, Payload::RspInfo, Payload::AmericaExecute, Owner::Receiver},
    {WM_AMERICAOPTEXECCANCELREQ, "WM_AMERICAOPTEXECCANCELREQ", Family::ClientOrder, Payload::None, Payload::AmericaExecute, Owner::Receiver},
    {WM_AMERICAOPTEXECCANCELRSP, "WM_AMERICAOPTEXECCANCELRSP", Family::ClientOrder, Payload::RspInfo, Payload::AmericaExecute, Owner::Receiver},
    {WM_TRANSFERBANK2FUTURERTN, "WM_TRANSFERBANK2FUTURERTN", Family::BankTransfer, Payload::None, Payload::Other, Owner::Receiver},
    {WM_TRANSFERFUTURE2BANKRTN, "WM_TRANSFERFUTURE2BANKRTN", Family::BankTransfer, Payload::None, Payload::Other, Owner::Receiver},
    {WM_AMERICAOPTIONEXECRTN, "WM_AMERICAOPTIONEXECRTN", Family::OptionExec, Payload::None, Payload::None, Owner::Nobody},
    {WM_AMERICAOPTIONEXECINSERT, "WM_AMERICAOPTIONEXECINSERT", Family::OptionExec, Payload::None, Payload::None, Owner::Nobody},
    {WM_AMERICAOPTIONEXECACTION, "WM_AMERICAOPTIONEXECACTION", Family::OptionExec, Payload::None, Payload::None, Owner::Nobody},
    {WM_ORDERPRICEAGENT, "WM_ORDERPRICEAGENT", Family::OrderViews, Payload::Other, Payload::Other, Owner::Sender},
    {WM_SENDORDERBYPRICE, "WM_SENDORDERBYPRICE", Family::OrderViews, Payload::Other, Payload::Other, Owner::Sender},
    {WM_SENDORDERBYITEMNO, "WM_SENDORDERBYITEMNO", Family::OrderViews, Payload::Other, Payload::Other, Owner::Sender},
    {WM_MEMORYRECOVERY, "WM_MEMORYRECOVERY", Family::OrderViews, Payload::None, Payload::Other, Owner::Sender},
    {WM_REGISTERINSTRUMENT, "WM_REGISTERINSTRUMENT", Family::OrderViews, Payload::None, Payload::Other, Owner::Sender},
    // lParam: one instrument id, a CString; one message per instrument.
    {WM_UNREGISTERINSTRUMENT, "WM_UNREGISTERINSTRUMENT", Family::OrderViews, Payload::None, Payload::Other, Owner::Sender},
    {WM_REGISTERINSTRUMENTS, "WM_REGISTERINSTRUMENTS", Family::OrderViews, Payload::None, Payload::Other, Owner::Sender},
    {WM_SENDSELFORDERSTATUS, "WM_SENDSELFORDERSTATUS", Family::OrderViews, Payload::None, Payload::None, Owner::Nobody},
    // The re-price dialog only reads these records during the call; TradeCore keeps them.
    {WM_CATCHPRICEORDERACTIONRSP, "WM_CATCHPRICEORDERACTIONRSP", Family::CatchPrice, Payload::Other, Payload::RspInfo, Owner::Sender},
    {WM_CATCHPRICEORDERRTN, "WM_CATCHPRICEORDERRTN", Family::CatchPrice, Payload::Order, Payload::None, Owner::Sender},
    {WM_RSPQUERYEXECOPT, "WM_RSPQUERYEXECOPT", Family::ClientOrder, Payload::None, Payload::None, Owner::Nobody},
    {WM_CLEAROPTIONMODE, "WM_CLEAROPTIONMODE", Family::OrderViews, Payload::None, Payload::None, Owner::Nobody},
    {WM_SHOWWAITCURSOR, "WM_SHOWWAITCURSOR", Family::OrderViews, Payload::None, Payload::None, Owner::Nobody},
    {WM_CATCHPRICEORDERINSERTRSP, "WM_CATCHPRICEORDERINSERTRSP", Family::ClientOrder, Payload::RspInfo, Payload::InputOrder, Owner::Receiver},
    {WM_SENDGUITAIEXCHANGE, "WM_SENDGUITAIEXCHANGE", Family::OrderViews, Payload::None, Payload::None, Owner::Nobody},
    // wParam points to the row index; the list keeps it.
    {WM_LISTCTRL_DBLCLK, "WM_LISTCTRL_DBLCLK", Family::ListControl, Payload::Other, Payload::None, Owner::Sender},
    {WM_POSITIONFINISHED, "WM_POSITIONFINISHED", Family::ClientOrder, Payload::None, Payload::None, Owner::Nobody},
    {WM_LISTCTRL_SELCHANGE, "WM_LISTCTRL_SELCHANGE", Family::ListControl, Payload::Other, Payload::None, Owner::Sender},
    {WM_POSITIONDETAILFINISHED, "WM_POSITIONDETAILFINISHED", Family::ClientOrder, Payload::None, Payload::None, Owner::Nobody},
    // wParam: the balance query it is taken for; lParam: the transfer serial number as a signed
    // 32-bit value.
    {WM_QUERYBANKBALARSP, "WM_QUERYBANKBALARSP", Family::BankTransfer, Payload::None, Payload::None, Owner::Nobody},
    // wParam points to the row index, lParam to the button's caption; the list keeps both.
    {WM_LISTCTRL_CELLBTN, "WM_LISTCTRL_CELLBTN", Family::ListControl, Payload::Other, Payload::Other, Owner::Sender},
    {WM_LOCALNOTICEINSERT, "WM_LOCALNOTICEINSERT", Family::LocalNotice, Payload::None, Payload::None, Owner::Nobody},
    // lParam points to the 64-bit transfer serial number, which stays TradeCore's.
    {WM_TRANSFERBANKRSP, "WM_TRANSFERBANKRSP", Family::BankTransfer, Payload::None, Payload::Other, Owner::Sender},
};

// The message that `number` is to a window of `family`; null when it means nothing there.
constexpr const MessageInfo* FindMessage(UINT number, Family family) {
  for (const MessageInfo& info : kMessages) {
    if (info.number == number && info.family == family) return &info;
  }
  return nullptr;
}

// Registered messages: each source file that uses one registers its text once, while its static
// data is initialised, and keeps the number. The text is the message's identity.
inline constexpr const char kMsgOrderLoginOkUiClean[] = "MSG_ORDERLOGINOK_UICLEAN";
inline constexpr const char kMsgShowRspErrInfo[] = "MSG_SHOWRSPERRINFO";          // lParam: the sender's text
inline constexpr const char kMsgShowNoticeInfo[] = "MsgShowNoticeInfo";           // wParam kind, lParam text
inline constexpr const char kMsgOptionStrategyOrder[] = "FZMSG_OI_ORDER_OPTIONSTRATEGYORDER";
inline constexpr const char kMsgColorBtnReturnBnClk[] = "g_uMsgColorBtnReturnBnClk";
inline constexpr const char kMsgColorBtnReturnBnFocus[] = "g_uMsgColorBtnReturnBnFocus";
inline constexpr const char kMsgSendOrder[] = "JWMSG_SENDORDER";
inline constexpr const char kMsgUpdateSymbolGroup[] = "JWMSG_UPDATESYMBOLGROUP";
inline constexpr const char kMsgAmericaOptionExec[] = "JWMSG_DvikAmericaOptionExec";
inline constexpr const char kMsgPositionInfoUpdate[] = "MSG_POSITIONINFO_UPDATE_";
inline constexpr const char kMsgUseMarginChange[] = "MSG_POSTUSEMARGINCHANGE_";
inline constexpr const char kMsgMarginRateRsp[] = "MSG_POSTMARGINRATERSP_";
inline constexpr const char kMsgCommissionRateRsp[] = "MSG_POSTCOMMISSIONRATERSP_";
inline constexpr const char kMsgUpdateAccountTB[] = "MSG_POSTUPDATEACCOUNTTB_";

inline constexpr const char* kRegisteredMessages[] = {
    kMsgOrderLoginOkUiClean, kMsgShowRspErrInfo,     kMsgShowNoticeInfo,     kMsgOptionStrategyOrder,
    kMsgColorBtnReturnBnClk, kMsgColorBtnReturnBnFocus, kMsgSendOrder,        kMsgUpdateSymbolGroup,
    kMsgAmericaOptionExec,   kMsgPositionInfoUpdate, kMsgUseMarginChange,    kMsgMarginRateRsp,
    kMsgCommissionRateRsp,   kMsgUpdateAccountTB,
};

// Kinds of notice text carried by "MsgShowNoticeInfo" in wParam.
inline constexpr WPARAM kNoticeKindClient = 1;
inline constexpr WPARAM kNoticeKindTrading = 2;

}  // namespace order_messages
