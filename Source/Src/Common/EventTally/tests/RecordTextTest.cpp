/*
 * Tests the record text layer. MakeRecord builds a record from caller fields and the clock's time,
 * WriteRecordText frames the record as "8=1.0", "9=<body length>", the body and "10=<checksum>",
 * and RecordTextLength of MeasureBody predicts the framed length. ParseRecordText reads a text
 * back. It drops the format tags and refuses any malformed text, leaving the target record
 * unchanged.
 */
#include "EventTally/RecordText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FramedRecord.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ManualClock.h"

using namespace eventtally;
using namespace std::string_literals;
using eventtally_test::Framed;

namespace {

// 2019-12-16 09:30:00 local; body 18 + 5 bytes, byte sum 153.
const std::string kRecordOf2ab =
    "8=1.0\x01" "9=23\x01" "60=20191216093000\x01" "2=ab\x01" "10=153\x01"s;

// Flattens a record's fields into (tag, value) pairs for gmock matchers.
std::vector<std::pair<unsigned, std::string>> Pairs(const BARecord& record) {
  std::vector<std::pair<unsigned, std::string>> out;
  for (const _BA_FIELD& f : record.fields) out.emplace_back(f.nTag, f.strValue);
  return out;
}

TEST(RecordText, FixedClockGivesTheExactBytes) {
  testing_support::ManualClock clock;
  const BARecord record = MakeRecord({{2, "ab"}}, clock.UnixMilliseconds());
  EXPECT_EQ(WriteRecordText(record), kRecordOf2ab);
  // The measured length must equal the length actually written.
  EXPECT_EQ(RecordTextLength(MeasureBody(record)), kRecordOf2ab.size());
}

TEST(RecordText, TimeStampComesFirstAndOnlyStorableFieldsFollowInOrder) {
  testing_support::ManualClock clock;
  clock.SetLocalTime(2024, 2, 29, 23, 59, 58);
  // Tags 5 to 10 are dropped, and so is the caller's own field 60, which is replaced by the
  // clock's stamp. Empty values are dropped, as are values that contain an SOH or a NUL byte. Tags
  // 0, 11, 61 and the largest unsigned tag keep their order, including non-ASCII values.
  const std::list<_BA_FIELD> fields = {
      {5, "count"},  {6, "x"},       {7, "y"},         {8, "v"},        {9, "99"},
      {10, "1"},     {60, "stamp"},  {3, ""},          {4, "so\x01h"},  {4, "nu\0l"s},
      {1, "a=b"},    {11, "eleven"}, {61, "\xD5\xFD"}, {0, "zero"},     {4294967295u, "max"},
  };
  EXPECT_THAT(Pairs(MakeRecord(fields, clock.UnixMilliseconds())),
              ::testing::ElementsAre(std::pair{60u, "20240229235958"s}, std::pair{1u, "a=b"s},
                                     std::pair{11u, "eleven"s}, std::pair{61u, "\xD5\xFD"s},
                                     std::pair{0u, "zero"s}, std::pair{4294967295u, "max"s}));
}

TEST(RecordText, ParsingGivesBackTheStoredFieldsAndDropsTheFormatTags) {
  BARecord record;
  // The format tags 8, 9 and 10 are consumed, and only the stamp and field 2 remain.
  ASSERT_TRUE(ParseRecordText(kRecordOf2ab, record));
  EXPECT_THAT(Pairs(record), ::testing::ElementsAre(std::pair{60u, "20191216093000"s}, std::pair{2u, "ab"s}));

  // Fields outside the body are kept too; 5 to 8 are dropped wherever they stand.
  ASSERT_TRUE(ParseRecordText("7=x\x01" "3=pre\x01" + Framed("1=ab\x01") + "6=y\x01" "4=post\x01", record));
  EXPECT_THAT(Pairs(record), ::testing::ElementsAre(std::pair{3u, "pre"s}, std::pair{1u, "ab"s},
                                                    std::pair{4u, "post"s}));
}

struct BadRecord {
  const char* name;
  std::string text;
};
void PrintTo(const BadRecord& c, std::ostream* os) { *os << c.name; }

class RecordRefusal : public ::testing::TestWithParam<BadRecord> {};

// Starts the target with one field, so a refused parse can be seen to leave it untouched.
TEST_P(RecordRefusal, IsRefusedAndLeavesTheTargetAlone) {
  BARecord record;
  record.fields.push_back({1, "kept"});
  EXPECT_FALSE(ParseRecordText(GetParam().text, record));
  ASSERT_EQ(record.fields.size(), 1u);
  EXPECT_EQ(record.fields.front().strValue, "kept");
}

// Replaces only the first occurrence of `from`.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// 409 is 153 + 256, so the checksum agrees modulo 256 but is still refused. A length of "+23" has
// a sign and is refused. 4294967298 is 2^32 + 2, one step beyond a 32-bit tag. Tags 9 and 10 must
// each appear once, with 9 first, and no bytes may follow the checksum field.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordRefusal,
    ::testing::Values(
        BadRecord{"empty", ""}, BadRecord{"checksum_plus_one", Replace(kRecordOf2ab, "10=153", "10=154")},
        BadRecord{"checksum_minus_one", Replace(kRecordOf2ab, "10=153", "10=152")},
        BadRecord{"checksum_over_255", Replace(kRecordOf2ab, "10=153", "10=409")},
        BadRecord{"length_plus_one", Replace(kRecordOf2ab, "9=23", "9=24")},
        BadRecord{"length_minus_one", Replace(kRecordOf2ab, "9=23", "9=22")},
        BadRecord{"length_not_a_number", Replace(kRecordOf2ab, "9=23", "9=+23")},
        BadRecord{"length_missing", Replace(kRecordOf2ab, "9=23\x01", "")},
        BadRecord{"length_repeated", Replace(kRecordOf2ab, "9=23\x01", "9=23\x01" "9=23\x01")},
        BadRecord{"checksum_missing", Replace(kRecordOf2ab, "10=153\x01", "")},
        BadRecord{"checksum_before_length", "8=1.0\x01" "10=0\x01" "9=0\x01"},
        BadRecord{"checksum_repeated", kRecordOf2ab + "10=153\x01"},
        BadRecord{"field_without_equals", Framed("2ab\x01")},
        BadRecord{"tag_empty", Framed("=ab\x01")},
        BadRecord{"tag_not_a_number", Framed("x=ab\x01")},
        BadRecord{"tag_over_32_bits", Framed("4294967298=ab\x01")},
        BadRecord{"trailing_bytes_without_soh", kRecordOf2ab + "11=zz"},
        BadRecord{"trailing_bytes_without_equals", kRecordOf2ab + "zz"}),
    testing_support::CaseName{});

}  // namespace
