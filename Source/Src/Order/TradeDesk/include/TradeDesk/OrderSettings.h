#pragma once
// The order panel's settings: a modal tree-style sheet, "选项设置", of six pages of trading
// preferences that TradeCore keeps. Each page reads its values from TradeCore when it is made;
// only OK hands all of them back to TradeCore's setters, in a fixed order, and has TradeCore
// store them. Cancel changes nothing.
#include "Afx/CWnd.h"

// Shows the sheet over `parent`, with `resourceModule` (the order views' own module) as the
// resource module while it is up; the previous resource module is current again afterwards.
// Returns the sheet's result (IDOK, IDCANCEL, -1 when it could not be shown).
INT_PTR RunOrderSettings(CWnd* parent, HINSTANCE resourceModule);
