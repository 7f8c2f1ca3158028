#pragma once
// The size of one character ("B") in the context's font: what the views size their text rows by.
#include "Afx/Gdi.h"

CSize sizeGetChar(CDC* pDC);
