#pragma once
// The tool's start-up: it refuses to run beside the main trading application, and otherwise holds
// the installation's running marker itself while its dialog runs.
#include <memory>

#include "Win32/Instance.h"

namespace logcourier {

class CLogCourierDlg;

class CLogCourierApp {
 public:
  virtual ~CLogCourierApp() = default;
  // Start, refusal or dialog; always false, so the program ends when it returns.
  BOOL InitInstance();

  std::string m_strProductID;

 protected:
  virtual void RunMainDialog(CLogCourierDlg& dialog);

 private:
  std::unique_ptr<win32::InstanceMarker> m_instanceGuard;  // held for the whole run
};

}  // namespace logcourier
