#pragma once
// The host shows one view in a frame instead of running the order road (--view <class>).
#include <filesystem>
#include <string>

// Shows the view of runtime class `viewClass`; the order view (or the returns view) comes with
// the other and the order road through them. The money bar's and the positions page's column
// settings are written into `work`, the host's working folder, first. With `pictures` not empty,
// a PNG of each window is written there. ShowView's answer (0 when the view is shown), or 1 when
// the order road failed. Needs the program's QApplication.
int RunViewRoad(const std::string& viewClass, const std::filesystem::path& work, const std::string& pictures);
