// The user symbol groups: the menu items offering them and the command that adds symbols to one.
#include "SymbolGroupMenu.h"

#include <algorithm>

#include "SettingStore/VQDCfgIO2.h"
#include "SharedState/SymbolGroups.h"
#include "SharedState/SyncInfo.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"

namespace positions {
namespace {

// Posted to the static frame after a group is saved, with wParam 1 and lParam the group's index.
const UINT g_uMsgUpdateSymbolGroupMenu = RegisterWindowMessageA(order_messages::kMsgUpdateSymbolGroup);

constexpr const char kUserGroupsKey[] = "!UserDefSymbolGroupSet";
constexpr UINT kSetSymbolGroupItem = 17025;
constexpr UINT kOtherFunctionItem = 9876;
// The user's groups take command ids from this base by their index. For example, with three groups
// the items are 9801, 9802 and 9803.
constexpr UINT kFirstUserGroupItem = 9801;

// The user's groups; empty without a configuration.
std::vector<CString> UserGroups(VQDCfgIO2& config) {
  std::vector<CString> groups;
  config.bGetNewDefines(kUserGroupsKey, groups);
  return groups;
}

}  // namespace

// Without a menu nothing is inserted and `position` is left as it was. Otherwise the two string
// items are always inserted, moving `position` on by 2. It moves one more only when the groups'
// pop-up is inserted.
void AppendSymbolGroupMenu(CMenu* menu, int& position) {
  if (menu == nullptr) return;
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  const CString setGroup = backend.LangGetLangString("IDS_QUOTEVIEW_STRING_SETSYMBOLGROUP");
  menu->InsertMenu(static_cast<UINT>(position++), MF_BYPOSITION | MF_STRING, kSetSymbolGroupItem, setGroup);
  menu->InsertMenu(static_cast<UINT>(position++), MF_BYPOSITION | MF_STRING, kOtherFunctionItem,
                   "DEF_OTHERFUNC_SETTING_TEST");
  VQDCfgIO2* config = CSyncInfo::GetSettingCFG().CApi_pGetUserCfgIO();
  std::vector<CString> groups;
  // No configuration, a failed read or an empty group list leaves the menu with just the two
  // items.
  if (config == nullptr || !config->bGetNewDefines(kUserGroupsKey, groups) || groups.empty()) return;
  CMenu popup;
  popup.CreatePopupMenu();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    popup.AppendMenu(MF_STRING, kFirstUserGroupItem + static_cast<UINT>(i), groups[i]);
  }
  const CString addToGroup = backend.LangGetLangString("IDS_QUOTEVIEW_STRING_ADD2USERSYMBOLGROUP");
  // The menu owns the pop-up once it holds it.
  if (menu->InsertMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP,
                       reinterpret_cast<UINT_PTR>(popup.m_hMenu), addToGroup)) {
    // Clearing the handle keeps the local CMenu's destructor from destroying a pop-up the menu now
    // holds. If the insert fails, the destructor still destroys it.
    popup.m_hMenu = nullptr;
    ++position;
  }
}

bool IsSymbolGroupCommand(UINT command) {
  VQDCfgIO2* config = CSyncInfo::GetSettingCFG().CApi_pGetUserCfgIO();
  if (config == nullptr) return false;
  // The groups are read again on each call, so the range follows the current configuration. The
  // `>=` test comes first, so the unsigned subtraction cannot wrap. With three groups, 9803 is
  // accepted and 9804 is not.
  return command >= kFirstUserGroupItem && command - kFirstUserGroupItem < UserGroups(*config).size();
}

void SaveUserSymbolGroup(UINT command, const std::vector<CSymbolInfo>& symbols) {
  VQDCfgIO2* config = CSyncInfo::GetSettingCFG().CApi_pGetUserCfgIO();
  if (config == nullptr) return;
  const std::vector<CString> groups = UserGroups(*config);
  if (command < kFirstUserGroupItem || command - kFirstUserGroupItem >= groups.size()) return;
  const UINT index = command - kFirstUserGroupItem;
  const CString group = groups[index];
  // The group's saved texts keep their order. New ones are appended as "[exchange name]symbol",
  // and a text already present is not added twice.
  std::vector<CString> saved = config->GetUserSymbolGroupSyms(group);
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  for (const CSymbolInfo& symbol : symbols) {
    // Symbols the backend does not know are skipped, not saved.
    if (!backend.bIsSymbolIDExist(symbol.m_cMarket, symbol.m_strSymbol)) continue;
    CString text;
    text.Format("[%s]%s", backend.bGetServiceExName(symbol.m_cMarket).GetString(), symbol.m_strSymbol.GetString());
    if (std::find(saved.begin(), saved.end(), text) == saved.end()) saved.push_back(text);
  }
  // Order: check the updated list, save it, re-expand the group, then post to the frame so it
  // redraws from the saved state.
  Client_CheckSymbolGroupUpdateForBigData(group, saved);
  config->SaveUserSymbolGroupSyms(group, saved);
  Client_bReExpandSymbolGroup(group);
  CFrameWnd* frame = CSyncInfo::GetSettingCFG().CApi_GetStaticFrameWnd();
  if (frame != nullptr && frame->GetSafeHwnd() != nullptr) {
    frame->PostMessage(g_uMsgUpdateSymbolGroupMenu, 1, static_cast<LPARAM>(index));
  }
}

}  // namespace positions
