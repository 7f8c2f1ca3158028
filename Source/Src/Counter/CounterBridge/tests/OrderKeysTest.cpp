/*
 * Tests the order key types: CTHKey ordering and equality, and CIDMap, which maps a CTHKey to a
 * CTEKey and finds a key again by its local id. It also tests COrderActionIDMap, which keeps order
 * actions under a text key, and OrderActionKey, which builds that key from an exchange and a
 * system id. Keys are built with strncpy into zeroed structs, so every text field is terminated. A
 * randomized history checks the local-id search against a std::map walk.
 */
#include "CounterBridge/Common/OrderKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

#include "TestSupport/CaseName.h"

namespace {

// strncpy writes at most one byte less than the field, into a zeroed key, so OrderRef stays
// terminated even when orderRef is too long.
CTHKey Key(int front, int session, const char* orderRef) {
  CTHKey key{};
  key.FrontID = front;
  key.SessionID = session;
  std::strncpy(key.OrderRef, orderRef, sizeof key.OrderRef - 1);
  return key;
}

// Same construction for CTEKey. The exchange defaults to "SHFE" and the system id to an empty
// text.
CTEKey Identity(const char* localId, const char* exchange = "SHFE", const char* sysId = "") {
  CTEKey value{};
  std::strncpy(value.m_szTEKey, localId, sizeof value.m_szTEKey - 1);
  std::strncpy(value.ExchangeID, exchange, sizeof value.ExchangeID - 1);
  std::strncpy(value.OrderSysID, sysId, sizeof value.OrderSysID - 1);
  return value;
}

struct KeyOrderCase {
  const char* name;
  CTHKey lower;
  CTHKey higher;
};

// Each case lists the lower key first. OrderRef decides first and compares as text, so "10" < "9".
// Bytes above 0x7F count as unsigned, so they sort after 'z'. FrontID and then SessionID compare
// as signed ints, so -1 < 1 and -5 < 5.
const KeyOrderCase kKeyOrderCases[] = {
    {"OrderRef before FrontID", Key(9, 9, "1"), Key(1, 1, "2")},
    {"OrderRef compared as text", Key(1, 1, "10"), Key(1, 1, "9")},
    {"OrderRef bytes unsigned", Key(1, 1, "z"), Key(1, 1, "\xB0\xA1")},
    {"FrontID before SessionID", Key(1, 9, "1"), Key(2, 1, "1")},
    {"FrontID signed", Key(-1, 1, "1"), Key(1, 1, "1")},
    {"SessionID alone", Key(1, 1, "1"), Key(1, 2, "1")},
    {"SessionID signed", Key(1, -5, "1"), Key(1, 5, "1")},
};

class CTHKeyOrderTest : public ::testing::TestWithParam<KeyOrderCase> {};

TEST_P(CTHKeyOrderTest, OrdersByOrderRefThenFrontThenSession) {
  const KeyOrderCase& c = GetParam();
  EXPECT_TRUE(c.lower < c.higher);
  EXPECT_FALSE(c.higher < c.lower);
  EXPECT_FALSE(c.lower == c.higher);
}

INSTANTIATE_TEST_SUITE_P(Pairs, CTHKeyOrderTest, ::testing::ValuesIn(kKeyOrderCases),
                         testing_support::CaseName());

// Equality and lookup read OrderRef only up to its terminator. Byte 5 lies past the terminator of
// "77", so changing it leaves the keys equal, and each finds the other's entry.
TEST(CTHKeyTest, BytesAfterTheTerminatorDoNotMatter) {
  CTHKey a = Key(1, 2, "77");
  CTHKey b = Key(1, 2, "77");
  b.OrderRef[5] = 'x';
  EXPECT_TRUE(a == b);
  CIDMap map;
  ASSERT_TRUE(map.Add(a, Identity("L1")));
  CTEKey found{};
  EXPECT_TRUE(map.Find(b, found));
}

// Add refuses an empty OrderRef or an empty local id and stores nothing. Adding an equal key
// replaces the whole value, keeping the leading spaces of the system id. The replaced local id
// "L1" then no longer maps back to the key.
TEST(CIDMapTest, AddReplacesAnEqualKeyAndRefusesEmptyTexts) {
  CIDMap map;
  CTEKey found{};
  EXPECT_FALSE(map.Add(Key(1, 2, ""), Identity("L1")));
  EXPECT_FALSE(map.Add(Key(1, 2, "5"), Identity("")));
  EXPECT_FALSE(map.Find(Key(1, 2, "5"), found));
  CTHKey byLocal{};
  EXPECT_FALSE(map.FindByOrderLocalID("L1", byLocal));

  ASSERT_TRUE(map.Add(Key(1, 2, "5"), Identity("L1", "SHFE")));
  ASSERT_TRUE(map.Add(Key(1, 3, "5"), Identity("L2", "DCE")));
  ASSERT_TRUE(map.Add(Key(1, 2, "5"), Identity("L3", "CZCE", "  123")));
  ASSERT_TRUE(map.Find(Key(1, 2, "5"), found));
  EXPECT_STREQ(found.m_szTEKey, "L3");
  EXPECT_STREQ(found.ExchangeID, "CZCE");
  EXPECT_STREQ(found.OrderSysID, "  123");
  ASSERT_TRUE(map.Find(Key(1, 3, "5"), found));
  EXPECT_STREQ(found.m_szTEKey, "L2");
  EXPECT_FALSE(map.Find(Key(1, 2, ""), found));
  EXPECT_FALSE(map.Find(Key(2, 2, "5"), found));

  // The replaced local id no longer leads to the key; the new one does.
  EXPECT_FALSE(map.FindByOrderLocalID("L1", byLocal));
  ASSERT_TRUE(map.FindByOrderLocalID("L3", byLocal));
  EXPECT_TRUE(byLocal == Key(1, 2, "5"));
}

// Two keys carry the local id "SAME". The search returns the smallest one in CTHKey order,
// Key(2,1,"10"), because OrderRef is compared before FrontID. Only exact matches count: null,
// empty, the prefix "SAM" and the longer "SAMEX" all fail.
TEST(CIDMapTest, FindByOrderLocalIDGivesTheFirstMatchInKeyOrder) {
  CIDMap map;
  ASSERT_TRUE(map.Add(Key(1, 1, "9"), Identity("SAME")));
  ASSERT_TRUE(map.Add(Key(2, 1, "10"), Identity("SAME")));
  ASSERT_TRUE(map.Add(Key(1, 1, "10"), Identity("OTHER")));
  CTHKey key{};
  ASSERT_TRUE(map.FindByOrderLocalID("SAME", key));
  EXPECT_TRUE(key == Key(2, 1, "10"));  // "10" sorts before "9"

  // Once the first key's local id changes, the next match in key order is found.
  ASSERT_TRUE(map.Add(Key(2, 1, "10"), Identity("MOVED")));
  ASSERT_TRUE(map.FindByOrderLocalID("SAME", key));
  EXPECT_TRUE(key == Key(1, 1, "9"));

  EXPECT_FALSE(map.FindByOrderLocalID(nullptr, key));
  EXPECT_FALSE(map.FindByOrderLocalID("", key));
  EXPECT_FALSE(map.FindByOrderLocalID("SAM", key));
  EXPECT_FALSE(map.FindByOrderLocalID("SAMEX", key));
}

// The indexed search must agree with a walk over the entries in key order, whatever the history
// of additions and replacements.
TEST(CIDMapTest, FindByOrderLocalIDAgreesWithAWalkInKeyOrder) {
  // The fixed seed makes runs repeat. 3000 adds spread over 400 refs, fronts -1 to 1, sessions 0
  // to 2 and 300 local ids, so many adds replace earlier values. The std::map orders by CTHKey's
  // operator<, so its first entry with a local id is the expected answer. Ids L300 to L309 are
  // never added and must not be found.
  std::mt19937 random(20191216);
  CIDMap map;
  std::map<CTHKey, CTEKey> reference;
  const auto localIdOf = [](int n) { return "L" + std::to_string(n); };
  for (int i = 0; i < 3000; ++i) {
    const std::string orderRef = std::to_string(random() % 400);
    const CTHKey key = Key(static_cast<int>(random() % 3) - 1, static_cast<int>(random() % 3), orderRef.c_str());
    const CTEKey value = Identity(localIdOf(static_cast<int>(random() % 300)).c_str());
    ASSERT_TRUE(map.Add(key, value));
    reference[key] = value;
  }
  for (int n = 0; n < 310; ++n) {
    const std::string localId = localIdOf(n);
    const CTHKey* expected = nullptr;
    for (const auto& [key, value] : reference) {
      if (localId == value.m_szTEKey) {
        expected = &key;
        break;
      }
    }
    CTHKey found{};
    ASSERT_EQ(map.FindByOrderLocalID(localId.c_str(), found), expected != nullptr) << localId;
    if (expected) {
      EXPECT_EQ(std::memcmp(&found, expected, sizeof found), 0) << localId;
    }
  }
}

// Five actions stored under one key, interleaved with "DCE1" entries, come back as the oldest,
// "local-0". The key is the exchange followed by the system id with its spaces kept: "SHFE" + "
// 123" gives "SHFE      123". The bare "SHFE" is not a prefix match.
TEST(COrderActionIDMapTest, FindGivesTheOldestActionOfAKey) {
  COrderActionIDMap map;
  ST_OrderID found{};
  EXPECT_FALSE(map.Find("SHFE123", found));
  const char exchangeID[9] = "SHFE";
  const char orderSysID[21] = "      123";
  const std::string key = OrderActionKey(exchangeID, orderSysID);
  EXPECT_EQ(key, "SHFE      123");
  for (int i = 0; i < 5; ++i) {
    map.Add("DCE1", ST_OrderID{});
    ST_OrderID action{};
    std::snprintf(action.m_szTEKey, sizeof action.m_szTEKey, "local-%d", i);
    map.Add(key, action);
  }
  ASSERT_TRUE(map.Find(key, found));
  EXPECT_STREQ(found.m_szTEKey, "local-0");
  EXPECT_FALSE(map.Find("SHFE", found));
}

// The two fields fill their arrays with no terminator, and OrderActionKey reads each only to its
// width. It yields "CFFE123", leaving out the "XYZ" stored after them.
TEST(OrderActionKeyTest, ReadsUnterminatedFieldsOnlyToTheirWidth) {
  struct {
    char ExchangeID[4] = {'C', 'F', 'F', 'E'};
    char OrderSysID[3] = {'1', '2', '3'};
    char after[4] = "XYZ";
  } record;
  EXPECT_EQ(OrderActionKey(record.ExchangeID, record.OrderSysID), "CFFE123");
}

}  // namespace
