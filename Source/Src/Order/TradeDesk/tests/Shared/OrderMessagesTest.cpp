// The window-message table: numbers, names, families and ownership, and the registered texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "TradeDesk/OrderMessages.h"

namespace {

using order_messages::Family;
using order_messages::FindMessage;
using order_messages::kMessages;
using order_messages::MessageInfo;
using order_messages::Owner;
using order_messages::Payload;

// The numbers as offsets from WM_USER, by name.
const std::map<std::string, UINT> kExpectedOffsets = {
    {"WM_ORDERINSERTREQ", 11006},          {"WM_ORDERINSERTRSP", 11007},
    {"WM_ORDERRTN", 11008},                {"WM_TRADERTN", 11009},
    {"WM_ORDERACTIONREQ", 11010},          {"WM_ORDERACTIONRSP", 11011},
    {"WM_AMERICAOPTEXECINSERTREQ", 11012}, {"WM_AMERICAOPTEXECINSERTRSP", 11013},
    {"WM_AMERICAOPTEXECCANCELREQ", 11014}, {"WM_AMERICAOPTEXECCANCELRSP", 11015},
    {"WM_TRANSFERBANK2FUTURERTN", 11018},  {"WM_TRANSFERFUTURE2BANKRTN", 11019},
    {"WM_AMERICAOPTIONEXECRTN", 11020},    {"WM_AMERICAOPTIONEXECINSERT", 11021},
    {"WM_AMERICAOPTIONEXECACTION", 11022}, {"WM_ORDERPRICEAGENT", 11024},
    {"WM_SENDORDERBYPRICE", 11025},        {"WM_SENDORDERBYITEMNO", 11026},
    {"WM_MEMORYRECOVERY", 11027},          {"WM_REGISTERINSTRUMENT", 11028},
    {"WM_UNREGISTERINSTRUMENT", 11029},    {"WM_REGISTERINSTRUMENTS", 11030},
    {"WM_SENDSELFORDERSTATUS", 11031},     {"WM_CATCHPRICEORDERACTIONRSP", 11032},
    {"WM_CATCHPRICEORDERRTN", 11033},      {"WM_RSPQUERYEXECOPT", 11034},
    {"WM_CLEAROPTIONMODE", 11036},         {"WM_SHOWWAITCURSOR", 11037},
    {"WM_CATCHPRICEORDERINSERTRSP", 11038}, {"WM_SENDGUITAIEXCHANGE", 11039},
    {"WM_LISTCTRL_DBLCLK", 11039},         {"WM_POSITIONFINISHED", 11040},
    {"WM_LISTCTRL_SELCHANGE", 11040},      {"WM_POSITIONDETAILFINISHED", 11041},
    {"WM_QUERYBANKBALARSP", 11043},        {"WM_LISTCTRL_CELLBTN", 11045},
    {"WM_LOCALNOTICEINSERT", 11045},       {"WM_TRANSFERBANKRSP", 11046},
};

// Checks the whole table against kExpectedOffsets by name, so a renumbered, renamed, missing or
// extra message fails here, and the listed gaps keep unused numbers free.
TEST(OrderMessages, EveryNameHasItsNumberAndTheGapsStayUnused) {
  std::map<std::string, UINT> offsets;
  for (const MessageInfo& info : kMessages) {
    // emplace returns false for a name seen a second time, so a repeated row fails with its name;
    // subtracting kUserBase turns each stored number back into an offset, e.g. WM_ORDERRTN stored
    // as kUserBase + 11008 becomes 11008.
    EXPECT_TRUE(offsets.emplace(info.name, info.number - order_messages::kUserBase).second) << info.name;
  }
  // Map equality compares names and offsets together, so a missing row, an extra row and a shifted
  // number all fail in this one check.
  EXPECT_EQ(offsets, kExpectedOffsets);
  // None of these offsets appears in kExpectedOffsets; every row is scanned for each one, so no
  // message may take a number in a gap.
  for (UINT unused : {11016u, 11017u, 11023u, 11035u, 11042u, 11044u}) {
    for (const MessageInfo& info : kMessages) EXPECT_NE(info.number, order_messages::kUserBase + unused) << info.name;
  }
  // The comparator is strict, so equal neighbours pass and the shared numbers checked below stay
  // allowed, while any row out of ascending order fails.
  EXPECT_TRUE(std::is_sorted(std::begin(kMessages), std::end(kMessages),
                             [](const MessageInfo& a, const MessageInfo& b) { return a.number < b.number; }));
  // The named constants are the numbers of the table.
  EXPECT_EQ(FindMessage(WM_ORDERRTN, Family::ClientOrder)->name, std::string("WM_ORDERRTN"));
  // 0x0400 is WM_USER; comparing with the literal sum rather than kUserBase keeps a wrong base
  // from cancelling itself out.
  EXPECT_EQ(WM_TRANSFERBANKRSP, 0x0400u + 11046u);
}

TEST(OrderMessages, ANumberMeansOneThingToEachFamily) {
  // Rows are grouped by number to find the shared ones; the pointers stay valid because they point
  // into the static kMessages.
  std::map<UINT, std::vector<const MessageInfo*>> byNumber;
  for (const MessageInfo& info : kMessages) byNumber[info.number].push_back(&info);
  std::set<UINT> twoMeanings;
  for (const auto& [number, infos] : byNumber) {
    if (infos.size() == 1) continue;
    twoMeanings.insert(number - order_messages::kUserBase);
    // ASSERT stops at a number with three or more meanings, because the family checks that follow
    // compare only two rows.
    ASSERT_EQ(infos.size(), 2u) << number;
    EXPECT_NE(infos[0]->family, infos[1]->family) << infos[0]->name << " and " << infos[1]->name;
    // The second meaning always belongs to the list control's notifications.
    EXPECT_TRUE(infos[0]->family == Family::ListControl || infos[1]->family == Family::ListControl);
  }
  // Exactly three offsets are shared, and they are the three that appear twice in
  // kExpectedOffsets.
  EXPECT_EQ(twoMeanings, (std::set<UINT>{11039, 11040, 11045}));

  // The family decides which row a shared number means: 11040 is WM_POSITIONFINISHED to
  // ClientOrder and WM_LISTCTRL_SELCHANGE to ListControl.
  EXPECT_EQ(FindMessage(WM_POSITIONFINISHED, Family::ClientOrder)->name, std::string("WM_POSITIONFINISHED"));
  EXPECT_EQ(FindMessage(WM_LISTCTRL_SELCHANGE, Family::ListControl)->name, std::string("WM_LISTCTRL_SELCHANGE"));
  EXPECT_EQ(FindMessage(WM_LOCALNOTICEINSERT, Family::LocalNotice)->name, std::string("WM_LOCALNOTICEINSERT"));
  // A family with no row for the number gets nullptr, never another family's row.
  EXPECT_EQ(FindMessage(WM_LOCALNOTICEINSERT, Family::ClientOrder), nullptr);
  EXPECT_EQ(FindMessage(WM_ORDERRTN, Family::ListControl), nullptr);
}

TEST(OrderMessages, OwnershipMatchesWhatTheMessageCarries) {
  for (const MessageInfo& info : kMessages) {
    // Counts as carrying when either parameter has a payload kind other than None.
    const bool carries = info.wParam != Payload::None || info.lParam != Payload::None;
    switch (info.owner) {
      // A message that carries nothing has nothing for anyone to free.
      case Owner::Nobody:
        EXPECT_FALSE(carries) << info.name;
        break;
      // Receiver or Sender ownership is only allowed on a message that carries something.
      case Owner::Receiver:
      case Owner::Sender:
        EXPECT_TRUE(carries) << info.name;
        break;
    }
    // Records that pass through TradeCore's registered windows are posted heap copies, of types
    // the record table names (TradeCore copies and frees by it; the windows take by it).
    if (info.family == Family::ClientOrder && carries) {
      // Every carrying ClientOrder message hands its data to the receiver, and each of its two
      // parameters is either None or a record kind.
      EXPECT_EQ(info.owner, Owner::Receiver) << info.name;
      for (Payload kind : {info.wParam, info.lParam}) {
        EXPECT_TRUE(kind == Payload::None || order_messages::IsRecord(kind)) << info.name;
      }
    }
  }
  // Neither None nor Other is a record, so the record check above cannot pass just because a
  // parameter is empty.
  for (Payload kind : {Payload::None, Payload::Other}) EXPECT_FALSE(order_messages::IsRecord(kind));
  // Spot checks of actual kinds: an insert response carries the response info in wParam and the
  // input order in lParam.
  const MessageInfo* insertRsp = FindMessage(WM_ORDERINSERTRSP, Family::ClientOrder);
  EXPECT_EQ(insertRsp->wParam, Payload::RspInfo);
  EXPECT_EQ(insertRsp->lParam, Payload::InputOrder);
  EXPECT_EQ(FindMessage(WM_ORDERRTN, Family::ClientOrder)->lParam, Payload::Order);
  EXPECT_EQ(FindMessage(WM_TRADERTN, Family::ClientOrder)->lParam, Payload::Trade);
}

TEST(OrderMessages, RegisteredTextsAreDistinctWithoutRegardToCase) {
  // RegisterWindowMessage compares texts without case: two texts that differ only in case would
  // be one message.
  std::set<std::string> folded;
  // Each text is folded to lower case; insert returns false when a folded text is already in the
  // set, so two texts that differ only in case fail on the second one.
  for (const char* text : order_messages::kRegisteredMessages) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(folded.insert(lower).second) << text;
  }
}

TEST(OrderMessages, RegisteredTextsAreIdentifiers) {
  // Peers register the same texts byte for byte: a stray blank or control byte would make another
  // message.
  for (const char* text : order_messages::kRegisteredMessages) {
    const std::string name(text);
    // The empty text is rejected on its own, since all_of is true on an empty range.
    EXPECT_FALSE(name.empty());
    // Any byte other than a letter, digit or underscore fails the text, including blanks and
    // control bytes.
    EXPECT_TRUE(std::all_of(name.begin(), name.end(),
                            [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; }))
        << name;
  }
}

}  // namespace
