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
