#pragma once
// The money bar and the positions page as the main application shows them: their column settings
// in the system folder.
#include <filesystem>

// Writes "O_AmountInfoColumn.ini" with the three groups' captions into `folder` and makes it the
// back end's system folder; false when the file could not be written.
bool PrepareAccountBarColumns(const std::filesystem::path& folder);
// Writes "O_PosiInfoColumn.ini" into `folder`, every column of the positions page's three lists
// chosen; false when the file could not be written.
bool PreparePositionColumns(const std::filesystem::path& folder);
