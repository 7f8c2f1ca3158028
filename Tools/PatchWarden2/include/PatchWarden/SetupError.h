#pragma once
// How the updater tells its user what stops its start: no product identifier, no private runtime
// folder, a Run value it cannot write, a configuration it cannot use.
#include <string>

namespace patchwarden {

// "PatchWarden: <text>" on standard error, always, for the script or terminal that started it;
// and the box with `text` where someone can answer it: windows shown where a user sees them, or a
// modal handler answering for the user (afx::SetModalHandler). True when the box was shown and
// answered. Where none can be (windows drawn off screen), nobody would ever answer it and the
// updater would wait on it for ever: the caller ends instead.
bool TellSetupError(const std::string& text);

}  // namespace patchwarden
