/*
 * Returns a character size; a null context gives zero.
 */
#include "WidgetLib/CharSize.h"

CSize sizeGetChar(CDC* pDC) { return pDC == nullptr ? CSize(0, 0) : pDC->GetTextExtent("B", 1); }
