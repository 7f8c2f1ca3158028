// "导出Excel": the list's rows as tab-separated text in "D:\excel.csv" (the drive's folder by the
// window layer's path rule), then the file handed to the program starter.
#include <string>

#include "ReturnRows.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "Win32/Files.h"
#include "Win32/Shell.h"

namespace {

constexpr const char* kExportPath = "D:\\excel.csv";

// A cell as one field of its line: a tab, CR or LF in it would start another field or line.
void AppendCell(std::string& text, const CString& cell) {
  for (char c : cell.str()) text += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
  text += '\t';
}

}  // namespace

void COrderRtnDlg::OnExportCsv() {
  std::string text;
  const int columnCount = m_listOrders.GetHeaderCtrl() != nullptr ? m_listOrders.GetHeaderCtrl()->GetItemCount()
                                                                  : order_rtn_columns::kCount;
  for (int row = 0; row < m_rows->Count(); ++row) {
    for (int column = 0; column < columnCount; ++column) AppendCell(text, m_listOrders.GetItemText(row, column));
    text += "\r\n";  // the text-mode line end of the file's readers
  }
  // Written beside and renamed over: a failed write leaves the old file, a link there is replaced.
  if (!win32::ReplaceFile(win32::NativePath(kExportPath), text)) {
    CString message;
    message.Format("导出失败: %s", kExportPath);
    MessageBox(message, "提示信息", MB_ICONINFORMATION);
    return;
  }
  WinExec(kExportPath, SW_SHOWMAXIMIZED);
}
