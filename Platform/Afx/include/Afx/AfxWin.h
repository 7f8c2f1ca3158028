#pragma once
// The MFC window classes over Qt 6 Widgets, in one include.
#include "Afx/Afx.h"
#include "Afx/AfxUi.h"
#include "Afx/CDialog.h"
#include "Afx/CListCtrl.h"
#include "Afx/CMenu.h"
#include "Afx/CObject.h"
#include "Afx/CView.h"
#include "Afx/CWnd.h"
#include "Afx/Controls.h"
#include "Afx/Gdi.h"
#include "Afx/Geometry.h"
#include "Afx/MessageMap.h"
