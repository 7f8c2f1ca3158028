#pragma once
// The life and the request mechanism both ma adapters share (the option adapter CJZ_TradeApi
// and the stock adapter CJZ_STK_TradeApi), parameterised by the counter's API type and where
// the adapters differ: class name, the lines Init prints and how requests are refused.
//
// Init reads the switches, opens the log when asked, makes the counter's API object anew, links
// the sink, registers the server split from the front address and starts the counter. A request
// writes its entry line, is refused (-11 no counter API object, -12 no record, -13 or the
// request's own code while logged out), else a zeroed counter record is filled from the client's
// by the request's description (RequestTable.h, StkRequestTable.h), its detail line written when
// ENABLE_LOG is 1, and the counter's result returned.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/Common/FrontAddress.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterCommon/RequestFields.h"
#include "CounterBridge/Ma/ConfigJz.h"
#include "CounterBridge/Ma/RequestTable.h"
#include "Win32/CodePage.h"
#include "Win32/Mutex.h"

namespace jzcore {

inline constexpr int kNoApi = -11;
inline constexpr int kNoRecord = -12;
inline constexpr int kNotLoggedIn = -13;

// Ends a counter API object the way it is ended: Exit (which joins its thread), then delete.
struct CounterRelease {
  template <class CounterApi>
  void operator()(CounterApi* api) const {
    api->Exit();
    delete api;
  }
};
template <class CounterApi>
using CounterPtr = std::unique_ptr<CounterApi, CounterRelease>;

// What Init prints to standard output on the counter's start and its failure; null: nothing.
struct InitLines {
  const char* started = nullptr;
  const char* failed = nullptr;
};

// Init of either adapter. `link` hands the new API object's sink its owner and client.
template <class ApiPtr, class Sink, class Link>
int Init(std::string_view className, const InitLines& lines, const CString& flowPath, ApiPtr& api, Sink& sink,
         Link link, std::string_view frontAddress) {
  using CounterApi = typename ApiPtr::element_type;
  g_jzSettings.ReadSwitches(kJzConfigFile, kJzConfigSection);
  if (g_jzSettings.EnableLog() == 1 && !g_jzApiLog.Open("log", "szjz_api", true)) return -1;
  CLOG::CreateDir(flowPath.GetString());

  api.reset();
  api.reset(new (std::nothrow) CounterApi());
  if (!api) return -1;
  link(sink);
  api->RegisterSpi(&sink);

  const FrontAddress front = SplitFrontAddress(frontAddress);
  char szIP[260] = {};
  reqfields::CopyText(szIP, front.host);
  g_jzApiLog.Stamped("%s::Init, RegisterServer(szIP=[%s], iPort=[%d])", className, szIP, front.port);
  api->RegisterServer(szIP, front.port);
  // A counter that does not start is a failed Init; its API object stays for a later Init or
  // Release.
  const bool started = api->Init() == 0;
  const char* line = started ? lines.started : lines.failed;
  if (line != nullptr) win32::ConsolePrintf(stdout, "%s", line);
  return started ? 0 : -1;
}

// The code a request returns while logged out: -13 unless its description says otherwise.
template <class Request>
constexpr int LoggedOutCode() {
  if constexpr (requires { Request::kLoggedOut; }) {
    return Request::kLoggedOut;
  } else {
    return kNotLoggedIn;
  }
}

// Sends the request of description Request over `api` (null: refused); the request id is
// widened to 64 bits. `prepare` runs after the guards, before the record is copied.
template <class Request, class CounterApi, class Prepare>
int Send(std::string_view className, CounterApi* api, int loginStatus, const typename Request::Client* record,
         long long llRequestID, Prepare prepare) {
  switch (Request::kIdForm) {
    case jzreq::IdForm::Int:
    case jzreq::IdForm::Int64AsInt:
      g_jzApiLog.Line("%s::%s, nRequestID=[%d]", className, Request::kName, static_cast<int>(llRequestID));
      break;
    case jzreq::IdForm::Int64:
      g_jzApiLog.Line("%s::%s, nRequestID=[%I64d]", className, Request::kName, llRequestID);
      break;
  }
  if (api == nullptr) return kNoApi;
  if (record == nullptr) return kNoRecord;
  if (Request::kNeedsLogin && loginStatus == 0) return LoggedOutCode<Request>();
  prepare(*record);

  typename Request::Vendor request{};
  reqfields::CopyFields(Request::kCopied, *record, request);
  if constexpr (requires { Request::Complete(*record, request); }) Request::Complete(*record, request);
  if (g_jzSettings.DetailWanted() && g_jzApiLog.IsOpen()) {
    std::string fields;
    if constexpr (Request::kLogsClient) {
      fields = reqfields::LoggedFields(Request::kLogged, *record);
    } else {
      fields = reqfields::LoggedFields(Request::kLogged, request);
    }
    g_jzApiLog.Stamped("%s%s", jzreq::DetailName<Request>(), fields);
  }
  return (api->*Request::kSend)(&request, llRequestID);
}

// Keeps an adapter the module made until the module unloads (the client cannot delete one: the
// trader class's destructor is protected); null stays null. One keeper per adapter class, made on
// first use after the module-wide objects it relies on, so it ends before them.
template <class Adapter>
Adapter* Keep(std::unique_ptr<Adapter> adapter) {
  static win32::Mutex mutex;
  static std::vector<std::unique_ptr<Adapter>> adapters GUARDED_BY(mutex);
  if (!adapter) return nullptr;
  win32::MutexLock lock(mutex);
  adapters.push_back(std::move(adapter));
  return adapters.back().get();
}

// The order references of the logged-in account's session (UpdateOrderRef, GetOrderRef): nothing
// and 0 before a login made the session.
template <std::size_t N>
CInvestor* SessionOf(const char (&account)[N]) {
  char key[N + 1] = {};
  std::memcpy(key, account, N);
  return g_mapInvestor.Find(key);
}
template <std::size_t N>
void RaiseOrderRef(const char (&account)[N], int orderRef) {
  if (CInvestor* session = SessionOf(account)) session->RaiseOrderRef(orderRef);
}
template <std::size_t N>
int OrderRefOf(const char (&account)[N]) {
  const CInvestor* session = SessionOf(account);
  return session ? static_cast<int>(static_cast<std::uint32_t>(session->GetOrderRef())) : 0;
}

// Copies a registered front address, cut to its field.
template <std::size_t N>
void StoreFront(char (&field)[N], const char* address) {
  reqfields::CopyText(field, address ? std::string_view(address, strnlen(address, N)) : std::string_view());
}

}  // namespace jzcore
