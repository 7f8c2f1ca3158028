#pragma once
// The money bar as the main application shows it: its column settings in the system folder.
#include <filesystem>

// Writes "O_AmountInfoColumn.ini" with the three groups' captions into `folder` and makes it the
// back end's system folder; false when the file could not be written.
bool PrepareAccountBarColumns(const std::filesystem::path& folder);
