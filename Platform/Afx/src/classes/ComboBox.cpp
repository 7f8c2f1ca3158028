// Combo boxes. The item texts are kept as the bytes they were given, so they come back exactly.
// CBS_SORT sorts as text; CB_SETCURSEL sends nothing and clears the selection when out of range;
// CB_FINDSTRINGEXACT ignores case; only a user's choice sends CBN_SELCHANGE and only typing
// sends CBN_EDITCHANGE.
#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QComboBox>
#include <QLineEdit>

#include <cstring>
#include <memory>
#include <utility>

#include "Afx/Controls.h"
#include "Afx/src/WindowCore.h"
#include "StringItems.h"

namespace afx::detail {
namespace {

// The items are shared with the Qt model, which may outlive the window until Qt deletes it.
struct ComboData final : ClassData {
  // The window's handlers and the Qt model work on this one list, so whenever a widget exists,
  // changes must go through the model's Insert, Erase or Clear to keep the view in step.
  std::shared_ptr<StringItems> items = std::make_shared<StringItems>();
};

// What the Qt combo box shows: the items as they are kept, converted when a row is drawn, so
// that adding one to a long list touches only the items' own blocks.
class ComboItemsModel final : public QAbstractListModel {
 public:
  ComboItemsModel(std::shared_ptr<StringItems> items, QObject* parent)
      : QAbstractListModel(parent), owned_(std::move(items)), items_(*owned_) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // A flat list: any valid parent index has no rows.
    return parent.isValid() ? 0 : items_.Count();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || !items_.Valid(index.row())) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return ToQt(items_.At(index.row()).text);
    return {};
  }
  void Insert(int at, const char* text) {
    // Each change is announced as one row inserted or removed, so the view updates only that row.
    beginInsertRows(QModelIndex(), at, at);
    items_.Insert(at, text);
    endInsertRows();
  }
  void Erase(int index) {
    beginRemoveRows(QModelIndex(), index, index);
    items_.Erase(index);
    endRemoveRows();
  }
  void Clear() {
    // Clear resets the whole model rather than removing rows one by one.
    beginResetModel();
    items_.Clear();
    endResetModel();
  }

 private:
  std::shared_ptr<StringItems> owned_;
  StringItems& items_;
};

ComboItemsModel* ModelOf(const QComboBox* combo) {
  // The cast depends on CreateWidget having given every combo of this class a ComboItemsModel.
  return combo ? static_cast<ComboItemsModel*>(combo->model()) : nullptr;
}

class ComboWidget final : public QComboBox {
 public:
  ComboWidget(HWND hwnd, QWidget* parent) : QComboBox(parent), hwnd_(hwnd) {}
  // CBN_DROPDOWN goes out before the list opens, so the parent can still fill it; CBN_CLOSEUP goes
  // out after it has closed.
  void showPopup() override {
    if (WindowCore* core = CoreOf(hwnd_)) core->NotifyCommand(CBN_DROPDOWN);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (WindowCore* core = CoreOf(hwnd_)) core->NotifyCommand(CBN_CLOSEUP);
  }

 private:
  HWND hwnd_;
};

// The low two style bits choose the kind; every kind but CBS_DROPDOWNLIST gets a line edit.
bool Editable(const WindowCore& core) { return (core.style & 3) != CBS_DROPDOWNLIST; }

void ShowComboText(WindowCore& core) {
  auto* combo = qobject_cast<QComboBox*>(core.widget.data());
  if (combo && combo->lineEdit()) {
    const QSignalBlocker quiet(combo);
    combo->lineEdit()->setText(ToQt(core.text));
  }
}

// One message to a combo box: the window, its widget and items, and the message's parameters.
struct ComboCall {
  WindowCore& core;
  QComboBox* combo;
  StringItems& items;
  WPARAM wParam;
  LPARAM lParam;
  // wParam is read as signed, so -1 stays -1 rather than becoming a huge index.
  int Index() const { return static_cast<int>(static_cast<INT_PTR>(wParam)); }
  const char* Text() const { return reinterpret_cast<const char*>(lParam); }
};
using ComboHandler = LRESULT (*)(const ComboCall&);

LRESULT ComboInsertAt(const ComboCall& call, int at, const char* text) {
  QComboBox* combo = call.combo;
  if (!combo) {
    // With no widget, the list is changed directly and nothing needs redrawing.
    call.items.Insert(at, text);
    return at;
  }
  const QSignalBlocker quiet(combo);
  const int selected = combo->currentIndex();
  const QString shown = combo->lineEdit() ? combo->lineEdit()->text() : QString();
  ModelOf(combo)->Insert(at, text);
  // Windows selects nothing by itself, and a typed text stays as it is.
  const int kept = selected < 0 ? -1 : (selected >= at ? selected + 1 : selected);
  if (combo->currentIndex() != kept) combo->setCurrentIndex(kept);
  // Moving the current index can replace the edit text, so the text shown before is put back.
  if (combo->lineEdit() && combo->lineEdit()->text() != shown) combo->lineEdit()->setText(shown);
  return at;
}

LRESULT ComboAddString(const ComboCall& call) {
  const char* text = call.Text() ? call.Text() : "";
  // CBS_SORT puts the text at the items' sorted position, otherwise it goes at the end; the index
  // used is returned.
  return ComboInsertAt(call, (call.core.style & CBS_SORT) ? call.items.SortedPosition(text) : call.items.Count(), text);
}

LRESULT ComboInsertString(const ComboCall& call) {
  // A negative index appends; an index equal to the count also appends, and one past it is CB_ERR.
  const int at = call.Index() < 0 ? call.items.Count() : call.Index();
  if (at > call.items.Count()) return CB_ERR;
  return ComboInsertAt(call, at, call.Text() ? call.Text() : "");
}

LRESULT ComboDeleteString(const ComboCall& call) {
  const int index = call.Index();
  if (!call.items.Valid(index)) return CB_ERR;
  if (!call.combo) {
    call.items.Erase(index);
    // Returns how many items are left.
    return call.items.Count();
  }
  const QSignalBlocker quiet(call.combo);
  const int selected = call.combo->currentIndex();
  ModelOf(call.combo)->Erase(index);
  // Deleting the selected item clears the selection, and a selection after it moves up by one:
  // with selected 4, deleting 2 gives 3.
  call.combo->setCurrentIndex(selected == index ? -1 : (selected > index ? selected - 1 : selected));
  return call.items.Count();
}

LRESULT ComboResetContent(const ComboCall& call) {
  if (!call.combo) {
    call.items.Clear();
    return CB_OKAY;
  }
  const QSignalBlocker quiet(call.combo);
  ModelOf(call.combo)->Clear();
  // An editable box also loses its typed text.
  if (call.combo->lineEdit()) call.combo->lineEdit()->clear();
  return CB_OKAY;
}

LRESULT ComboGetCount(const ComboCall& call) { return call.items.Count(); }

LRESULT ComboGetCurSel(const ComboCall& call) {
  // Qt's -1 for nothing chosen, or any index outside the list, becomes CB_ERR.
  return call.combo && call.items.Valid(call.combo->currentIndex()) ? call.combo->currentIndex() : CB_ERR;
}

// Sends nothing; an index out of range clears the selection.
LRESULT ComboSetCurSel(const ComboCall& call) {
  const bool valid = call.items.Valid(call.Index());
  if (call.combo) {
    const QSignalBlocker quiet(call.combo);
    call.combo->setCurrentIndex(valid ? call.Index() : -1);
    // The edit text is cleared too, so selecting out of range leaves an empty box.
    if (!valid && call.combo->lineEdit()) call.combo->lineEdit()->clear();
  }
  return valid ? call.Index() : CB_ERR;
}

LRESULT ComboSelectIndex(const ComboCall& call, int index) {
  // Goes through CB_SETCURSEL, so selecting by text sends no notification either.
  return ComboSetCurSel(ComboCall{call.core, call.combo, call.items, static_cast<WPARAM>(index), 0});
}

LRESULT ComboGetLBText(const ComboCall& call) {
  if (!call.items.Valid(call.Index())) return CB_ERR;
  const std::string& text = call.items.At(call.Index()).text;
  // Copies the text and its terminator into the caller's buffer, which needs room for
  // CB_GETLBTEXTLEN plus one bytes; the returned length leaves out the terminator.
  if (call.lParam) std::memcpy(reinterpret_cast<char*>(call.lParam), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LRESULT ComboGetLBTextLen(const ComboCall& call) {
  return call.items.Valid(call.Index()) ? static_cast<LRESULT>(call.items.At(call.Index()).text.size()) : CB_ERR;
}

LRESULT ComboFindStringExact(const ComboCall& call) {
  // The wParam index is passed on to StringItems as the search's start; a null text finds nothing.
  const int found = call.Text() ? call.items.FindExact(call.Index(), call.Text()) : -1;
  return found < 0 ? CB_ERR : found;
}

LRESULT ComboFindString(const ComboCall& call) {
  const int found = call.Text() ? call.items.FindPrefix(call.Index(), call.Text()) : -1;
  return found < 0 ? CB_ERR : found;
}

LRESULT ComboSelectString(const ComboCall& call) {
  const int found = call.Text() ? call.items.FindPrefix(call.Index(), call.Text()) : -1;
  return found < 0 ? CB_ERR : ComboSelectIndex(call, found);  // not found: the selection stays
}

LRESULT ComboSetItemData(const ComboCall& call) {
  if (!call.items.Valid(call.Index())) return CB_ERR;
  call.items.At(call.Index()).data = static_cast<DWORD_PTR>(call.lParam);
  return CB_OKAY;
}

LRESULT ComboGetItemData(const ComboCall& call) {
  return call.items.Valid(call.Index()) ? static_cast<LRESULT>(call.items.At(call.Index()).data) : CB_ERR;
}

LRESULT ComboLimitText(const ComboCall& call) {
  if (call.combo && call.combo->lineEdit()) {
    // A zero limit becomes 32767 characters.
    call.combo->lineEdit()->setMaxLength(call.wParam ? static_cast<int>(call.wParam) : 32767);
  }
  return TRUE;
}

LRESULT ComboShowDropDown(const ComboCall& call) {
  if (call.combo) {
    if (call.wParam) {
      // These are ComboWidget's overrides, so CBN_DROPDOWN and CBN_CLOSEUP go out here as well.
      call.combo->showPopup();
    } else {
      call.combo->hidePopup();
    }
  }
  return TRUE;
}

LRESULT ComboGetDroppedState(const ComboCall& call) {
  // Dropped means the popup's view is visible.
  return call.combo && call.combo->view() && call.combo->view()->isVisible() ? TRUE : FALSE;
}

LRESULT ComboSetEditSel(const ComboCall& call) {
  if (!call.combo || !call.combo->lineEdit()) return CB_ERR;
  // The low word is the start and the high word the end, while Qt takes a start and a length, so
  // (2, 5) selects three characters.
  call.combo->lineEdit()->setSelection(LOWORD(call.lParam), HIWORD(call.lParam) - LOWORD(call.lParam));
  return TRUE;
}

// An editable combo box shows the text; a drop-down list selects the entry with it.
LRESULT ComboSetText(const ComboCall& call) {
  if (Editable(call.core)) {
    call.core.text = call.Text() ? call.Text() : "";
    ShowComboText(call.core);
    return TRUE;
  }
  // In a drop-down list core.text is not set here; text matching no item gives CB_ERR and leaves
  // the selection as it was.
  const int found = call.Text() ? call.items.FindExact(-1, call.Text()) : -1;
  if (found < 0) return CB_ERR;
  return ComboSelectIndex(call, found) >= 0 ? TRUE : CB_ERR;
}

// Procedure scans this table in order; messages not listed go to WindowClass::Procedure.
const std::pair<UINT, ComboHandler> kComboHandlers[] = {
    {CB_ADDSTRING, &ComboAddString},
    {CB_INSERTSTRING, &ComboInsertString},
    {CB_DELETESTRING, &ComboDeleteString},
    {CB_RESETCONTENT, &ComboResetContent},
    {CB_GETCOUNT, &ComboGetCount},
    {CB_GETCURSEL, &ComboGetCurSel},
    {CB_SETCURSEL, &ComboSetCurSel},
    {CB_GETLBTEXT, &ComboGetLBText},
    {CB_GETLBTEXTLEN, &ComboGetLBTextLen},
    {CB_FINDSTRINGEXACT, &ComboFindStringExact},
    {CB_FINDSTRING, &ComboFindString},
    {CB_SELECTSTRING, &ComboSelectString},
    {CB_SETITEMDATA, &ComboSetItemData},
    {CB_GETITEMDATA, &ComboGetItemData},
    {CB_LIMITTEXT, &ComboLimitText},
    {CB_SHOWDROPDOWN, &ComboShowDropDown},
    {CB_GETDROPPEDSTATE, &ComboGetDroppedState},
    {CB_SETEDITSEL, &ComboSetEditSel},
    {WM_SETTEXT, &ComboSetText},
};

class ComboBoxClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_COMBOBOX; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    const HWND hwnd = core.hwnd;
    // The data is made before the model, so the model can share its item list.
    core.data = std::make_unique<ComboData>();
    auto* combo = new ComboWidget(hwnd, parent);
    combo->setModel(new ComboItemsModel(core.Data<ComboData>()->items, combo));
    combo->setEditable(Editable(core));
    // NoInsert keeps Enter from adding typed text as an item, so items come only from messages.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(30);
    if (combo->lineEdit()) {
      // With no completer, typing changes neither the text nor the selection by itself.
      combo->setCompleter(nullptr);
      QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, [hwnd] {
        if (WindowCore* c = CoreOf(hwnd)) c->NotifyCommand(CBN_EDITCHANGE);
      });
    }
    // activated is emitted only for a user's choice, not for setCurrentIndex, so changes made by
    // messages send no CBN_SELCHANGE.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), [hwnd] {
      if (WindowCore* c = CoreOf(hwnd)) c->NotifyCommand(CBN_SELCHANGE);
    });
    return combo;
  }

  void ShowText(WindowCore& core) const override { ShowComboText(core); }

  std::string CurrentText(const WindowCore& core) const override {
    auto* combo = qobject_cast<QComboBox*>(core.widget.data());
    if (!combo) return core.text;
    // With a line edit, the window text is what is typed; a drop-down list gives the selected
    // item's bytes, or an empty string when nothing is selected.
    if (combo->lineEdit()) return FromQt(combo->lineEdit()->text());
    const StringItems& items = *core.Data<ComboData>()->items;
    return items.Valid(combo->currentIndex()) ? items.At(combo->currentIndex()).text : std::string();
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    for (const auto& [handled, handler] : kComboHandlers) {
      if (handled != message) continue;
      // The widget passed may be null, in which case handlers work on the shared item list alone.
      return handler(ComboCall{core, qobject_cast<QComboBox*>(core.widget.data()), *core.Data<ComboData>()->items,
                               wParam, lParam});
    }
    return WindowClass::Procedure(core, message, wParam, lParam);
  }

  int ShownHeight(const WindowCore& core, int requested) const override {
    // The height shown is at most the widget's natural height, so a larger requested height is cut
    // down.
    return core.widget ? std::min(requested, core.widget->sizeHint().height()) : requested;
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CComboBox>(); }
};

const ComboBoxClass g_comboBoxClass;
const WindowClassRegistration g_comboBoxRegistration(g_comboBoxClass);

}  // namespace
}  // namespace afx::detail
