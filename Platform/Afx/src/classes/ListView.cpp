// List view controls in report view. Rows and cell texts are kept as the bytes they were given.
// Selection changes, whether a user's or set with LVM_SETITEMSTATE, send LVN_ITEMCHANGED; clicks
// send NM_CLICK, NM_RCLICK and NM_DBLCLK; a header click sends LVN_COLUMNCLICK. Each cell asks the
// parent for its colours through NM_CUSTOMDRAW, so a parent can colour rows as on Windows.
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTreeWidget>

#include "Afx/CListCtrl.h"
#include "Afx/Gdi.h"
#include "Afx/src/WindowCore.h"
#include "StringItems.h"

namespace afx::detail {
namespace {

struct Column {
  std::string text;
  int format = LVCFMT_LEFT;
  int width = 60;
};

struct Row {
  std::vector<std::string> cells;
  LPARAM data = 0;
  UINT state = 0;
};

struct ListViewData final : ClassData {
  std::vector<Column> columns;
  std::vector<Row> rows;
  COLORREF background = GetSysColor(COLOR_WINDOW);
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  COLORREF textBackground = CLR_NONE;
  DWORD extendedStyle = 0;
  HWND header = nullptr;  // made when first asked for
  bool quiet = false;  // set while the control itself changes the Qt selection
  bool Valid(int row) const { return row >= 0 && row < static_cast<int>(rows.size()); }
  std::size_t CellCount() const { return std::max<std::size_t>(columns.size(), 1); }
};

Qt::Alignment AlignmentOf(int format) {
  const int kind = format & 3;
  return (kind == LVCFMT_RIGHT ? Qt::AlignRight : kind == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
         Qt::AlignVCenter;
}

// Tells the parent that a row's state changed.
void NotifyChanged(WindowCore& core, int row, UINT oldState, UINT newState) {
  auto* data = core.Data<ListViewData>();
  NMLISTVIEW change{};
  change.iItem = row;
  change.uOldState = oldState;
  change.uNewState = newState;
  change.uChanged = LVIF_STATE;
  change.lParam = data->Valid(row) ? data->rows[static_cast<std::size_t>(row)].data : 0;
  core.NotifyParent(change.hdr, LVN_ITEMCHANGED);
}

class ListWidget;

bool HasCheckBoxes(const ListViewData& data) { return (data.extendedStyle & LVS_EX_CHECKBOXES) != 0; }

// A row's check box in the Qt item, from its state image (none without LVS_EX_CHECKBOXES).
void ShowCheck(const ListViewData& data, const Row& row, QTreeWidgetItem* item) {
  if (!HasCheckBoxes(data)) {
    item->setData(0, Qt::CheckStateRole, QVariant());
    return;
  }
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(0, (row.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? Qt::Checked : Qt::Unchecked);
}

class CellDelegate final : public QStyledItemDelegate {
 public:
  CellDelegate(HWND hwnd, QObject* parent) : QStyledItemDelegate(parent), hwnd_(hwnd) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& given, const QModelIndex& index) const override {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    auto* data = core->Data<ListViewData>();
    const int row = index.row();
    if (!data->Valid(row)) return;
    QStyleOptionViewItem option(given);
    // Without full-row select a selected row is highlighted in its first column only.
    if (index.column() > 0 && !(data->extendedStyle & LVS_EX_FULLROWSELECT)) option.state &= ~QStyle::State_Selected;
    COLORREF text = data->text;
    COLORREF background = data->textBackground;
    NMLVCUSTOMDRAW draw{};
    bool drawn = false;  // the parent drew the cell
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    const LRESULT wants = core->NotifyParent(draw.nmcd.hdr, NM_CUSTOMDRAW);
    if ((wants & CDRF_NOTIFYITEMDRAW) && (core = CoreOf(hwnd_)) && data->Valid(row)) {
      for (DWORD stage : {CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT | CDDS_SUBITEM}) {
        draw = NMLVCUSTOMDRAW{};
        draw.nmcd.dwDrawStage = stage;
        draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
        draw.nmcd.lItemlParam = data->rows[static_cast<std::size_t>(row)].data;
        draw.clrText = text;
        draw.clrTextBk = background;
        draw.iSubItem = stage & CDDS_SUBITEM ? index.column() : 0;
        // The cell's own stage comes with a context on the cell, so the parent may draw it itself.
        CDC cellDC(painter);
        if (stage & CDDS_SUBITEM) {
          draw.nmcd.hdc = cellDC.GetSafeHdc();
          draw.nmcd.rc = RECT{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1};
          draw.nmcd.uItemState = (option.state & QStyle::State_Selected) ? CDIS_SELECTED : 0;
        }
        painter->save();  // what the parent draws leaves the painter as it was
        const LRESULT answer = core->NotifyParent(draw.nmcd.hdr, NM_CUSTOMDRAW);
        painter->restore();
        text = draw.clrText;
        background = draw.clrTextBk;
        if ((stage & CDDS_SUBITEM) && (answer & CDRF_SKIPDEFAULT)) drawn = true;
        if (!(answer & CDRF_NOTIFYSUBITEMDRAW) || !(core = CoreOf(hwnd_))) break;
      }
    }
    QStyleOptionViewItem cell(option);
    if (!drawn) {
      if (!(cell.state & QStyle::State_Selected)) {
        if (background != CLR_NONE && background != CLR_DEFAULT) painter->fillRect(cell.rect, ToQColor(background));
        cell.palette.setColor(QPalette::Text, ToQColor(text));
      }
      QStyledItemDelegate::paint(painter, cell, index);
    }
    if (core && (data->extendedStyle & LVS_EX_GRIDLINES)) {
      painter->save();
      painter->setPen(QColor(208, 208, 208));
      painter->drawLine(cell.rect.topRight(), cell.rect.bottomRight());
      painter->drawLine(cell.rect.bottomLeft(), cell.rect.bottomRight());
      painter->restore();
    }
  }

 private:
  HWND hwnd_;
};

class ListWidget final : public QTreeWidget {
 public:
  // A cell's new text. The view is told only when the row is in sight: its own reaction to a
  // changed item looks the row up among all rows, which would make a cell change in a long list
  // cost in proportion to the rows.
  void SetCellText(int row, int column, const QString& text) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    {
      const QSignalBlocker quietModel(model());
      item->setText(column, text);
    }
    // The rows in sight, from the scroll position (one step per row) and a row at least a line
    // of text high; asking the view itself would lay out all rows after every insert.
    const int first = verticalScrollMode() == QAbstractItemView::ScrollPerItem ? verticalScrollBar()->value() : 0;
    const int last = first + viewport()->height() / std::max(fontMetrics().height(), 1) + 1;
    if (row >= first && row <= last) viewport()->update();
  }

  ListWidget(HWND hwnd, QWidget* parent) : QTreeWidget(parent), hwnd_(hwnd) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setItemsExpandable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new CellDelegate(hwnd, this));
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    QObject::connect(this, &QTreeWidget::itemSelectionChanged, [this] { SyncSelection(); });
    QObject::connect(this, &QTreeWidget::itemChanged, [this](QTreeWidgetItem* item, int) { SyncCheck(item); });
    QObject::connect(header(), &QHeaderView::sectionClicked, [hwnd](int column) {
      WindowCore* core = CoreOf(hwnd);
      if (!core) return;
      NMLISTVIEW click{};
      click.iItem = -1;
      click.iSubItem = column;
      core->NotifyParent(click.hdr, LVN_COLUMNCLICK);
    });
  }

  // A user's click on a row's check box: the state image follows and the parent is told.
  void SyncCheck(QTreeWidgetItem* item) {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    auto* list = core->Data<ListViewData>();
    if (list->quiet || !HasCheckBoxes(*list)) return;
    const int row = indexOfTopLevelItem(item);
    if (!list->Valid(row)) return;
    UINT& state = list->rows[static_cast<std::size_t>(row)].state;
    const UINT wanted = (state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(item->checkState(0) == Qt::Checked ? 2 : 1);
    if (wanted == state) return;
    const UINT old = std::exchange(state, wanted);
    NotifyChanged(*core, row, old, wanted);
  }

  // The Qt selection changed by a user's hand: bring the rows' states along and tell the parent.
  void SyncSelection() {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    auto* list = core->Data<ListViewData>();
    if (list->quiet) return;
    const int current = indexOfTopLevelItem(currentItem());
    for (int row = 0; row < topLevelItemCount() && list->Valid(row); ++row) {
      UINT& state = list->rows[static_cast<std::size_t>(row)].state;
      const UINT wanted = (state & ~(LVIS_SELECTED | LVIS_FOCUSED)) | (topLevelItem(row)->isSelected() ? LVIS_SELECTED : 0) |
                          (row == current ? LVIS_FOCUSED : 0);
      if (wanted == state) continue;
      const UINT old = state;
      state = wanted;
      NotifyChanged(*core, row, old, wanted);
      if (!(core = CoreOf(hwnd_))) return;
      list = core->Data<ListViewData>();
    }
  }

 protected:
  // An owner-drawn list (LVS_OWNERDRAWFIXED) asks its owner to draw each row (WM_DRAWITEM, which
  // reaches the list's DrawItem); a row nobody draws is drawn as usual.
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    WindowCore* core = CoreOf(hwnd_);
    if (core && (core->style & LVS_OWNERDRAWFIXED) && core->parent) {
      const auto* list = core->Data<ListViewData>();
      const int row = index.row();
      CDC dc(painter);
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_LISTVIEW;
      item.CtlID = core->id;
      item.itemID = static_cast<UINT>(row);
      item.itemAction = ODA_DRAWENTIRE;
      const UINT state = list->Valid(row) ? list->rows[static_cast<std::size_t>(row)].state : 0;
      item.itemState = ((state & LVIS_SELECTED) ? ODS_SELECTED : 0) | ((state & LVIS_FOCUSED) ? ODS_FOCUS : 0);
      item.hwndItem = hwnd_;
      item.hDC = dc.GetSafeHdc();
      item.rcItem = RECT{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1};
      item.itemData = list->Valid(row) ? static_cast<DWORD_PTR>(list->rows[static_cast<std::size_t>(row)].data) : 0;
      painter->save();
      const LRESULT drawn = SendMessageA(core->parent, WM_DRAWITEM, core->id, reinterpret_cast<LPARAM>(&item));
      painter->restore();
      if (drawn) return;
    }
    QTreeWidget::drawRow(painter, option, index);
  }

  // Space checks or unchecks the focused row's box, whichever cell is current.
  void keyPressEvent(QKeyEvent* event) override {
    WindowCore* core = CoreOf(hwnd_);
    QTreeWidgetItem* item = currentItem();
    if (event->key() == Qt::Key_Space && core && item && HasCheckBoxes(*core->Data<ListViewData>())) {
      item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      return;
    }
    QTreeWidget::keyPressEvent(event);
  }

  void mousePressEvent(QMouseEvent* event) override {
    QTreeWidget::mousePressEvent(event);
    Activate(event, event->button() == Qt::RightButton ? NM_RCLICK : NM_CLICK);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) Activate(event, NM_DBLCLK);
  }

 private:
  void Activate(QMouseEvent* event, UINT code) {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    NMITEMACTIVATE activate{};
    activate.iItem = index.isValid() ? index.row() : -1;
    activate.iSubItem = index.isValid() ? index.column() : header()->logicalIndexAt(at.x());
    activate.ptAction = POINT{at.x(), at.y()};
    core->NotifyParent(activate.hdr, code);
  }

  HWND hwnd_;
};

class ListViewClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_LISTVIEW; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    core.data = std::make_unique<ListViewData>();
    auto* list = new ListWidget(core.hwnd, parent);
    core.widget = list;
    ApplyStyle(core);
    list->setColumnCount(1);
    list->setHeaderLabels({QString()});
    return list;
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* data = core.Data<ListViewData>();
    auto* list = static_cast<ListWidget*>(core.widget.data());
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
      case LVM_INSERTCOLUMN: {
        const auto* column = reinterpret_cast<const LVCOLUMN*>(lParam);
        if (!column || index < 0) return -1;
        const int at = std::min(index, static_cast<int>(data->columns.size()));
        Column added;
        if ((column->mask & LVCF_TEXT) && column->pszText) added.text = column->pszText;
        if (column->mask & LVCF_FMT) added.format = column->fmt;
        if (column->mask & LVCF_WIDTH) added.width = column->cx;
        const bool first = data->columns.empty();
        data->columns.insert(data->columns.begin() + at, added);
        if (!first) {
          for (Row& row : data->rows) row.cells.insert(row.cells.begin() + at, std::string());
        }
        Rebuild(core);
        return at;
      }
      case LVM_DELETECOLUMN: {
        if (index < 0 || index >= static_cast<int>(data->columns.size())) return FALSE;
        data->columns.erase(data->columns.begin() + index);
        for (Row& row : data->rows) {
          if (row.cells.size() > 1) row.cells.erase(row.cells.begin() + index);
        }
        Rebuild(core);
        return TRUE;
      }
      case LVM_GETCOLUMN:
      case LVM_SETCOLUMN: {
        auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
        if (!column || index < 0 || index >= static_cast<int>(data->columns.size())) return FALSE;
        Column& c = data->columns[static_cast<std::size_t>(index)];
        if (message == LVM_GETCOLUMN) {
          if (column->mask & LVCF_FMT) column->fmt = c.format;
          if (column->mask & LVCF_WIDTH) column->cx = list ? list->columnWidth(index) : c.width;
          if ((column->mask & LVCF_TEXT) && column->pszText) CopyOut(c.text, column->pszText, column->cchTextMax);
          if (column->mask & LVCF_SUBITEM) column->iSubItem = index;
          return TRUE;
        }
        if ((column->mask & LVCF_TEXT) && column->pszText) c.text = column->pszText;
        if (column->mask & LVCF_FMT) c.format = column->fmt;
        if (column->mask & LVCF_WIDTH) c.width = column->cx;
        Rebuild(core);
        return TRUE;
      }
      case LVM_GETCOLUMNCOUNT:
        return static_cast<LRESULT>(data->columns.size());
      case LVM_GETCOLUMNWIDTH:
        if (index < 0 || index >= static_cast<int>(data->columns.size())) return 0;
        return list ? list->columnWidth(index) : data->columns[static_cast<std::size_t>(index)].width;
      case LVM_SETCOLUMNWIDTH:
        if (index < 0 || index >= static_cast<int>(data->columns.size())) return FALSE;
        if (lParam == LVSCW_AUTOSIZE || lParam == LVSCW_AUTOSIZE_USEHEADER) {
          if (list) list->resizeColumnToContents(index);
          data->columns[static_cast<std::size_t>(index)].width = list ? list->columnWidth(index) : 60;
        } else {
          data->columns[static_cast<std::size_t>(index)].width = static_cast<int>(lParam);
          if (list) list->setColumnWidth(index, static_cast<int>(lParam));
        }
        return TRUE;
      case LVM_INSERTITEM: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item || item->iSubItem != 0) return -1;
        const int at = std::clamp(item->iItem, 0, static_cast<int>(data->rows.size()));
        Row row;
        row.cells.assign(data->CellCount(), std::string());
        if ((item->mask & LVIF_TEXT) && item->pszText) row.cells[0] = item->pszText;
        if (item->mask & LVIF_PARAM) row.data = item->lParam;
        if (HasCheckBoxes(*data)) row.state = INDEXTOSTATEIMAGEMASK(1);
        data->rows.insert(data->rows.begin() + at, row);
        if (list) {
          const QSignalBlocker quiet(list);
          list->insertTopLevelItem(at, MakeItem(*data, data->rows[static_cast<std::size_t>(at)]));
        }
        if (item->mask & LVIF_STATE) SetState(core, at, item->state, item->stateMask);
        return at;
      }
      case LVM_DELETEITEM: {
        if (!data->Valid(index)) return FALSE;
        NMLISTVIEW gone{};
        gone.iItem = index;
        gone.lParam = data->rows[static_cast<std::size_t>(index)].data;
        data->rows.erase(data->rows.begin() + index);
        if (list) {
          data->quiet = true;
          delete list->takeTopLevelItem(index);
          data->quiet = false;
        }
        core.NotifyParent(gone.hdr, LVN_DELETEITEM);
        return TRUE;
      }
      case LVM_DELETEALLITEMS: {
        data->rows.clear();
        if (list) {
          data->quiet = true;
          list->clear();
          data->quiet = false;
        }
        NMLISTVIEW all{};
        all.iItem = -1;
        core.NotifyParent(all.hdr, LVN_DELETEALLITEMS);
        return TRUE;
      }
      case LVM_GETITEMCOUNT:
        return static_cast<LRESULT>(data->rows.size());
      case LVM_SETITEMTEXT:
      case LVM_GETITEMTEXT: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (!item || !data->Valid(index) || item->iSubItem < 0 ||
            item->iSubItem >= static_cast<int>(data->CellCount())) {
          return message == LVM_SETITEMTEXT ? FALSE : 0;
        }
        std::string& cell = data->rows[static_cast<std::size_t>(index)].cells[static_cast<std::size_t>(item->iSubItem)];
        if (message == LVM_GETITEMTEXT) return item->pszText ? CopyOut(cell, item->pszText, item->cchTextMax) : 0;
        cell = item->pszText ? item->pszText : "";
        if (list) list->SetCellText(index, item->iSubItem, ToQt(cell));
        return TRUE;
      }
      case LVM_SETITEM:
      case LVM_GETITEM: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (!item || !data->Valid(item->iItem)) return FALSE;
        Row& row = data->rows[static_cast<std::size_t>(item->iItem)];
        if (message == LVM_GETITEM) {
          if ((item->mask & LVIF_TEXT) && item->pszText && item->iSubItem >= 0 &&
              item->iSubItem < static_cast<int>(row.cells.size())) {
            CopyOut(row.cells[static_cast<std::size_t>(item->iSubItem)], item->pszText, item->cchTextMax);
          }
          if (item->mask & LVIF_PARAM) item->lParam = row.data;
          if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
          return TRUE;
        }
        if (item->mask & LVIF_TEXT) {
          if (Procedure(core, LVM_SETITEMTEXT, static_cast<WPARAM>(item->iItem), lParam) == FALSE) return FALSE;
        }
        if (item->mask & LVIF_PARAM) row.data = item->lParam;
        if (item->mask & LVIF_STATE) SetState(core, item->iItem, item->state, item->stateMask);
        return TRUE;
      }
      case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item) return FALSE;
        if (index == -1) {
          for (int row = 0; row < static_cast<int>(data->rows.size()); ++row) SetState(core, row, item->state, item->stateMask);
          return TRUE;
        }
        if (!data->Valid(index)) return FALSE;
        SetState(core, index, item->state, item->stateMask);
        return TRUE;
      }
      case LVM_GETITEMSTATE:
        return data->Valid(index) ? static_cast<LRESULT>(data->rows[static_cast<std::size_t>(index)].state & static_cast<UINT>(lParam)) : 0;
      case LVM_GETNEXTITEM: {
        const UINT flags = static_cast<UINT>(lParam) & (LVNI_SELECTED | LVNI_FOCUSED);
        for (int row = std::max(index + 1, 0); row < static_cast<int>(data->rows.size()); ++row) {
          if ((data->rows[static_cast<std::size_t>(row)].state & flags) == flags) return row;
        }
        return -1;
      }
      case LVM_GETSELECTEDCOUNT:
        return std::count_if(data->rows.begin(), data->rows.end(), [](const Row& r) { return r.state & LVIS_SELECTED; });
      case LVM_FINDITEM: {
        const auto* find = reinterpret_cast<const LVFINDINFO*>(lParam);
        if (!find) return -1;
        for (int row = std::max(index + 1, 0); row < static_cast<int>(data->rows.size()); ++row) {
          const Row& r = data->rows[static_cast<std::size_t>(row)];
          if ((find->flags & LVFI_PARAM) && r.data == find->lParam) return row;
          if ((find->flags & LVFI_STRING) && find->psz && StringItems::CompareNoCase(r.cells[0], find->psz) == 0) return row;
        }
        return -1;
      }
      case LVM_ENSUREVISIBLE:
        if (!data->Valid(index)) return FALSE;
        if (list) list->scrollToItem(list->topLevelItem(index));
        return TRUE;
      case LVM_GETSUBITEMRECT: {
        // The cell's rectangle in the list's client coordinates (below the header).
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!list || !rect || !data->Valid(index) || rect->top < 0 || rect->top >= list->columnCount()) return FALSE;
        const QRect cell = list->visualRect(list->model()->index(index, rect->top));
        if (!cell.isValid()) return FALSE;
        const QPoint topLeft = list->viewport()->mapTo(list, cell.topLeft());
        *rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + cell.width(), topLeft.y() + cell.height()};
        return TRUE;
      }
      case LVM_GETTOPINDEX: {
        if (!list) return 0;
        const QModelIndex top = list->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
      }
      case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        const DWORD old = data->extendedStyle;
        data->extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if ((old ^ data->extendedStyle) & LVS_EX_CHECKBOXES) ShowCheckBoxes(core);
        if (list) list->viewport()->update();
        return old;
      }
      case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) ApplyStyle(core);
        return 0;
      case LVM_GETHEADER:
        if (!data->header) {
          data->header = CreateWindowCore(WC_HEADER, "", WS_CHILD, 0, RECT{0, 0, 0, 0}, core.hwnd, 0, nullptr);
        }
        return reinterpret_cast<LRESULT>(data->header);
      case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return data->extendedStyle;
      case LVM_SETBKCOLOR:
      case LVM_SETTEXTCOLOR:
      case LVM_SETTEXTBKCOLOR: {
        COLORREF& target = message == LVM_SETBKCOLOR ? data->background
                           : message == LVM_SETTEXTCOLOR ? data->text
                                                         : data->textBackground;
        target = static_cast<COLORREF>(lParam);
        if (list) {
          QPalette palette = list->palette();
          if (data->background != CLR_NONE) palette.setColor(QPalette::Base, ToQColor(data->background));
          list->setPalette(palette);
          list->viewport()->update();
        }
        return TRUE;
      }
      case LVM_GETBKCOLOR:
        return data->background;
      case LVM_GETTEXTCOLOR:
        return data->text;
      case LVM_GETTEXTBKCOLOR:
        return data->textBackground;
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CListCtrl>(); }

 private:
  // The styles that change how the live control behaves and looks.
  static void ApplyStyle(WindowCore& core) {
    auto* list = static_cast<ListWidget*>(core.widget.data());
    if (!list) return;
    list->setSelectionMode((core.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                         : QAbstractItemView::ExtendedSelection);
    list->setHeaderHidden((core.style & LVS_TYPEMASK) != LVS_REPORT);
    list->viewport()->update();
  }

  // Check boxes on or off: rows get the unchecked state image, or lose theirs.
  static void ShowCheckBoxes(WindowCore& core) {
    auto* data = core.Data<ListViewData>();
    auto* list = static_cast<ListWidget*>(core.widget.data());
    data->quiet = true;
    const QSignalBlocker quiet(list);
    for (std::size_t i = 0; i < data->rows.size(); ++i) {
      Row& row = data->rows[i];
      row.state &= ~LVIS_STATEIMAGEMASK;
      if (HasCheckBoxes(*data)) row.state |= INDEXTOSTATEIMAGEMASK(1);
      if (QTreeWidgetItem* item = list ? list->topLevelItem(static_cast<int>(i)) : nullptr) ShowCheck(*data, row, item);
    }
    data->quiet = false;
  }

  static QTreeWidgetItem* MakeItem(const ListViewData& data, const Row& row) {
    auto* item = new QTreeWidgetItem;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      item->setText(static_cast<int>(c), ToQt(row.cells[c]));
      if (c < data.columns.size()) item->setTextAlignment(static_cast<int>(c), AlignmentOf(data.columns[c].format));
    }
    ShowCheck(data, row, item);
    return item;
  }

  // Puts the whole model into the widget after the columns changed.
  static void Rebuild(WindowCore& core) {
    auto* data = core.Data<ListViewData>();
    auto* list = static_cast<ListWidget*>(core.widget.data());
    if (!list) return;
    data->quiet = true;
    list->clear();
    list->setColumnCount(static_cast<int>(data->CellCount()));
    QStringList labels;
    for (const Column& c : data->columns) labels << ToQt(c.text);
    if (labels.isEmpty()) labels << QString();
    list->setHeaderLabels(labels);
    for (std::size_t c = 0; c < data->columns.size(); ++c) {
      list->setColumnWidth(static_cast<int>(c), data->columns[c].width);
      list->headerItem()->setTextAlignment(static_cast<int>(c), AlignmentOf(data->columns[c].format));
    }
    for (const Row& row : data->rows) {
      QTreeWidgetItem* item = MakeItem(*data, row);
      list->addTopLevelItem(item);
      item->setSelected(row.state & LVIS_SELECTED);
    }
    data->quiet = false;
  }

  // Changes a row's state; the Qt selection follows and the parent is told.
  static void SetState(WindowCore& core, int row, UINT state, UINT mask) {
    auto* data = core.Data<ListViewData>();
    if (!data->Valid(row)) return;
    const HWND hwnd = core.hwnd;
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (core.style & LVS_SINGLESEL)) {
      for (int other = 0; other < static_cast<int>(data->rows.size()); ++other) {
        if (other != row && (data->rows[static_cast<std::size_t>(other)].state & LVIS_SELECTED)) {
          SetState(core, other, 0, LVIS_SELECTED);
          if (!CoreOf(hwnd)) return;
        }
      }
    }
    UINT& current = data->rows[static_cast<std::size_t>(row)].state;
    const UINT old = current;
    current = (current & ~mask) | (state & mask);
    if (current == old) return;
    if (auto* list = static_cast<ListWidget*>(core.widget.data())) {
      data->quiet = true;
      QTreeWidgetItem* item = list->topLevelItem(row);
      item->setSelected(current & LVIS_SELECTED);
      if ((current ^ old) & LVIS_STATEIMAGEMASK) {
        const QSignalBlocker quietChecks(list);
        ShowCheck(*data, data->rows[static_cast<std::size_t>(row)], item);
      }
      if ((current & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
        list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
      }
      data->quiet = false;
    }
    NotifyChanged(core, row, old, current);
  }
};

const ListViewClass g_listViewClass;
const WindowClassRegistration g_listViewRegistration(g_listViewClass);

// The header of a list: a window of its own whose items are the list's columns.
class HeaderClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_HEADER; }
  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    (void)core;
    auto* widget = new QWidget(parent);
    widget->hide();
    return widget;
  }
  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
      case HDM_GETITEMCOUNT:
        return SendMessageA(core.parent, LVM_GETCOLUMNCOUNT, 0, 0);
      case HDM_GETITEM:
      case HDM_SETITEM: {
        auto* item = reinterpret_cast<HDITEM*>(lParam);
        if (!item) return FALSE;
        LVCOLUMN column{};
        column.mask = ((item->mask & HDI_WIDTH) ? LVCF_WIDTH : 0u) | ((item->mask & HDI_TEXT) ? LVCF_TEXT : 0u) |
                      ((item->mask & HDI_FORMAT) ? LVCF_FMT : 0u);
        column.cx = item->cxy;
        column.pszText = item->pszText;
        column.cchTextMax = item->cchTextMax;
        column.fmt = item->fmt;
        const UINT forward = message == HDM_GETITEM ? LVM_GETCOLUMN : LVM_SETCOLUMN;
        if (!SendMessageA(core.parent, forward, wParam, reinterpret_cast<LPARAM>(&column))) return FALSE;
        if (message == HDM_GETITEM) {
          item->cxy = column.cx;
          item->fmt = column.fmt;
        }
        return TRUE;
      }
      case HDM_GETITEMRECT: {
        WindowCore* listCore = CoreOf(core.parent);
        auto* list = listCore ? static_cast<QTreeWidget*>(listCore->widget.data()) : nullptr;
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!list || !rect || index < 0 || index >= list->columnCount()) return FALSE;
        const QHeaderView* header = list->header();
        const int left = header->sectionViewportPosition(index) + header->x();
        *rect = RECT{left, 0, left + header->sectionSize(index), header->isHidden() ? 0 : header->height()};
        return TRUE;
      }
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }
  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CHeaderCtrl>(); }
};

const HeaderClass g_header;
const WindowClassRegistration g_registerHeader(g_header);

}  // namespace
}  // namespace afx::detail
