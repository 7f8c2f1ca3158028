#pragma once
// The terminal's main window as the installation's running application: given a product id it
// holds the product's marker and serves its command channel (HostPresence), so that the updater
// and the log tool see it running. The updater's close message closes the main window as its
// close box does (the views end as at the user's close), at the next check of the loop that runs
// the window once no dialog stands over it; a login dialog standing is cancelled, as the user's
// Cancel does. "raise" brings the window to the front.
#include <memory>
#include <string>

#include "Afx/AfxWin.h"
#include "HostPresence.h"

class TerminalPresence {
 public:
  // Empty `productId`: the window is no installation's application, and nothing is held.
  explicit TerminalPresence(const std::string& productId);
  TerminalPresence(const TerminalPresence&) = delete;
  TerminalPresence& operator=(const TerminalPresence&) = delete;

  // The product runs already, or its marker could not be taken: the terminal must not start.
  // Says why on standard error.
  bool Refused() const;
  // The close and "raise" act on `mainWindow` from now on.
  void Serve(CWnd& mainWindow);
  // The login dialog now standing over the main window, or null once it ended.
  void LoginShown(CDialog* dialog) { login_ = dialog; }
  bool CloseAsked() const { return closeAsked_; }
  // Says it runs as the product (nothing without one).
  void TellRunning() const;
  // Closes the main window as its close box does when the close was asked and no dialog stands
  // over it (it is enabled); for a loop's check after each message.
  void CloseWhenFree() const;

 private:
  void Close();
  void Raise() const;

  std::unique_ptr<HostPresence> presence_;
  HWND mainWindow_ = nullptr;
  CDialog* login_ = nullptr;
  bool closeAsked_ = false;
};
