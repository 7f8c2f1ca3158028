#include "PatchWarden/SetupError.h"

#include <cstdio>

#include "Afx/AfxUi.h"
#include "Afx/CWnd.h"
#include "Afx/Display.h"

namespace patchwarden {

bool TellSetupError(const std::string& text) {
  std::fprintf(stderr, "PatchWarden: %s\n", text.c_str());
  if (!afx::ShowsWindows() && afx::GetModalHandler() == nullptr) return false;
  AfxMessageBox(text.c_str(), MB_OK);
  return true;
}

}  // namespace patchwarden
