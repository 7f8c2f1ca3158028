#pragma once
// TradeCore's HTML control: the window layer's HTML view put in the place of a dialog's static
// control. It shows only what it is handed (no script, no remote or local load, no link followed).
#include "Afx/CHtmlView.h"

class CHtmlCtrl : public CHtmlView {
 public:
  // Takes the rectangle and the id of the static control nID of pParent, destroys the static and
  // creates itself there, visible. FALSE when there is no such control or the window fails.
  BOOL CreateFromStatic(UINT nID, CWnd* pParent);
};
