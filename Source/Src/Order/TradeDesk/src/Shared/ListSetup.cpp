#include "ListSetup.h"

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

int HeaderFormat(int format) {
  if (format == 1) return LVCFMT_RIGHT;
  if (format == 2) return LVCFMT_CENTER;
  return LVCFMT_LEFT;
}

}  // namespace

int SetUpList(CListCtrl& list, CFont& font, const ListColumnDef* columns, std::size_t count, const ListLook& look) {
  list.ModifyStyle(0, look.addedStyle);
  list.SetExtendedStyle(list.GetExtendedStyle() | look.addedExtendedStyle);
  if (font.GetSafeHandle() == nullptr) font.CreatePointFont(look.fontPoints * 10, look.fontFace);
  list.SetFont(&font);
  list.SetBkColor(look.background);
  list.SetTextBkColor(look.background);
  list.SetTextColor(look.text);
  int inserted = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int index = static_cast<int>(i);
    if (list.InsertColumn(index, columns[i].szTitle, HeaderFormat(columns[i].nFormat), columns[i].nWidth) == index) {
      ++inserted;
    }
  }
  return inserted;
}

void ShowColumnMenu(CWnd& owner, UINT menuItem, WPARAM wParam, LPARAM lParam) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, menuItem, "表格列设置");
  ::SetForegroundWindow(owner.GetSafeHwnd());
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  owner.ClientToScreen(&point);
  menu.TrackPopupMenu(static_cast<UINT>(wParam), point.x, point.y, &owner);
  menu.DestroyMenu();
}

}  // namespace tradedesk
