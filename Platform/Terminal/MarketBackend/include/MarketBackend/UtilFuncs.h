#pragma once
// The terminal's utility functions that the quote views call.
#include <vector>

#include "Afx/CString.h"
#include "Win32/Types.h"

// The items a quote view's title shows for the symbol; false when none are set up for it.
bool CApi_bGetAPHeaderItemNo(unsigned char market, const CString& symbol, std::vector<WORD>& items);
