#include "SharedState/SyncInfo.h"

namespace {

struct DefaultColour {
  const char* name;
  COLORREF colour;
};

// The colour settings of a new installation: the lists' light blue face with black text and dark
// blue figures.
constexpr DefaultColour kDefaultColours[] = {
    {"COLOR_LISTCTL_BACKGROUND", RGB(219, 230, 253)},
    {"COLOR_LISTCTL_NORMALTEXT", RGB(0, 0, 0)},
    {"COLOR_LISTCTL_DATANUMBER", RGB(0, 0, 160)},
};

}  // namespace

CSyncInfo& CSyncInfo::GetSettingCFG() {
  static CSyncInfo instance;
  return instance;
}

CSyncInfo::CSyncInfo() { Reset(); }

COLORREF CSyncInfo::SYS_crGetOtherColor(const CString& name) const {
  const auto found = colours_.find(name.str());
  return found == colours_.end() ? RGB(0, 0, 0) : found->second;
}

void CSyncInfo::SetOtherColor(const CString& name, COLORREF colour) { colours_[name.str()] = colour; }

void CSyncInfo::Reset() {
  colours_.clear();
  for (const DefaultColour& entry : kDefaultColours) colours_[entry.name] = entry.colour;
  activeFrame_ = nullptr;
  staticFrame_ = nullptr;
  userCfg_ = nullptr;
}
