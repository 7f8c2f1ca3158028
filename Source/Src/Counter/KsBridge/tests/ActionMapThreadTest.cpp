// The action map's find-and-remove is one locked step: two threads that look up the same key
// never both get the same entry (also run under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "KsBridge/Common/Session.h"
#include "Win32/FixedText.h"

namespace {

// The entry's m_szTEKey holds n as decimal text, so the thread that takes the entry can recover n
// with stoi.
ST_OrderID Action(int n) {
  ST_OrderID action{};
  fixed_text::SetText(action.m_szTEKey, std::to_string(n));
  return action;
}

// Two adds under one key are both kept and come back in insertion order. Each Find removes what it
// returns, so the third Find fails, and an unknown key also fails.
TEST(KsActionMap, EachAddedActionIsFoundOnce) {
  COrderActionIDMap map;
  map.Add("SHFE100", Action(1));
  map.Add("SHFE100", Action(2));
  ST_OrderID found{};
  ASSERT_TRUE(map.Find("SHFE100", found));
  EXPECT_EQ(fixed_text::Text(found.m_szTEKey), "1");
  ASSERT_TRUE(map.Find("SHFE100", found));
  EXPECT_EQ(fixed_text::Text(found.m_szTEKey), "2");
  EXPECT_FALSE(map.Find("SHFE100", found));
  EXPECT_FALSE(map.Find("never", found));
}

// The 2000 entries share one key. The barrier releases both threads together so their Find calls
// contend, and each thread records the numbers it took.
TEST(KsActionMap, RacingThreadsNeverShareAnEntry) {
  constexpr int kEntries = 2000;
  COrderActionIDMap map;
  for (int i = 0; i < kEntries; ++i) map.Add("DCE7", Action(i));
  std::vector<std::vector<int>> takenBy(2);
  std::barrier start(2);
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      ST_OrderID found{};
      while (map.Find("DCE7", found)) takenBy[t].push_back(std::stoi(std::string(fixed_text::Text(found.m_szTEKey))));
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::set<int> all(takenBy[0].begin(), takenBy[0].end());
  all.insert(takenBy[1].begin(), takenBy[1].end());
  // Equal counts together with 2000 distinct numbers show that no entry was lost and none went to
  // both threads.
  EXPECT_EQ(takenBy[0].size() + takenBy[1].size(), static_cast<std::size_t>(kEntries));
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kEntries)) << "an entry went to both threads";
}

}  // namespace
