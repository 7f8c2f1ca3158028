#pragma once
// The recipe every sender of the order panel follows, with what differs between them as data:
// the session values and common fields of a record, its order local id, the connection and
// login checks, the list calls, the request and the report of a refused request. A sender reads
// the panel, then builds and sends each record through one OrderRecipe, saying how the record
// differs from the common one as a RecordShape.
#include <functional>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeDesk/src/Shared/OrderInput.h"
#include "TradeDesk/src/Shared/PasswordWipe.h"
#include "TradeDesk/src/Shared/RecordFields.h"
#include "Win32/FixedText.h"

namespace tradedesk {

// The longest instrument or contract id a record holds.
inline constexpr int kRecordIdWidth = static_cast<int>(sizeof CThostFtdcInputOrderFieldEx{}.InstrumentID) - 1;

// What the user is told when a record is not sent, and the text of a refused request.
struct FailureTexts {
  const char* notConnected;
  const char* notLoggedIn;
  const char* requestFailed;
};
inline constexpr FailureTexts kOrderTexts{"下单失败, 连接断开", "下单失败, 没有登录", "调用下单接口失败"};
// The ma stock counter's own wording.
inline constexpr FailureTexts kMaStockTexts{"第下单失败, 连接断开", "下单失败, 没有登录", "调用下单接口失败"};
inline constexpr FailureTexts kFirstLegTexts{"第一笔下单失败, 连接断开", "第一笔下单失败, 没有登录",
                                             "第一笔调用下单接口失败"};
inline constexpr FailureTexts kSecondLegTexts{"第二笔下单失败, 连接断开", "第二笔下单失败, 没有登录",
                                              "第二笔调用下单接口失败"};

// How a record's order local id is made: the CTP form (the counter's id as it comes), or the ma
// form, numbered by iOrderBsn and handed to TradeCore before the connection checks.
enum class LocalIdForm { Ctp, Ma };
// How a kept order reaches the returns list before its request: through TradeCore's list control
// or as a posted WM_ORDERINSERTREQ.
enum class Listing { ListCtrl, PostInsertReq };
enum class SendResult { Sent, NotSent, Refused };

// One order of a record, as the panel gives it.
struct OrderLine {
  CString instrument;
  CString exchange;
  char direction = '0';
  char offset = '0';
  char hedge = '1';  // 0: CombHedgeFlag stays empty
  PriceInput price;
  int volume = 0;
};

// How one record differs from the common one.
struct RecordShape {
  bool withBroker = true;        // BrokerID filled
  char flag185 = '\0';           // chFlag185
  LocalIdForm localId = LocalIdForm::Ctp;
  bool logsLocalId = true;       // the ma form's id written to the order log
  // The record's own fields after the common ones; false when a text does not fit.
  std::function<bool(CThostFtdcInputOrderFieldEx&)> ownFields;
};

class OrderRecipe {
 public:
  // Takes the local time once, for every record of the sender's call, and the trader object.
  OrderRecipe();

  CThostFtdcTraderApiEx* Trader() const { return trader_; }
  int CounterType() const { return trader_ != nullptr ? trader_->m_nCounterType : 0; }
  const CString& TimeText() const { return timeText_; }

  // Zeroes the record and fills the session values and the order's common fields. False, after a
  // message box, when a session text does not fit its field: nothing truncated goes out.
  bool FillCommon(CThostFtdcInputOrderFieldEx& record, const OrderLine& line, bool withBroker) const;
  // Makes the record's order local id. The ma form draws an id that fits iOrderBsn, logs it when
  // the order log is on and hands it to TradeCore. False, after a message box, when no id came.
  bool AssignLocalId(CThostFtdcInputOrderFieldEx& record, LocalIdForm form, bool logIt = true) const;
  // The connection and login checks, the request id, the list calls, `beforeInsert` (just before
  // the request, after the list calls), the request and, when it fails, the refusal's report to
  // TradeCore and every order window. A `beforeInsert` that answers false stops the request,
  // which is then reported as refused: the order is already kept.
  using BeforeInsert = std::function<bool(CThostFtdcInputOrderFieldEx&)>;
  SendResult Send(CThostFtdcInputOrderFieldEx& record, const FailureTexts& texts, Listing listing = Listing::ListCtrl,
                  const BeforeInsert& beforeInsert = {}) const;
  // Builds the record of `line` in `shape` (its common fields, its own, its local id) and sends
  // it. NotSent, after a message box, when the record could not be built.
  SendResult Place(const OrderLine& line, const RecordShape& shape, const FailureTexts& texts,
                   Listing listing = Listing::ListCtrl, const BeforeInsert& beforeInsert = {}) const;

 private:
  CThostFtdcTraderApiEx* trader_;
  CString timeText_;
};

// Tells the user why a record stays unsent: not connected or not logged in; true when both hold.
bool CheckSession(const FailureTexts& texts);

}  // namespace tradedesk
