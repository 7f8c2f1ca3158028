#pragma once
// The control face of the ma client API stand-in, for tests and the host program; one for the
// option API (OptControl) and one for the stock API (StkControl).
//
// - The journal: every call made on any API object of the family, in order, with a copy of each
//   request's record, and every callback delivered, with the value it returned.
// - Results: SetNextResult(&Api::ReqOrder, r) makes the next such call return r instead of 0; a
//   request that does not return 0 is not taken, so nothing answers it. Init too: a non-zero
//   result leaves the object unstarted. SetStandingResultOf(name, r) makes every such call return
//   r from then on (after those set for the next calls), until set again with 0.
// - Callbacks: Post queues any callback of the family's callback interface, with its arguments,
//   onto the library thread of the newest live API object (PostTo names the object). Record
//   arguments are a record (copied), a pointer (copied, or null) or nullptr; list answers take a
//   list of any length. It is delivered after what is queued already, never inside a request.
// - Late returns: ReturnAfterAnswersAtNext(&Api::ReqChangePwd) makes the next such request return
//   only after what the counter sent for it was delivered.
// - The simulated counter: StartSimCounter makes every API object started from then on connect
//   to one simulated counter (MaSimCounter.h). Without it nothing answers.
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Vendors/Channel/QueuedCallback.h"
#include "Vendors/Channel/RecordCopy.h"
#include "Vendors/Ma/MaSimCounter.h"
#include "Vendors/Ma/maCliTradeApi.h"

namespace ma {

// One call made on an API object, or one callback delivered to its callback object.
class RecordedCall : public vendor::RecordCopy {
 public:
  int api = 0;              // the API object's number within its family: 1 for the first made...
  std::string name;         // "Create", "RegisterSpi", "RegisterServer", "Init", "Exit", "Delete",
                            // a request's operation or a callback's name
  bool callback = false;    // a delivered callback
  long long requestId = 0;  // requests
  int result = 0;           // what the call or the callback returned
  std::string text;         // RegisterServer: the host; RegisterAcct: the text
  long long numbers[4] = {};  // RegisterServer: the port; RegisterAcct: its numbers and character
  bool pointerSet = false;  // RegisterSpi: a callback object was given

  // The copy of the request's record; throws std::logic_error when the call carried no record
  // of this type.
  template <typename Record>
  Record GetRecord() const {
    Record record;
    if (!CopyTo(record)) throw std::logic_error("the recorded call carries no record of this type: " + name);
    return record;
  }
};

template <typename Api>
struct Family;

template <>
struct Family<macli::CCliOptTradeApi> {
  using Spi = macli::CCliOptTradeSpi;
};
template <>
struct Family<macli::CCliStkTradeApi> {
  using Spi = macli::CCliStkTradeSpi;
};

// The name of an operation or callback given by its member pointer ("" for none known).
template <typename Member>
std::string_view OptMemberName(Member member) {
  using Api = macli::CCliOptTradeApi;
  using Spi = macli::CCliOptTradeSpi;
#define MA_NAME_OF(Class, name)                                             \
  if constexpr (std::is_same_v<Member, decltype(&Class::name)>) {          \
    if (member == &Class::name) return #name;                               \
  }
#define MA_OPT_REQUEST_NAME(name, Record) MA_NAME_OF(Api, name)
#define MA_OPT_CALLBACK_NAME(name) MA_NAME_OF(Spi, name)
  MA_NAME_OF(Api, RegisterSpi) MA_NAME_OF(Api, RegisterServer) MA_NAME_OF(Api, Init) MA_NAME_OF(Api, Exit)
  MA_NAME_OF(Api, ReqHeartBeat) MA_NAME_OF(Api, RegisterAcct)
  MA_OPT_RECORD_REQUESTS(MA_OPT_REQUEST_NAME)
  MA_OPT_CALLBACKS(MA_OPT_CALLBACK_NAME)
#undef MA_OPT_REQUEST_NAME
#undef MA_OPT_CALLBACK_NAME
  return "";
}

template <typename Member>
std::string_view StkMemberName(Member member) {
  using Api = macli::CCliStkTradeApi;
  using Spi = macli::CCliStkTradeSpi;
#define MA_STK_REQUEST_NAME(name, Record) MA_NAME_OF(Api, name)
#define MA_STK_CALLBACK_NAME(name) MA_NAME_OF(Spi, name)
  MA_NAME_OF(Api, RegisterSpi) MA_NAME_OF(Api, RegisterServer) MA_NAME_OF(Api, Init) MA_NAME_OF(Api, Exit)
  MA_NAME_OF(Api, RegisterAcct)
  MA_STK_RECORD_REQUESTS(MA_STK_REQUEST_NAME)
  MA_STK_CALLBACKS(MA_STK_CALLBACK_NAME)
#undef MA_STK_REQUEST_NAME
#undef MA_STK_CALLBACK_NAME
#undef MA_NAME_OF
  return "";
}

template <typename Api>
class MaControl {
 public:
  using Spi = typename Family<Api>::Spi;
  using ResultCallback = std::function<int(Spi&)>;

  MaControl() = default;
  MaControl(const MaControl&) = delete;
  MaControl& operator=(const MaControl&) = delete;

  template <typename Member>
  static std::string_view NameOf(Member member) {
    if constexpr (std::is_same_v<Api, macli::CCliOptTradeApi>) {
      return OptMemberName(member);
    } else {
      return StkMemberName(member);
    }
  }

  // The journal, in the order the calls were made.
  std::vector<RecordedCall> Calls() const;
  std::vector<RecordedCall> CallsOf(std::string_view name) const;
  template <typename Member>
    requires std::is_member_function_pointer_v<Member>
  std::vector<RecordedCall> CallsOf(Member member) const {
    return CallsOf(NameOf(member));
  }
  void ClearCalls();
  void SetRecording(bool on);

  template <typename Member>
    requires std::is_member_function_pointer_v<Member>
  void SetNextResult(Member operation, int result) {
    SetNextResultOf(std::string(NameOf(operation)), result);
  }
  void SetNextResultOf(std::string name, int result);
  void SetStandingResultOf(std::string name, int result);

  // The next request of that operation returns to its caller only once the simulated counter has
  // handled it and the library has delivered what that brought (its answers, a cued drop): the
  // caller comes back from the call late, as one whose thread was not scheduled meanwhile.
  template <typename Member>
    requires std::is_member_function_pointer_v<Member>
  void ReturnAfterAnswersAtNext(Member operation) {
    ReturnAfterAnswersAtNextOf(std::string(NameOf(operation)));
  }
  void ReturnAfterAnswersAtNextOf(std::string name);

  template <typename... Params, typename... Args>
  bool Post(int (Spi::*callback)(Params...), Args&&... args) {
    return PostTo(0, callback, std::forward<Args>(args)...);
  }
  template <typename... Params, typename... Args>
  bool PostTo(int api, int (Spi::*callback)(Params...), Args&&... args) {
    return PostCallback(api, std::string(NameOf(callback)),
                        vendor::MakeResultCallback(callback, std::forward<Args>(args)...));
  }
  // `api` 0 stands for the newest live API object; false when there is none.
  bool PostCallback(int api, std::string name, ResultCallback callback);

  // True when every live API object is idle within the time-out (a hang guard).
  bool WaitUntilDrained(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  int NewestApi() const;
  int LiveApiCount() const;
  // Library threads of this family that have not ended yet.
  int RunningThreads() const;

  std::shared_ptr<SimCounter> StartSimCounter(SimCounterSettings settings = {});
  void StopSimCounter();
  std::shared_ptr<SimCounter> Sim() const;

  // Empty journal with recording on, no pending results, no simulated counter.
  void Reset();
};

using OptControlFace = MaControl<macli::CCliOptTradeApi>;
using StkControlFace = MaControl<macli::CCliStkTradeApi>;

// The control faces of the process.
OptControlFace& OptControl();
StkControlFace& StkControl();

// A result header.
inline macli::CFirstSetField MakeFirstSet(int msgCode, std::string_view text) {
  macli::CFirstSetField header{};
  header.iMsgCode = msgCode;
  text = text.substr(0, sizeof header.szMsgText - 1);
  text.copy(header.szMsgText, text.size());
  return header;
}

}  // namespace ma
