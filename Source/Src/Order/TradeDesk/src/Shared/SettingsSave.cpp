/*
 * Builds the text for a settings save that failed, from the error the writer left, and shows it
 * either over a live owner window or as a box of its own.
 */
#include "SettingsSave.h"

#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/LastError.h"

namespace tradedesk {
namespace {

struct SaveRefusal {
  DWORD error;
  const char* reason;
};

// Errors not listed here get the general reason that the file could not be written.
constexpr SaveRefusal kSaveRefusals[] = {
    {ERROR_CANT_ACCESS_FILE, "设置文件是链接或不是普通文件, 不能写入. "},
    {ERROR_READ_FAULT, "设置文件无法读取, 不能写入. "},
    {ERROR_INVALID_PARAMETER, "设置内容含有换行, 不能写入. "},
};

}  // namespace

CString SettingsNotSavedText(DWORD error) {
  const char* reason = "设置文件无法写入. ";
  // The loop does not stop at a match. With no duplicate errors in the table, the single match
  // replaces the default reason.
  for (const SaveRefusal& refusal : kSaveRefusals) {
    if (refusal.error == error) reason = refusal.reason;
  }
  return CString("设置未保存! \r\n") + reason;
}

void TellSettingsNotSaved(CWnd* owner, DWORD error) {
  const CString text = SettingsNotSavedText(error);
  // A missing owner, or one with no window yet, falls back to a box with no owner, so the warning
  // is still shown.
  if (owner != nullptr && owner->GetSafeHwnd() != nullptr) {
    owner->MessageBox(text, "提示", MB_ICONWARNING);
  } else {
    MessageBoxA(nullptr, text, "提示", MB_ICONWARNING);
  }
}

}  // namespace tradedesk
