// Combo boxes. The item texts are kept as the bytes they were given, so they come back exactly.
// CBS_SORT sorts as text; CB_SETCURSEL sends nothing and clears the selection when out of range;
// CB_FINDSTRINGEXACT ignores case; only a user's choice sends CBN_SELCHANGE and only typing
// sends CBN_EDITCHANGE.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <cstring>

#include "Afx/Controls.h"
#include "Afx/src/WindowCore.h"
#include "StringItems.h"

namespace afx::detail {
namespace {

struct ComboData final : ClassData {
  StringItems items;
};

class ComboWidget final : public QComboBox {
 public:
  ComboWidget(HWND hwnd, QWidget* parent) : QComboBox(parent), hwnd_(hwnd) {}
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

bool Editable(const WindowCore& core) { return (core.style & 3) != CBS_DROPDOWNLIST; }

class ComboBoxClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_COMBOBOX; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    const HWND hwnd = core.hwnd;
    core.data = std::make_unique<ComboData>();
    auto* combo = new ComboWidget(hwnd, parent);
    combo->setEditable(Editable(core));
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(30);
    if (combo->lineEdit()) {
      combo->setCompleter(nullptr);
      QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, [hwnd] {
        if (WindowCore* c = CoreOf(hwnd)) c->NotifyCommand(CBN_EDITCHANGE);
      });
    }
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), [hwnd] {
      if (WindowCore* c = CoreOf(hwnd)) c->NotifyCommand(CBN_SELCHANGE);
    });
    return combo;
  }

  void ShowText(WindowCore& core) const override {
    auto* combo = qobject_cast<QComboBox*>(core.widget.data());
    if (combo && combo->lineEdit()) {
      const QSignalBlocker quiet(combo);
      combo->lineEdit()->setText(ToQt(core.text));
    }
  }

  std::string CurrentText(const WindowCore& core) const override {
    auto* combo = qobject_cast<QComboBox*>(core.widget.data());
    if (!combo) return core.text;
    if (combo->lineEdit()) return FromQt(combo->lineEdit()->text());
    const StringItems& items = core.Data<ComboData>()->items;
    return items.Valid(combo->currentIndex()) ? items.At(combo->currentIndex()).text : std::string();
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* combo = qobject_cast<QComboBox*>(core.widget.data());
    StringItems& items = core.Data<ComboData>()->items;
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (message) {
      case CB_ADDSTRING:
      case CB_INSERTSTRING: {
        if (!text) text = "";
        int at;
        if (message == CB_ADDSTRING) {
          at = (core.style & CBS_SORT) ? items.SortedPosition(text) : items.Count();
        } else {
          at = index < 0 ? items.Count() : index;
          if (at > items.Count()) return CB_ERR;
        }
        items.Insert(at, text);
        if (combo) {
          const QSignalBlocker quiet(combo);
          const int selected = combo->currentIndex();
          const QString shown = combo->lineEdit() ? combo->lineEdit()->text() : QString();
          combo->insertItem(at, ToQt(items.At(at).text));
          // Windows selects nothing by itself, and a typed text stays as it is.
          combo->setCurrentIndex(selected < 0 ? -1 : (selected >= at ? selected + 1 : selected));
          if (combo->lineEdit()) combo->lineEdit()->setText(shown);
        }
        return at;
      }
      case CB_DELETESTRING: {
        if (!items.Valid(index)) return CB_ERR;
        items.Erase(index);
        if (combo) {
          const QSignalBlocker quiet(combo);
          const int selected = combo->currentIndex();
          combo->removeItem(index);
          combo->setCurrentIndex(selected == index ? -1 : (selected > index ? selected - 1 : selected));
        }
        return items.Count();
      }
      case CB_RESETCONTENT:
        items.Clear();
        if (combo) {
          const QSignalBlocker quiet(combo);
          combo->clear();
          if (combo->lineEdit()) combo->lineEdit()->clear();
        }
        return CB_OKAY;
      case CB_GETCOUNT:
        return items.Count();
      case CB_GETCURSEL:
        return combo && items.Valid(combo->currentIndex()) ? combo->currentIndex() : CB_ERR;
      case CB_SETCURSEL: {
        const bool valid = items.Valid(index);
        if (combo) {
          const QSignalBlocker quiet(combo);
          combo->setCurrentIndex(valid ? index : -1);
          if (!valid && combo->lineEdit()) combo->lineEdit()->clear();
        }
        return valid ? index : CB_ERR;
      }
      case CB_GETLBTEXT:
        if (!items.Valid(index)) return CB_ERR;
        if (text) std::memcpy(const_cast<char*>(text), items.At(index).text.c_str(), items.At(index).text.size() + 1);
        return static_cast<LRESULT>(items.At(index).text.size());
      case CB_GETLBTEXTLEN:
        return items.Valid(index) ? static_cast<LRESULT>(items.At(index).text.size()) : CB_ERR;
      case CB_FINDSTRINGEXACT: {
        const int found = text ? items.FindExact(index, text) : -1;
        return found < 0 ? CB_ERR : found;
      }
      case CB_FINDSTRING: {
        const int found = text ? items.FindPrefix(index, text) : -1;
        return found < 0 ? CB_ERR : found;
      }
      case CB_SELECTSTRING: {
        const int found = text ? items.FindPrefix(index, text) : -1;
        if (found < 0) return CB_ERR;  // the selection stays as it was
        return Procedure(core, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
      }
      case CB_SETITEMDATA:
        if (!items.Valid(index)) return CB_ERR;
        items.At(index).data = static_cast<DWORD_PTR>(lParam);
        return CB_OKAY;
      case CB_GETITEMDATA:
        return items.Valid(index) ? static_cast<LRESULT>(items.At(index).data) : CB_ERR;
      case CB_LIMITTEXT:
        if (combo && combo->lineEdit()) combo->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
        return TRUE;
      case CB_SHOWDROPDOWN:
        if (combo) {
          if (wParam) {
            combo->showPopup();
          } else {
            combo->hidePopup();
          }
        }
        return TRUE;
      case CB_GETDROPPEDSTATE:
        return combo && combo->view() && combo->view()->isVisible() ? TRUE : FALSE;
      case CB_SETEDITSEL:
        if (!combo || !combo->lineEdit()) return CB_ERR;
        combo->lineEdit()->setSelection(LOWORD(lParam), HIWORD(lParam) - LOWORD(lParam));
        return TRUE;
      case WM_SETTEXT:
        if (Editable(core)) {
          core.text = text ? text : "";
          ShowText(core);
          return TRUE;
        } else {
          const int found = text ? items.FindExact(-1, text) : -1;
          if (found < 0) return CB_ERR;
          return Procedure(core, CB_SETCURSEL, static_cast<WPARAM>(found), 0) >= 0 ? TRUE : CB_ERR;
        }
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  int ShownHeight(const WindowCore& core, int requested) const override {
    return core.widget ? std::min(requested, core.widget->sizeHint().height()) : requested;
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CComboBox>(); }
};

const ComboBoxClass g_comboBoxClass;
const WindowClassRegistration g_comboBoxRegistration(g_comboBoxClass);

}  // namespace
}  // namespace afx::detail
