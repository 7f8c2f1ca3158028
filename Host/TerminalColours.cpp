/*
 * Writes the terminal's named list colours into the shared settings, so views created afterwards
 * read the dark scheme by those names.
 */
#include "TerminalColours.h"

#include "SharedState/SyncInfo.h"

namespace {

struct NamedColour {
  const char* name;
  COLORREF colour;
};

constexpr NamedColour kTerminalColours[] = {
    {"COLOR_LISTCTL_BACKGROUND", RGB(16, 24, 48)},
    {"COLOR_LISTCTL_DATANUMBER", RGB(120, 220, 255)},
};

}  // namespace

void UseTerminalColours() {
  CSyncInfo& settings = CSyncInfo::GetSettingCFG();
  for (const NamedColour& entry : kTerminalColours) settings.SetOtherColor(entry.name, entry.colour);
}
