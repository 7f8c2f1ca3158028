// The CTP futures adapter's configuration, Init, Join, Release and front address.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "CtpAdapterFixture.h"
#include "TestSupport/CaseName.h"

namespace ctp_adapter_test {
namespace {

using ctp::CallKind;
using ctp::Control;
using ctp::RecordedCall;

// Compares call sequences by kind alone, leaving out each call's text and number.
std::vector<CallKind> KindsOf(const std::vector<RecordedCall>& calls) {
  std::vector<CallKind> kinds;
  for (const RecordedCall& call : calls) kinds.push_back(call.kind);
  return kinds;
}

// A fresh start makes exactly these vendor calls in this order, and every test that checks a start
// compares the whole list, so an added, dropped or reordered call fails.
const std::vector<CallKind> kStartCalls = {CallKind::Create, CallKind::RegisterSpi, CallKind::SubscribePublicTopic,
                                           CallKind::SubscribePrivateTopic, CallKind::RegisterFront, CallKind::Init};

// ---------------------------------------------------------------------------------------------
// Configuration

struct ConfigCase {
  const char* name;
  const char* config;      // the lines of [FdtcSettings]; null: no file at all
  bool logFileInTheWay;    // a regular file named "log"
  // What Init must return: 0 or -1 in these cases.
  int initResult;
  const char* productInfo;  // sent in the login request when Init succeeds
  // Whether the dated log file must exist afterwards.
  bool logWritten;
};
// Lets gtest print a case by its name.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

// "QVT" is sent when the file or the key is missing; an empty value fails Init; "ABCDEFGHIJKLMNO"
// is cut to its first ten characters; only ENABLE_LOG=1 writes a log; and a regular file named
// "log" fails Init only when the log is wanted.
const ConfigCase kConfigCases[] = {
    {"MissingFile", nullptr, false, 0, "QVT", false},
    {"MissingUserProductInfo", "TEPubType=2\r\n", false, 0, "QVT", false},
    {"EmptyUserProductInfo", "UserProductInfo=\r\n", false, -1, nullptr, false},
    {"FifteenCharactersKeepTen", "UserProductInfo=ABCDEFGHIJKLMNO\r\n", false, 0, "ABCDEFGHIJ", false},
    {"LogWantedCreatesFolderAndFile", "ENABLE_LOG=1\r\n", false, 0, "QVT", true},
    {"LogSwitchOtherThanOneWritesNothing", "ENABLE_LOG=2\r\n", false, 0, "QVT", false},
    {"LogIsARegularFile", "ENABLE_LOG=1\r\n", true, -1, nullptr, false},
    {"LogIsARegularFileButNotWanted", "ENABLE_LOG=0\r\n", true, 0, "QVT", false},
};

class CtpConfigTest : public CtpAdapterTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(CtpConfigTest, InitFollowsTheSettings) {
  const ConfigCase& c = GetParam();
  if (c.config) WriteConfig(c.config);
  if (c.logFileInTheWay) WriteFile("log", "not a folder");

  ASSERT_EQ(Start(), c.initResult);

  // The client asks for "CLIENT", yet the sent request must carry the configured or default value.
  CThostFtdcReqUserLoginFieldEx login{};
  std::strcpy(login.BrokerID, "9999");
  std::strcpy(login.UserID, "u1");
  std::strcpy(login.UserProductInfo, "CLIENT");
  // When Init succeeds, the start sequence and one forwarded login are checked; when it fails, no
  // vendor call may be recorded and the login returns -11.
  if (c.initResult == 0) {
    EXPECT_EQ(KindsOf(Control().Calls()), kStartCalls);
    ASSERT_EQ(adapter_->ReqUserLogin(&login, kRequestId), 0);
    const auto sent = Sent(CallKind::ReqUserLogin);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0].GetRecord<CThostFtdcReqUserLoginField>().UserProductInfo, c.productInfo);
  } else {
    EXPECT_TRUE(Control().Calls().empty()) << "no vendor object may be made";
    EXPECT_EQ(adapter_->ReqUserLogin(&login, kRequestId), -11);
  }
  EXPECT_EQ(std::filesystem::is_regular_file(kLogFile), c.logWritten);
  // With a file named "log" present, that name exists whatever happens, so only the dated log file
  // is checked.
  if (!c.logFileInTheWay) {
    EXPECT_EQ(std::filesystem::exists("log"), c.logWritten);
  }
}

INSTANTIATE_TEST_SUITE_P(CtpAdapter, CtpConfigTest, ::testing::ValuesIn(kConfigCases), testing_support::CaseName());

// ---------------------------------------------------------------------------------------------
// Init

TEST_F(CtpAdapterTest, InitCreatesStartsAndLinksTheVendorObjectInOrder) {
  // The topic types 2 and 0 come back below as the numbers of the two subscription calls.
  WriteConfig("TEPubType=2\r\nTEPrivType=0\r\n");
  ASSERT_EQ(Start(), 0);

  const std::vector<RecordedCall> calls = Control().Calls();
  ASSERT_EQ(KindsOf(calls), kStartCalls);
  // Create gets the flow path with a trailing slash, and Init also makes the "flow" folder.
  EXPECT_EQ(calls[0].text, "flow/");
  EXPECT_TRUE(calls[1].pointerSet);
  EXPECT_EQ(calls[2].number, 2);
  EXPECT_EQ(calls[3].number, 0);
  EXPECT_EQ(calls[4].text, kFront);
  // Every start call goes to the one vendor object that Create made.
  for (const RecordedCall& call : calls) EXPECT_EQ(call.api, calls[0].api);
  EXPECT_TRUE(std::filesystem::is_directory("flow"));

  // The sink is linked to that same vendor object, to the adapter as owner and to the registered
  // client.
  CMyDFITCSpi& sink = Api().GetSink();
  EXPECT_EQ(sink.GetTraderApi(), Api().GetTraderApi());
  EXPECT_EQ(sink.GetOwner(), adapter_.get());
  EXPECT_EQ(sink.GetUserSpi(), &client_);

  // The connection reaches the client through the linked sink, on the vendor's thread.
  Deliver(&CThostFtdcTraderSpi::OnFrontConnected);
  EXPECT_EQ(client_.connected, 1);
  EXPECT_EQ(ConnectStatus(), 1);
}

TEST_F(CtpAdapterTest, TopicTypesDefaultToOne) {
  ASSERT_EQ(Start(), 0);
  // Without a config file both subscriptions use topic type 1.
  EXPECT_EQ(Sent(CallKind::SubscribePublicTopic).at(0).number, 1);
  EXPECT_EQ(Sent(CallKind::SubscribePrivateTopic).at(0).number, 1);
}

// No client is registered, so the connection callback leaves the connect status at 0.
TEST_F(CtpAdapterTest, ConnectionWithoutAClientChangesNothing) {
  adapter_->RegisterFront(kFront);
  ASSERT_EQ(adapter_->Init("flow"), 0);
  Deliver(&CThostFtdcTraderSpi::OnFrontConnected);
  EXPECT_EQ(ConnectStatus(), 0);
}

TEST_F(CtpAdapterTest, SecondInitReleasesTheFirstVendorObjectAndLinksTheNewOne) {
  ASSERT_EQ(Start(), 0);
  const int first = Control().NewestApi();
  // A client registered after Init is seen from the next Init on.
  ClientSpi later;
  adapter_->RegisterSpi(&later);
  // Cleared so that only the second Init's calls are inspected.
  Control().ClearCalls();

  ASSERT_EQ(adapter_->Init("flow"), 0);

  const std::vector<RecordedCall> calls = Control().Calls();
  ASSERT_FALSE(calls.empty());
  // The old object is released before anything else, then the full start sequence runs on a new
  // object, so only one stays alive.
  EXPECT_EQ(calls[0].kind, CallKind::Release);
  EXPECT_EQ(calls[0].api, first);
  const std::vector<RecordedCall> restart(calls.begin() + 1, calls.end());
  EXPECT_EQ(KindsOf(restart), kStartCalls);
  const int second = Control().NewestApi();
  EXPECT_NE(second, first);
  for (const RecordedCall& call : restart) EXPECT_EQ(call.api, second);
  EXPECT_EQ(Control().LiveApiCount(), 1);
  EXPECT_EQ(Api().GetSink().GetTraderApi(), Api().GetTraderApi());

  Deliver(&CThostFtdcTraderSpi::OnFrontConnected);
  // The client registered between the two Inits gets the connection and the first one does not.
  EXPECT_EQ(later.connected, 1);
  EXPECT_EQ(client_.connected, 0);
}

TEST_F(CtpAdapterTest, InitThatCannotCreateTheVendorObjectLeavesNone) {
  ASSERT_EQ(Start(), 0);
  // Only the next Create fails; Init returns -1, keeps no vendor object, and requests then return
  // -11.
  Control().SetNextResult(CallKind::Create, -1);
  EXPECT_EQ(adapter_->Init("flow"), -1);
  EXPECT_EQ(Api().GetTraderApi(), nullptr);
  EXPECT_EQ(Control().LiveApiCount(), 0);
  CThostFtdcQryOrderFieldEx query{};
  EXPECT_EQ(adapter_->ReqQryOrder(&query, kRequestId), -11);
}

TEST_F(CtpAdapterTest, InitWritesItsTwoLinesWithTheClassName) {
  WriteConfig("ENABLE_LOG=1\r\n");
  ASSERT_EQ(Start(), 0);
  const std::string log = LogText();
  EXPECT_THAT(log, ::testing::ContainsRegex(
                       R"(-T\]->\[[0-9]+\.[0-9]{3}, CTradeApi::Init, GetPrivateProfileString\(g_acUserProductInfo=\[QVT\]\)\])"));
  EXPECT_THAT(log, ::testing::ContainsRegex(
                       R"(-T\]->\[[0-9]+\.[0-9]{3}, CTradeApi::Init, RegisterFront\(acAddr=\[10\.0\.0\.1:41205\]\)\])"));
}

// ---------------------------------------------------------------------------------------------
// Join and Release

TEST_F(CtpAdapterTest, JoinNeedsAVendorObjectAndClosesTheLog) {
  WriteConfig("ENABLE_LOG=1\r\n");
  // Before Init there is no vendor object, so Join returns -1.
  EXPECT_EQ(adapter_->Join(), -1);
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(adapter_->Join(), 0);
  // Once Join has closed the log, a request's nRequestID=[4242] is no longer written to it.
  EXPECT_FALSE(g_ctpApiLog.IsOpen());
  CThostFtdcQryOrderFieldEx query{};
  adapter_->ReqQryOrder(&query, 4242);
  EXPECT_EQ(LogText().find("nRequestID=[4242]"), std::string::npos);
  EXPECT_TRUE(Sent(CallKind::Release).empty()) << "Join does not end the vendor object";
}

TEST_F(CtpAdapterTest, ReleaseEndsTheVendorObjectAndItsThread) {
  ASSERT_EQ(Start(), 0);
  const int api = Control().NewestApi();
  // Destroying the adapter releases its vendor object once, and no vendor thread is left running.
  adapter_.reset();
  const std::vector<RecordedCall> released = Sent(CallKind::Release);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].api, api);
  EXPECT_EQ(Control().LiveApiCount(), 0);
  EXPECT_EQ(Control().RunningThreads(), 0);
}

// ---------------------------------------------------------------------------------------------
// Front address

struct FrontCase {
  const char* name;
  // The address passed to RegisterFront.
  const char* registered;
  // The host and port GetFrontAddress must return.
  const char* host;
  int port;
};
void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.name; }

// The last colon splits host from port, and no colon gives port 0. The long address is stored as
// its first 49 characters, which end before any colon, so the port is 0. A port too large for an
// int comes back as 2147483647.
const FrontCase kFrontCases[] = {
    {"HostAndPort", "192.168.100.200:41205", "192.168.100.200", 41205},
    {"NoColon", "192.168.1.1", "192.168.1.1", 0},
    {"TwoColonsSplitAtTheLast", "tcp://10.0.0.1:41205", "tcp://10.0.0.1", 41205},
    {"LongerThan49Characters", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvw:99:1", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvw", 0},
    {"PortOutOfRange", "h:99999999999", "h", 2147483647},
};

// Each case runs with counter type 1 and with counter type 4.
class CtpFrontAddressTest : public ::testing::TestWithParam<std::tuple<FrontCase, int>> {};

// The host buffer is just large enough for the front address as stored (at most 49 characters
// and the terminator); the host text and its terminator are written and nothing after them.
TEST_P(CtpFrontAddressTest, SplitsAtTheLastColonWritingOnlyTheHost) {
  const auto& [c, counterType] = GetParam();
  TraderApiPtr adapter(CThostFtdcTraderApiEx::CreateFtdcTraderApi(counterType));
  adapter->RegisterFront(c.registered);
  // At most 49 stored characters plus the terminator, e.g. "h:99999999999" has 13 characters, so
  // 14 bytes.
  const std::size_t bufferSize = std::min<std::size_t>(std::strlen(c.registered), 49) + 1;
  constexpr std::size_t kGuard = 64;
  // Guard bytes of 'x' follow the buffer, so any byte written past the host's terminator shows up.
  std::vector<char> memory(bufferSize + kGuard, 'x');
  // Starts at -1 so a port that is never written is caught.
  int port = -1;
  adapter->GetFrontAddress(memory.data(), &port);
  EXPECT_STREQ(memory.data(), c.host);
  EXPECT_EQ(port, c.port);
  // For "h" two bytes are written, and every byte after them must still be 'x'.
  const std::size_t written = std::strlen(c.host) + 1;
  EXPECT_EQ(std::string(memory.begin() + static_cast<std::ptrdiff_t>(written), memory.end()),
            std::string(memory.size() - written, 'x'));
}

INSTANTIATE_TEST_SUITE_P(CtpAdapter, CtpFrontAddressTest,
                         ::testing::Combine(::testing::ValuesIn(kFrontCases), ::testing::Values(1, 4)),
                         [](const auto& info) {
                           // Type 1 is named Futures and type 4 Stock.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == 1 ? "_Futures" : "_Stock");
                         });

}  // namespace
}  // namespace ctp_adapter_test
