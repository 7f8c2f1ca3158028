/*
 * Exercises the archive API end to end, each test in its own temporary working folder: DLLPackfile
 * builds an archive from a source folder or file, DLLUnpackfile restores it, and the tests compare
 * header bytes, the unpacked tree and the returned result codes. Tables of cases drive
 * parameterized suites for option combinations, tampered headers, hostile entry names, undecodable
 * entries and refused parameters. ArchiveBuilder assembles hand-made archives byte by byte for
 * these cases. Many tests also require that no file starting with "_KWTZIP" stays in the working
 * folder after a job, whether it passed or failed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "PackBox/ArchiveJob.h"
#include "PackBox/FileIo.h"
#include "PackBox/LzhufCoder.h"
#include "PackBox/PackBox.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport.h"

namespace {

using packbox_test::PrintTo;

namespace fs = std::filesystem;
using packbox_test::ArchiveBuilder;
using packbox_test::MakeParam;
using packbox_test::ReadBytes;
using packbox_test::ReadTree;
using packbox_test::StreamOf;
using packbox_test::WriteBytes;
using Tree = std::map<std::string, std::string>;

class ArchiveTest : public testing_support::TempDirTest {
 protected:
  // Clears the temp folder set through packbox_SetTempDir before the base fixture tears down, so a
  // test that moved it cannot affect the next one.
  void TearDown() override {
    packbox_SetTempDir("");
    TempDirTest::TearDown();
  }

  // Nested folders, dot-names, an empty file and a binary file.
  static Tree MakeFixtureTree() {
    // Holds only what is expected to come back after unpacking: the dot-named file and the files
    // under a dot-named folder, written below, are left out because packing skips them.
    const Tree packed = {
        {"a.txt", std::string(200, 'a') + "\r\nalpha\r\n"},
        {"bin.dat", packbox_test::RandomBytes(50000, 5)},
        {"empty.dat", ""},
        {"name.with.dots.txt", "dots"},
        {"sub/b.txt", "bravo"},
        {"sub/deeper/c.log", std::string(3000, 'c') + packbox_test::RandomBytes(100, 6)},
    };
    // Every name gets "src/" in front, so the returned keys stay relative to the source folder.
    for (const auto& [name, bytes] : packed) WriteBytes("src/" + name, bytes);
    WriteBytes("src/.hidden", "not packed");
    WriteBytes("src/.dotdir/x.txt", "not packed");
    WriteBytes("src/sub/deeper/.also_hidden", "not packed");
    return packed;
  }

  // Puts folder in front of every key unchanged, so folder must be empty or already end with '/';
  // for example "sub/b.txt" under "logs/" becomes "logs/sub/b.txt".
  static Tree WithFolder(const Tree& tree, const std::string& folder) {
    Tree moved;
    for (const auto& [name, bytes] : tree) moved[folder + name] = bytes;
    return moved;
  }

  // Lists the entries directly in folder whose file name starts with "_KWTZIP", without
  // descending; rfind with position 0 acts as a prefix test.
  static std::vector<std::string> TempLeftovers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().rfind("_KWTZIP", 0) == 0) found.push_back(entry.path().string());
    }
    return found;
  }
};

// XORs every byte from offset from to the end and returns the result as a one-byte string; an
// empty range gives a single zero byte.
std::string Xor(const std::string& bytes, std::size_t from) {
  unsigned char check = 0;
  for (std::size_t i = from; i < bytes.size(); ++i) check ^= static_cast<unsigned char>(bytes[i]);
  return std::string(1, static_cast<char>(check));
}

// With nothing to pack, the archive is only the 25-byte header: a 4-byte little-endian length
// (0x19 = 25), the check byte at offset 4, then 20 bytes of length-prefixed fields ending with the
// solid flag at offset 24, which is zero here.
TEST_F(ArchiveTest, EmptyFolderGivesTheBareHeader) {
  fs::create_directory("empty");
  ASSERT_EQ(DLLPackfile(MakeParam("empty", "out/empty.KWT")), PACK_DONE);
  const std::string archive = ReadBytes("out/empty.KWT");
  const std::string fields = packbox_test::FromHex("0600 4b57545a4950 0900 56312e302e3152303300");
  ASSERT_EQ(archive.size(), 25u);
  EXPECT_EQ(archive.substr(0, 4), std::string("\x19\0\0\0", 4));
  EXPECT_EQ(archive.substr(5), fields);
  // The check byte is the XOR of every byte after it, which here means only the header fields.
  EXPECT_EQ(archive.substr(4, 1), Xor(fields, 0));
  ASSERT_EQ(DLLUnpackfile(MakeParam("out/empty.KWT", "dest")), PACK_DONE);
  EXPECT_TRUE(ReadTree("dest").empty());
}

TEST_F(ArchiveTest, HeaderCarriesTheSolidFlagAndTheCheckByteCoversAll) {
  MakeFixtureTree();
  ASSERT_EQ(DLLPackfile(MakeParam("src", "solid.KWT", "", true, true, true)), PACK_DONE);
  const std::string archive = ReadBytes("solid.KWT");
  // Offset 24 is the last header byte (4 + 1 + 20 - 1), and for a solid archive it holds 1.
  EXPECT_EQ(archive[24], '\x01');
  // Only the low three bytes of the length field are combined and compared with the file size; the
  // fourth byte is not checked.
  EXPECT_EQ(static_cast<unsigned char>(archive[0]) | static_cast<unsigned char>(archive[1]) << 8 |
                static_cast<unsigned char>(archive[2]) << 16,
            archive.size());
  // The check byte covers everything from offset 5 to the end, entry data included, not just the
  // header.
  EXPECT_EQ(archive.substr(4, 1), Xor(archive, 5));
}

TEST_F(ArchiveTest, NamesAreRelativeBehindThePrefixWithBackslashes) {
  MakeFixtureTree();
  ASSERT_EQ(DLLPackfile(MakeParam("src", "named.KWT", "logs")), PACK_DONE);
  const std::string archive = ReadBytes("named.KWT");
  // The first entry starts right after the 25-byte header, with a 2-byte little-endian name length
  // (10 for "logs\a.txt") and then the name, using backslashes and the prefix in front.
  EXPECT_EQ(archive.substr(25, 2 + 10), std::string("\x0a\x00", 2) + "logs\\a.txt");
  EXPECT_NE(archive.find("logs\\sub\\deeper\\c.log"), std::string::npos);
}

// A ".KWT" extension is added to an archive name that has no dot, and packing a single file stores
// it under its bare file name.
TEST_F(ArchiveTest, ArchiveNameWithoutDotGetsKwt) {
  WriteBytes("one.txt", "one");
  ASSERT_EQ(DLLPackfile(MakeParam("one.txt", "out/arch")), PACK_DONE);
  EXPECT_TRUE(fs::exists("out/arch.KWT"));
  ASSERT_EQ(DLLUnpackfile(MakeParam("out/arch.KWT", "dest")), PACK_DONE);
  EXPECT_EQ(ReadTree("dest"), (Tree{{"one.txt", "one"}}));
}

// One row per pack option combination; prefix is placed in front of every stored name when names
// are relative.
struct RoundTripCase {
  const char* name;
  bool solid;
  bool relative;
  bool recurse;
  const char* prefix;
};

// Prefixes are given with and without a trailing backslash, so both spellings must end up as the
// same kind of folder.
const RoundTripCase kRoundTrips[] = {
    {"plain", false, true, true, ""},
    {"solid", true, true, true, ""},
    {"plain_prefix", false, true, true, "logs"},
    {"solid_prefix", true, true, true, "logs\\day1\\"},
    {"plain_full_names", false, false, true, ""},
    {"solid_full_names", true, false, true, ""},
    {"plain_flat", false, true, false, ""},
    {"solid_flat", true, true, false, ""},
};

class ArchiveRoundTrip : public ArchiveTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ArchiveRoundTrip, UnpacksTheSameFilesButNoDotNames) {
  const RoundTripCase& c = GetParam();
  Tree expected = MakeFixtureTree();
  // Without recursion, only files directly in src are packed, so every expected name that contains
  // a '/' is removed.
  if (!c.recurse) std::erase_if(expected, [](const auto& file) { return file.first.find('/') != std::string::npos; });
  // Relative names unpack under the prefix, while full names keep the "src/" part of the path they
  // were packed from.
  std::string folder = c.relative ? std::string(c.prefix) : "src/";
  // For example "logs\\day1\\" becomes "logs/day1/" and "logs" becomes "logs/", matching the
  // folders the files land in.
  std::replace(folder.begin(), folder.end(), '\\', '/');
  if (!folder.empty() && folder.back() != '/') folder += '/';

  ASSERT_EQ(DLLPackfile(MakeParam("src", "box.KWT", c.prefix, c.recurse, c.relative, c.solid)), PACK_DONE);
  // The target ends in a backslash; the files must still land in dest/here.
  ASSERT_EQ(DLLUnpackfile(MakeParam("box.KWT", "dest/here\\")), PACK_DONE);
  EXPECT_EQ(ReadTree("dest/here"), WithFolder(expected, folder));
  EXPECT_TRUE(TempLeftovers(".").empty());
}

INSTANTIATE_TEST_SUITE_P(Archive, ArchiveRoundTrip, ::testing::ValuesIn(kRoundTrips), testing_support::CaseName());

// Each row turns a valid archive into a damaged one, or replaces it outright, and every one must
// be refused.
struct TamperCase {
  const char* name;
  std::string (*tamper)(std::string archive);
};

// Flips bit 0x10 of the byte at offset, so the byte always changes while the length stays the
// same.
std::string FlipAt(std::string archive, std::size_t offset) {
  archive[offset] = static_cast<char>(archive[offset] ^ 0x10);
  return archive;
}

// A header whose magic or version differs, with a right length and check byte.
std::string WithHeaderFields(const std::string& magic, const std::string& version) {
  // Each field is written as a length byte, a zero byte and the field's bytes, the same layout as
  // a real header. The final zero byte stands for a solid flag of 0.
  std::string fields;
  for (const std::string& field : {magic, version}) {
    fields += static_cast<char>(field.size());
    fields += '\0';
    fields += field;
  }
  fields += '\0';
  std::string archive = ArchiveBuilder().Entry("x.txt", "x").Build();
  // Replaces the 20 header field bytes after the check byte. A shorter or longer field changes the
  // header size, for example "KWT" gives 17 bytes in place of 20.
  archive.replace(5, 20, fields);
  return packbox_test::Sealed(archive);
}

// Offsets follow the header layout: 5 is the first field length byte, 9 falls inside the magic, 24
// is the solid flag, and 28 falls inside the first entry's name, which starts at 27.
const TamperCase kTampers[] = {
    {"flip_after_check", [](std::string a) { return FlipAt(a, 5); }},
    {"flip_magic", [](std::string a) { return FlipAt(a, 9); }},
    {"flip_solid_flag", [](std::string a) { return FlipAt(a, 24); }},
    {"flip_entry_name", [](std::string a) { return FlipAt(a, 28); }},
    {"flip_last", [](std::string a) { return FlipAt(a, a.size() - 1); }},
    {"flip_check", [](std::string a) { return FlipAt(a, 4); }},
    {"flip_length", [](std::string a) { return FlipAt(a, 0); }},
    {"append_byte", [](std::string a) { return a + '\0'; }},
    {"cut_last_byte", [](std::string a) { return a.substr(0, a.size() - 1); }},
    {"too_short", [](std::string a) { return a.substr(0, 4); }},
    {"magic_prefix_only", [](std::string) { return WithHeaderFields("KWT", "V1.0.1R03"); }},
    {"magic_longer", [](std::string) { return WithHeaderFields("KWTZIPX", "V1.0.1R03"); }},
    {"version_prefix_only", [](std::string) { return WithHeaderFields("KWTZIP", "V1.0.1R0"); }},
    {"version_longer", [](std::string) { return WithHeaderFields("KWTZIP", "V1.0.1R034"); }},
    {"version_empty", [](std::string) { return WithHeaderFields("KWTZIP", ""); }},
};

class ArchiveTamper : public ArchiveTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(ArchiveTamper, IsRefusedAndNothingIsUnpacked) {
  // The untampered archive is unpacked first, so a refusal can only come from the change made to
  // it.
  const std::string good = ArchiveBuilder().Entry("x.txt", "the one file").Build();
  WriteBytes("good.KWT", good);
  ASSERT_EQ(DLLUnpackfile(MakeParam("good.KWT", "check")), PACK_DONE);
  ASSERT_EQ(ReadTree("check"), (Tree{{"x.txt", "the one file"}}));

  WriteBytes("bad.KWT", GetParam().tamper(good));
  EXPECT_EQ(DLLUnpackfile(MakeParam("bad.KWT", "dest")), PACK_BAD_ARCHIVE);
  // Refusal happens before any entry is written, so the target stays empty.
  EXPECT_TRUE(ReadTree("dest").empty());
}

INSTANTIATE_TEST_SUITE_P(Archive, ArchiveTamper, ::testing::ValuesIn(kTampers), testing_support::CaseName());

// A stored entry name together with the path it should land at inside the target; cases where
// lands is null must be refused as PACK_BAD_ENTRY.
struct HostileName {
  const char* name;
  const char* stored;
  const char* lands;  // inside the target; null when the name names no file
};

// Parent steps that would climb above the target are dropped, drive and root markers are removed,
// dot and dot-named components are skipped, and a name left with no file part is refused. For
// example, "a\\b\\..\\..\\..\\..\\x.txt" climbs four steps from a two-deep folder and still lands
// at x.txt.
const HostileName kHostileNames[] = {
    {"parent_backslash", "..\\x.txt", "x.txt"},
    {"parent_slash", "../x.txt", "x.txt"},
    {"climb_back", "a\\..\\..\\x.txt", "x.txt"},
    {"climb_mixed", "a/..\\../x.txt", "x.txt"},
    {"climb_deep", "a\\b\\..\\..\\..\\..\\x.txt", "x.txt"},
    {"drive_absolute", "C:\\Windows\\x.txt", "Windows/x.txt"},
    {"drive_relative", "C:..\\x.txt", "x.txt"},
    {"drive_only_file", "d:x.txt", "x.txt"},
    {"absolute_backslash", "\\etc\\x.txt", "etc/x.txt"},
    {"absolute_slash", "/etc/x.txt", "etc/x.txt"},
    {"unc", "\\\\server\\share\\x.txt", "server/share/x.txt"},
    {"dot_folder", ".\\x.txt", "x.txt"},
    {"dot_named_folder", ".config/x.txt", "x.txt"},
    {"mixed_separators", "dir\\sub/x.txt", "dir/sub/x.txt"},
    {"inner_dot", "dir\\.\\x.txt", "dir/x.txt"},
    {"dots_in_file_name", "dir\\..x.txt", "dir/..x.txt"},
    {"file_is_parent", "dir\\..", nullptr},
    {"file_is_dot", "dir/.", nullptr},
    {"only_parents", "..\\..", nullptr},
    {"folder_only", "dir\\", nullptr},
    {"empty", "", nullptr},
    {"drive_only", "C:", nullptr},
};

class HostileEntryName : public ArchiveTest,
                         public ::testing::WithParamInterface<std::tuple<HostileName, bool>> {};

TEST_P(HostileEntryName, EverythingLandsInsideTheTarget) {
  // Each name is tested once as a plain entry and once inside a solid container entry, so both
  // unpack paths apply the same name rules.
  const auto& [hostile, solid] = GetParam();
  const std::string archive =
      solid ? ArchiveBuilder(true).Entry("container.tmp", packbox_test::SolidContainer({{hostile.stored, "payload"}})).Build()
            : ArchiveBuilder().Entry(hostile.stored, "payload").Build();
  WriteBytes("box/arch.KWT", archive);
  // The target is two levels below box, so a name that climbs out would land beside the archive,
  // where the check below would see it.
  const int result = DLLUnpackfile(MakeParam("box/arch.KWT", "box/target/inner"));

  if (hostile.lands) {
    EXPECT_EQ(result, PACK_DONE);
    EXPECT_EQ(ReadTree("box/target/inner"), (Tree{{hostile.lands, "payload"}}));
  } else {
    EXPECT_EQ(result, PACK_BAD_ENTRY);
    EXPECT_EQ(ReadTree("box/target/inner"), (Tree{}));
  }
  // Nothing besides the archive outside the target.
  Tree outside = ReadTree(".");
  // Removes every file inside the target, so anything left besides the archive must have been
  // written outside it.
  std::erase_if(outside, [](const auto& file) { return file.first.rfind("box/target/inner/", 0) == 0; });
  EXPECT_EQ(outside, (Tree{{"box/arch.KWT", archive}}));
}

INSTANTIATE_TEST_SUITE_P(Archive, HostileEntryName,
                         ::testing::Combine(::testing::ValuesIn(kHostileNames), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_solid" : "_plain");
                         });

struct BadEntry {
  const char* name;
  std::string archive;
};

// Each archive has a valid header but an entry that cannot be read: a name longer than 259
// characters, a length field that reaches past the end of the file, a compressed stream that is
// cut short or claims more output than its bytes hold, or the same problems inside a solid
// container.
const BadEntry kBadEntries[] = {
    {"name_of_260", ArchiveBuilder().Entry(std::string(260, 'n'), "x").Build()},
    {"data_past_the_end", ArchiveBuilder().RawEntry("x.txt", StreamOf("x"), 1000).Build()},
    {"name_past_the_end", ArchiveBuilder().Raw(std::string("\x09\x00x.t", 5)).Build()},
    {"half_a_name_length", ArchiveBuilder().Raw(std::string("\x09", 1)).Build()},
    {"stream_cut_short", ArchiveBuilder().RawEntry("x.txt", StreamOf(std::string(5000, 'x')).substr(0, 10), 10).Build()},
    {"stream_claims_more", ArchiveBuilder().RawEntry("x.txt", std::string("\xff\xff\xff\x7f\x00", 5), 5).Build()},
    {"solid_item_name_of_300",
     ArchiveBuilder(true).Entry("c.tmp", packbox_test::SolidContainer({{std::string(300, 'n'), "x"}})).Build()},
    {"solid_item_past_the_end",
     ArchiveBuilder(true).Entry("c.tmp", packbox_test::SolidContainer({{"x.txt", "xyz"}}).substr(0, 12)).Build()},
};

class ArchiveBadEntry : public ArchiveTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(ArchiveBadEntry, IsRefusedAsAnEntryThatCannotBeDecoded) {
  WriteBytes("bad.KWT", GetParam().archive);
  EXPECT_EQ(DLLUnpackfile(MakeParam("bad.KWT", "dest")), PACK_BAD_ENTRY);
  // Even when an entry fails partway through decoding, no temporary file is left behind.
  EXPECT_TRUE(TempLeftovers(".").empty());
}

INSTANTIATE_TEST_SUITE_P(Archive, ArchiveBadEntry, ::testing::ValuesIn(kBadEntries), testing_support::CaseName());

// The second entry would unpack over the archive being read. It is refused, the archive keeps its
// bytes, and the entry before it stays unpacked.
TEST_F(ArchiveTest, EntryNamedLikeTheArchiveLeavesTheArchiveAlone) {
  const std::string archive = ArchiveBuilder().Entry("first.txt", "1").Entry("arch.KWT", "overwrite").Build();
  WriteBytes("box/arch.KWT", archive);
  EXPECT_EQ(DLLUnpackfile(MakeParam("box/arch.KWT", "box")), PACK_BAD_ENTRY);
  EXPECT_EQ(ReadBytes("box/arch.KWT"), archive);
  EXPECT_EQ(ReadBytes("box/first.txt"), "1");
}

// Entries are written in order as they are read, so "one.txt" exists when ".." is refused and
// "three.txt" is never reached.
TEST_F(ArchiveTest, UnpackStopsAtTheFirstBadEntryKeepingWhatCameBefore) {
  WriteBytes("bad.KWT", ArchiveBuilder().Entry("one.txt", "1").Entry("..", "2").Entry("three.txt", "3").Build());
  EXPECT_EQ(DLLUnpackfile(MakeParam("bad.KWT", "dest")), PACK_BAD_ENTRY);
  EXPECT_EQ(ReadTree("dest"), (Tree{{"one.txt", "1"}}));
}

struct RefusedJob {
  const char* name;
  bool pack;
  PackParam param;
  int result;
};

// Fills all 260 chars of the chosen field with 'p', leaving no terminating zero byte, which must
// be refused as a bad parameter.
PackParam WithFullField(PackParam param, char (PackParam::*field)[260]) {
  std::fill(std::begin(param.*field), std::end(param.*field), 'p');
  return param;
}

// Result codes depend on the mode. An archive inside its own source folder gives
// PACK_COMPRESS_FAILED when plain but PACK_OPEN_FAILED when solid.
const RefusedJob kRefusedJobs[] = {
    {"pack_missing_source", true, MakeParam("missing", "out.KWT"), PACK_OPEN_FAILED},
    {"pack_empty_source", true, MakeParam("", "out.KWT"), PACK_BAD_PARAM},
    {"pack_empty_archive", true, MakeParam("src", ""), PACK_BAD_PARAM},
    {"pack_archive_is_folder", true, MakeParam("src", "src"), PACK_BAD_PARAM},
    {"pack_archive_is_source", true, MakeParam("src/a.txt", "src/a.txt"), PACK_BAD_PARAM},
    {"pack_source_of_260", true, WithFullField(MakeParam("src", "out.KWT"), &PackParam::source), PACK_BAD_PARAM},
    {"pack_archive_of_260", true, WithFullField(MakeParam("src", "out.KWT"), &PackParam::second), PACK_BAD_PARAM},
    {"pack_prefix_of_260", true, WithFullField(MakeParam("src", "out.KWT"), &PackParam::prefix), PACK_BAD_PARAM},
    {"pack_archive_inside_source", true, MakeParam("src", "src/self.KWT"), PACK_COMPRESS_FAILED},
    {"pack_solid_archive_inside_source", true, MakeParam("src", "src/self.KWT", "", true, true, true), PACK_OPEN_FAILED},
    {"unpack_missing_archive", false, MakeParam("missing.KWT", "dest"), PACK_OPEN_FAILED},
    {"unpack_folder_as_archive", false, MakeParam("src", "dest"), PACK_OPEN_FAILED},
    {"unpack_empty_source", false, MakeParam("", "dest"), PACK_BAD_PARAM},
    {"unpack_target_of_260", false, WithFullField(MakeParam("x.KWT", "dest"), &PackParam::second), PACK_BAD_PARAM},
};

class ArchiveRefusedJob : public ArchiveTest, public ::testing::WithParamInterface<RefusedJob> {};

TEST_P(ArchiveRefusedJob, ReturnsItsResultAndKeepsTheSource) {
  // Created before the job so that each refused job can be checked to leave an existing source
  // file unchanged.
  WriteBytes("src/a.txt", "source a");
  const RefusedJob& job = GetParam();
  EXPECT_EQ(job.pack ? DLLPackfile(job.param) : DLLUnpackfile(job.param), job.result);
  EXPECT_EQ(ReadBytes("src/a.txt"), "source a");
  // A missing source must not be created as a side effect of the failed job.
  EXPECT_FALSE(fs::exists("missing"));
  EXPECT_TRUE(TempLeftovers(".").empty());
}

INSTANTIATE_TEST_SUITE_P(Archive, ArchiveRefusedJob, ::testing::ValuesIn(kRefusedJobs), testing_support::CaseName());

TEST_F(ArchiveTest, FileOf4GiBIsRefusedInBothModes) {
  WriteBytes("src/a.txt", "small");
  WriteBytes("src/huge.bin", "");
  // 0x100000000 is 4 GiB, one byte past the largest 32-bit size, so the file cannot be stored in
  // either mode.
  ASSERT_EQ(::truncate("src/huge.bin", 0x100000000LL), 0);  // sparse: takes no room
  EXPECT_EQ(DLLPackfile(MakeParam("src", "plain.KWT")), PACK_COMPRESS_FAILED);
  EXPECT_EQ(DLLPackfile(MakeParam("src", "solid.KWT", "", true, true, true)), PACK_COMPRESS_FAILED);
  // What was packed before stays readable.
  ASSERT_EQ(DLLUnpackfile(MakeParam("plain.KWT", "dest")), PACK_DONE);
  EXPECT_EQ(ReadTree("dest"), (Tree{{"a.txt", "small"}}));
}

TEST_F(ArchiveTest, TempFolderHoldsTheJobsFilesAndIsLeftEmpty) {
  const Tree files = MakeFixtureTree();
  fs::create_directory("scratch");
  // The temp folder is given with a trailing backslash; the job's temporary files go there and
  // must be removed from it after each pack and unpack.
  packbox_SetTempDir("scratch\\");
  for (bool solid : {false, true}) {
    fs::remove_all("dest");
    ASSERT_EQ(DLLPackfile(MakeParam("src", "box.KWT", "", true, true, solid)), PACK_DONE);
    ASSERT_EQ(DLLUnpackfile(MakeParam("box.KWT", "dest")), PACK_DONE);
    Tree unpacked = ReadTree("dest");
    EXPECT_EQ(unpacked, files) << "solid " << solid;
    EXPECT_TRUE(fs::is_empty("scratch"));
    EXPECT_TRUE(TempLeftovers(".").empty());
  }
}

// The temp folder lies inside the packed tree, yet the unpacked tree must equal the fixture
// exactly, in both modes.
TEST_F(ArchiveTest, TempFolderInsideTheSourceIsNotPacked) {
  const Tree files = MakeFixtureTree();
  fs::create_directory("src/zz_scratch");
  packbox_SetTempDir("src/zz_scratch");
  for (bool solid : {false, true}) {
    fs::remove_all("dest");
    ASSERT_EQ(DLLPackfile(MakeParam("src", "box.KWT", "", true, true, solid)), PACK_DONE);
    ASSERT_EQ(DLLUnpackfile(MakeParam("box.KWT", "dest")), PACK_DONE);
    EXPECT_EQ(ReadTree("dest"), files) << "solid " << solid;
  }
}

// The relative name "f...f/f...f/x.txt" is 130 + 1 + 130 + 1 + 5 = 267 characters, more than 259,
// so both modes refuse it before writing.
TEST_F(ArchiveTest, NameLongerThan259IsRefusedWhenPacking) {
  const std::string folder(130, 'f');
  WriteBytes("src/" + folder + "/" + folder + "/x.txt", "deep");
  EXPECT_EQ(DLLPackfile(MakeParam("src", "deep.KWT")), PACK_BAD_PARAM);
  EXPECT_EQ(DLLPackfile(MakeParam("src", "deep.KWT", "", true, true, true)), PACK_BAD_PARAM);
}

TEST_F(ArchiveTest, MissingTempFolderFailsEachJob) {
  MakeFixtureTree();
  // This archive is built while the default temp folder still works, so the later unpack can fail
  // only because the temp folder is missing.
  ASSERT_EQ(DLLPackfile(MakeParam("src", "box.KWT")), PACK_DONE);
  packbox_SetTempDir("no/such/folder");
  // Each mode fails the same missing temp folder with a different code: plain packing gives
  // PACK_COMPRESS_FAILED, solid packing PACK_BAD_PARAM and unpacking PACK_OPEN_FAILED.
  EXPECT_EQ(DLLPackfile(MakeParam("src", "plain.KWT")), PACK_COMPRESS_FAILED);
  EXPECT_EQ(DLLPackfile(MakeParam("src", "solid.KWT", "", true, true, true)), PACK_BAD_PARAM);
  EXPECT_EQ(DLLUnpackfile(MakeParam("box.KWT", "dest")), PACK_OPEN_FAILED);
}

TEST_F(ArchiveTest, TempFilesAreNewPrivateAndGoWithTheirOwner) {
  std::string first;
  {
    // An empty folder puts the files in the working folder, and two calls with the same prefix
    // must still produce two distinct paths.
    auto a = packbox::TempFile::Create("", packbox::kCompressPrefix);
    auto b = packbox::TempFile::Create("", packbox::kCompressPrefix);
    ASSERT_TRUE(a && b);
    first = a->path();
    EXPECT_NE(a->path(), b->path());
    EXPECT_EQ(a->path().rfind("_KWTZIPA", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(a->path().c_str(), &st), 0);
    // Only owner read and write permissions are allowed on the new file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  // The files were owned by a and b, which were destroyed at the end of the block above, so the
  // files are gone too.
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(TempLeftovers(".").empty());
}

int g_filesSeen = 0;
// Counts progress records of kind 1 and returns -1 on the second one, which cancels the job; any
// other record lets the job continue.
int CancelOnSecondFile(PackProgress record) {
  if (record.kind == 1 && ++g_filesSeen == 2) return -1;
  return 0;
}

TEST_F(ArchiveTest, CancelledPackKeepsAReadableArchiveOfWhatWasWritten) {
  MakeFixtureTree();
  // The parameters are converted with ReadRequest so PackArchive can be called directly with a
  // progress object using the cancel callback.
  const auto request = packbox::ReadRequest(MakeParam("src", "part.KWT"));
  ASSERT_TRUE(request);
  g_filesSeen = 0;
  packbox::JobProgress progress(CancelOnSecondFile, true);
  EXPECT_EQ(packbox::PackArchive(*request, "", std::nullopt, progress), PACK_CANCELLED);
  ASSERT_EQ(DLLUnpackfile(MakeParam("part.KWT", "dest")), PACK_DONE);
  // Cancelling on the second counted record leaves an archive that unpacks cleanly and holds
  // exactly one file.
  EXPECT_EQ(ReadTree("dest").size(), 1u);
}

TEST_F(ArchiveTest, ConcurrentJobsKeepTheirOwnTempFiles) {
  const Tree files = MakeFixtureTree();
  constexpr int kJobs = 4;
  // Each slot starts at -100, a value no job returns, so a thread that never stored its result
  // fails the checks.
  std::vector<int> results(2 * kJobs, -100);
  std::vector<std::thread> threads;
  for (int i = 0; i < kJobs; ++i) {
    threads.emplace_back([i, &results] {
      const std::string n = std::to_string(i);
      // Even-numbered jobs pack solid and odd-numbered ones plain. Each thread uses its own
      // archive and target, so only the temporary files could clash.
      results[2 * i] = DLLPackfile(MakeParam("src", "box" + n + ".KWT", "", true, true, i % 2 == 0));
      results[2 * i + 1] = DLLUnpackfile(MakeParam("box" + n + ".KWT", "dest" + n));
    });
  }
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < kJobs; ++i) {
    EXPECT_EQ(results[2 * i], PACK_DONE);
    EXPECT_EQ(results[2 * i + 1], PACK_DONE);
    EXPECT_EQ(ReadTree("dest" + std::to_string(i)), files) << i;
  }
  EXPECT_TRUE(TempLeftovers(".").empty());
}

}  // namespace
