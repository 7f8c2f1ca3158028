/*
 * Builds the progress window's texts and bar value from a percentage: 100 or more counts as
 * finished, and while waiting for a connection the view shows an unknown value with an empty bar.
 */
#include "PatchWarden/ProgressView.h"

#include <cstdio>

namespace patchwarden {

ProgressView FormatProgress(double percent, bool waitingForConnection) {
  ProgressView view;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f%%", percent);
  view.percentText = text;
  view.shownText = text;
  // The bar value truncates while the text rounds: 99.7 gives a bar of 99 and the text "100%", and
  // the view is not finished.
  view.bar = static_cast<int>(percent);
  if (percent >= 100.0) {
    view.finished = true;
    view.buttonText = "完成";
  } else if (waitingForConnection) {
    view.buttonText = "等待連線中";
    view.shownText = "未知";
    view.bar = 0;
  } else {
    view.buttonText = "下載中";
  }
  return view;
}

}  // namespace patchwarden
