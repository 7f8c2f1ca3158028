/*
 * Writes each setup problem to stderr and, only when someone can answer, also in a box; the result
 * tells whether the box was shown.
 */
#include "PatchWarden/SetupError.h"

#include <cstdio>

#include "Afx/AfxUi.h"
#include "Afx/CWnd.h"
#include "PatchWarden/QuestionPlace.h"

namespace patchwarden {

bool TellSetupError(const std::string& text) {
  std::fprintf(stderr, "PatchWarden: %s\n", text.c_str());
  if (!SomeoneCanAnswer()) return false;
  AfxMessageBox(text.c_str(), MB_OK);
  return true;
}

}  // namespace patchwarden
