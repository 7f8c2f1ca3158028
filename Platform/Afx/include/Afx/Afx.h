#pragma once
// The MFC classes the system uses that need no window: strings, string arrays and time.
#include "Win32/Windows.h"
#include "Afx/AfxModule.h"
#include "Afx/CString.h"
#include "Afx/CTime.h"
