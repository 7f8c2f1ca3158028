#pragma once
// What the progress window shows for the download's percent, once a second.
#include <string>

namespace patchwarden {

struct ProgressView {
  std::string percentText;  // "%.0f%%": kept by the dialog
  std::string shownText;    // text 1005
  int bar = 0;
  std::string buttonText;
  bool finished = false;  // the timer ends and the install button is enabled
};

// The download is finished only at 100 %, not when the rounded text first reads "100%".
ProgressView FormatProgress(double percent, bool waitingForConnection);

}  // namespace patchwarden
