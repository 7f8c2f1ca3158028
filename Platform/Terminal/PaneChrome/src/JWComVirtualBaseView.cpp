/*
 * Keeps a registry of every live view, adding each one in its constructor and removing it in its
 * destructor, so that link-group broadcasts reach only existing views. It also keeps a
 * process-wide function-menu list that the main application sets and views copy into their menus.
 * The name-band rectangle, the icon and the lazily created font belong to each view.
 */
#include "PaneChrome/JWComVirtualBaseView.h"

#include <algorithm>
#include <vector>

#include "Afx/AfxWin.h"
#include "Afx/CMenu.h"
#include "SharedState/SyncInfo.h"

namespace {

// The live views, for link-group broadcasts. Views live on the UI thread only.
std::vector<JWComVirtualBaseView*>& LiveViews() {
  static std::vector<JWComVirtualBaseView*> views;
  return views;
}

constexpr int kIconMargin = 3;

std::vector<std::pair<UINT, CString>>& MainFunctionMenu() {
  static std::vector<std::pair<UINT, CString>> entries;
  return entries;
}

}  // namespace

IMPLEMENT_DYNAMIC(JWComVirtualBaseView, CView)

JWComVirtualBaseView::JWComVirtualBaseView() { LiveViews().push_back(this); }

JWComVirtualBaseView::~JWComVirtualBaseView() {
  auto& views = LiveViews();
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

CRect JWComVirtualBaseView::ViewNameRect() const {
  CRect client;
  GetClientRect(&client);
  // The band is clipped to the client area, e.g. a client 12 high with a band height of 20 gives a
  // 12-high band.
  client.bottom = std::min<LONG>(client.bottom, client.top + m_nViewNameHeight);
  return client;
}

void JWComVirtualBaseView::PaintIcon(CDC* pDC) {
  // The icon is a square of side height − 6 at (3, 3), e.g. 14 for a band height of 20. Nothing is
  // drawn when the side would be zero or less.
  if (pDC == nullptr || m_nViewNameHeight <= 2 * kIconMargin) return;
  const CRect band = ViewNameRect();
  const int side = m_nViewNameHeight - 2 * kIconMargin;
  const CRect icon(band.left + kIconMargin, band.top + kIconMargin, band.left + kIconMargin + side,
                   band.top + kIconMargin + side);
  pDC->FillSolidRect(&icon, RGB(40, 80, 160));
  pDC->Draw3dRect(&icon, RGB(255, 255, 255), RGB(0, 0, 64));
}

CFont* JWComVirtualBaseView::GetViewFont() {
  // Created on the first call and kept for the view's lifetime.
  if (!viewFont_) {
    viewFont_ = std::make_unique<CFont>();
    viewFont_->CreatePointFont(90, "宋体");
  }
  return viewFont_.get();
}

void JWComVirtualBaseView::ChangeSymbol(const CView*, unsigned char, unsigned char, const CString&, const CString&) {}

void JWComVirtualBaseView::BroadcastChangeSymbol(const CView* sender, unsigned char group, unsigned char market,
                                                 const CString& symbol) {
  // Group 0 means the view is linked to nothing.
  if (group == 0) return;
  // A receiver may create or destroy views while it changes its symbol: walk a copy and skip
  // the views gone meanwhile.
  const std::vector<JWComVirtualBaseView*> views = LiveViews();
  for (JWComVirtualBaseView* view : views) {
    const auto& live = LiveViews();
    if (view == sender || std::find(live.begin(), live.end(), view) == live.end()) continue;
    // Only views of the same group receive the change, never the sender, and the extra text is
    // passed as empty.
    if (view->GetSyncType() == group) view->ChangeSymbol(sender, group, market, symbol, "");
  }
}

bool JWComVirtualBaseView::bInsertMainFuctionMenu(CMenu* menu, const CString& title) {
  if (menu == nullptr || MainFunctionMenu().empty()) return false;
  CMenu functions;
  functions.CreatePopupMenu();
  // Each entry's command id is used as given.
  for (const auto& [id, caption] : MainFunctionMenu()) functions.AppendMenu(MF_STRING, id, caption);
  menu->InsertMenu(0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(functions.m_hMenu), title);
  functions.m_hMenu = nullptr;  // the menu owns it now
  return true;
}

void JWComVirtualBaseView::SetMainFunctionMenu(const std::vector<std::pair<UINT, CString>>& entries) {
  MainFunctionMenu() = entries;
}

// May be null when the main application shares no configuration.
VQDCfgIO2* JWComVirtualBaseView::GetCfgIOPoint() { return CSyncInfo::GetSettingCFG().CApi_pGetUserCfgIO(); }
