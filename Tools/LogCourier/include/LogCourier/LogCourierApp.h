#pragma once
// The tool's start-up: it refuses to run beside the main trading application or beside its own
// tool of the same installation, or without a runtime folder of its user's own for the markers
// that tell them, and otherwise holds its installation's tool marker while its dialog runs.
#include <memory>

#include "Win32/Instance.h"

namespace logcourier {

class CLogCourierDlg;

class CLogCourierApp {
 public:
  virtual ~CLogCourierApp() = default;
  // Start, refusal or dialog; always false, so the program ends when it returns.
  BOOL InitInstance();
  // The program's exit status once InitInstance returned, so a script that runs the tool can tell:
  // 1 when the work ran and the upload failed (or no server was set), 4 when it could not start for
  // want of a runtime folder of its own; else 0.
  int ExitStatus() const { return m_startRefused ? 4 : m_uploadFailed ? 1 : 0; }

  std::string m_strProductID;

 protected:
  virtual void RunMainDialog(CLogCourierDlg& dialog);

 private:
  // No marker can be held (the runtime folder is another user's or others can write it): says so.
  BOOL RefuseWithoutMarker();

  std::unique_ptr<win32::InstanceMarker> m_productGuard;   // the product's, shared; held for the whole run
  std::unique_ptr<win32::InstanceMarker> m_instanceGuard;  // the installation's tool's; held for the whole run
  bool m_uploadFailed = false;
  bool m_startRefused = false;
};

}  // namespace logcourier
