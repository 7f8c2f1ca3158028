/*
 * Someone can answer when windows are shown or a modal handler exists; a question then goes to the
 * tray if the user sees one, otherwise to a window.
 */
#include "PatchWarden/QuestionPlace.h"

#include "Afx/AfxUi.h"
#include "Afx/Display.h"
#include "Afx/TrayIcon.h"

namespace patchwarden {

bool SomeoneCanAnswer() { return afx::ShowsWindows() || afx::GetModalHandler() != nullptr; }

QuestionPlace WhereToAsk() {
  if (!SomeoneCanAnswer()) return QuestionPlace::kNobody;
  return afx::TrayShownToUser() ? QuestionPlace::kTray : QuestionPlace::kWindow;
}

}  // namespace patchwarden
