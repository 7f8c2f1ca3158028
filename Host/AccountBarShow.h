#pragma once
// The money bar and the positions page as the main application shows them: their column settings
// in the system folder.
#include <filesystem>

// Writes the column settings of the money bar ("O_AmountInfoColumn.ini", the three groups'
// captions) and of the positions page ("O_PosiInfoColumn.ini", every column of its three lists
// chosen) into `folder`, as a fresh installation's system folder holds them, where the file is
// not there yet (one that is there holds the user's columns and stays), and makes `folder` the
// back end's system folder; false when a file could not be written.
bool PrepareColumnSettings(const std::filesystem::path& folder);
