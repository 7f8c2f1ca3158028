// The host program: stands where the terminal's main application stands. It runs in one of its
// modes (the terminal, one view, the login dialog, the console order road over a counter), each
// in a file of its own; here it only chooses.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>

#include "Afx/Display.h"
#include "HostConsole/RunFolder.h"
#include "HostOptions.h"
#include "HostPictures.h"
#include "LoginRoad.h"
#include "OrderRoad.h"
#include "Terminal.h"
#include "ViewRoad.h"

namespace {

// A window the user must answer where no one can see it is told, and the host ends with 1.
int RefuseUnseenWindow(const char* window, const char* instead) {
  std::fprintf(stderr, "TerminalHost: no display to show the %s on (%s): %s\n", window,
               afx::DisplayNamed() ? "QT_QPA_PLATFORM draws off screen" : "DISPLAY and WAYLAND_DISPLAY are not set",
               instead);
  return 1;
}

}  // namespace

// With a product id, the host also stands as that installation's running main application
// after the order road, until the updater asks it to close (or Ctrl-C or SIGTERM ends it); with
// --terminal, the terminal's window does so from its start (with --pictures it stays up after its
// picture until so closed). With
// --pictures <folder> it writes a PNG of each window it shows there once the order road is done.
// With --view <class> it shows only that view in a frame instead of running the order road. With
// --login-dialog it logs in through the trading login dialog instead, which --demo-login answers
// with the simulated counter's demo account. With --counter 2 or 3 the order road, the login and
// the terminal go to the ma option or stock counter instead (1, the CTP futures counter, by
// default). With a display, or with --terminal, it is the terminal: the login dialog, then the
// main window with every trading view (--pictures then runs a scripted session, with settings of
// its own, and writes the window's picture; without a display it needs them); --road keeps the
// console road.
int main(int argc, char** argv) {
  std::optional<HostOptions> options = ReadHostOptions(argc, argv);
  if (!options) return 2;
  if (options->help) return 0;
  // A picture folder that cannot be made or written is told before anything runs.
  if (!options->pictures.empty() && !PictureFolderPossible(options->pictures)) return 1;
  // With a display and nothing else asked, the host is the terminal a user works in.
  const bool terminal = options->terminal || (afx::DisplayNamed() && !options->road && !options->loginRoad &&
                                              options->viewClass.empty() && options->productId.empty());
  // A window that waits for its user needs someone to see it; its scripted forms do not.
  if (terminal && options->pictures.empty() && !afx::ShowsWindows()) {
    return RefuseUnseenWindow(
        "terminal", "--terminal --pictures <folder> runs it off screen, --road runs the order road on the console");
  }
  if (options->loginRoad && !options->loginRoad->demoAnswer && !afx::ShowsWindows()) {
    return RefuseUnseenWindow("login dialog", "--demo-login answers it with the simulated counter's demo account");
  }
  // Windows need the application object; with no display they are drawn off screen. It starts
  // before the run makes anything: a display that cannot be reached ends the host with a word
  // and exit 1, and leaves nothing behind.
  std::unique_ptr<QApplication> application;
  if (terminal || !options->pictures.empty() || !options->viewClass.empty() || options->loginRoad) {
    if (!afx::DisplayNamed() && !afx::QtPlatformChosen()) qputenv("QT_QPA_PLATFORM", "offscreen");
    application = afx::StartApplication(argc, argv, "TerminalHost", 1);
  }
  if (terminal) {
    TerminalOptions run;
    run.counterType = options->counterType;
    run.pictures = options->pictures;
    run.productId = options->productId;
    // A session shown to nobody leaves the user's saved login and settings as they were.
    run.userSettings = options->pictures.empty();
    return RunTerminal(run);
  }
  // The adapters, TradeCore and the login write their files beside the working directory: a
  // folder of this run's own, removed at the end, keeps them out of the caller's and of others'.
  const hostconsole::RunFolder work("TerminalHost");
  if (!work.Enter()) {
    std::fprintf(stderr, "TerminalHost: no working folder: %s\n", work.error().c_str());
    return 1;
  }
  if (!options->viewClass.empty()) return RunViewRoad(options->viewClass, work.path(), options->pictures);
  if (options->loginRoad) {
    options->loginRoad->pictures = options->pictures;
    options->loginRoad->counterType = options->counterType;
    return RunLoginRoad(*options->loginRoad);
  }
  return RunOrderRoad(options->counterType, options->productId, options->pictures);
}
