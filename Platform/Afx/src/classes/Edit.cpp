// Edit controls: ES_NUMBER takes only digits from the keyboard, ES_PASSWORD hides the text, and
// every change of the text, typed or set with WM_SETTEXT, sends EN_CHANGE to the parent.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>

#include "Afx/Controls.h"
#include "Win32/CodePage.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

template <typename Base>
class FocusReporting final : public Base {
 public:
  // Focus notifications go out after Qt has handled the focus change.
  FocusReporting(HWND hwnd, QWidget* parent) : Base(parent), hwnd_(hwnd) {}

 protected:
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    if (WindowCore* core = CoreOf(hwnd_)) core->NotifyCommand(EN_SETFOCUS);
  }
  void focusOutEvent(QFocusEvent* event) override {
    Base::focusOutEvent(event);
    if (WindowCore* core = CoreOf(hwnd_)) core->NotifyCommand(EN_KILLFOCUS);
  }

 private:
  HWND hwnd_;
};

// Character index of a byte offset into text of the process code page (double-byte characters
// count two bytes, as an ANSI edit control counts them).
int CharIndex(const std::string& bytes, int byteOffset) {
  // An offset below zero, or at or past the end, means the end of the text; for one ASCII byte
  // followed by one double-byte character, offset 1 gives index 1 and offset 3 gives 2.
  if (byteOffset < 0 || byteOffset >= static_cast<int>(bytes.size())) return static_cast<int>(ToQt(bytes).size());
  return static_cast<int>(ToQt(bytes.substr(0, static_cast<std::size_t>(byteOffset))).size());
}

int ByteOffset(const QString& text, int charIndex) {
  // The reverse mapping: the byte length of the first charIndex characters once converted to the
  // code page.
  return static_cast<int>(FromQt(text.left(charIndex)).size());
}

class EditClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_EDIT; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    const HWND hwnd = core.hwnd;
    if (core.style & ES_MULTILINE) {
      auto* edit = new FocusReporting<QPlainTextEdit>(hwnd, parent);
      edit->setReadOnly(core.style & ES_READONLY);
      // WS_HSCROLL turns wrapping off, so long lines scroll sideways instead.
      edit->setLineWrapMode((core.style & WS_HSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
      // textChanged is emitted for changes made by code too, which is why ShowText and
      // EM_REPLACESEL block it: otherwise EN_CHANGE would go out twice.
      QObject::connect(edit, &QPlainTextEdit::textChanged, [hwnd] {
        if (WindowCore* c = CoreOf(hwnd)) c->NotifyCommand(EN_CHANGE);
      });
      return edit;
    }
    auto* edit = new FocusReporting<QLineEdit>(hwnd, parent);
    if (core.style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
    if (core.style & ES_READONLY) edit->setReadOnly(true);
    if (core.style & ES_NUMBER) {
      // The validator checks only input typed into the edit; setText does not pass through it, so
      // WM_SETTEXT can still place any text.
      edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    // The low two style bits hold the alignment.
    const DWORD align = core.style & 3;
    edit->setAlignment(align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
    // textEdited is emitted only for typing, so setText in ShowText sends nothing here; WM_SETTEXT
    // sends its own EN_CHANGE.
    QObject::connect(edit, &QLineEdit::textEdited, [hwnd] {
      if (WindowCore* c = CoreOf(hwnd)) c->NotifyCommand(EN_CHANGE);
    });
    return edit;
  }

  void ShowText(WindowCore& core) const override {
    if (auto* line = qobject_cast<QLineEdit*>(core.widget.data())) {
      line->setText(ToQt(core.text));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(core.widget.data())) {
      const QSignalBlocker quiet(text);
      text->setPlainText(ToQt(core.text));
    }
  }

  std::string CurrentText(const WindowCore& core) const override {
    if (auto* line = qobject_cast<QLineEdit*>(core.widget.data())) return FromQt(line->text());
    if (auto* text = qobject_cast<QPlainTextEdit*>(core.widget.data())) {
      QString plain = text->toPlainText();
      plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));  // as Windows keeps line ends
      return FromQt(plain);
    }
    return core.text;
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* line = qobject_cast<QLineEdit*>(core.widget.data());
    auto* multi = qobject_cast<QPlainTextEdit*>(core.widget.data());
    switch (message) {
      case WM_SETTEXT: {
        std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (multi) {
          // Multi-line text is kept with only LF line ends, since each CR of a CR LF pair is
          // removed; CurrentText turns LF back into CR LF.
          for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
        }
        core.text = text;
        ShowText(core);
        core.NotifyCommand(EN_CHANGE);  // Windows tells the parent of a set text as of a typed one
        return TRUE;
      }
      case EM_SETSEL: {
        if (!line) return 0;
        const int start = static_cast<int>(static_cast<INT_PTR>(wParam));
        const int end = static_cast<int>(lParam);
        // A negative start removes the selection.
        if (start < 0) {
          line->deselect();
          return 0;
        }
        const std::string bytes = FromQt(line->text());
        // Start and end may come in either order, and a negative end means the end of the text;
        // (5, 2) selects bytes 2 to 5.
        const int from = CharIndex(bytes, std::min(start, end < 0 ? start : end));
        const int to = CharIndex(bytes, end < 0 ? -1 : std::max(start, end));
        line->setSelection(from, to - from);
        return 0;
      }
      case EM_GETSEL: {
        int start = 0, end = 0;
        if (line) {
          // With no selection, both ends sit at the caret.
          const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
          const int length = line->hasSelectedText() ? static_cast<int>(line->selectedText().size()) : 0;
          start = ByteOffset(line->text(), at);
          end = ByteOffset(line->text(), at + length);
        }
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // Both positions are byte offsets, written through the pointers and also packed into the
        // low and high words of the result.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
      }
      case EM_REPLACESEL: {
        const QString text = ToQt(reinterpret_cast<const char*>(lParam));
        // Inserts at the caret, replacing any selection; for either kind of edit, EN_CHANGE is
        // sent once, below.
        if (line) line->insert(text);
        if (multi) {
          const QSignalBlocker quiet(multi);
          multi->insertPlainText(text);
        }
        core.NotifyCommand(EN_CHANGE);
        return 0;
      }
      case EM_LIMITTEXT:
        // Multi-line edits get no limit here; a zero limit becomes 32767.
        if (line) line->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
        return 0;
      case EM_SETREADONLY:
        if (line) line->setReadOnly(wParam != 0);
        if (multi) multi->setReadOnly(wParam != 0);
        // The style bit is kept in step, so later checks of core.style see the new state.
        core.style = wParam ? core.style | ES_READONLY : core.style & ~ES_READONLY;
        return TRUE;
      case EM_SCROLLCARET:
        // Accepted, but nothing is scrolled.
        return TRUE;
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CEdit>(); }
};

const EditClass g_editClass;
const WindowClassRegistration g_editRegistration(g_editClass);

}  // namespace
}  // namespace afx::detail
