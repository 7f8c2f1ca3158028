// The host shows a terminal view by its runtime class name and writes its picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TempDirTest.h"

namespace {

using testing_support::ChildProcess;
using testing_support::kChildTimeoutMs;

class ViewShowTest : public testing_support::TempDirTest {};

TEST_F(ViewShowTest, ShowsAnEmptyDerivedViewInAFrameAsAPicture) {
  const std::filesystem::path folder = dir() / "pictures";
  ChildProcess host({TK_TERMINAL_HOST, "--view", "CHostEmptyView", "--pictures", folder.string()});
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0);
  const std::filesystem::path picture = folder / "window-1-CFrameWnd.png";
  ASSERT_TRUE(std::filesystem::exists(picture)) << "pictures named by window number and class";
  EXPECT_GT(std::filesystem::file_size(picture), 100u);
}

TEST_F(ViewShowTest, ShowsTheOrderViewOfTheLoadedLibraryAfterALogin) {
  const std::filesystem::path folder = dir() / "order";
  ChildProcess host({TK_TERMINAL_HOST, "--view", "COrderView", "--pictures", folder.string()});
  std::string output;
  while (auto line = host.ReadLine(kChildTimeoutMs)) output += *line + "\n";
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0);
  EXPECT_NE(output.find("logged in through TradeCore"), std::string::npos) << output;
  EXPECT_NE(output.find("order cu1912 filled 2 at "), std::string::npos) << output;
  EXPECT_NE(output.find("close refused: rb2001 "), std::string::npos) << output;
  const std::filesystem::path picture = folder / "window-1-CFrameWnd.png";
  ASSERT_TRUE(std::filesystem::exists(picture));
  EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}

// The money bar comes up with the captions of its settings file, which the host writes.
TEST_F(ViewShowTest, ShowsTheMoneyBarWithItsColumns) {
  const std::filesystem::path folder = dir() / "bar";
  ChildProcess host({TK_TERMINAL_HOST, "--view", "CAccountTB", "--pictures", folder.string()});
  std::string output;
  while (auto line = host.ReadLine(kChildTimeoutMs)) output += *line + "\n";
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0);
  EXPECT_NE(output.find("CAccountTB shown"), std::string::npos) << output;
  const std::filesystem::path picture = folder / "window-1-CFrameWnd.png";
  ASSERT_TRUE(std::filesystem::exists(picture));
  EXPECT_GT(std::filesystem::file_size(picture), 1000u) << "more than the background";
}

// The returns view beside the order view lists what the panel placed, as the counter answered it:
// the filled buy, the resting buy (then cancelled from its row) and the refused close, each with
// its answer, then a part-filled buy chased and its replacement; the pictures show both views.
TEST_F(ViewShowTest, ShowsTheReturnsViewBesideTheOrderView) {
  const std::filesystem::path folder = dir() / "returns";
  ChildProcess host({TK_TERMINAL_HOST, "--view", "COrderRtnView", "--pictures", folder.string()});
  std::string output;
  while (auto line = host.ReadLine(kChildTimeoutMs)) output += *line + "\n";
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0);
  EXPECT_NE(output.find("COrderView shown"), std::string::npos) << output;
  EXPECT_NE(output.find("COrderRtnView shown"), std::string::npos) << output;
  EXPECT_NE(output.find("returns row 1: cu1912 买 全部成交 traded 2 of 2"), std::string::npos) << output;
  EXPECT_NE(output.find("returns row 2: cu1912 买 已撤单 traded 0 of 1"), std::string::npos) << output;
  EXPECT_NE(output.find("returns row 3: rb2001 卖 "), std::string::npos) << output;
  EXPECT_NE(output.find("order cu1912 at 40000 cancelled from the returns list"), std::string::npos) << output;
  EXPECT_NE(output.find("chased: replacement of 2 resting at "), std::string::npos) << output;
  EXPECT_NE(output.find("returns row 4: cu1912 买 已撤单 traded 1 of 3"), std::string::npos) << output;
  EXPECT_NE(output.find("returns row 5: cu1912 买 委托成功 traded 0 of 2"), std::string::npos) << output;
  EXPECT_EQ(output.find("returns row 6"), std::string::npos) << output;
  // A picture of each frame: the order view's and the returns view's (the error dialog has its own).
  int frames = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find("CFrameWnd") == std::string::npos) continue;
    ++frames;
    EXPECT_GT(entry.file_size(), 1000u) << entry.path();
  }
  EXPECT_EQ(frames, 2);
}

TEST_F(ViewShowTest, ShowsTheChartViewOfAModuleLoadedAtRunTimeWithAndWithoutVolume) {
  const std::filesystem::path folder = dir() / "chart";
  ChildProcess host({TK_TERMINAL_HOST, "--view", "JWChartView", "--pictures", folder.string()});
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0);
  for (const char* name : {"window-1-CFrameWnd.png", "window-2-CFrameWnd.png"}) {
    EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
  }
}

TEST_F(ViewShowTest, RefusesAClassThatIsNoTerminalView) {
  for (const char* className : {"CFrameWnd", "NoSuchView"}) {
    const std::filesystem::path folder = dir() / "none";
    ChildProcess host({TK_TERMINAL_HOST, "--view", className, "--pictures", folder.string()});
    EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 2) << className;
    EXPECT_FALSE(std::filesystem::exists(folder)) << className;
  }
}

}  // namespace
