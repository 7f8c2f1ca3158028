// The host shows a terminal view by its runtime class name and writes its picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TempDirTest.h"

namespace {

using testing_support::ChildProcess;

constexpr int kTimeoutMs = 30000;

class ViewShowTest : public testing_support::TempDirTest {};

TEST_F(ViewShowTest, ShowsAnEmptyDerivedViewInAFrameAsAPicture) {
  const std::string picture = (dir() / "empty-view.png").string();
  ChildProcess host({TK_TERMINAL_HOST, "--view", "CHostEmptyView", picture});
  EXPECT_EQ(host.WaitExit(kTimeoutMs), 0);
  ASSERT_TRUE(std::filesystem::exists(picture));
  EXPECT_GT(std::filesystem::file_size(picture), 100u);
}

TEST_F(ViewShowTest, RefusesAClassThatIsNoTerminalView) {
  for (const char* className : {"CFrameWnd", "NoSuchView"}) {
    const std::string picture = (dir() / "none.png").string();
    ChildProcess host({TK_TERMINAL_HOST, "--view", className, picture});
    EXPECT_EQ(host.WaitExit(kTimeoutMs), 2) << className;
    EXPECT_FALSE(std::filesystem::exists(picture)) << className;
  }
}

}  // namespace
