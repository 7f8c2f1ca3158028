// Date and time pickers. They start at the current time of the one clock; a user's change sends
// DTN_DATETIMECHANGE, DTM_SETSYSTEMTIME sends nothing.
#include <QDateTimeEdit>

#include "Afx/Controls.h"
#include "Win32/Clock.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

QDateTime ToQDateTime(const SYSTEMTIME& st) {
  // Fields are not range-checked here; an impossible date gives an invalid QDateTime, which
  // DTM_SETSYSTEMTIME then refuses.
  return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds));
}

SYSTEMTIME ToSystemTime(const QDateTime& value) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(value.date().year());
  st.wMonth = static_cast<WORD>(value.date().month());
  // Qt numbers Monday 1 to Sunday 7; % 7 turns Sunday into 0 and leaves Monday to Saturday as 1 to
  // 6.
  st.wDayOfWeek = static_cast<WORD>(value.date().dayOfWeek() % 7);  // 0 is Sunday
  st.wDay = static_cast<WORD>(value.date().day());
  st.wHour = static_cast<WORD>(value.time().hour());
  st.wMinute = static_cast<WORD>(value.time().minute());
  st.wSecond = static_cast<WORD>(value.time().second());
  st.wMilliseconds = static_cast<WORD>(value.time().msec());
  return st;
}

QString DefaultFormat(DWORD style) {
  // DTS_TIMEFORMAT counts only when all of its bits are set, not just any of them.
  if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) return QStringLiteral("HH:mm:ss");
  // The long date form puts its literal characters in quotes so they are not read as format
  // letters.
  if (style & DTS_LONGDATEFORMAT) return QStringLiteral("yyyy'年'M'月'd'日'");
  return QStringLiteral("yyyy-MM-dd");
}

class DateTimeClass final : public WindowClass {
 public:
  const char* Name() const override { return DATETIMEPICK_CLASS; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    const HWND hwnd = core.hwnd;
    auto* edit = new QDateTimeEdit(parent);
    edit->setDisplayFormat(DefaultFormat(core.style));
    // Limits the picker to the years 1601 through 9999, so values outside cannot be picked or set.
    edit->setDateTimeRange(QDateTime(QDate(1601, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    // Starts at the current time of win32::CurrentClock, converted to local time; this is set
    // before the signal is connected, so it sends nothing.
    edit->setDateTime(ToQDateTime(win32::ToLocalSystemTime(win32::CurrentClock().UnixMilliseconds())));
    // dateTimeChanged is also emitted by setDateTime, so DTM_SETSYSTEMTIME blocks signals and only
    // the user's edits notify.
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, [hwnd](const QDateTime& value) {
      WindowCore* c = CoreOf(hwnd);
      if (!c) return;
      NMDATETIMECHANGE change{};
      change.dwFlags = GDT_VALID;
      change.st = ToSystemTime(value);
      // Always reports GDT_VALID, since the picker has no empty state.
      c->NotifyParent(change.nmhdr, DTN_DATETIMECHANGE);
    });
    return edit;
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* edit = qobject_cast<QDateTimeEdit*>(core.widget.data());
    switch (message) {
      case DTM_GETSYSTEMTIME:
        if (!edit || !lParam) return GDT_ERROR;
        *reinterpret_cast<SYSTEMTIME*>(lParam) = ToSystemTime(edit->dateTime());
        return GDT_VALID;
      case DTM_SETSYSTEMTIME: {
        // Only GDT_VALID with a non-null time is accepted; anything else returns FALSE and leaves
        // the value.
        if (!edit || wParam != GDT_VALID || !lParam) return FALSE;
        const QDateTime value = ToQDateTime(*reinterpret_cast<const SYSTEMTIME*>(lParam));
        if (!value.isValid()) return FALSE;
        const QSignalBlocker quiet(edit);
        edit->setDateTime(value);
        return TRUE;
      }
      case DTM_SETFORMAT:
        if (!edit) return FALSE;
        // A null format restores the default that the style chose.
        edit->setDisplayFormat(lParam ? afx::detail::ToQt(reinterpret_cast<const char*>(lParam)) : DefaultFormat(core.style));
        return TRUE;
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CDateTimeCtrl>(); }
};

const DateTimeClass g_dateTimeClass;
const WindowClassRegistration g_dateTimeRegistration(g_dateTimeClass);

}  // namespace
}  // namespace afx::detail
