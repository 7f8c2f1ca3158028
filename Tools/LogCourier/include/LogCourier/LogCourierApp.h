#pragma once
// The tool's start-up: it refuses to run beside the main trading application or beside its own
// tool of the same installation, or without a runtime folder of its user's own for the markers
// that tell them, and otherwise holds its installation's tool marker while its dialog runs.
#include <memory>

#include "Win32/Instance.h"

namespace logcourier {

class CLogCourierDlg;

// The program's exit statuses, one for each reason to end, so that a script that runs the tool
// can tell them apart; 0 when the work ran and the upload succeeded.
inline constexpr int kUploadFailedStatus = 1;      // the upload failed, or no upload server is set
inline constexpr int kUsageStatus = 2;             // an argument it does not know
inline constexpr int kNoDisplayStatus = 3;         // no display to show its dialog on
inline constexpr int kNoPrivateRuntimeStatus = 4;  // no runtime folder of its own for the markers

class CLogCourierApp {
 public:
  virtual ~CLogCourierApp() = default;
  // Start, refusal or dialog; always false, so the program ends when it returns.
  BOOL InitInstance();
  // The program's exit status once InitInstance returned: kNoPrivateRuntimeStatus when it could not
  // start, kUploadFailedStatus when the work ran and the upload failed (or no server was set); else 0.
  int ExitStatus() const {
    return m_startRefused ? kNoPrivateRuntimeStatus : m_uploadFailed ? kUploadFailedStatus : 0;
  }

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
