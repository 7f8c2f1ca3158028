#pragma once
// Everything of the Windows API that this system uses, in one include.
#include "Win32/Types.h"
#include "Win32/Clock.h"
#include "Win32/CodePage.h"
#include "Win32/Debug.h"
#include "Win32/Files.h"
#include "Win32/Guid.h"
#include "Win32/Profile.h"
#include "Win32/Sync.h"
#include "Win32/Messages.h"
#include "Win32/Gdi.h"
#include "Win32/CommCtrl.h"
#include "Win32/Window.h"
