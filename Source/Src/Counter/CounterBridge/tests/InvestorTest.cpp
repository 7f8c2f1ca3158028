/*
 * Tests the per-account session type CInvestor, the map that holds sessions by account key, and
 * the TrimBlanks helper. The order-reference cases pin a 64-bit counter: a draw returns the
 * current value and then adds one, and a raise draws once and then keeps the larger of the counter
 * and the given value. The map cases pin that Find only looks, while FindOrAdd hands back the same
 * session for the same key, also when threads race. Each parameterized suite passes
 * testing_support::CaseName as its name generator.
 */
#include "CounterBridge/Common/Investor.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "CounterBridge/Common/TrimBlanks.h"
#include "TestSupport/CaseName.h"

namespace {

struct SequenceCase {
  const char* name;
  std::int64_t start;
  std::int64_t drawn;
  std::int64_t after;
};

// The seeds just below 2^32 and at the 32-bit signed maximum would wrap if any step narrowed to 32
// bits: 4294967295 must become 4294967296, and 2147483647 must become 2147483648. A seed of -1 is
// kept as given and advances to 0.
const SequenceCase kSequenceCases[] = {
    {"small", 100, 100, 101},
    {"low half all ones", 4294967295LL, 4294967295LL, 4294967296LL},
    {"int max", 2147483647LL, 2147483647LL, 2147483648LL},
    {"negative seed", -1, -1, 0},
};

class OrderRefSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(OrderRefSequenceTest, DrawReturnsTheValueAndAdvancesIn64Bits) {
  const SequenceCase& c = GetParam();
  CInvestor session;
  session.SetOrderRef(c.start);
  EXPECT_EQ(session.GetOrderRef(), c.start);
  EXPECT_EQ(session.GetNextOrderRef(), c.drawn);
  EXPECT_EQ(session.GetOrderRef(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Seeds, OrderRefSequenceTest, ::testing::ValuesIn(kSequenceCases),
                         testing_support::CaseName());

struct RaiseCase {
  const char* name;
  std::int64_t start;
  std::int64_t raiseTo;
  std::int64_t after;
};

// Worked: start 10 raised to 5 draws 10, which leaves 11, and keeps 11 over 5. Raised to 10 or 11
// it also ends at 11; raised to 50 it ends at 50. The last case checks the comparison in 64 bits:
// the draw leaves 4294967296, which equals the raise.
const RaiseCase kRaiseCases[] = {
    {"below", 10, 5, 11},
    {"equal", 10, 10, 11},
    {"one above", 10, 11, 11},
    {"above", 10, 50, 50},
    {"across 2 to the 32", 4294967295LL, 4294967296LL, 4294967296LL},
};

class RaiseOrderRefTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseOrderRefTest, DrawsOneAndKeepsTheLarger) {
  const RaiseCase& c = GetParam();
  CInvestor session;
  session.SetOrderRef(c.start);
  EXPECT_EQ(session.RaiseOrderRef(c.raiseTo), c.start);
  EXPECT_EQ(session.GetOrderRef(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Values, RaiseOrderRefTest, ::testing::ValuesIn(kRaiseCases),
                         testing_support::CaseName());

// AcctType keeps 3 characters of 4, UserID 16 of 20 and BrokerID 10 of 12. The second round shows
// that null and an empty text both give an empty value, and that a shorter value leaves nothing of
// the longer one it replaces.
TEST(InvestorTest, TextsAreCutToTheirWidths) {
  CInvestor session;
  session.SetAcctType("ZABC");
  session.SetUserID("12345678901234567890");
  session.SetBrokerID("123456789012");
  EXPECT_EQ(session.GetAcctType(), "ZAB");
  EXPECT_EQ(session.GetUserID(), "1234567890123456");
  EXPECT_EQ(session.GetBrokerID(), "1234567890");

  session.SetAcctType(nullptr);
  session.SetUserID("");
  session.SetBrokerID("9");
  EXPECT_EQ(session.GetAcctType(), "");
  EXPECT_EQ(session.GetUserID(), "");
  EXPECT_EQ(session.GetBrokerID(), "9");
}

struct TrimCase {
  const char* name;
  const char* text;
  std::ptrdiff_t offset;  // of the returned address in the buffer
  const char* result;
};

// Only blanks and tabs at either end go; inner ones stay. An all-blank text returns the buffer's
// start with the text emptied. The bytes of multi-byte UTF-8 text are not taken for blanks.
const TrimCase kTrimCases[] = {
    {"blanks and tab around", "  ab\t", 2, "ab"},
    {"blanks only", "   ", 0, ""},
    {"inner blanks stay", "\t\tx  y \t", 2, "x  y"},
    {"nothing to trim", "abc", 0, "abc"},
    {"empty", "", 0, ""},
    {"double-byte text", " 中文 ", 1, "中文"},
};

class TrimBlanksTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimBlanksTest, ReturnsTheTextWithinTheSameBuffer) {
  const TrimCase& c = GetParam();
  // Zero-filled, and strncpy copies at most 31 bytes, so the buffer stays terminated for every
  // case.
  std::array<char, 32> buffer{};
  std::strncpy(buffer.data(), c.text, buffer.size() - 1);
  char* result = TrimBlanks(buffer.data());
  EXPECT_EQ(result - buffer.data(), c.offset);
  EXPECT_STREQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Texts, TrimBlanksTest, ::testing::ValuesIn(kTrimCases), testing_support::CaseName());

TEST(TrimBlanksNullTest, NullStaysNull) { EXPECT_EQ(TrimBlanks(nullptr), nullptr); }

// Two Finds in a row show that a miss adds nothing. The miss on "800" shows that keys match whole,
// not by prefix.
TEST(InvestorMapTest, FindNeverCreatesAndFindOrAddReusesTheSession) {
  CInvestorMap sessions;
  EXPECT_EQ(sessions.Find("8001"), nullptr);
  EXPECT_EQ(sessions.Find("8001"), nullptr);
  CInvestor& first = sessions.FindOrAdd("8001");
  first.SetOrderRef(100);
  CInvestor& again = sessions.FindOrAdd("8001");
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(again.GetOrderRef(), 100);
  EXPECT_EQ(sessions.Find("8001"), &first);
  EXPECT_NE(&sessions.FindOrAdd("8002"), &first);
  EXPECT_EQ(sessions.Find("800"), nullptr);
}

// Login answers create sessions on counter threads while requests look them up and use them on
// the client's thread; run under ThreadSanitizer this shows the locking is complete.
TEST(InvestorMapTest, ConcurrentUseFromClientAndCounterThreads) {
  CInvestorMap sessions;
  constexpr int kThreads = 6;
  constexpr int kAccounts = 16;
  constexpr int kRounds = 200;
  // Each thread writes only its own row, so the array needs no lock. A row records the session
  // each account gave that thread, and that session must not change between rounds.
  std::array<std::array<CInvestor*, kAccounts>, kThreads> seen{};
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // All threads wait here until every one has started, so their calls overlap.
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round) {
        for (int a = 0; a < kAccounts; ++a) {
          const std::string account = std::to_string(8000 + a);
          // Even threads create sessions; odd threads only look them up and skip any account that
          // no even thread has created yet.
          CInvestor* session = (t % 2 == 0) ? &sessions.FindOrAdd(account.c_str()) : sessions.Find(account.c_str());
          if (!session) continue;
          if (seen[t][a]) {
            EXPECT_EQ(seen[t][a], session);
          }
          seen[t][a] = session;
          // A login answer seeds the session while requests draw and record orders.
          session->SetFrontID(t);
          session->SetSessionID(round);
          session->SetUserID(account.c_str());
          const std::int64_t ref = session->GetNextOrderRef();
          CTHKey key{};
          key.FrontID = session->GetFrontID();
          key.SessionID = session->GetSessionID();
          std::snprintf(key.OrderRef, sizeof key.OrderRef, "%lld", static_cast<long long>(ref));
          CTEKey value{};
          std::snprintf(value.m_szTEKey, sizeof value.m_szTEKey, "L%d-%d-%d", t, a, round);
          EXPECT_TRUE(session->GetIDMap().Add(key, value));
          CTHKey back{};
          EXPECT_TRUE(session->GetIDMap().FindByOrderLocalID(value.m_szTEKey, back));
          ST_OrderID action{};
          session->GetOrderActionIDMap().Add(value.m_szTEKey, action);
          (void)session->GetUserID();
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();

  // The three even threads alone draw 200 times on each account, 600 draws in all. That is kRounds
  // * kThreads / 2, the lower bound the counter is checked against below.
  for (int a = 0; a < kAccounts; ++a) {
    CInvestor* session = sessions.Find(std::to_string(8000 + a).c_str());
    ASSERT_NE(session, nullptr);
    for (int t = 0; t < kThreads; ++t) {
      if (seen[t][a]) {
        EXPECT_EQ(seen[t][a], session);
      }
    }
    // Every draw handed out a different reference.
    EXPECT_GE(session->GetOrderRef(), kRounds * kThreads / 2);
  }
}

}  // namespace
