#pragma once
// What the main application shares with every view: the colour settings by name, its frame
// windows and the user configuration object. One object per process, reached through
// GetSettingCFG; the host fills the frames and the configuration, tests may set colours.
// Call on the UI thread.
#include <map>
#include <string>

#include "Afx/CString.h"
#include "Win32/Gdi.h"

class CFrameWnd;
class VQDCfgIO2;

class CSyncInfo {
 public:
  static CSyncInfo& GetSettingCFG();

  // The colour set under `name` ("COLOR_LISTCTL_BACKGROUND", ...); black for a name without one.
  COLORREF SYS_crGetOtherColor(const CString& name) const;
  void SetOtherColor(const CString& name, COLORREF colour);
  bool HasOtherColor(const CString& name) const { return colours_.count(name.str()) != 0; }

  // The frame that holds the active view, and the application's main (static) frame; null
  // until the main application sets them.
  CFrameWnd* CApi_GetActiveFrameWnd() const { return activeFrame_; }
  CFrameWnd* CApi_GetStaticFrameWnd() const { return staticFrame_; }
  void SetActiveFrameWnd(CFrameWnd* frame) { activeFrame_ = frame; }
  void SetStaticFrameWnd(CFrameWnd* frame) { staticFrame_ = frame; }

  // The user configuration object, owned by the main application; null when there is none.
  VQDCfgIO2* CApi_pGetUserCfgIO() const { return userCfg_; }
  void SetUserCfgIO(VQDCfgIO2* cfg) { userCfg_ = cfg; }

  // Back to the default colours, no frames and no configuration.
  void Reset();

 private:
  CSyncInfo();

  std::map<std::string, COLORREF> colours_;
  CFrameWnd* activeFrame_ = nullptr;
  CFrameWnd* staticFrame_ = nullptr;
  VQDCfgIO2* userCfg_ = nullptr;
};
