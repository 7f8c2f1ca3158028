// Push buttons, check boxes, radio buttons and group boxes. A user's click changes an automatic
// button's state and sends BN_CLICKED; BM_SETCHECK changes the state and sends nothing.
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <cstring>

#include "Afx/Controls.h"
#include "Afx/Gdi.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

// The kind of button is a value in the masked bits, compared whole rather than tested as separate
// flags.
DWORD TypeOf(const WindowCore& core) { return core.style & BS_TYPEMASK; }
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheck(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE; }

bool IsAutoRadio(HWND hwnd) {
  const WindowCore* core = CoreOf(hwnd);
  // Only BUTTON-class windows of type BS_AUTORADIOBUTTON count, so plain radio buttons and other
  // controls in the group keep their state.
  return core && std::strcmp(core->cls->Name(), WC_BUTTON) == 0 && TypeOf(*core) == BS_AUTORADIOBUTTON;
}

// Unchecks the other automatic radio buttons of `hwnd`'s group (bounded by WS_GROUP).
void UncheckGroup(HWND hwnd) {
  const WindowCore* core = CoreOf(hwnd);
  if (!core) return;
  const std::vector<HWND> siblings = ChildrenOf(core->parent);
  std::size_t at = 0;
  while (at < siblings.size() && siblings[at] != hwnd) ++at;
  // The group starts at the nearest sibling at or before hwnd that has WS_GROUP (or the first
  // child) and ends before the next WS_GROUP sibling after it; with siblings A(WS_GROUP) B
  // C(WS_GROUP) D and hwnd D, only C and D are scanned.
  std::size_t first = at;
  while (first > 0 && !(CoreOf(siblings[first])->style & WS_GROUP)) --first;
  for (std::size_t i = first; i < siblings.size(); ++i) {
    if (i > first && (CoreOf(siblings[i])->style & WS_GROUP)) break;
    // BM_SETCHECK goes through each button's own procedure, which blocks signals, so unchecking a
    // sibling sends no BN_CLICKED.
    if (siblings[i] != hwnd && IsAutoRadio(siblings[i])) SendMessageA(siblings[i], BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Check boxes and radio buttons: the state changes only as the button's style says, and they
// are drawn in the colours their parent gives in WM_CTLCOLORSTATIC.
template <typename Base>
class StateButton final : public Base {
 public:
  StateButton(HWND hwnd, QWidget* parent) : Base(parent), hwnd_(hwnd) {}

 protected:
  // Qt calls this on a user's click before it emits clicked, so the new state is already in place
  // when BN_CLICKED goes out; grouping of automatic radio buttons is done by UncheckGroup, since
  // Qt's own exclusivity is turned off.
  void nextCheckState() override {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    switch (TypeOf(*core)) {
      case BS_AUTOCHECKBOX: Base::setChecked(!Base::isChecked()); break;
      case BS_AUTO3STATE: {
        auto* box = qobject_cast<QCheckBox*>(this);
        if (box) {
          // BS_AUTO3STATE cycles unchecked, checked, indeterminate, then back to unchecked.
          const Qt::CheckState next = box->checkState() == Qt::Unchecked ? Qt::Checked
                                      : box->checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                                         : Qt::Unchecked;
          box->setCheckState(next);
        }
        break;
      }
      case BS_AUTORADIOBUTTON:
        Base::setChecked(true);
        UncheckGroup(hwnd_);
        break;
      default: break;  // the application decides the state of the others
    }
  }

  void paintEvent(QPaintEvent*) override {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    QStylePainter painter(this);
    CDC dc(&painter);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    QColor background;
    // When the parent's WM_CTLCOLORSTATIC answer yields a colour, it fills the whole control;
    // otherwise nothing is filled here.
    if (BrushColour(core->AskParentColours(WM_CTLCOLORSTATIC, dc), &background)) painter.fillRect(this->rect(), background);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    // A text colour the parent sets on dc while answering WM_CTLCOLORSTATIC becomes the label
    // colour; otherwise it stays COLOR_BTNTEXT.
    option.palette.setColor(QPalette::WindowText, ToQColor(dc.GetTextColor()));
    painter.drawControl(IsRadio(TypeOf(*core)) ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);
  }

 private:
  HWND hwnd_;
};

// A push button with BS_OWNERDRAW: its owner draws it (WM_DRAWITEM, which reaches the button's
// DrawItem); one nobody draws looks like a push button.
class OwnerDrawButton final : public QPushButton {
 public:
  OwnerDrawButton(HWND hwnd, QWidget* parent) : QPushButton(parent), hwnd_(hwnd) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    WindowCore* core = CoreOf(hwnd_);
    if (core && core->parent) {
      QPainter painter(this);
      CDC dc(&painter);
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_BUTTON;
      item.CtlID = core->id;
      item.itemAction = ODA_DRAWENTIRE;
      // Pressed, focused and disabled map onto ODS_SELECTED, ODS_FOCUS and ODS_DISABLED; the item
      // always asks for the entire button to be drawn.
      item.itemState = (isDown() ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
      item.hwndItem = hwnd_;
      item.hDC = dc.GetSafeHdc();
      item.rcItem = RECT{0, 0, width(), height()};
      // A nonzero answer means the owner drew the button; zero falls through to the ordinary
      // push-button look.
      if (SendMessageA(core->parent, WM_DRAWITEM, core->id, reinterpret_cast<LPARAM>(&item))) return;
    }
    QPushButton::paintEvent(event);
  }

 private:
  HWND hwnd_;
};

// A push button with BS_MULTILINE: its text is broken into lines that fit its width (at any
// character, as a narrow button of CJK text needs), again whenever it is resized.
class MultiLineButton final : public QPushButton {
 public:
  explicit MultiLineButton(QWidget* parent) : QPushButton(parent) {}

  // full_ keeps the unbroken text, so each resize wraps from the original rather than from earlier
  // breaks.
  void SetFullText(const QString& text) {
    full_ = text;
    Wrap();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    Wrap();
  }

 private:
  void Wrap() {
    constexpr int kPadding = 6;  // the frame's margin on either side
    const QFontMetrics metrics(font());
    // room can be zero or negative on a narrow button; then each line holds just one character.
    const int room = width() - 2 * kPadding;
    QString wrapped;
    int used = 0;
    for (const QChar c : full_) {
      const int advance = metrics.horizontalAdvance(c);
      if (c == QLatin1Char('\n')) {
        used = 0;
      } else if (used > 0 && used + advance > room) {
        wrapped += QLatin1Char('\n');
        used = 0;
      }
      if (c != QLatin1Char('\n')) used += advance;
      wrapped += c;
    }
    QPushButton::setText(wrapped);
  }

  QString full_;
};

class GroupBox final : public QWidget {
 public:
  GroupBox(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::NoFocus);
    // It takes no focus and lets mouse events through, so it never stops clicks reaching the
    // controls inside it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    QPainter painter(this);
    CDC dc(&painter);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    // The caption sits on the brush the parent answers, or else on the parent's own colour
    // under it (a group box on a coloured panel shows no grey patch).
    QColor captionBack;
    if (!BrushColour(core->AskParentColours(WM_CTLCOLORSTATIC, dc), &captionBack)) captionBack = ParentColour(*core);
    const QFontMetrics metrics(font());
    // The frame's top edge runs through the middle of the caption's line.
    const int top = metrics.height() / 2;
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, top, -1, -1));
    const QString title = ToQt(CoreOf(hwnd_)->text);
    if (!title.isEmpty()) {
      // The caption area starts 8 pixels in and is 4 pixels wider than the text, which is centred
      // in it.
      const QRect area(8, 0, metrics.horizontalAdvance(title) + 4, metrics.height());
      painter.fillRect(area, captionBack);
      painter.setPen(ToQColor(dc.GetTextColor()));
      painter.drawText(area, Qt::AlignCenter, title);
    }
  }

 private:
  // What the parent shows just above the box's frame: its picture when it keeps one.
  QColor ParentColour(const WindowCore& core) const {
    const WindowCore* parent = CoreOf(core.parent);
    const QPoint at = pos() + QPoint(2, 0);
    // The pixel 2 to the right of the box's top-left corner is taken from the parent's backing
    // picture when it lies inside it; otherwise the button-face system colour is used.
    if (parent && parent->backing && parent->backing->rect().contains(at)) return parent->backing->pixelColor(at);
    return ToQColor(GetSysColor(COLOR_BTNFACE));
  }

  HWND hwnd_;
};

class ButtonClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_BUTTON; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    const HWND hwnd = core.hwnd;
    const DWORD type = TypeOf(core);
    QAbstractButton* button;
    // Group boxes are plain widgets, so they return before the clicked connection below and never
    // send BN_CLICKED.
    if (type == BS_GROUPBOX) return new GroupBox(hwnd, parent);
    if (IsRadio(type)) {
      auto* radio = new StateButton<QRadioButton>(hwnd, parent);
      // Qt's exclusivity would tie together every radio button under the same parent; it is turned
      // off, and grouping follows the WS_GROUP bounds in UncheckGroup instead.
      radio->setAutoExclusive(false);
      button = radio;
    } else if (IsCheck(type)) {
      auto* check = new StateButton<QCheckBox>(hwnd, parent);
      check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
      button = check;
    } else {
      QPushButton* push = nullptr;
      if (type == BS_OWNERDRAW) {
        push = new OwnerDrawButton(hwnd, parent);
      } else if (core.style & BS_MULTILINE) {
        push = new MultiLineButton(parent);
      } else {
        push = new QPushButton(parent);
      }
      push->setDefault(type == BS_DEFPUSHBUTTON);
      // Only BS_DEFPUSHBUTTON is default; autoDefault is off so a button does not become default
      // just by taking focus.
      push->setAutoDefault(false);
      button = push;
    }
    // clicked is emitted for user clicks and for BM_CLICK, but not for BM_SETCHECK, which blocks
    // signals.
    QObject::connect(button, &QAbstractButton::clicked, [hwnd] {
      if (WindowCore* c = CoreOf(hwnd)) c->NotifyCommand(BN_CLICKED);
    });
    return button;
  }

  void ShowText(WindowCore& core) const override {
    // Multi-line buttons take their text through SetFullText so it is rewrapped; a group box has
    // no text widget and repaints to read core.text.
    if (auto* multiLine = dynamic_cast<MultiLineButton*>(core.widget.data())) {
      multiLine->SetFullText(ToQt(core.text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(core.widget.data())) {
      button->setText(ToQt(core.text));
    } else if (core.widget) {
      core.widget->update();
    }
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* button = qobject_cast<QAbstractButton*>(core.widget.data());
    auto* check = qobject_cast<QCheckBox*>(core.widget.data());
    switch (message) {
      case BM_GETCHECK:
        // Check boxes report all three states; radio buttons and push buttons report only checked
        // or unchecked.
        if (check) return check->checkState() == Qt::Checked ? BST_CHECKED : check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
        return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
      case BM_SETCHECK: {
        if (!button) return 0;
        const QSignalBlocker quiet(button);
        if (check) {
          // BST_INDETERMINATE on a two-state box, and any other unknown value, gives unchecked.
          check->setCheckState(wParam == BST_CHECKED ? Qt::Checked : wParam == BST_INDETERMINATE && check->isTristate() ? Qt::PartiallyChecked : Qt::Unchecked);
        } else if (button->isCheckable()) {
          button->setChecked(wParam == BST_CHECKED);
        }
        return 0;
      }
      case BM_GETSTATE: {
        LRESULT state = Procedure(core, BM_GETCHECK, 0, 0);
        // Bit 0x0004 is added while the button is held down and 0x0008 while the widget has focus,
        // on top of the BM_GETCHECK state.
        if (button && button->isDown()) state |= 0x0004;
        if (core.widget && core.widget->hasFocus()) state |= 0x0008;
        return state;
      }
      case BM_SETSTATE:
        if (button) button->setDown(wParam != 0);
        return 0;
      case BM_SETSTYLE:
        // Only the low word of the style is replaced and the high word is kept; the widget made at
        // creation stays, and only its default mark is updated.
        core.style = (core.style & 0xFFFF0000u) | (static_cast<DWORD>(wParam) & 0xFFFFu);
        if (auto* push = qobject_cast<QPushButton*>(button)) push->setDefault(TypeOf(core) == BS_DEFPUSHBUTTON);
        return 0;
      case BM_CLICK:
        if (button && button->isEnabled()) button->click();  // as a user's click: state, then BN_CLICKED
        return 0;
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CButton>(); }
};

const ButtonClass g_buttonClass;
const WindowClassRegistration g_buttonRegistration(g_buttonClass);

}  // namespace
}  // namespace afx::detail
