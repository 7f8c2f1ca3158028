// Traffic dumps of a loopback connection, in a temporary working directory of the test's own.
#include "WireKit/TrafficDump.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TestSupport/TempDirTest.h"
#include "WireKit/Connection.h"

namespace wirekit {
namespace {

namespace fs = std::filesystem;

class TrafficDumpTest : public testing_support::TempDirTest {
 protected:
  // One JI packet "abc" from a client connection to an accepted one.
  void SendOnePacket(int clientDumpFlag) {
    SocketWrap listener;
    ASSERT_EQ(listener.Listen(0, "127.0.0.1"), 0);
    stSocketInfo self;
    listener.LocalInfo(self);
    Connection client(Framing::JI, 1 << 16, 1 << 16);
    client.Socket().SetDumpFlag(clientDumpFlag);
    ASSERT_TRUE(client.Connect("127.0.0.1", self.nPort, "", 0));
    ASSERT_GT(client.SendPacket(reinterpret_cast<const unsigned char*>("abc"), 3, nullptr, 0), 0);
    ASSERT_EQ(client.SendPass(), 8);
  }
};

TEST_F(TrafficDumpTest, NothingIsWrittenUnlessSwitchedOn) {
  SendOnePacket(0);
  EXPECT_FALSE(fs::exists("Socket"));
}

TEST_F(TrafficDumpTest, SentBytesGoToAFileForTheOwnerOnly) {
  SendOnePacket(1);
  EXPECT_EQ(ReadFile("Socket/0-Send.dat"), std::string("\x02\x03\x00" "abc" "\x60\x03", 8));
  struct stat info;
  ASSERT_EQ(stat("Socket/0-Send.dat", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  SendOnePacket(1);  // appended across connections
  EXPECT_EQ(fs::file_size("Socket/0-Send.dat"), 16u);
}

TEST_F(TrafficDumpTest, ASymbolicLinkInItsPlaceIsNotFollowed) {
  fs::create_directory("Socket");
  fs::create_symlink("../elsewhere.dat", "Socket/0-Send.dat");
  SendOnePacket(1);  // the packet still goes out
  EXPECT_FALSE(fs::exists("elsewhere.dat"));
}

TEST_F(TrafficDumpTest, ASecondWriterIsRefused) {
  TrafficDump first;
  TrafficDump second;
  EXPECT_TRUE(first.Open(7, "Recv"));
  EXPECT_FALSE(second.Open(7, "Recv"));
  EXPECT_EQ(first.Write("xy", 2), 2);
  EXPECT_EQ(second.Write("xy", 2), 0);
  EXPECT_TRUE(second.Open(7, ""));
  EXPECT_TRUE(fs::exists("Socket/7.dat"));
}

}  // namespace
}  // namespace wirekit
