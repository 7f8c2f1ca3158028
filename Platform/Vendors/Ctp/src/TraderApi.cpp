// The trader object: journals each call with the control face, hands taken requests to the
// simulated counter when one is connected, and delivers callbacks on its channel's thread.
#include <cstring>
#include <mutex>
#include <string>

#include "Library.h"

namespace ctp::detail {
namespace {

// Texts handed in by pointer are read up to their terminator, at most this far.
constexpr std::size_t kMaxTextArgument = 4096;

std::string TextArgument(const char* text) {
  return text ? std::string(text, strnlen(text, kMaxTextArgument)) : std::string();
}

class TraderApi final : public CThostFtdcTraderApi {
 public:
  explicit TraderApi(int api) : channel_(std::make_shared<Channel>(api)) { AddLiveApi(channel_); }

  void Release() override {
    Journal(NewCall(CallKind::Release));
    std::shared_ptr<SimCounter> sim;
    {
      std::lock_guard lock(mutex_);
      sim = std::move(sim_);
    }
    if (sim) {
      SimCounterAccess::Disconnect(*sim, *channel_);
    }
    channel_->Stop();
    RemoveLiveApi(channel_->api());
    delete this;
  }

  void Init() override {
    Journal(NewCall(CallKind::Init));
    std::shared_ptr<SimCounter> sim;
    {
      std::lock_guard lock(mutex_);
      if (started_) {
        return;
      }
      started_ = true;
      sim_ = InstalledSim();
      sim = sim_;
    }
    channel_->Start();
    if (sim) {
      SimCounterAccess::Connect(*sim, channel_);
    }
  }

  void RegisterFront(char* pszFrontAddress) override {
    RecordedCall call = NewCall(CallKind::RegisterFront);
    call.text = TextArgument(pszFrontAddress);
    Journal(call);
  }

  void RegisterSpi(CThostFtdcTraderSpi* pSpi) override {
    RecordedCall call = NewCall(CallKind::RegisterSpi);
    call.pointerSet = pSpi != nullptr;
    Journal(call);
    channel_->SetSpi(pSpi);
  }

  void SubscribePrivateTopic(THOST_TE_RESUME_TYPE nResumeType) override {
    Subscribe(CallKind::SubscribePrivateTopic, nResumeType);
  }
  void SubscribePublicTopic(THOST_TE_RESUME_TYPE nResumeType) override {
    Subscribe(CallKind::SubscribePublicTopic, nResumeType);
  }

#define CTP_REQUEST_OPERATION(name, record, answer, query) \
  int name(record* request, int nRequestID) override { return Submit(CallKind::name, request, nRequestID); }
  CTP_TRADER_REQUESTS(CTP_REQUEST_OPERATION)
#undef CTP_REQUEST_OPERATION

 private:
  ~TraderApi() override = default;

  RecordedCall NewCall(CallKind kind) const {
    RecordedCall call;
    call.api = channel_->api();
    call.kind = kind;
    return call;
  }

  void Subscribe(CallKind kind, THOST_TE_RESUME_TYPE type) {
    RecordedCall call = NewCall(kind);
    call.number = type;
    Journal(call);
  }

  // The record is copied here, during the call; a missing record is not taken (-1).
  template <typename Record>
  int Submit(CallKind kind, const Record* request, int requestId) {
    RecordedCall call = NewCall(kind);
    call.requestId = requestId;
    call.SetRecord(request);
    if (request == nullptr) {
      Journal(call);
      return -1;
    }
    const int result = TakeResult(kind);
    Journal(call);
    std::shared_ptr<SimCounter> sim;
    {
      std::lock_guard lock(mutex_);
      sim = sim_;
    }
    if (result == 0 && sim) {
      Channel* channel = channel_.get();
      channel_->Run(
          [sim = std::move(sim), channel, call = std::move(call)] { SimCounterAccess::Handle(*sim, *channel, call); });
    }
    return result;
  }

  const std::shared_ptr<Channel> channel_;
  std::mutex mutex_;
  bool started_ = false;
  std::shared_ptr<SimCounter> sim_;  // the counter connected at Init, if any
};

}  // namespace
}  // namespace ctp::detail

CThostFtdcTraderApi* CThostFtdcTraderApi::CreateFtdcTraderApi(const char* pszFlowPath) {
  using namespace ctp;
  RecordedCall call;
  call.kind = CallKind::Create;
  call.text = detail::TextArgument(pszFlowPath);
  if (detail::TakeResult(CallKind::Create) < 0) {
    detail::Journal(call);
    return nullptr;
  }
  call.api = detail::NextApiNumber();
  // The caller owns the object until it calls Release, which deletes it.
  auto* api = new detail::TraderApi(call.api);
  detail::Journal(call);
  return api;
}
