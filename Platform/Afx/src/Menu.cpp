/*
 * Keeps every menu in a process-wide handle table, where each HMENU maps to its list of items and
 * to a CMenu wrapper made on demand. Each CMenu method looks up its data through m_hMenu, finds an
 * item by position or by command with Locate, and edits the item vector in place. A popup item
 * stores its sub-menu's handle in its id, so deleting or replacing that item, or destroying the
 * parent, destroys the whole sub-tree. TrackPopupMenu copies the tree into MenuItemInfo values
 * with Describe. It then either asks the modal handler, whose answer IsChoosable checks, or shows
 * a QMenu built by Fill, and it returns the chosen command or posts it. Each top-level window
 * builds its system menu on the first GetSystemMenu call, and TrackSystemMenu shows it and posts
 * the choice as WM_SYSCOMMAND.
 */
#include "Afx/CMenu.h"

#include <QAction>
#include <QMenu>

#include <map>
#include <memory>
#include <vector>

#include "Afx/AfxUi.h"
#include "HandleTable.h"
#include "WindowCore.h"

namespace {

// Stored flags never include MF_BYPOSITION, because InsertMenu and ModifyMenu strip it before
// storing.
struct MenuItem {
  UINT flags;
  UINT_PTR id;  // the sub-menu's handle for MF_POPUP
  std::string text;
};

struct MenuData {
  std::vector<MenuItem> items;
  std::unique_ptr<CMenu> wrapper;  // what FromHandle gives
};

using MenuTable = afx::detail::HandleTable<HMENU, MenuData>;

// The table is allocated on the heap and never deleted, so a CMenu destroyed during static
// destruction still finds it.
MenuTable& Menus() {
  static MenuTable* table = new MenuTable;
  return *table;
}

MenuData* Find(HMENU menu) { return Menus().Find(menu); }

// The items and the wrapper are moved out before Erase because Erase destroys the entry that data
// points into. Sub-menus are destroyed only after the parent is gone.
void Destroy(HMENU menu) {
  MenuData* data = Find(menu);
  if (data == nullptr) return;
  std::vector<MenuItem> items = std::move(data->items);
  std::unique_ptr<CMenu> wrapper = std::move(data->wrapper);
  Menus().Erase(menu);
  // Because the handle is cleared, the wrapper's destructor calls DestroyMenu with a null handle,
  // which returns FALSE and leaves the table alone.
  if (wrapper) wrapper->m_hMenu = nullptr;  // the wrapper never owned the menu
  for (const MenuItem& item : items) {
    if (item.flags & MF_POPUP) Destroy(reinterpret_cast<HMENU>(item.id));
  }
}

// The index of the item named by position or by command; -1 when there is none.
int Locate(const MenuData& data, UINT item, UINT flags) {
  // With three items, position 2 gives 2 and position 3 gives -1. When searching by command,
  // popups are skipped because their id holds a handle, not a command.
  if (flags & MF_BYPOSITION) return item < data.items.size() ? static_cast<int>(item) : -1;
  for (std::size_t i = 0; i < data.items.size(); ++i) {
    if (!(data.items[i].flags & MF_POPUP) && data.items[i].id == item) return static_cast<int>(i);
  }
  return -1;
}

std::vector<afx::MenuItemInfo> Describe(HMENU menu) {
  std::vector<afx::MenuItemInfo> out;
  const MenuData* data = Find(menu);
  if (!data) return out;
  for (const MenuItem& item : data->items) {
    // Popup items are described with id 0, and their children are filled in recursively.
    afx::MenuItemInfo info{static_cast<UINT>(item.flags & MF_POPUP ? 0 : item.id), item.text, item.flags, {}};
    if (item.flags & MF_POPUP) info.children = Describe(reinterpret_cast<HMENU>(item.id));
    out.push_back(std::move(info));
  }
  return out;
}

// A disabled popup hides everything beneath it. Id 0 is never choosable, so 0 keeps meaning that
// nothing was chosen.
bool IsChoosable(const std::vector<afx::MenuItemInfo>& items, UINT id) {
  for (const auto& item : items) {
    if (item.flags & (MF_GRAYED | MF_DISABLED)) continue;
    if (item.flags & MF_POPUP) {
      if (IsChoosable(item.children, id)) return true;
    } else if (!(item.flags & MF_SEPARATOR) && item.id == id && id != 0) {
      return true;
    }
  }
  return false;
}

void Fill(QMenu& target, const std::vector<afx::MenuItemInfo>& items) {
  for (const auto& item : items) {
    if (item.flags & MF_SEPARATOR) {
      target.addSeparator();
      continue;
    }
    if (item.flags & MF_POPUP) {
      QMenu* sub = target.addMenu(afx::detail::ToQt(item.text));
      sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
      Fill(*sub, item.children);
      continue;
    }
    QAction* action = target.addAction(afx::detail::ToQt(item.text));
    // The command id rides on the action and is read back after exec.
    action->setData(item.id);
    action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    action->setCheckable((item.flags & MF_CHECKED) != 0);
    action->setChecked((item.flags & MF_CHECKED) != 0);
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

// This fails when the object already holds a menu, which would otherwise be leaked.
BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu) return FALSE;
  m_hMenu = Menus().Add(MenuData{});
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  // The handle is cleared first, so the object is detached even when its menu was already
  // destroyed as some parent's sub-menu. In that case the call returns FALSE.
  if (!m_hMenu) return FALSE;
  const HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  if (!Find(menu)) return FALSE;
  Destroy(menu);
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  // Position -1 with MF_BYPOSITION locates nothing, so InsertMenu falls back to appending at the
  // end.
  return InsertMenu(static_cast<UINT>(-1), nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuData* data = Find(m_hMenu);
  if (!data) return FALSE;
  // A popup must name a live menu. From here on the parent owns it, and DeleteMenu, ModifyMenu or
  // Destroy will destroy it.
  if ((nFlags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(nIDNewItem))) return FALSE;
  MenuItem item{nFlags & ~MF_BYPOSITION, nIDNewItem, lpszNewItem ? lpszNewItem : ""};
  // When inserting by command, the new item goes before the item with that command. An unknown
  // position or command appends instead.
  int at = Locate(*data, nPosition, nFlags);
  if (at < 0) at = static_cast<int>(data->items.size());
  data->items.insert(data->items.begin() + at, std::move(item));
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  MenuData* data = Find(m_hMenu);
  const int at = data ? Locate(*data, nPosition, nFlags) : -1;
  if (at < 0) return FALSE;
  // The item is copied before erase, because its flags and sub-menu handle are still needed
  // afterwards.
  const MenuItem item = data->items[static_cast<std::size_t>(at)];
  data->items.erase(data->items.begin() + at);
  if (item.flags & MF_POPUP) Destroy(reinterpret_cast<HMENU>(item.id));
  return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuData* data = Find(m_hMenu);
  const int at = data ? Locate(*data, nPosition, nFlags) : -1;
  // A popup cannot be set through ModifyMenu. Replacing an existing popup item destroys its
  // sub-menu first.
  if (at < 0 || (nFlags & MF_POPUP)) return FALSE;
  MenuItem& item = data->items[static_cast<std::size_t>(at)];
  if (item.flags & MF_POPUP) Destroy(reinterpret_cast<HMENU>(item.id));
  item = MenuItem{nFlags & ~MF_BYPOSITION, nIDNewItem, lpszNewItem ? lpszNewItem : ""};
  return TRUE;
}

UINT CMenu::GetMenuItemCount() const {
  const MenuData* data = Find(m_hMenu);
  return data ? static_cast<UINT>(data->items.size()) : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int nPos) const {
  const MenuData* data = Find(m_hMenu);
  if (!data || nPos < 0 || static_cast<std::size_t>(nPos) >= data->items.size()) return static_cast<UINT>(-1);
  const MenuItem& item = data->items[static_cast<std::size_t>(nPos)];
  if (item.flags & MF_POPUP) return static_cast<UINT>(-1);
  // A separator reports 0 and a popup reports -1, so only a plain item yields its command.
  return item.flags & MF_SEPARATOR ? 0 : static_cast<UINT>(item.id);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  const MenuData* data = Find(m_hMenu);
  const int at = data ? Locate(*data, nIDItem, nFlags) : -1;
  // A missing menu or item yields an empty string and a return value of 0.
  rString = at < 0 ? CString() : CString(data->items[static_cast<std::size_t>(at)].text);
  return rString.GetLength();
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  MenuData* data = Find(m_hMenu);
  // nCheck serves both as Locate's flags (MF_BYPOSITION) and as the new state. The return value is
  // the previous MF_CHECKED bit, or -1 when nothing is found.
  const int at = data ? Locate(*data, nIDCheckItem, nCheck) : -1;
  if (at < 0) return static_cast<UINT>(-1);
  MenuItem& item = data->items[static_cast<std::size_t>(at)];
  const UINT previous = item.flags & MF_CHECKED;
  item.flags = (item.flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
  return previous;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  MenuData* data = Find(m_hMenu);
  const int at = data ? Locate(*data, nIDEnableItem, nEnable) : -1;
  if (at < 0) return static_cast<UINT>(-1);
  MenuItem& item = data->items[static_cast<std::size_t>(at)];
  const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
  // Only the grayed and disabled bits are replaced, and the previous ones are returned.
  item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  const MenuData* data = Find(m_hMenu);
  if (!data || nPos < 0 || static_cast<std::size_t>(nPos) >= data->items.size()) return nullptr;
  const MenuItem& item = data->items[static_cast<std::size_t>(nPos)];
  return item.flags & MF_POPUP ? FromHandle(reinterpret_cast<HMENU>(item.id)) : nullptr;
}

// The wrapper belongs to the table entry, so repeated calls return the same pointer until the menu
// is destroyed. Callers must not delete it.
CMenu* CMenu::FromHandle(HMENU hMenu) {
  MenuData* data = Find(hMenu);
  if (!data) return nullptr;
  if (!data->wrapper) {
    data->wrapper = std::make_unique<CMenu>();
    data->wrapper->m_hMenu = hMenu;
  }
  return data->wrapper.get();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  (void)lpRect;
  if (!Find(m_hMenu)) return FALSE;
  // lpRect is ignored. The handler or QMenu sees a snapshot taken now.
  afx::PopupMenuInfo info{pWnd ? pWnd->m_hWnd : nullptr, x, y, nFlags, Describe(m_hMenu)};
  UINT chosen = 0;
  if (afx::ModalHandler* handler = afx::GetModalHandler()) {
    chosen = handler->PopupMenu(info);
    if (!IsChoosable(info.items, chosen)) chosen = 0;  // a user cannot pick what is not there
  } else if (afx::detail::EnsureUi()) {
    QMenu menu;
    Fill(menu, info.items);
    // exec blocks until the menu closes. Dismissing it returns null, which leaves chosen at 0.
    if (QAction* action = menu.exec(QPoint(x, y))) chosen = action->data().toUInt();
  }
  // With TPM_RETURNCMD the command itself is returned and nothing is posted.
  if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // The command goes in the low word and 0 in the high word, which marks a menu as the source.
  if (chosen && pWnd && !(nFlags & TPM_NONOTIFY)) pWnd->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return chosen ? TRUE : FALSE;
}

namespace {

// The commands every system menu starts with.
void FillStandardSystemMenu(CMenu& menu) {
  struct Entry {
    UINT command;
    const char* text;
  };
  // An entry with null text stands for a separator.
  static constexpr Entry kEntries[] = {{SC_RESTORE, "&Restore"}, {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"},
                                       {SC_MINIMIZE, "Mi&nimize"}, {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},
                                       {SC_CLOSE, "&Close\tAlt+F4"}};
  for (const Entry& entry : kEntries) {
    if (entry.text) {
      menu.AppendMenu(MF_STRING, entry.command, entry.text);
    } else {
      menu.AppendMenu(MF_SEPARATOR);
    }
  }
}

}  // namespace

// Child windows get no system menu. bRevert discards the window's menu and returns null, so the
// next call rebuilds the standard one. The window's core owns the menu.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
  afx::detail::WindowCore* core = afx::detail::CoreOf(m_hWnd);
  if (!core || core->IsChild()) return nullptr;
  if (bRevert) {
    core->systemMenu.reset();
    return nullptr;
  }
  if (!core->systemMenu) {
    auto menu = std::make_unique<CMenu>();
    menu->CreatePopupMenu();
    FillStandardSystemMenu(*menu);
    core->systemMenu = std::move(menu);
  }
  return core->systemMenu.get();
}

namespace afx::detail {

void TrackSystemMenu(WindowCore& core) {
  // The handle is saved before the popup runs, because the window may be destroyed during the
  // popup's loop, which IsWindow checks afterwards.
  const HWND hwnd = core.hwnd;
  CWnd* window = CWnd::FromHandle(core.hwnd);
  CMenu* menu = window ? window->GetSystemMenu(FALSE) : nullptr;
  if (!menu) return;
  // The menu opens at the widget's top-left corner in global coordinates, or at the origin when
  // there is no widget.
  const QPoint corner = core.widget ? core.widget->mapToGlobal(QPoint(0, 0)) : QPoint();
  const UINT chosen =
      static_cast<UINT>(menu->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, corner.x(), corner.y(), window));
  // Posted, so that a command that runs a modal box does so after the menu is gone.
  if (chosen && IsWindow(hwnd)) PostMessageA(hwnd, WM_SYSCOMMAND, chosen, 0);
}

}  // namespace afx::detail
