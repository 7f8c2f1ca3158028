#pragma once
// The user symbol groups: the menu items offering them and the command that adds symbols to one.
#include <vector>

#include "Afx/AfxWin.h"
#include "HubClient/QuoteRecords.h"

namespace positions {

// The menu items at `position` (advanced past them); the groups' pop-up only when the user has
// groups.
void AppendSymbolGroupMenu(CMenu* menu, int& position);
// Whether `command` is the item of one of the user's groups (9801 + index).
bool IsSymbolGroupCommand(UINT command);
// Adds the symbols the quote side knows to the group of `command`, saves it and tells the frame.
void SaveUserSymbolGroup(UINT command, const std::vector<CSymbolInfo>& symbols);

}  // namespace positions
