// The tree control: items under parents, item data, and the selection told to the parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "Afx/CTreeCtrl.h"
#include "TestSupport/UiTest.h"

namespace {

// The tree's control id, which the host's message map uses to pick up its notifications.
constexpr UINT IDC_TREE = 300;

// A window with a tree that records the selection notifications it gets.
class CTreeHost : public CWnd {
 public:
  // The host window is created first, then the tree as its child with IDC_TREE, so the tree's
  // selection notices reach this host's message map.
  CTreeHost() {
    Create(nullptr, "tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0);
    tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(5, 5, 290, 290), this,
                IDC_TREE);
  }

  // One record per notification: the code, how the change came about, the old and new item, and
  // the new item's data.
  struct Change {
    UINT code;
    UINT action;
    HTREEITEM from;
    HTREEITEM to;
    LPARAM toData;
  };
  std::vector<Change> changes;
  // When set, the answer to TVN_SELCHANGING is TRUE, which blocks the selection change.
  bool refuse = false;
  CTreeCtrl tree;

 protected:
  afx_msg void OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult) {
    Record(pNMHDR);
    *pResult = refuse ? TRUE : FALSE;
  }
  afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    Record(pNMHDR);
    *pResult = 0;
  }
  // Both notifications go through here, so changes keeps their order exactly as they arrived.
  void Record(NMHDR* header) {
    auto* change = reinterpret_cast<NMTREEVIEW*>(header);
    changes.push_back({header->code, change->action, change->itemOld.hItem, change->itemNew.hItem, change->itemNew.lParam});
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreeHost, CWnd)
  ON_NOTIFY(TVN_SELCHANGING, IDC_TREE, &CTreeHost::OnSelChanging)
  ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CTreeHost::OnSelChanged)
END_MESSAGE_MAP()

// The settings tree: two pages under "下单" and one beside it.
struct SettingsTree {
  // InsertItem with no parent makes order and cancel root items; columns and mouse are children of
  // order.
  explicit SettingsTree(CTreeCtrl& tree)
      : order(tree.InsertItem("下单")),
        columns(tree.InsertItem("下单列", order)),
        mouse(tree.InsertItem("鼠标快速下单", order)),
        cancel(tree.InsertItem("撤单及改单")) {
    // Each item's data is its handle plus 1, so a test can tell item data from the handle itself
    // and check that it belongs to the right item.
    for (HTREEITEM item : {order, columns, mouse, cancel}) tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(item) + 1);
    // Expanding order makes its children visible, so the click test can get their rectangles.
    tree.Expand(order, TVE_EXPAND);
  }
  HTREEITEM order, columns, mouse, cancel;
};

TEST(TreeCtrlTest, ItemsHangUnderTheirParentsInInsertionOrder) {
  CTreeHost host;
  CTreeCtrl& tree = host.tree;
  const SettingsTree items(tree);
  EXPECT_EQ(tree.GetCount(), 4u);
  EXPECT_EQ(tree.GetRootItem(), items.order);
  EXPECT_EQ(tree.GetNextSiblingItem(items.order), items.cancel);
  EXPECT_EQ(tree.GetNextSiblingItem(items.cancel), nullptr);
  EXPECT_EQ(tree.GetChildItem(items.order), items.columns);
  EXPECT_EQ(tree.GetNextSiblingItem(items.columns), items.mouse);
  EXPECT_EQ(tree.GetPrevSiblingItem(items.mouse), items.columns);
  EXPECT_EQ(tree.GetParentItem(items.mouse), items.order);
  EXPECT_EQ(tree.GetParentItem(items.order), nullptr);
  EXPECT_EQ(tree.GetChildItem(items.cancel), nullptr);
  EXPECT_EQ(tree.GetItemText(items.mouse), "鼠标快速下单");
  EXPECT_EQ(tree.GetItemData(items.cancel), reinterpret_cast<DWORD_PTR>(items.cancel) + 1);

  // Where an item goes among its siblings.
  const HTREEITEM first = tree.InsertItem("B", TVI_ROOT, TVI_FIRST);
  // Inserting after first gives roots B, C, order, cancel.
  const HTREEITEM afterFirst = tree.InsertItem("C", TVI_ROOT, first);
  // TVI_SORT puts "A" among order's children by text; it is expected to land ahead of both
  // existing children.
  const HTREEITEM sorted = tree.InsertItem("A", items.order, TVI_SORT);
  EXPECT_EQ(tree.GetRootItem(), first);
  EXPECT_EQ(tree.GetNextSiblingItem(afterFirst), items.order);
  EXPECT_EQ(tree.GetChildItem(items.order), sorted);
  // An unknown parent handle makes the insert fail with nullptr.
  EXPECT_EQ(tree.InsertItem("x", reinterpret_cast<HTREEITEM>(0x7777)), nullptr) << "an unknown parent";
}

TEST(TreeCtrlTest, SelectItemTellsTheParentWithTheItemsData) {
  CTreeHost host;
  const SettingsTree items(host.tree);
  // Nothing was selected before, so from is nullptr. A programmatic selection is reported as
  // TVC_UNKNOWN.
  ASSERT_TRUE(host.tree.SelectItem(items.mouse));
  ASSERT_EQ(host.changes.size(), 2u);
  EXPECT_EQ(host.changes[0].code, TVN_SELCHANGING);
  EXPECT_EQ(host.changes[1].code, TVN_SELCHANGED);
  EXPECT_EQ(host.changes[1].action, TVC_UNKNOWN);
  EXPECT_EQ(host.changes[1].from, nullptr);
  EXPECT_EQ(host.changes[1].to, items.mouse);
  EXPECT_EQ(host.changes[1].toData, reinterpret_cast<LPARAM>(items.mouse) + 1);
  EXPECT_EQ(host.tree.GetSelectedItem(), items.mouse);
  EXPECT_EQ(host.tree.GetItemState(items.mouse, TVIS_SELECTED), TVIS_SELECTED);

  host.changes.clear();
  // Selecting the item that is already selected sends no notification.
  host.tree.SelectItem(items.mouse);
  EXPECT_TRUE(host.changes.empty()) << "selecting the selected item changes nothing";

  // With refuse set, SelectItem returns FALSE, the selection stays, and only the changing notice
  // is recorded.
  host.refuse = true;
  EXPECT_FALSE(host.tree.SelectItem(items.cancel));
  EXPECT_EQ(host.tree.GetSelectedItem(), items.mouse);
  ASSERT_EQ(host.changes.size(), 1u);
  EXPECT_EQ(host.changes[0].code, TVN_SELCHANGING);
}

TEST(TreeCtrlTest, AUsersClickSelectsTheItemUnderTheMouse) {
  CTreeHost host;
  const SettingsTree items(host.tree);
  // Selecting order first means the click below reports order as the old item.
  host.tree.SelectItem(items.order);
  host.changes.clear();
  CRect r;
  // TRUE asks for the rectangle of the item's text only; clicking its centre hits the label.
  ASSERT_TRUE(host.tree.GetItemRect(items.columns, &r, TRUE));
  testing_support::Click(host.tree, r.CenterPoint());
  EXPECT_EQ(host.tree.GetSelectedItem(), items.columns);
  ASSERT_EQ(host.changes.size(), 2u);
  EXPECT_EQ(host.changes[1].code, TVN_SELCHANGED);
  // A user's click is reported as TVC_BYMOUSE, not TVC_UNKNOWN.
  EXPECT_EQ(host.changes[1].action, TVC_BYMOUSE);
  EXPECT_EQ(host.changes[1].from, items.order);
  EXPECT_EQ(host.changes[1].to, items.columns);

  host.refuse = true;
  ASSERT_TRUE(host.tree.GetItemRect(items.cancel, &r, TRUE));
  testing_support::Click(host.tree, r.CenterPoint());
  EXPECT_EQ(host.tree.GetSelectedItem(), items.columns) << "the parent refused the change";
}

TEST(TreeCtrlTest, DeletingAnItemTakesItsChildrenAndTheirHandlesFindNothing) {
  CTreeHost host;
  const SettingsTree items(host.tree);
  host.tree.SelectItem(items.mouse);
  host.changes.clear();
  // Deleting order takes columns and mouse with it, leaving only cancel. Because mouse was
  // selected, the selection clears with a single changed notice.
  ASSERT_TRUE(host.tree.DeleteItem(items.order));
  EXPECT_EQ(host.tree.GetCount(), 1u);
  EXPECT_EQ(host.tree.GetRootItem(), items.cancel);
  EXPECT_EQ(host.tree.GetSelectedItem(), nullptr);
  ASSERT_EQ(host.changes.size(), 1u);
  EXPECT_EQ(host.changes[0].code, TVN_SELCHANGED);
  // The handles of deleted items find nothing: empty text, no parent, and both SetItemData and
  // SelectItem fail.
  for (HTREEITEM gone : {items.order, items.mouse}) {
    EXPECT_EQ(host.tree.GetItemText(gone), "");
    EXPECT_EQ(host.tree.GetParentItem(gone), nullptr);
    EXPECT_FALSE(host.tree.SetItemData(gone, 5));
    EXPECT_FALSE(host.tree.SelectItem(gone));
  }
  // DeleteAllItems empties the tree, so the count goes to zero.
  EXPECT_TRUE(host.tree.DeleteAllItems());
  EXPECT_EQ(host.tree.GetCount(), 0u);
}

}  // namespace
