// Quote pushes reach the registered observers on the UI thread, and never one that left.
#include <thread>

#include "TradeCore/SymbolQuoteDataObserver.h"
#include "TestSupport/TradeCoreFixture.h"

namespace {

// Logs each call as "kind symbol", keeps the last price when the push carries one, and flags any
// call made off the thread that built it. onCall runs after each call so that a test can act in
// the middle of a round.
class RecordingObserver : public SymbolQuoteDataObserver {
 public:
  void RecvNewMemory(const CMemoryInfo& info) override { Record("new", info); }
  void RecvMemoryRecovery(const CMemoryInfo& info) override { Record("recovery", info); }

  std::vector<std::string> calls;
  std::vector<double> lastPrices;
  bool onOtherThread = false;
  std::function<void()> onCall;

 private:
  void Record(const char* kind, const CMemoryInfo& info) {
    calls.push_back(std::string(kind) + " " + info.m_strSymbol.str());
    onOtherThread |= std::this_thread::get_id() != uiThread_;
    double price = 0;
    if (FindK9Value(info.m_vecData.GetK9DataVec(), quote_items::kLastPrice, price)) lastPrices.push_back(price);
    if (onCall) onCall();
  }
  // Captured at construction, which here is on the test thread that later pumps.
  std::thread::id uiThread_ = std::this_thread::get_id();
};

CMemoryInfo Quote(const char* symbol, double lastPrice) {
  CMemoryInfo info;
  info.m_cMarket = 9;
  info.m_strSymbol = symbol;
  info.m_vecData.Add(K9Format(quote_items::kLastPrice, lastPrice));
  return info;
}

// Publishes from another thread, as the quote side does.
void PublishFromFeedThread(const CMemoryInfo& info, bool recovery = false) {
  // Joining before returning means the push has been handed over before the test goes on, though
  // no observer has been called yet.
  std::thread feed([&] { tradecore::PublishQuote(info, recovery); });
  feed.join();
}

class QuoteObserverTest : public TradeCoreTest {
 protected:
  void Register(RecordingObserver& observer, std::vector<const char*> symbols) {
    std::vector<CSymbolInfo> keys;
    for (const char* symbol : symbols) keys.emplace_back(9, symbol);
    // Every symbol is registered under market 9, and the last argument is left empty.
    C_ObserVerRegisterSymbol(nullptr, &observer, keys, {});
  }
  // Observers are called only during this call, on the test thread.
  void Pump() { windows.Take(0); }
};

TEST_F(QuoteObserverTest, PushesReachTheObserversOfTheSymbolOnTheUiThread) {
  RecordingObserver panel, positions;
  Register(panel, {"cu2001"});
  Register(positions, {"al2002"});
  Register(positions, {"cu2001"});  // registrations add up

  PublishFromFeedThread(Quote("cu2001", 47010));
  PublishFromFeedThread(Quote("al2002", 14000), true);
  // No observer has zn2003, so this push reaches nobody.
  PublishFromFeedThread(Quote("zn2003", 18000));
  EXPECT_TRUE(panel.calls.empty()) << "called on the feed's thread";
  Pump();

  EXPECT_EQ(panel.calls, (std::vector<std::string>{"new cu2001"}));
  EXPECT_EQ(panel.lastPrices, (std::vector<double>{47010}));
  // Two registrations of different symbols add up. Calls arrive in publish order.
  EXPECT_EQ(positions.calls, (std::vector<std::string>{"new cu2001", "recovery al2002"}));
  EXPECT_FALSE(panel.onOtherThread || positions.onOtherThread);
}

TEST_F(QuoteObserverTest, AnObserverThatLeftGetsNoPushAlreadyOnItsWay) {
  RecordingObserver leaving, staying;
  Register(leaving, {"cu2001"});
  Register(staying, {"cu2001"});
  PublishFromFeedThread(Quote("cu2001", 1));
  // Unregistered after its push was published but before the pump, so that push is never delivered
  // to it.
  C_ObserVerUnRegisterSymbol(nullptr, &leaving);
  {
    auto destroyed = std::make_unique<RecordingObserver>();
    Register(*destroyed, {"cu2001"});
    PublishFromFeedThread(Quote("cu2001", 2));
  }  // its destructor ends its registration
  Pump();
  EXPECT_TRUE(leaving.calls.empty());
  EXPECT_EQ(staying.calls.size(), 2u);
}

TEST_F(QuoteObserverTest, AnObserverUnregisteredDuringARoundIsSkipped) {
  RecordingObserver first, second;
  Register(first, {"cu2001"});
  Register(second, {"cu2001"});
  // Whichever is called first unregisters the other.
  first.onCall = [&] { C_ObserVerUnRegisterSymbol(nullptr, &second); };
  second.onCall = [&] { C_ObserVerUnRegisterSymbol(nullptr, &first); };
  PublishFromFeedThread(Quote("cu2001", 1));
  Pump();
  // Whichever observer is called first removes the other, so exactly one call is made in total.
  EXPECT_EQ(first.calls.size() + second.calls.size(), 1u);
}

}  // namespace
