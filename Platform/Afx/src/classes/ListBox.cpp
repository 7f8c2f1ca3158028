// List boxes: items kept as given bytes, LBS_SORT sorts as text, LB_SETCURSEL sends nothing, and
// a user's choice sends LBN_SELCHANGE (with LBS_NOTIFY).
#include <QListWidget>

#include <cstring>

#include "Afx/Controls.h"
#include "Afx/src/WindowCore.h"
#include "StringItems.h"

namespace afx::detail {
namespace {

// Per-window state: the items as given bytes with their data values; each row of the QListWidget
// mirrors the item at the same index.
struct ListBoxData final : ClassData {
  StringItems items;
};

class ListBoxClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_LISTBOX; }

  // The data is installed before the widget exists, so Procedure can always read it.
  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    const HWND hwnd = core.hwnd;
    core.data = std::make_unique<ListBoxData>();
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    // After the selection moved: Qt makes the clicked row current before it selects it, and the
    // parent reads the selection when told.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [hwnd] {
      if (WindowCore* c = CoreOf(hwnd); c && (c->style & LBS_NOTIFY)) c->NotifyCommand(LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [hwnd] {
      if (WindowCore* c = CoreOf(hwnd); c && (c->style & LBS_NOTIFY)) c->NotifyCommand(LBN_DBLCLK);
    });
    return list;
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* list = qobject_cast<QListWidget*>(core.widget.data());
    StringItems& items = core.Data<ListBoxData>()->items;
    // Going through INT_PTR keeps -1 negative, so "no index" tests as < 0.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const char* text = reinterpret_cast<const char*>(lParam);
    auto select = [&](int row) {
      if (!list) return;
      // Blocking signals keeps a selection set by message from sending LBN_SELCHANGE.
      const QSignalBlocker quiet(list);
      list->setCurrentRow(row);
      // For a negative row the selection is cleared too, so LB_GETCURSEL then answers LB_ERR.
      if (row < 0) list->clearSelection();
    };
    switch (message) {
      case LB_ADDSTRING:
      case LB_INSERTSTRING: {
        if (!text) text = "";
        int at;
        if (message == LB_ADDSTRING) {
          at = (core.style & LBS_SORT) ? items.SortedPosition(text) : items.Count();
        } else {
          // A negative index appends and one past the end is refused: with 3 items, index 3
          // appends and index 5 returns LB_ERR.
          at = index < 0 ? items.Count() : index;
          if (at > items.Count()) return LB_ERR;
        }
        items.Insert(at, text);
        if (list) {
          const QSignalBlocker quiet(list);
          // The widget row is filled from the stored item, so both stay at the same index.
          list->insertItem(at, ToQt(items.At(at).text));
        }
        return at;
      }
      case LB_DELETESTRING:
        if (!items.Valid(index)) return LB_ERR;
        items.Erase(index);
        if (list) {
          const QSignalBlocker quiet(list);
          delete list->takeItem(index);
        }
        return items.Count();
      case LB_RESETCONTENT:
        items.Clear();
        if (list) {
          const QSignalBlocker quiet(list);
          list->clear();
        }
        return 0;
      case LB_GETCOUNT:
        return items.Count();
      case LB_GETCURSEL:
        // A current row alone is not a selection; the current item must also be selected.
        return list && items.Valid(list->currentRow()) && list->currentItem() && list->currentItem()->isSelected()
                   ? list->currentRow()
                   : LB_ERR;
      case LB_SETCURSEL:
        select(items.Valid(index) ? index : -1);
        // An invalid index clears the selection and still reports LB_ERR, as -1 does.
        return items.Valid(index) ? index : LB_ERR;
      case LB_GETTEXT:
        if (!items.Valid(index)) return LB_ERR;
        // The caller's buffer must hold LB_GETTEXTLEN plus one bytes, for the terminator.
        if (text) std::memcpy(const_cast<char*>(text), items.At(index).text.c_str(), items.At(index).text.size() + 1);
        return static_cast<LRESULT>(items.At(index).text.size());
      case LB_GETTEXTLEN:
        return items.Valid(index) ? static_cast<LRESULT>(items.At(index).text.size()) : LB_ERR;
      case LB_FINDSTRINGEXACT: {
        // The index is passed as the search start; a null text finds nothing.
        const int found = text ? items.FindExact(index, text) : -1;
        return found < 0 ? LB_ERR : found;
      }
      case LB_FINDSTRING: {
        const int found = text ? items.FindPrefix(index, text) : -1;
        return found < 0 ? LB_ERR : found;
      }
      case LB_SELECTSTRING: {
        // Selects the first item that begins with the text, quietly, and returns its index.
        const int found = text ? items.FindPrefix(index, text) : -1;
        if (found < 0) return LB_ERR;
        select(found);
        return found;
      }
      case LB_SETITEMDATA:
        if (!items.Valid(index)) return LB_ERR;
        items.At(index).data = static_cast<DWORD_PTR>(lParam);
        return LB_OKAY;
      case LB_GETITEMDATA:
        return items.Valid(index) ? static_cast<LRESULT>(items.At(index).data) : LB_ERR;
      case LB_GETTOPINDEX:
        // The top row is whichever item sits at the viewport's corner; an empty list answers 0.
        return list && list->count() ? list->row(list->itemAt(0, 0)) : 0;
      case LB_SETTOPINDEX:
        if (!items.Valid(index)) return LB_ERR;
        // Scrolls so the row becomes the first one shown.
        if (list) list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
        return LB_OKAY;
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CListBox>(); }
};

const ListBoxClass g_listBoxClass;
const WindowClassRegistration g_listBoxRegistration(g_listBoxClass);

}  // namespace
}  // namespace afx::detail
