#pragma once
// The chrome every terminal view shares: the view-name band at the top (its flag, text and
// height), the view's icon and font, and the link group that carries symbol changes between
// views. Views derive from it (through VQDBaseView for the trading views) and draw the band in
// their OnDraw when the flag is set.
#include <memory>
#include <utility>
#include <vector>

#include "Afx/CView.h"
#include "Afx/Gdi.h"

class CMenu;
class VQDCfgIO2;

class JWComVirtualBaseView : public CView {
  DECLARE_DYNAMIC(JWComVirtualBaseView)

 public:
  ~JWComVirtualBaseView() override;

  // Draws the view's icon at the left of the name band.
  void PaintIcon(CDC* pDC);
  // The font of the view's texts; owned by the view.
  CFont* GetViewFont();

  // A symbol change announced by `sender` in link group `group`; the base ignores it.
  virtual void ChangeSymbol(const CView* sender, unsigned char group, unsigned char market, const CString& symbol,
                            const CString& extra);
  // Puts the main frame's function menu into `menu` as a sub-menu titled `title` at position 0;
  // false, and nothing added, when the function menu has no entries.
  bool bInsertMainFuctionMenu(CMenu* menu, const CString& title);
  // The main frame's function menu (command id and caption of each entry), set by the main application.
  static void SetMainFunctionMenu(const std::vector<std::pair<UINT, CString>>& entries);
  // The user configuration object the main application shares; null when there is none.
  VQDCfgIO2* GetCfgIOPoint();

  // The view's link group: 0 when it follows no other view.
  unsigned char GetSyncType() const { return m_bySyncType; }
  void SetSyncType(unsigned char group) { m_bySyncType = group; }

  CString m_strViewName;         // the view's name, shown in its name band and used as its setting name
  BOOL m_bShowViewName = TRUE;   // whether OnDraw paints the name band
  int m_nViewNameHeight = 20;    // height of the name band, left free above the view's contents

 protected:
  JWComVirtualBaseView();
  // Calls ChangeSymbol of every other live view of link group `group` (none for group 0).
  static void BroadcastChangeSymbol(const CView* sender, unsigned char group, unsigned char market,
                                    const CString& symbol);
  // The name band's rectangle in client coordinates.
  CRect ViewNameRect() const;

  unsigned char m_bySyncType = 0;

 private:
  std::unique_ptr<CFont> viewFont_;
};
