/*
 * Checks DecideUpdate against a table, where each row pairs one DecisionInput with the step,
 * installer-drop flag, ask flag and install state that the returned Decision must carry.
 */
#include "PatchWarden/UpdateDecision.h"

#include <gtest/gtest.h>

#include "PatchWarden/Config.h"

namespace {

using namespace patchwarden;

TEST(UpdateDecision, FollowsTheTable) {
  // One row holds a label for failure output, the input passed unchanged to DecideUpdate, and the
  // four values expected back.
  struct Case {
    const char* name;
    DecisionInput in;
    Decision::Step step;
    bool drop;
    bool ask;
    InstallState state;
  };
  // The first row's versions differ only in letter case, yet it expects kRemoveInstalled, so this
  // table requires that comparison to ignore case.
  const Case cases[] = {
      {"downloaded and now installed (any case)", {kStatusDone, "1.2.0a", "1.2.0A", "1.2.0A", true, false, false, kInstallDownloaded},
       Decision::kRemoveInstalled, true, false, kInstallIdle},
      {"downloaded, target changed", {kStatusDone, "1.0", "1.2", "1.1", true, false, false, kInstallDownloaded},
       Decision::kDownload, true, true, kInstallAsking},
      {"downloaded, file there", {kStatusDone, "1.0", "1.2", "1.2", true, false, false, kInstallIdle},
       Decision::kOfferDownloaded, false, false, kInstallDownloaded},
      {"downloaded, file gone", {kStatusDone, "1.0", "1.2", "1.2", false, false, false, kInstallDownloaded},
       Decision::kDownload, true, true, kInstallAsking},
      {"equal versions", {kStatusNone, "1.2.0", "1.2.0", "", false, false, false, kInstallIdle},
       Decision::kNothing, false, false, kInstallIdle},
      {"older target installs", {kStatusNone, "1.2.0", "1.1.9", "", false, false, false, kInstallIdle},
       Decision::kDownload, false, true, kInstallAsking},
      {"unreadable local version", {kStatusNone, "", "1.0", "", false, false, false, kInstallIdle},
       Decision::kDownload, false, true, kInstallAsking},
      {"AutoRun", {kStatusFailed, "1.0", "1.1", "", false, false, true, kInstallIdle},
       Decision::kDownload, false, false, kInstallAccepted},
      {"HTTP file present", {kStatusFailed, "1.0", "1.1", "", false, true, false, kInstallIdle},
       Decision::kDownload, false, false, kInstallAccepted},
      {"already declined", {kStatusNone, "1.0", "1.1", "", false, false, false, kInstallDeclined},
       Decision::kDownload, false, false, kInstallAccepted},
  };
  for (const Case& c : cases) {
    // The row's name labels any failing expectation, so a failure points at its row. EXPECT_EQ
    // does not stop the test, so all four checks run for every row.
    SCOPED_TRACE(c.name);
    const Decision d = DecideUpdate(c.in);
    EXPECT_EQ(d.step, c.step);
    EXPECT_EQ(d.dropInstaller, c.drop);
    EXPECT_EQ(d.ask, c.ask);
    EXPECT_EQ(d.installState, c.state);
  }
}

}  // namespace
