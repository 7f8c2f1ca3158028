// The CTP trader object: the shared trader object with one operation per request of the table.
#include "Vendors/Channel/TraderObject.h"
#include "Vendors/Ctp/CtpControl.h"

namespace ctp {
namespace {

class TraderApi final : public vendor::TraderObject<CThostFtdcTraderApi, CtpLibrary> {
 public:
  using TraderObject::TraderObject;

#define CTP_REQUEST_OPERATION(name, record, answer, query) \
  int name(record* request, int nRequestID) override { return Submit(CallKind::name, request, nRequestID); }
  CTP_TRADER_REQUESTS(CTP_REQUEST_OPERATION)
#undef CTP_REQUEST_OPERATION

 private:
  ~TraderApi() override = default;
};

}  // namespace
}  // namespace ctp

CThostFtdcTraderApi* CThostFtdcTraderApi::CreateFtdcTraderApi(const char* pszFlowPath) {
  return ctp::TraderApi::Create<ctp::TraderApi>(pszFlowPath);
}
