#pragma once
// Where the updater's questions reach its user: the tray, a window of its own, or nobody.

namespace patchwarden {

enum class QuestionPlace {
  kTray,    // a balloon of the tray icon, answered by a click on it
  kWindow,  // a window of its own: the desktop shows no tray icons
  kNobody,  // windows are drawn off screen and nobody answers for the user
};

// Someone can answer a box: windows are shown where a user sees them, or a modal handler answers
// for the user (afx::SetModalHandler).
bool SomeoneCanAnswer();
// Where a question is put now.
QuestionPlace WhereToAsk();

}  // namespace patchwarden
