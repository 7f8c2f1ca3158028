// Tree view controls over a QTreeWidget. Item handles are numbers handed out once, so a handle of
// a deleted item finds nothing. Texts are kept as the bytes they were given. Every change of the
// selection, a user's or TVM_SELECTITEM, asks the parent with TVN_SELCHANGING (which may refuse)
// and tells it TVN_SELCHANGED.
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <cstring>
#include <unordered_map>

#include "Afx/CTreeCtrl.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

// One item of the tree: its text as the bytes it was given, its lParam, and the Qt item that shows
// it.
struct Node {
  std::string text;
  LPARAM data = 0;
  QTreeWidgetItem* item = nullptr;
};

// The state of one tree control, kept in the window's ClassData. `nodes` holds every item at every
// depth, keyed by handle, which is why TVM_GETCOUNT is simply its size.
struct TreeData final : ClassData {
  std::unordered_map<std::uintptr_t, Node> nodes;
  // Handles go 0x10, 0x14, 0x18, … and are never reused, so a stale handle fails Find instead of
  // reaching a newer item.
  std::uintptr_t nextHandle = 0x10;
  // The selection this code tracks; it is updated only through ChangeSelection, ForgetSubtree and
  // the delete-all branch of TVM_DELETEITEM.
  HTREEITEM selected = nullptr;

  Node* Find(HTREEITEM handle) {
    const auto it = nodes.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == nodes.end() ? nullptr : &it->second;
  }
};

// Each Qt item carries its handle in column 0 under this role, so an item Qt reports, from a
// click, a key or itemBelow, maps back to its node.
constexpr int kHandleRole = Qt::UserRole;

HTREEITEM HandleOf(const QTreeWidgetItem* item) {
  return item ? reinterpret_cast<HTREEITEM>(item->data(0, kHandleRole).toULongLong()) : nullptr;
}

// Builds the item part of an NMTREEVIEW. For a null or unknown handle only mask and hItem are set,
// with lParam and state left zero.
TVITEM Describe(TreeData& data, HTREEITEM handle) {
  TVITEM item{};
  item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  item.hItem = handle;
  if (Node* node = data.Find(handle)) {
    item.lParam = node->data;
    item.state = handle == data.selected ? TVIS_SELECTED : 0;
  }
  return item;
}

// Changes the selection to `handle` (null: none) as the user or the program asked; false when the
// parent refused.
bool ChangeSelection(WindowCore& core, HTREEITEM handle, UINT action) {
  // The selection is already `handle`, so neither notification is sent, and this counts as
  // success.
  auto* data = core.Data<TreeData>();
  if (handle == data->selected) return true;
  const HWND hwnd = core.hwnd;
  const HTREEITEM old = data->selected;
  NMTREEVIEW change{};
  change.action = action;
  // Both descriptions are taken before the parent is asked, so in TVN_SELCHANGING the old item
  // still shows TVIS_SELECTED. For example, moving from 0x10 to 0x14 gives itemOld.state
  // TVIS_SELECTED and itemNew.state 0.
  change.itemOld = Describe(*data, data->selected);
  change.itemNew = Describe(*data, handle);
  if (core.NotifyParent(change.hdr, TVN_SELCHANGING) != 0) return false;
  // The parent's handler may have destroyed the window, so the core and its data are looked up
  // again by hwnd rather than reused.
  WindowCore* still = CoreOf(hwnd);
  if (!still) return false;
  data = still->Data<TreeData>();
  Node* node = data->Find(handle);
  // The handler may also have deleted the target item; then nothing changes and the call reports
  // failure.
  if (handle && !node) return false;
  data->selected = handle;
  if (auto* tree = qobject_cast<QTreeWidget*>(still->widget.data())) {
    // Signals are blocked, so moving Qt's current item here does not feed back into this selection
    // logic.
    const QSignalBlocker quiet(tree);
    tree->setCurrentItem(node ? node->item : nullptr);
    if (!node) tree->clearSelection();
  }
  // The notification is rebuilt after the change, so in TVN_SELCHANGED the states are reversed:
  // itemNew shows TVIS_SELECTED, and itemOld no longer does.
  change = NMTREEVIEW{};
  change.action = action;
  change.itemOld = Describe(*data, old);
  change.itemNew = Describe(*data, handle);
  still->NotifyParent(change.hdr, TVN_SELCHANGED);
  return true;
}

class TreeWidget final : public QTreeWidget {
 public:
  TreeWidget(HWND hwnd, QWidget* parent) : QTreeWidget(parent), hwnd_(hwnd) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
  }

 protected:
  // For a left click on an item, the parent is asked before Qt sees the press. If it refuses, the
  // event is dropped, so Qt never moves its own selection.
  void mousePressEvent(QMouseEvent* event) override {
    QTreeWidgetItem* hit = itemAt(event->position().toPoint());
    WindowCore* core = CoreOf(hwnd_);
    if (hit && core && event->button() == Qt::LeftButton && !ChangeSelection(*core, HandleOf(hit), TVC_BYMOUSE)) {
      return;
    }
    const QSignalBlocker quiet(this);  // the selection is already the one clicked
    QTreeWidget::mousePressEvent(event);
  }
  // Qt moves the current item first, with signals blocked; only then is the move reported. If the
  // parent refuses, the previous item is put back quietly. Moving to no item asks to select none.
  void keyPressEvent(QKeyEvent* event) override {
    QTreeWidgetItem* before = currentItem();
    {
      const QSignalBlocker quiet(this);
      QTreeWidget::keyPressEvent(event);
    }
    QTreeWidgetItem* after = currentItem();
    WindowCore* core = CoreOf(hwnd_);
    if (after != before && core && !ChangeSelection(*core, HandleOf(after), TVC_BYKEYBOARD)) {
      const QSignalBlocker quiet(this);
      setCurrentItem(before);
    }
  }

 private:
  HWND hwnd_;
};

// Drops the handles of the item and all its descendants from `nodes`, and clears the selection if
// it was among them. It must run before the Qt item is deleted, since HandleOf reads the live
// items.
void ForgetSubtree(TreeData& data, QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) ForgetSubtree(data, item->child(i));
  const HTREEITEM handle = HandleOf(item);
  if (handle == data.selected) data.selected = nullptr;
  data.nodes.erase(reinterpret_cast<std::uintptr_t>(handle));
}

class TreeClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_TREEVIEW; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    core.data = std::make_unique<TreeData>();
    return new TreeWidget(core.hwnd, parent);
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* data = core.Data<TreeData>();
    auto* tree = static_cast<TreeWidget*>(core.widget.data());
    const auto handle = reinterpret_cast<HTREEITEM>(lParam);
    switch (message) {
      // A TVINSERTSTRUCT arrives in lParam; the result is the new handle, or null.
      case TVM_INSERTITEM: return reinterpret_cast<LRESULT>(Insert(*data, tree, reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
      case TVM_DELETEITEM: {
        if (!tree) return FALSE;
        const HTREEITEM selectedBefore = data->selected;
        // TVI_ROOT or a null handle deletes every item.
        if (handle == TVI_ROOT || handle == nullptr) {
          data->nodes.clear();
          data->selected = nullptr;
          const QSignalBlocker quiet(tree);
          tree->clear();
        } else {
          Node* node = data->Find(handle);
          if (!node) return FALSE;
          QTreeWidgetItem* item = node->item;
          ForgetSubtree(*data, item);
          const QSignalBlocker quiet(tree);
          delete item;
        }
        // Deleting items notifies only TVN_SELCHANGED, with action TVC_UNKNOWN and both item
        // descriptions left empty. No TVN_SELCHANGING is sent, so the parent cannot refuse.
        if (selectedBefore && !data->selected) {  // the selection went with the items
          NMTREEVIEW change{};
          change.action = TVC_UNKNOWN;
          core.NotifyParent(change.hdr, TVN_SELCHANGED);
        }
        return TRUE;
      }
      case TVM_GETCOUNT: return static_cast<LRESULT>(data->nodes.size());
      case TVM_GETNEXTITEM: return reinterpret_cast<LRESULT>(Next(*data, tree, static_cast<UINT>(wParam), handle));
      case TVM_SELECTITEM:
        // Only caret selection is handled; any other TVGN code fails. A null handle clears the
        // selection, and an unknown one fails before the parent is asked.
        if (wParam != TVGN_CARET) return FALSE;
        if (handle && !data->Find(handle)) return FALSE;
        return ChangeSelection(core, handle, TVC_UNKNOWN) ? TRUE : FALSE;
      case TVM_GETITEM:
      case TVM_SETITEM: {
        auto* item = reinterpret_cast<TVITEM*>(lParam);
        Node* node = item ? data->Find(item->hItem) : nullptr;
        if (!node) return FALSE;
        // Setting stores only the text (when a pointer is given) and the lParam, each under its
        // mask bit.
        if (message == TVM_SETITEM) {
          if ((item->mask & TVIF_TEXT) && item->pszText) {
            node->text = item->pszText;
            node->item->setText(0, ToQt(node->text));
          }
          if (item->mask & TVIF_PARAM) node->data = item->lParam;
          return TRUE;
        }
        if ((item->mask & TVIF_TEXT) && item->pszText) CopyOut(node->text, item->pszText, item->cchTextMax);
        if (item->mask & TVIF_PARAM) item->lParam = node->data;
        if (item->mask & TVIF_STATE) {
          // A stateMask of 0 returns every state bit that applies. For example, a selected and
          // expanded item asked with stateMask TVIS_SELECTED reports only TVIS_SELECTED.
          const UINT state = (item->hItem == data->selected ? TVIS_SELECTED : 0) | (node->item->isExpanded() ? TVIS_EXPANDED : 0);
          item->state = state & (item->stateMask ? item->stateMask : ~0u);
        }
        if (item->mask & TVIF_CHILDREN) item->cChildren = node->item->childCount() > 0 ? 1 : 0;
        return TRUE;
      }
      case TVM_EXPAND: {
        Node* node = data->Find(handle);
        if (!node) return FALSE;
        // Only TVE_EXPAND, or TVE_TOGGLE on a collapsed item, expands; every other code, toggle of
        // an expanded item included, collapses.
        const bool expand = wParam == TVE_EXPAND || (wParam == TVE_TOGGLE && !node->item->isExpanded());
        node->item->setExpanded(expand);
        return TRUE;
      }
      case TVM_ENSUREVISIBLE: {
        Node* node = data->Find(handle);
        if (!node || !tree) return FALSE;
        // Every ancestor is expanded first, because scrolling cannot reach an item inside a
        // collapsed branch.
        for (QTreeWidgetItem* up = node->item->parent(); up; up = up->parent()) up->setExpanded(true);
        tree->scrollToItem(node->item);
        return TRUE;
      }
      case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || !tree) return FALSE;
        HTREEITEM asked;
        // CTreeCtrl::GetItemRect writes the handle here before sending, so the same RECT carries
        // the request in and the answer out.
        std::memcpy(&asked, rect, sizeof asked);  // the item comes in the rectangle's first bytes
        Node* node = data->Find(asked);
        if (!node) return FALSE;
        QRect r = tree->visualItemRect(node->item);
        // An item with no visible area, such as one inside a collapsed branch, has an empty
        // rectangle and fails.
        if (r.isEmpty()) return FALSE;
        // With wParam zero the rectangle spans from the left edge of the row; otherwise it is the
        // item's own rectangle.
        if (!wParam) r.setLeft(0);
        // Offset by the viewport's position into widget coordinates. RECT's right and bottom are
        // exclusive, hence the +1: a QRect at x 20, width 100 has right() 119 and becomes a right
        // of 120.
        r.translate(tree->viewport()->pos());
        *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return TRUE;
      }
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CTreeCtrl>(); }

 private:
  static HTREEITEM Insert(TreeData& data, QTreeWidget* tree, const TVINSERTSTRUCT* insert) {
    if (!insert || !tree) return nullptr;
    QTreeWidgetItem* parent = nullptr;
    // A null parent or TVI_ROOT inserts at the top level; an unknown parent handle fails.
    if (insert->hParent && insert->hParent != TVI_ROOT) {
      Node* parentNode = data.Find(insert->hParent);
      if (!parentNode) return nullptr;
      parent = parentNode->item;
    }
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    auto childAt = [&](int i) { return parent ? parent->child(i) : tree->topLevelItem(i); };
    Node node;
    if ((insert->item.mask & TVIF_TEXT) && insert->item.pszText) node.text = insert->item.pszText;
    if (insert->item.mask & TVIF_PARAM) node.data = insert->item.lParam;
    // The default, covering TVI_LAST and a null hInsertAfter, is after the last sibling.
    int at = count;
    if (insert->hInsertAfter == TVI_FIRST) {
      at = 0;
    } else if (insert->hInsertAfter == TVI_SORT) {
      at = 0;
      while (at < count && data.Find(HandleOf(childAt(at)))->text <= node.text) ++at;
    } else if (insert->hInsertAfter && insert->hInsertAfter != TVI_LAST) {
      Node* after = data.Find(insert->hInsertAfter);
      if (!after) return nullptr;
      // If `after` is not a child of this parent, `at` keeps its value of count, and the item goes
      // last.
      for (int i = 0; i < count; ++i) {
        if (childAt(i) == after->item) at = i + 1;
      }
    }
    const HTREEITEM handle = reinterpret_cast<HTREEITEM>(data.nextHandle);
    data.nextHandle += 4;
    auto* item = new QTreeWidgetItem;
    item->setText(0, ToQt(node.text));
    item->setData(0, kHandleRole, QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(handle)));
    node.item = item;
    {
      // Qt signals are blocked during insertion, so it produces no selection notifications.
      const QSignalBlocker quiet(tree);
      if (parent) {
        parent->insertChild(at, item);
      } else {
        tree->insertTopLevelItem(at, item);
      }
    }
    // The node is stored only after the Qt item holds the handle, so the two always agree.
    data.nodes.emplace(reinterpret_cast<std::uintptr_t>(handle), std::move(node));
    return handle;
  }

  static HTREEITEM Next(TreeData& data, QTreeWidget* tree, UINT code, HTREEITEM handle) {
    if (!tree) return nullptr;
    // TVGN_ROOT, TVGN_CARET and TVGN_FIRSTVISIBLE ignore the handle; every other code needs a
    // known item.
    if (code == TVGN_ROOT) return HandleOf(tree->topLevelItem(0));
    if (code == TVGN_CARET) return data.selected;
    if (code == TVGN_FIRSTVISIBLE) return HandleOf(tree->itemAt(0, 0));
    Node* node = data.Find(handle);
    if (!node) return nullptr;
    QTreeWidgetItem* item = node->item;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    // Out-of-range indexes give null, so TVGN_NEXT from the last sibling and TVGN_PREVIOUS from
    // the first both return null.
    auto sibling = [&](int i) -> QTreeWidgetItem* {
      const int count = parent ? parent->childCount() : tree->topLevelItemCount();
      if (i < 0 || i >= count) return nullptr;
      return parent ? parent->child(i) : tree->topLevelItem(i);
    };
    switch (code) {
      case TVGN_NEXT: return HandleOf(sibling(index + 1));
      case TVGN_PREVIOUS: return HandleOf(sibling(index - 1));
      case TVGN_PARENT: return HandleOf(parent);
      case TVGN_CHILD: return HandleOf(item->childCount() ? item->child(0) : nullptr);
      // The visible order is Qt's, so children of collapsed items are skipped.
      case TVGN_NEXTVISIBLE: return HandleOf(tree->itemBelow(item));
      case TVGN_PREVIOUSVISIBLE: return HandleOf(tree->itemAbove(item));
      default: return nullptr;
    }
  }
};

const TreeClass g_treeViewClass;
const WindowClassRegistration g_treeViewRegistration(g_treeViewClass);

}  // namespace
}  // namespace afx::detail

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  // Text only; the images, state and lParam passed on are zero.
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                    hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  // Only the fields named in nMask are read by the control; TVM_SETITEM and TVM_INSERTITEM here
  // ignore the image and state fields.
  TVINSERTSTRUCT insert{};
  insert.hParent = hParent;
  insert.hInsertAfter = hInsertAfter;
  insert.item.mask = nMask;
  insert.item.pszText = const_cast<LPSTR>(lpszItem);
  insert.item.iImage = nImage;
  insert.item.iSelectedImage = nSelectedImage;
  insert.item.state = nState;
  insert.item.stateMask = nStateMask;
  insert.item.lParam = lParam;
  return InsertItem(&insert);
}

// Returns an empty string for an unknown item. The buffer starts at 256 and grows fourfold,
// because a text that fills size - 1 characters may have been cut. For example, a length of 255 in
// a 256 buffer leads to a retry at 1024.
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  // Ask for the length by growing the buffer until the text fits.
  for (int size = 256;; size *= 4) {
    std::string buffer(static_cast<std::size_t>(size), '\0');
    TVITEM item{};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = buffer.data();
    item.cchTextMax = size;
    if (!GetItem(&item)) return CString();
    const std::size_t length = std::strlen(buffer.c_str());
    if (static_cast<int>(length) < size - 1) return CString(buffer.c_str(), static_cast<int>(length));
  }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
  TVITEM item{};
  item.mask = TVIF_TEXT;
  item.hItem = hItem;
  item.pszText = const_cast<LPSTR>(lpszItem);
  return SetItem(&item);
}

// An unknown handle returns 0, the same as an item whose stored data is 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEM item{};
  item.mask = TVIF_PARAM;
  item.hItem = hItem;
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  TVITEM item{};
  item.mask = TVIF_PARAM;
  item.hItem = hItem;
  item.lParam = static_cast<LPARAM>(dwData);
  return SetItem(&item);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  TVITEM item{};
  item.mask = TVIF_STATE;
  item.hItem = hItem;
  // A mask of 0 gets every state bit the control reports.
  item.stateMask = nStateMask;
  return GetItem(&item) ? item.state : 0;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  if (!lpRect) return FALSE;
  // TVM_GETITEMRECT reads the item handle from the rectangle's first bytes.
  std::memcpy(lpRect, &hItem, sizeof hItem);
  return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), reinterpret_cast<LPARAM>(lpRect)));
}
