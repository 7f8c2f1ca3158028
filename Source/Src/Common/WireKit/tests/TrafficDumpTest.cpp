// Traffic dumps of a loopback connection, in a temporary working directory of the test's own.
#include "WireKit/TrafficDump.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PacketReceiver.h"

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

// A frame longer than the receive ring comes in pieces: the dump holds the received bytes as
// they came.
TEST_F(TrafficDumpTest, ReceivedBytesAreDumpedInTheirOrder) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  Connection server(Framing::JI, 1 << 16, 1 << 20);
  server.Attach(ends[0], 5000);
  server.Socket().SetDumpFlag(1);
  std::vector<unsigned char> payload(65535);
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(i % 251);
  RingBuffer ring(1 << 17);
  const std::vector<unsigned char> stream = testing::FrameOf(ring, Framing::JI, payload);
  std::size_t sent = 0;
  for (const std::size_t cut : {std::size_t{700}, stream.size()}) {
    ASSERT_EQ(send(ends[1], stream.data() + sent, cut - sent, MSG_DONTWAIT), static_cast<ssize_t>(cut - sent));
    sent = cut;
    ASSERT_EQ(server.Socket().Readable(5'000'000), 0);
    server.ReceivePass();
  }
  unsigned char type = 0;
  std::vector<unsigned char> got(65535);
  EXPECT_EQ(server.ReadPacket(got.data(), 65535, 0, &type), 65535);
  EXPECT_EQ(ReadFile("Socket/" + std::to_string(ends[0]) + "-Recv.dat"), std::string(stream.begin(), stream.end()));
  close(ends[1]);
}

// A large frame that finds the send ring empty goes to the socket at once; what the socket does
// not take waits in the ring, and frames framed after it follow it. Both sides' dumps hold the
// stream as it went, each packet counts once as sent and every byte once.
TEST_F(TrafficDumpTest, AFramePartlySentAtOnceIsFinishedInOrder) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  const int small = 16384;  // the socket takes part of the first frame only
  ASSERT_EQ(setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
  Connection sender(Framing::JC, 1 << 20, 1 << 20);
  Connection receiver(Framing::JC, 1 << 20, 1 << 20);
  sender.Attach(ends[0], 5000);
  receiver.Attach(ends[1], 5000);
  sender.Socket().SetDumpFlag(1);
  receiver.Socket().SetDumpFlag(1);
  RingBuffer ring(1 << 17);
  std::vector<std::vector<unsigned char>> payloads;
  std::vector<unsigned char> stream;
  for (const int size : {40000, 100, 50000}) {
    payloads.emplace_back(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < payloads.back().size(); ++i) payloads.back()[i] = static_cast<unsigned char>(i * 3 + size);
    const std::vector<unsigned char> frame = testing::FrameOf(ring, Framing::JC, payloads.back(), 9);
    stream.insert(stream.end(), frame.begin(), frame.end());
    const unsigned char type = 9;
    ASSERT_EQ(sender.SendPacket(payloads.back().data(), size, &type, 1), static_cast<int>(frame.size()));
    if (payloads.size() == 1) {
      EXPECT_GT(sender.SendWaiting(), 0u);
      EXPECT_LT(sender.SendWaiting(), frame.size());  // part went at once, with no send pass
    }
  }
  std::vector<std::vector<unsigned char>> got;
  std::vector<unsigned char> buffer(65536);
  for (int round = 0; round < 10000 && got.size() < payloads.size(); ++round) {
    sender.SendPass();
    receiver.ReceivePass();
    unsigned char type = 0;
    for (int result; (result = receiver.ReadPacket(buffer.data(), 65536, 1, &type)) > 0;) {
      EXPECT_EQ(type, 9);
      got.emplace_back(buffer.begin(), buffer.begin() + result);
    }
  }
  EXPECT_TRUE(got == payloads);
  stTransmission info;
  sender.GetTransmissionInfo(info);
  EXPECT_EQ(info.nPacketsSent, 3u);
  EXPECT_EQ(info.nBytesSent, stream.size());
  EXPECT_EQ(info.nSendWaiting, 0u);
  const std::string expected(stream.begin(), stream.end());
  EXPECT_TRUE(ReadFile("Socket/" + std::to_string(ends[0]) + "-Send.dat") == expected);
  EXPECT_TRUE(ReadFile("Socket/" + std::to_string(ends[1]) + "-Recv.dat") == expected);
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
