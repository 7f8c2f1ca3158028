#pragma once
// A message loop for programs without a window layer: dispatches posted messages and due timers
// on the UI thread and blocks, on the one clock, while there is nothing to do.
#include <functional>

namespace win32 {

// Runs until `done()` holds after a dispatch. Takes the queue's wake-up for its duration.
void RunMessageLoop(const std::function<bool()>& done);

}  // namespace win32
