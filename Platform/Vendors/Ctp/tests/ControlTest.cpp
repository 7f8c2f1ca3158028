// The control face: the journal of calls with copies of the records, the results of the next
// requests, and callbacks queued by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "RecordingSpi.h"
#include "TestSupport/CaseName.h"

namespace ctp_test {
namespace {

using ctp::CallKind;
using ctp::Control;
using ctp::RecordedCall;

// Control is reset before and after each test, so every test starts from the same control state.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override { Control().Reset(); }
  void TearDown() override { Control().Reset(); }
};

// The journal must list the object's calls in the order made. Every entry carries the same object
// number, and none of them carries a record.
TEST_F(ControlTest, JournalShowsTheObjectsLifeInOrder) {
  RecordingSpi spi;
  CThostFtdcTraderApi* api = CThostFtdcTraderApi::CreateFtdcTraderApi("./flow/");
  ASSERT_NE(api, nullptr);
  api->RegisterSpi(&spi);
  api->SubscribePublicTopic(THOST_TERT_QUICK);
  api->SubscribePrivateTopic(THOST_TERT_RESUME);
  char front[260] = "tcp://127.0.0.1:41205";
  api->RegisterFront(front);
  api->Init();
  api->Release();

  const std::vector<RecordedCall> calls = Control().Calls();
  std::vector<CallKind> kinds;
  for (const RecordedCall& call : calls) {
    kinds.push_back(call.kind);
    EXPECT_EQ(call.api, calls[0].api);
    EXPECT_FALSE(call.HasRecord());
  }
  EXPECT_EQ(kinds, (std::vector<CallKind>{CallKind::Create, CallKind::RegisterSpi, CallKind::SubscribePublicTopic,
                                          CallKind::SubscribePrivateTopic, CallKind::RegisterFront, CallKind::Init,
                                          CallKind::Release}));
  // Creation gets a positive object number, and the flow path is kept as text. The front address
  // is kept as text copied from the caller's buffer.
  EXPECT_GT(calls[0].api, 0);
  EXPECT_EQ(calls[0].text, "./flow/");
  EXPECT_TRUE(calls[1].pointerSet);
  EXPECT_EQ(calls[2].number, THOST_TERT_QUICK);
  EXPECT_EQ(calls[3].number, THOST_TERT_RESUME);
  EXPECT_EQ(calls[4].text, "tcp://127.0.0.1:41205");
}

TEST_F(ControlTest, CreationCanBeRefusedOnceAndObjectsAreNumberedApart) {
  // A result of -1 set for Create makes the next creation return null. The two creations after it
  // succeed, so a set result is used once.
  Control().SetNextResult(CallKind::Create, -1);
  EXPECT_EQ(CThostFtdcTraderApi::CreateFtdcTraderApi("a/"), nullptr);
  ApiPtr first = NewApi("b/");
  ApiPtr second = NewApi("c/");
  ASSERT_TRUE(first && second);

  const std::vector<RecordedCall> creations = Control().CallsOf(CallKind::Create);
  ASSERT_EQ(creations.size(), 3u);
  // A refused creation is still journalled, with object number 0.
  EXPECT_EQ(creations[0].api, 0);
  EXPECT_EQ(creations[0].text, "a/");
  EXPECT_NE(creations[1].api, creations[2].api);
  EXPECT_EQ(Control().NewestApi(), creations[2].api);
  // Only the two objects that were made count as live.
  EXPECT_EQ(Control().LiveApiCount(), 2);
}

// One row per request: calls it on the trader object with a record filled with a pattern.
struct RequestCase {
  // Must equal CallKindName of kind; the test checks this.
  const char* name;
  CallKind kind;
  std::size_t recordSize;
  // Fills a fresh record with the pattern, then makes the request through the trader object.
  std::function<int(CThostFtdcTraderApi&, unsigned char pattern, int requestId)> call;
  // Makes the same request with a null record.
  std::function<int(CThostFtdcTraderApi&, int requestId)> callWithoutRecord;
  // The journalled record, compared byte for byte with the pattern.
  std::function<bool(const RecordedCall&, unsigned char pattern)> holdsPattern;
};

void PrintTo(const RequestCase& row, std::ostream* out) { *out << row.name; }

// Every byte of the journalled copy must equal the pattern; for example, 0x5a in every byte of the
// record.
template <typename Record>
bool HoldsPattern(const RecordedCall& call, unsigned char pattern) {
  const Record record = call.GetRecord<Record>();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  return std::all_of(bytes, bytes + sizeof(Record), [&](unsigned char byte) { return byte == pattern; });
}

std::vector<RequestCase> AllRequests() {
  std::vector<RequestCase> cases;
// One case per table row. Zeroing the caller's record after the call means the pattern only
// matches if the journal copied the record.
#define CTP_TEST_REQUEST_CASE(name, record, answer, query)                                               \
  cases.push_back({#name, CallKind::name, sizeof(record),                                                \
                   [](CThostFtdcTraderApi& api, unsigned char pattern, int requestId) {                  \
                     record request;                                                                     \
                     std::memset(&request, pattern, sizeof request);                                     \
                     const int result = api.name(&request, requestId);                                   \
                     std::memset(&request, 0, sizeof request); /* the journal keeps its copy */          \
                     return result;                                                                      \
                   },                                                                                    \
                   [](CThostFtdcTraderApi& api, int requestId) { return api.name(nullptr, requestId); }, \
                   &HoldsPattern<record>});
  CTP_TRADER_REQUESTS(CTP_TEST_REQUEST_CASE)
#undef CTP_TEST_REQUEST_CASE
  return cases;
}

// Each table row runs as its own instance, with ControlTest's reset around it.
class EveryRequestTest : public ControlTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(EveryRequestTest, IsJournalledWithACopyOfItsRecordAndReturnsTheResultSet) {
  const RequestCase& request = GetParam();
  EXPECT_STREQ(ctp::CallKindName(request.kind), request.name);
  ApiPtr api = NewApi();
  // Two results are queued for this kind and used in order: the first call returns -2, the second
  // -3, and the third falls back to 0.
  Control().SetNextResult(request.kind, -2);
  Control().SetNextResult(request.kind, -3);

  EXPECT_EQ(request.call(*api, 0x5a, 11), -2);
  EXPECT_EQ(request.call(*api, 0xa5, 12), -3);
  EXPECT_EQ(request.call(*api, 0x3c, 13), 0);
  // A null record returns -1 and is still journalled, without a record.
  EXPECT_EQ(request.callWithoutRecord(*api, 14), -1);

  const std::vector<RecordedCall> calls = Control().CallsOf(request.kind);
  ASSERT_EQ(calls.size(), 4u);
  const unsigned char patterns[] = {0x5a, 0xa5, 0x3c};
  // Journal entries keep request order, so entry i holds request id 11 + i and pattern i.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].requestId, 11 + i);
    EXPECT_EQ(calls[i].api, Control().NewestApi());
    EXPECT_TRUE(request.holdsPattern(calls[i], patterns[i]));
  }
  EXPECT_EQ(calls[3].requestId, 14);
  EXPECT_FALSE(calls[3].HasRecord());
}

INSTANTIATE_TEST_SUITE_P(Requests, EveryRequestTest, ::testing::ValuesIn(AllRequests()), testing_support::CaseName());

// GetRecord throws std::logic_error when asked for another record type, or when the call has no
// record.
TEST_F(ControlTest, ARecordIsOnlyHandedOutAsItsOwnType) {
  ApiPtr api = NewApi();
  CThostFtdcQryOrderField query{};
  api->ReqQryOrder(&query, 1);
  const RecordedCall call = Control().CallsOf(CallKind::ReqQryOrder).at(0);
  EXPECT_NO_THROW(call.GetRecord<CThostFtdcQryOrderField>());
  EXPECT_THROW(call.GetRecord<CThostFtdcQryTradeField>(), std::logic_error);
  EXPECT_THROW(Control().CallsOf(CallKind::Create).at(0).GetRecord<CThostFtdcQryOrderField>(), std::logic_error);
}

// Post copies records and arguments when the callback is queued, so later changes by the caller
// are not seen. Null pointers arrive as no record and no info.
TEST_F(ControlTest, QueuedCallbacksCarryTheirOwnCopiesOfRecordsAndArguments) {
  RecordingSpi spi;
  ApiPtr api = NewApi();
  api->RegisterSpi(&spi);

  CThostFtdcOrderField order{};
  ctp::SetText(order.OrderSysID, "100001");
  CThostFtdcInputOrderField input{};
  ctp::SetText(input.OrderRef, "12");
  // The message text must come back unchanged through the copy.
  const CThostFtdcRspInfoField info = ctp::MakeRspInfo(31, "资金不足");
  // Queued before Init: they wait for the library thread, and the caller's records may change.
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnRspQryOrder, order, info, 7, false));
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnRspQryOrder, nullptr, nullptr, 8, true));
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnErrRtnOrderInsert, &input, &info));
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnRspError, info, 9, true));
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnRtnInstrumentStatus, nullptr));
  // Plain integer arguments arrive in the event's number.
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnFrontDisconnected, 0x1001));
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnHeartBeatWarning, 30));
  ctp::SetText(order.OrderSysID, "changed");
  ctp::SetText(input.OrderRef, "changed");
  // Nothing is delivered before Init. WaitUntilDrained then waits until all seven callbacks have
  // run.
  api->Init();
  ASSERT_TRUE(Control().WaitUntilDrained());

  const std::vector<Event> events = spi.Events();
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].name, "OnRspQryOrder");
  EXPECT_EQ(ctp::Text(events[0].Get<CThostFtdcOrderField>().OrderSysID), "100001");
  EXPECT_EQ(events[0].info->ErrorID, 31);
  EXPECT_EQ(ctp::Text(events[0].info->ErrorMsg), "资金不足");
  EXPECT_EQ(events[0].requestId, 7);
  EXPECT_FALSE(events[0].last);

  EXPECT_FALSE(events[1].HasRecord());
  EXPECT_FALSE(events[1].info.has_value());
  EXPECT_EQ(events[1].requestId, 8);
  EXPECT_TRUE(events[1].last);

  EXPECT_EQ(events[2].name, "OnErrRtnOrderInsert");
  EXPECT_EQ(ctp::Text(events[2].Get<CThostFtdcInputOrderField>().OrderRef), "12");
  EXPECT_EQ(events[2].info->ErrorID, 31);

  EXPECT_EQ(events[3].name, "OnRspError");
  EXPECT_EQ(events[3].requestId, 9);
  EXPECT_EQ(events[4].name, "OnRtnInstrumentStatus");
  EXPECT_FALSE(events[4].HasRecord());
  EXPECT_EQ(events[5].number, 0x1001);
  EXPECT_EQ(events[6].name, "OnHeartBeatWarning");
  EXPECT_EQ(events[6].number, 30);
}

TEST_F(ControlTest, CallbacksGoToTheNamedOrTheNewestLiveObject) {
  // With no live object, Post refuses the callback and returns false.
  EXPECT_FALSE(Control().Post(&CThostFtdcTraderSpi::OnFrontConnected));
  RecordingSpi olderSpi;
  RecordingSpi newerSpi;
  ApiPtr older = NewApi();
  const int olderNumber = Control().NewestApi();
  ApiPtr newer = NewApi();
  older->RegisterSpi(&olderSpi);
  newer->RegisterSpi(&newerSpi);
  older->Init();
  newer->Init();

  // Without an object number, a callback goes to the newest live object.
  EXPECT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnHeartBeatWarning, 1));
  EXPECT_TRUE(Control().PostTo(olderNumber, &CThostFtdcTraderSpi::OnHeartBeatWarning, 2));
  // An unknown object number is refused.
  EXPECT_FALSE(Control().PostTo(olderNumber + 100, &CThostFtdcTraderSpi::OnHeartBeatWarning, 3));
  ASSERT_TRUE(Control().WaitUntilDrained());
  ASSERT_EQ(newerSpi.Events().size(), 1u);
  EXPECT_EQ(newerSpi.Events()[0].number, 1);
  ASSERT_EQ(olderSpi.Events().size(), 1u);
  EXPECT_EQ(olderSpi.Events()[0].number, 2);

  // Once the newer object is gone, plain Post falls back to the older one.
  newer.reset();
  EXPECT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnHeartBeatWarning, 4));
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(olderSpi.Events().size(), 2u);
}

// While recording is off, requests leave no journal entry. Turning it back on journals only later
// calls.
TEST_F(ControlTest, RecordingCanBeTurnedOff) {
  ApiPtr api = NewApi();
  Control().SetRecording(false);
  CThostFtdcQryOrderField query{};
  api->ReqQryOrder(&query, 1);
  EXPECT_TRUE(Control().CallsOf(CallKind::ReqQryOrder).empty());
  Control().SetRecording(true);
  api->ReqQryOrder(&query, 2);
  EXPECT_EQ(Control().CallsOf(CallKind::ReqQryOrder).size(), 1u);
}

}  // namespace
}  // namespace ctp_test
