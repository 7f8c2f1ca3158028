#pragma once
// The MFC classes the system uses that need no window: strings, collections, files and time.
#include "Win32/Windows.h"
#include "Afx/AfxModule.h"
#include "Afx/CFile.h"
#include "Afx/CString.h"
#include "Afx/Collections.h"
#include "Afx/CTime.h"
