#pragma once
// Where the host finds a module it loads at run time, as the main application finds its view
// libraries beside itself.
#include <string>

// In an installation (the program in bin/, the libraries in lib/ beside it) the module of that
// file name in lib/; elsewhere, as in the build tree, `builtFile`, the module the build made.
std::string LoadableModuleFile(const char* builtFile);
