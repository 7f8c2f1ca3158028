// What is already in an unpack target cannot lead an entry outside it or stall the call:
// links are never followed below the target and only regular files are written or read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PackBox/PackBox.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using packbox_test::ArchiveBuilder;
using packbox_test::MakeParam;
using packbox_test::PrintTo;
using packbox_test::ReadTree;
using packbox_test::SolidContainer;
using packbox_test::StreamOf;
using packbox_test::WriteBytes;
using Tree = std::map<std::string, std::string>;

struct Link {
  const char* at;      // below dest/
  const char* points;  // below outside/
};

struct TargetCase {
  const char* name;
  std::vector<Link> links;
  std::vector<const char*> pipes;  // below dest/
  std::string archive;
  int result;
};

const std::string kPlain = "plain";

const TargetCase kTargetCases[] = {
    {"link_to_outside_file", {{"a.txt", "secret.txt"}}, {}, ArchiveBuilder().Entry("a.txt", kPlain).Build(), PACK_BAD_ENTRY},
    {"dangling_link", {{"a.txt", "new.txt"}}, {}, ArchiveBuilder().Entry("a.txt", kPlain).Build(), PACK_BAD_ENTRY},
    {"linked_folder", {{"sub", "."}}, {}, ArchiveBuilder().Entry("sub\\secret.txt", kPlain).Build(), PACK_BAD_ENTRY},
    {"linked_folder_deeper", {{"sub", "."}}, {}, ArchiveBuilder().Entry("sub\\new\\x.txt", kPlain).Build(), PACK_BAD_ENTRY},
    {"named_pipe", {}, {"a.txt"}, ArchiveBuilder().Entry("a.txt", kPlain).Build(), PACK_BAD_ENTRY},
    {"solid_container_is_a_link", {{"c.tmp", "secret.txt"}}, {},
     ArchiveBuilder(true).Entry("c.tmp", SolidContainer({{"a.txt", kPlain}})).Build(), PACK_BAD_ENTRY},
    {"solid_item_is_a_link", {{"a.txt", "secret.txt"}}, {},
     ArchiveBuilder(true).Entry("c.tmp", SolidContainer({{"a.txt", kPlain}})).Build(), PACK_OPEN_FAILED},
    {"solid_item_in_linked_folder", {{"sub", "."}}, {},
     ArchiveBuilder(true).Entry("c.tmp", SolidContainer({{"sub\\secret.txt", kPlain}})).Build(), PACK_OPEN_FAILED},
    {"solid_item_is_a_named_pipe", {}, {"a.txt"},
     ArchiveBuilder(true).Entry("c.tmp", SolidContainer({{"a.txt", kPlain}})).Build(), PACK_OPEN_FAILED},
};

class UnpackTarget : public testing_support::TempDirTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(UnpackTarget, RefusesTheEntryAndLeavesEverythingOutsideAlone) {
  const TargetCase& c = GetParam();
  WriteBytes("outside/secret.txt", "keep");
  fs::create_directories("dest");
  for (const Link& link : c.links) fs::create_symlink(fs::absolute("outside") / link.points, fs::path("dest") / link.at);
  for (const char* pipe : c.pipes) ASSERT_EQ(::mkfifo(("dest/" + std::string(pipe)).c_str(), 0600), 0);
  WriteBytes("box.KWT", c.archive);

  EXPECT_EQ(DLLUnpackfile(MakeParam("box.KWT", "dest")), c.result);

  EXPECT_EQ(ReadTree("outside"), (Tree{{"secret.txt", "keep"}}));
  for (const Link& link : c.links) EXPECT_TRUE(fs::is_symlink(fs::path("dest") / link.at)) << link.at;
  for (const char* pipe : c.pipes) EXPECT_TRUE(fs::is_fifo(fs::path("dest") / pipe)) << pipe;
}

INSTANTIATE_TEST_SUITE_P(Archive, UnpackTarget, ::testing::ValuesIn(kTargetCases), testing_support::CaseName());

// A file in the target that has another name outside it (a hard link) is replaced by name: the
// other name keeps its bytes, whether the entry is unpacked or refused half way.
struct HardLinkCase {
  const char* name;
  const char* linked;  // below dest/, a second name of outside/secret.txt
  std::string archive;
  int result;
  Tree dest;
};

const std::string kCutStream = ArchiveBuilder().RawEntry("a.txt", StreamOf(std::string(5000, 'x')).substr(0, 10), 10).Build();

const HardLinkCase kHardLinkCases[] = {
    {"entry", "a.txt", ArchiveBuilder().Entry("a.txt", kPlain).Build(), PACK_DONE, {{"a.txt", kPlain}}},
    {"entry_in_folder", "sub/a.txt", ArchiveBuilder().Entry("sub\\a.txt", kPlain).Build(), PACK_DONE, {{"sub/a.txt", kPlain}}},
    {"solid_item", "a.txt", ArchiveBuilder(true).Entry("c.tmp", SolidContainer({{"a.txt", kPlain}})).Build(), PACK_DONE,
     {{"a.txt", kPlain}}},
    {"entry_that_cannot_be_decoded", "a.txt", kCutStream, PACK_BAD_ENTRY, {{"a.txt", "keep"}}},
};

class UnpackOverHardLink : public testing_support::TempDirTest, public ::testing::WithParamInterface<HardLinkCase> {};

TEST_P(UnpackOverHardLink, ReplacesTheNameAndLeavesTheOtherNameAlone) {
  const HardLinkCase& c = GetParam();
  WriteBytes("outside/secret.txt", "keep");
  fs::create_directories(fs::path("dest") / c.linked);
  fs::remove(fs::path("dest") / c.linked);
  fs::create_hard_link("outside/secret.txt", fs::path("dest") / c.linked);
  WriteBytes("box.KWT", c.archive);

  EXPECT_EQ(DLLUnpackfile(MakeParam("box.KWT", "dest")), c.result);

  EXPECT_EQ(ReadTree("outside"), (Tree{{"secret.txt", "keep"}}));
  EXPECT_EQ(ReadTree("dest"), c.dest);  // no file of the job left behind either
}

INSTANTIATE_TEST_SUITE_P(Archive, UnpackOverHardLink, ::testing::ValuesIn(kHardLinkCases), testing_support::CaseName());

using NamedPipe = testing_support::TempDirTest;

TEST_F(NamedPipe, AsTheArchiveIsRefusedAndLeavesTheModuleFree) {
  ASSERT_EQ(::mkfifo("pipe.KWT", 0600), 0);
  EXPECT_EQ(DLLUnpackfile(MakeParam("pipe.KWT", "dest")), PACK_OPEN_FAILED);
  // The call gave the module back: the next unpack runs.
  WriteBytes("box.KWT", ArchiveBuilder().Entry("a.txt", "x").Build());
  EXPECT_EQ(DLLUnpackfile(MakeParam("box.KWT", "dest")), PACK_DONE);
  EXPECT_EQ(ReadTree("dest"), (Tree{{"a.txt", "x"}}));
}

// A named pipe where a file is read or written is refused at once, never waited on.
TEST_F(NamedPipe, AsSourceOrTargetOfTheCoderOrTheArchiveOfAPackIsRefused) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  ASSERT_EQ(::mkfifo("pipe.KWT", 0600), 0);
  WriteBytes("plain.txt", "plain");
  ASSERT_EQ(S_Zip("plain.txt", "plain.lzh", nullptr), LZHUF_DONE);
  EXPECT_EQ(S_Zip("pipe", "out", nullptr), LZHUF_SOURCE_FAILED);
  EXPECT_EQ(S_UnZip("pipe", "out", nullptr), LZHUF_SOURCE_FAILED);
  EXPECT_EQ(S_Zip("plain.txt", "pipe", nullptr), LZHUF_TARGET_FAILED);
  EXPECT_EQ(S_UnZip("plain.lzh", "pipe", nullptr), LZHUF_TARGET_FAILED);
  EXPECT_EQ(DLLPackfile(MakeParam("plain.txt", "pipe.KWT")), PACK_OPEN_FAILED);
  EXPECT_TRUE(fs::is_fifo("pipe") && fs::is_fifo("pipe.KWT"));
}

}  // namespace
