#pragma once
// Where the terminal keeps what its user sets: a system folder of the user's own,
// "<user data folder>/tk-terminal/sys" ($XDG_DATA_HOME, else ~/.local/share), which outlives the
// run. The order settings, the lists' columns and the login's servers and saved accounts are read
// from there at the next start; the run's own folder keeps only what ends with the process (the
// adapters' files and the logs).
#include <filesystem>
#include <string>

// The folder, made (mode 0700) where it is missing, named by its path with no link; empty, with
// `error` saying why, when it cannot be made, a name on its way is a link or no folder,
// "tk-terminal" or "sys" is another user's or others can write it, or a folder from the root down
// to the data folder is another user's (but the system's) or others can write it and it is not
// sticky: another user could then swap the folder for a link after the checks.
std::filesystem::path TerminalSettingsFolder(std::string& error);
// The same system folder below the folder `base` (a run's own), made as PrivateFolderBelow makes it.
std::filesystem::path TerminalSettingsFolderIn(const std::filesystem::path& base, std::string& error);
// The folder `relative` below `base`, made (mode 0700) where it is missing; empty, with `error`
// saying why, when it cannot be made or a name on its way is a link or no folder.
std::filesystem::path PrivateFolderBelow(const std::filesystem::path& base, const std::string& relative,
                                         std::string& error);
