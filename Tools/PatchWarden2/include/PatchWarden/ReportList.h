#pragma once
// The main window's two lists are report lists of the same look: grid lines, whole-row
// selection and a sunken edge.
#include <span>

#include "Afx/CListCtrl.h"

namespace patchwarden {

struct ListColumn {
  const char* title;
  int width;
};

inline void SetUpReportList(CListCtrl& list, std::span<const ListColumn> columns) {
  constexpr DWORD kReportListExStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | 0x200;  // and regional
  int at = 0;
  for (const ListColumn& column : columns) list.InsertColumn(at++, column.title, LVCFMT_LEFT, column.width);
  list.SetExtendedStyle(kReportListExStyle);
}

}  // namespace patchwarden
