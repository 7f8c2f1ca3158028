// The API objects of both families: each journals its calls with its family's control face,
// hands taken requests to the simulated counter when one is connected, and delivers callbacks on
// its channel's thread, which Init starts and Exit joins.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <string>

#include "MaLibrary.h"
#include "Win32/Mutex.h"

namespace ma::detail {
namespace {

// Texts handed in by pointer are read up to their terminator, at most this far.
constexpr std::size_t kMaxTextArgument = 4096;

std::string TextArgument(const char* text) {
  return text ? std::string(text, strnlen(text, kMaxTextArgument)) : std::string();
}

}  // namespace

// What both trader classes are, behind their Impl.
template <typename Api>
class ApiCore {
 public:
  using Lib = Library<Api>;
  using Spi = typename Lib::Spi;
  using Channel = typename Lib::Channel;

  ApiCore() : channel_(std::make_shared<Channel>(Lib::Reg().NextApiNumber())) {
    Lib::Reg().AddLive(channel_);
    Journal(NewCall("Create"));
  }
  ~ApiCore() {
    Stop();
    Lib::Reg().RemoveLive(channel_->api());
    Journal(NewCall("Delete"));
  }
  ApiCore(const ApiCore&) = delete;
  ApiCore& operator=(const ApiCore&) = delete;

  int RegisterSpi(Spi* spi) {
    RecordedCall call = NewCall("RegisterSpi");
    call.pointerSet = spi != nullptr;
    channel_->SetSpi(spi);
    return Finish(call);
  }

  int RegisterServer(const char* host, int port) {
    RecordedCall call = NewCall("RegisterServer");
    call.text = TextArgument(host);
    call.numbers[0] = port;
    return Finish(call);
  }

  int Init() {
    RecordedCall call = NewCall("Init");
    const int result = Finish(call);
    if (result != 0) return result;
    std::shared_ptr<SimCounter> sim;
    {
      win32::MutexLock lock(mutex_);
      if (started_ || stopped_) return result;
      started_ = true;
      sim_ = Lib::InstalledSim();
      sim = sim_;
    }
    channel_->Start();
    if (sim) SimCounter::Access::Connect(*sim, channel_);
    return result;
  }

  int Exit() {
    RecordedCall call = NewCall("Exit");
    Stop();
    return Finish(call);
  }

  int RegisterAcct(std::initializer_list<long long> numbers, const char* text) {
    RecordedCall call = NewCall("RegisterAcct");
    std::copy(numbers.begin(), numbers.end(), call.numbers);
    call.text = TextArgument(text);
    return Finish(call);
  }

  // A request without a record (the option heartbeat).
  int SubmitBare(const char* name, long long requestId) {
    RecordedCall call = NewCall(name);
    call.requestId = requestId;
    return Take(std::move(call));
  }

  // The record is copied here, during the call; a missing one is refused (-1) unless the
  // request may go without. With the journal off and no counter to answer, nothing is kept.
  template <typename Record>
  int Submit(const char* name, const Record* request, long long requestId, bool recordOptional = false) {
    const bool refused = request == nullptr && !recordOptional;
    int result = refused ? -1 : Lib::Reg().TakeResult(std::string_view(name));
    std::shared_ptr<SimCounter> sim;
    if (result == 0) {
      win32::MutexLock lock(mutex_);
      sim = sim_;
    }
    // The counter's flow limit refuses it at the call.
    if (sim && !SimCounter::Access::TakesNow(*sim, SessionKey(), name)) {
      result = SimCounter::kFlowLimited;
      sim.reset();
    }
    const bool recording = Lib::Reg().Recording();
    if (!recording && !sim) return result;
    RecordedCall call = NewCall(name);
    call.requestId = requestId;
    call.SetRecord(request);
    call.result = result;
    if (recording) Journal(call);
    if (sim) {
      const bool late = Lib::TakeReturnAfterAnswers(name);
      Answer(std::move(sim), std::move(call));
      constexpr auto kLateReturnGuard = std::chrono::seconds(10);  // a hang guard, never reached
      if (late) channel_->WaitIdle(std::chrono::steady_clock::now() + kLateReturnGuard);
    }
    return result;
  }

 private:
  RecordedCall NewCall(const char* name) const {
    RecordedCall call;
    call.api = channel_->api();
    call.name = name;
    return call;
  }

  static void Journal(const RecordedCall& call) { Lib::Reg().Journal(call); }

  int Finish(RecordedCall& call) {
    call.result = Lib::Reg().TakeResult(call.name);
    Journal(call);
    return call.result;
  }

  int Take(RecordedCall call) {
    const int result = Finish(call);
    std::shared_ptr<SimCounter> sim;
    {
      win32::MutexLock lock(mutex_);
      sim = sim_;
    }
    if (result == 0 && sim) Answer(std::move(sim), std::move(call));
    return result;
  }

  // The counter answers a taken request on the library thread.
  void Answer(std::shared_ptr<SimCounter> sim, RecordedCall call) {
    Channel* channel = channel_.get();
    channel_->Run([sim = std::move(sim), channel, call = std::move(call)] {
      SimCounter::Access::Handle(*sim, *channel, call);
    });
  }

  void Stop() {
    std::shared_ptr<SimCounter> sim;
    {
      win32::MutexLock lock(mutex_);
      stopped_ = true;
      sim = std::move(sim_);
    }
    if (sim) SimCounter::Access::Disconnect(*sim, SessionKey());
    channel_->Stop();
  }

  int SessionKey() const {
    return std::is_same_v<Api, macli::CCliOptTradeApi> ? channel_->api() : -channel_->api();
  }

  const std::shared_ptr<Channel> channel_;
  win32::Mutex mutex_;
  bool started_ GUARDED_BY(mutex_) = false;
  bool stopped_ GUARDED_BY(mutex_) = false;
  std::shared_ptr<SimCounter> sim_ GUARDED_BY(mutex_);  // the counter connected at Init, if any
};

}  // namespace ma::detail

namespace macli {

class CCliOptTradeApi::Impl : public ma::detail::ApiCore<CCliOptTradeApi> {};
class CCliStkTradeApi::Impl : public ma::detail::ApiCore<CCliStkTradeApi> {};

CCliOptTradeApi::CCliOptTradeApi() : m_pImpl(std::make_unique<Impl>()) {}
CCliOptTradeApi::~CCliOptTradeApi() = default;
int CCliOptTradeApi::RegisterSpi(CCliOptTradeSpi* p_pSpi) { return m_pImpl->RegisterSpi(p_pSpi); }
int CCliOptTradeApi::RegisterServer(const char* p_pszIp, int p_iPort) { return m_pImpl->RegisterServer(p_pszIp, p_iPort); }
int CCliOptTradeApi::Init() { return m_pImpl->Init(); }
int CCliOptTradeApi::Exit() { return m_pImpl->Exit(); }
const char* CCliOptTradeApi::GetLastErrorText() { return ""; }
int CCliOptTradeApi::ReqHeartBeat() { return m_pImpl->SubmitBare("ReqHeartBeat", 0); }
int CCliOptTradeApi::RegisterAcct(LONGLONG p_llCustCode, LONGLONG p_llCuacctCode, short p_siIntOrg,
                                  char p_chAcctType, const char* p_pszTrdacct) {
  return m_pImpl->RegisterAcct({p_llCustCode, p_llCuacctCode, p_siIntOrg, p_chAcctType}, p_pszTrdacct);
}
#define MA_OPT_DEFINE_REQUEST(name, Record)                                  \
  int CCliOptTradeApi::name(Record* p_pReqField, LONGLONG p_llRequestId) {   \
    return m_pImpl->Submit(#name, p_pReqField, p_llRequestId);               \
  }
MA_OPT_RECORD_REQUESTS(MA_OPT_DEFINE_REQUEST)
#undef MA_OPT_DEFINE_REQUEST

CCliStkTradeApi::CCliStkTradeApi() : m_pImpl(std::make_unique<Impl>()) {}
CCliStkTradeApi::~CCliStkTradeApi() = default;
int CCliStkTradeApi::RegisterSpi(CCliStkTradeSpi* p_pSpi) { return m_pImpl->RegisterSpi(p_pSpi); }
int CCliStkTradeApi::RegisterServer(const char* p_pszIp, int p_iPort) { return m_pImpl->RegisterServer(p_pszIp, p_iPort); }
int CCliStkTradeApi::Init() { return m_pImpl->Init(); }
int CCliStkTradeApi::Exit() { return m_pImpl->Exit(); }
const char* CCliStkTradeApi::GetLastErrorText() { return ""; }
int CCliStkTradeApi::RegisterAcct(char p_chAcctType, const char* p_pszAcctId) {
  return m_pImpl->RegisterAcct({p_chAcctType}, p_pszAcctId);
}
// The stock heartbeat may go without a record.
#define MA_STK_DEFINE_REQUEST(name, Record)                                                     \
  int CCliStkTradeApi::name(Record* p_pReqField, LONGLONG p_llRequestId) {                      \
    return m_pImpl->Submit(#name, p_pReqField, p_llRequestId, std::string_view(#name) == "ReqHeartBeat"); \
  }
MA_STK_RECORD_REQUESTS(MA_STK_DEFINE_REQUEST)
#undef MA_STK_DEFINE_REQUEST

}  // namespace macli
