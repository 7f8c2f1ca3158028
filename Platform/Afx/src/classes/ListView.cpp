// List view controls in report view. Rows and cell texts are kept as the bytes they were given.
// Selection changes, whether a user's or set with LVM_SETITEMSTATE, send LVN_ITEMCHANGED; clicks
// send NM_CLICK, NM_RCLICK and NM_DBLCLK; a header click sends LVN_COLUMNCLICK. Each cell asks the
// parent for its colours through NM_CUSTOMDRAW, so a parent can colour rows as on Windows. A row
// the parent leaves to the list is drawn from the picture kept of it while it looks the same.
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTreeWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "Afx/CListCtrl.h"
#include "Afx/Gdi.h"
#include "Afx/src/WindowCore.h"
#include "ListRows.h"
#include "RowPictures.h"
#include "StringItems.h"

namespace afx::detail {
namespace {

struct Column {
  std::string text;
  int format = LVCFMT_LEFT;
  int width = 60;
};

using Row = ListRow;

struct ListViewData final : ClassData {
  std::vector<Column> columns;
  ListRows rows;
  COLORREF background = GetSysColor(COLOR_WINDOW);
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  COLORREF textBackground = CLR_NONE;
  DWORD extendedStyle = 0;
  HWND header = nullptr;  // made when first asked for
  bool quiet = false;  // set while the control itself changes the Qt selection
  // What the parent answered in the paint under way: to CDDS_PREPAINT (asked once per paint, -1
  // before), and to CDDS_ITEMPREPAINT for the row `itemRow` (asked once per row).
  LRESULT paintAnswer = -1;
  int itemRow = -1;
  LRESULT itemAnswer = 0;
  COLORREF itemText = 0;
  COLORREF itemBackground = 0;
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

// What the parent says about custom drawing: for the paint under way (asked once per paint) and,
// when that answer wants it, for row `row` (asked once per row). False when the list went away.
bool AskRowDrawing(HWND hwnd, int row) {
  WindowCore* core = CoreOf(hwnd);
  if (!core) return false;
  auto* data = core->Data<ListViewData>();
  NMLVCUSTOMDRAW draw{};
  if (data->paintAnswer < 0) {
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    data->paintAnswer = core->NotifyParent(draw.nmcd.hdr, NM_CUSTOMDRAW);
    if (!(core = CoreOf(hwnd))) return false;
  }
  if (!(data->paintAnswer & CDRF_NOTIFYITEMDRAW) || data->itemRow == row || !data->Valid(row)) return true;
  draw = NMLVCUSTOMDRAW{};
  draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
  draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
  draw.nmcd.lItemlParam = data->rows[static_cast<std::size_t>(row)].data;
  draw.clrText = data->text;
  draw.clrTextBk = data->textBackground;
  const LRESULT answer = core->NotifyParent(draw.nmcd.hdr, NM_CUSTOMDRAW);
  if (!CoreOf(hwnd)) return false;
  data->itemRow = row;
  data->itemAnswer = answer;
  data->itemText = draw.clrText;
  data->itemBackground = draw.clrTextBk;
  return true;
}

// Whether the parent asked to be told of each of the row's cells, and so may draw them itself.
bool ParentDrawsCells(const ListViewData& data, int row) {
  return (data.paintAnswer & CDRF_NOTIFYITEMDRAW) && data.itemRow == row && (data.itemAnswer & CDRF_NOTIFYSUBITEMDRAW);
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
    if (!AskRowDrawing(hwnd_, row) || !(core = CoreOf(hwnd_))) return;
    // The row's colours as the parent answered for the row; its cells' stages are asked each.
    const bool rowAsked = data->itemRow == row;
    COLORREF text = rowAsked ? data->itemText : data->text;
    COLORREF background = rowAsked ? data->itemBackground : data->textBackground;
    bool drawn = false;  // the parent drew the cell
    if (ParentDrawsCells(*data, row)) {
      NMLVCUSTOMDRAW draw{};
      draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
      draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
      draw.nmcd.lItemlParam = data->rows[static_cast<std::size_t>(row)].data;
      draw.clrText = text;
      draw.clrTextBk = background;
      draw.iSubItem = index.column();
      // The cell's stage comes with a context on the cell, so the parent may draw it itself.
      CDC cellDC(painter);
      draw.nmcd.hdc = cellDC.GetSafeHdc();
      draw.nmcd.rc = RECT{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1};
      draw.nmcd.uItemState = (option.state & QStyle::State_Selected) ? CDIS_SELECTED : 0;
      painter->save();  // what the parent draws leaves the painter as it was
      const LRESULT answer = core->NotifyParent(draw.nmcd.hdr, NM_CUSTOMDRAW);
      painter->restore();
      text = draw.clrText;
      background = draw.clrTextBk;
      if (!(core = CoreOf(hwnd_))) return;
      drawn = (answer & CDRF_SKIPDEFAULT) != 0;
    }
    QStyleOptionViewItem cell(option);
    if (!drawn && !index.data(Qt::CheckStateRole).isValid()) {
      PaintText(painter, cell, index, text, background);
    } else if (!drawn) {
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
  // A plain text cell, drawn directly: the style's general item painting lays every cell out
  // anew and made a page of a report list cost several milliseconds.
  void PaintText(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index, COLORREF text,
                 COLORREF background) const {
    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (selected) {
      painter->fillRect(cell.rect, cell.palette.brush(group, QPalette::Highlight));
    } else if (background != CLR_NONE && background != CLR_DEFAULT) {
      painter->fillRect(cell.rect, ToQColor(background));
    }
    const QString shown = index.data(Qt::DisplayRole).toString();
    if (shown.isEmpty()) return;
    constexpr int kMargin = 4;
    const QRect area = cell.rect.adjusted(kMargin, 0, -kMargin, 0);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const int flags = alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(selected ? cell.palette.color(group, QPalette::HighlightedText) : ToQColor(text));
    painter->drawText(area, flags, Elided(cell, shown, area.width()));
    painter->restore();
  }

  // The text as it fits a cell `width` wide. Laying a text out to elide it costs about as much
  // as drawing it, and the texts of a list repeat (prices, states), so the results are kept for
  // the font they were measured in.
  QString Elided(const QStyleOptionViewItem& cell, const QString& shown, int width) const {
    constexpr int kKept = 4096;
    if (cell.font != elidedFont_ || elided_.size() >= kKept) {
      elided_.clear();
      elidedFont_ = cell.font;
    }
    const auto key = std::make_pair(shown, width);
    const auto kept = elided_.constFind(key);
    if (kept != elided_.cend()) return kept.value();
    QString fitted = cell.fontMetrics.elidedText(shown, Qt::ElideRight, width);
    elided_.insert(key, fitted);
    return fitted;
  }

  HWND hwnd_;
  mutable QFont elidedFont_;
  mutable QHash<std::pair<QString, int>, QString> elided_;
};

class ListWidget final : public QTreeWidget {
 public:
  // Each paint asks the parent about custom drawing afresh.
  void paintEvent(QPaintEvent* event) override {
    if (WindowCore* core = CoreOf(hwnd_)) {
      auto* kept = core->Data<ListViewData>();
      kept->paintAnswer = -1;
      kept->itemRow = -1;
      paintLook_ = PaintLook(*core);
    }
    // The tree draws of each row the columns the painted area spans across (all of them when the
    // area is several rectangles): only a row drawn whole makes or uses its picture.
    const QRect area = event->region().boundingRect();
    paintsWholeRows_ = event->region().rectCount() > 1 || (area.left() <= 0 && area.right() >= viewport()->width() - 1);
    rowsMoved_ = false;
    QTreeWidget::paintEvent(event);
  }

  // A cell's new bytes. A row out of sight keeps them until it is drawn or measured (its Qt item
  // marked stale), so a write costs the same however many rows the list holds; a row in sight is
  // converted and drawn again at once.
  void SetCellText(ListViewData& list, int row, int column, bool changed) {
    Row& kept = list.rows[static_cast<std::size_t>(row)];
    // The rows in sight, from the scroll position (one step per row) and a row at least a line
    // of text high; asking the view itself would lay out all rows after every insert. The first
    // row is always kept current: it gives every row its height.
    const int first = verticalScrollMode() == QAbstractItemView::ScrollPerItem ? verticalScrollBar()->value() : 0;
    const int last = first + viewport()->height() / LineHeight() + 1;
    if (row != 0 && (row < first || row > last)) {
      kept.itemStale = kept.itemStale || changed;
      return;
    }
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    const bool wholeRow = kept.itemStale;
    if (!wholeRow && !changed) return;  // the same bytes again: nothing to draw
    {
      const QSignalBlocker quietModel(model());
      if (wholeRow) {
        SyncRow(list, row);
      } else {
        item->setText(column, ToQt(kept.cells()[static_cast<std::size_t>(column)]));
      }
    }
    // Rows came or went since the last paint: the view lays them all out and draws them again
    // anyway, and asking it for a cell's place now would lay out every row at each write.
    if (rowsMoved_) return;
    // Only what changed is drawn again: the cell, or the whole row when it took texts written
    // while out of sight. The row's kept picture no longer matches its texts, so the next paint
    // of the whole row draws it anew.
    const QRect cell = visualRect(model()->index(row, column));
    viewport()->update(wholeRow ? QRect(0, cell.top(), viewport()->width(), cell.height()) : cell);
  }

  // The height of a line of the list's font, kept until the font changes.
  int LineHeight() {
    if (lineHeight_ <= 0) lineHeight_ = std::max(fontMetrics().height(), 1);
    return lineHeight_;
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) lineHeight_ = 0;
    QTreeWidget::changeEvent(event);
  }

  // Rows were inserted or deleted: the whole page is laid out and drawn at the next paint.
  void RowsMoved() {
    rowsMoved_ = true;
    viewport()->update();
  }

  // Puts the texts of a stale row into its Qt item.
  void SyncRow(ListViewData& list, int row) const {
    Row& kept = list.rows[static_cast<std::size_t>(row)];
    if (!kept.itemStale) return;
    kept.itemStale = false;
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    const QSignalBlocker quietModel(model());
    for (std::size_t c = 0; c < kept.cells().size(); ++c) item->setText(static_cast<int>(c), ToQt(kept.cells()[c]));
  }

  // Every stale row, before the items are read as a whole (column sizing, keyboard search).
  void SyncAllRows() const {
    WindowCore* core = CoreOf(hwnd_);
    if (!core) return;
    auto* kept = core->Data<ListViewData>();
    for (int row = 0; row < static_cast<int>(kept->rows.size()); ++row) SyncRow(*kept, row);
  }

  int sizeHintForColumn(int column) const override {
    SyncAllRows();
    return QTreeWidget::sizeHintForColumn(column);
  }
  void keyboardSearch(const QString& search) override {
    SyncAllRows();
    QTreeWidget::keyboardSearch(search);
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
    if (core && core->Data<ListViewData>()->Valid(index.row())) SyncRow(*core->Data<ListViewData>(), index.row());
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
    if (core && DrawFromPicture(painter, option, index)) return;
    QTreeWidget::drawRow(painter, option, index);
  }

  // The row under the mouse is drawn hovered: its picture is kept apart from the plain one.
  bool viewportEvent(QEvent* event) override {
    switch (event->type()) {
      case QEvent::HoverEnter:
      case QEvent::HoverMove:
        hoverRow_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()).row();
        break;
      case QEvent::HoverLeave:
      case QEvent::Leave:
        hoverRow_ = -1;
        break;
      default:
        break;
    }
    return QTreeWidget::viewportEvent(event);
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
  // What every row of this paint is drawn with: the columns as placed, the font, the palettes,
  // the style, focus and activation, the list's styles and colours.
  std::string PaintLook(const WindowCore& core) const {
    const auto* list = core.Data<ListViewData>();
    std::string look;
    auto add = [&look](long long value) {
      look += std::to_string(value);
      look += ',';
    };
    add(header()->offset());
    add(header()->count());
    for (int c = 0; c < header()->count(); ++c) {
      add(header()->sectionViewportPosition(c));
      add(header()->sectionSize(c));
    }
    for (const Column& column : list->columns) add(column.format);
    look += font().key().toStdString();
    add(static_cast<long long>(palette().cacheKey()));
    add(static_cast<long long>(viewport()->palette().cacheKey()));
    add(reinterpret_cast<std::intptr_t>(style()));
    add(isEnabled());
    add(hasFocus());
    add(isActiveWindow());
    add(layoutDirection());
    add(indentation());
    add(currentIndex().row());
    add(currentIndex().column());
    add(static_cast<long long>(core.style));
    add(list->extendedStyle);
    add(list->text);
    add(list->textBackground);
    add(list->background);
    return look;
  }

  // Draws a row from its kept picture (drawn first when the row looks otherwise than when it was
  // kept). False for a row that cannot be: one whose cells the parent may draw itself, or a list
  // with check boxes.
  bool DrawFromPicture(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int row = index.row();
    if (!paintsWholeRows_ || !AskRowDrawing(hwnd_, row)) return false;
    WindowCore* core = CoreOf(hwnd_);
    const auto* list = core ? core->Data<ListViewData>() : nullptr;
    if (!list || !list->Valid(row) || HasCheckBoxes(*list) || ParentDrawsCells(*list, row) ||
        !viewport()->autoFillBackground()) {
      return false;
    }
    const Row& kept = list->rows[static_cast<std::size_t>(row)];
    std::string look = paintLook_;
    auto add = [&look](long long value) {
      look += std::to_string(value);
      look += ',';
    };
    add(static_cast<long long>(option.state));
    add(option.rect.width());
    add(option.rect.height());
    add(selectionModel() && selectionModel()->isSelected(index));
    add(selectionModel() && selectionModel()->isRowSelected(row, rootIndex()));
    add(row == currentIndex().row());
    add(row == hoverRow_);
    add(list->paintAnswer);
    add(list->itemRow == row);
    add(list->itemRow == row ? list->itemAnswer : 0);
    add(list->itemRow == row ? list->itemText : 0);
    add(list->itemRow == row ? list->itemBackground : 0);
    for (const std::string& cell : kept.cells()) {
      add(static_cast<long long>(cell.size()));
      look += cell;
    }
    const QBrush under = viewport()->palette().brush(viewport()->backgroundRole());
    return pictures_.Draw(*painter, row, option.rect, under, look,
                          [&](QPainter& inside) { QTreeWidget::drawRow(&inside, option, index); });
  }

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
  std::string paintLook_;  // what the paint under way draws every row with
  int hoverRow_ = -1;
  int lineHeight_ = 0;
  bool paintsWholeRows_ = false;
  bool rowsMoved_ = false;  // since the last paint
  mutable RowPictures pictures_;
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
    return Dispatch(core, message, wParam, lParam);
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CListCtrl>(); }

 private:
  // One message to a list: the window, its rows and widget, and the message's parameters.
  struct Call {
    WindowCore& core;
    ListViewData* data;
    ListWidget* list;
    int index;  // wParam as a row or column index
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  using Handler = LRESULT (*)(const Call&);
  static const std::pair<UINT, Handler> kHandlers[];

  // The message's handler from the table, or the behaviour every window shares.
  static LRESULT Dispatch(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam);

  static LRESULT InsertColumn(const Call& call) {
    const auto* column = reinterpret_cast<const LVCOLUMN*>(call.lParam);
    if (!column || call.index < 0) return -1;
    const int at = std::min(call.index, static_cast<int>(call.data->columns.size()));
    Column added;
    if ((column->mask & LVCF_TEXT) && column->pszText) added.text = column->pszText;
    if (column->mask & LVCF_FMT) added.format = column->fmt;
    if (column->mask & LVCF_WIDTH) added.width = column->cx;
    const bool first = call.data->columns.empty();
    call.data->columns.insert(call.data->columns.begin() + at, added);
    if (!first) call.data->rows.InsertCell(static_cast<std::size_t>(at));
    Rebuild(call.core);
    return at;
  }
  static LRESULT DeleteColumn(const Call& call) {
    if (call.index < 0 || call.index >= static_cast<int>(call.data->columns.size())) return FALSE;
    call.data->columns.erase(call.data->columns.begin() + call.index);
    if (call.data->rows.CellCount() > 1) call.data->rows.EraseCell(static_cast<std::size_t>(call.index));
    Rebuild(call.core);
    return TRUE;
  }
  static LRESULT GetOrSetColumn(const Call& call) {
    auto* column = reinterpret_cast<LVCOLUMN*>(call.lParam);
    if (!column || call.index < 0 || call.index >= static_cast<int>(call.data->columns.size())) return FALSE;
    Column& c = call.data->columns[static_cast<std::size_t>(call.index)];
    if (call.message == LVM_GETCOLUMN) {
      if (column->mask & LVCF_FMT) column->fmt = c.format;
      if (column->mask & LVCF_WIDTH) column->cx = call.list ? call.list->columnWidth(call.index) : c.width;
      if ((column->mask & LVCF_TEXT) && column->pszText) CopyOut(c.text, column->pszText, column->cchTextMax);
      if (column->mask & LVCF_SUBITEM) column->iSubItem = call.index;
      return TRUE;
    }
    if ((column->mask & LVCF_TEXT) && column->pszText) c.text = column->pszText;
    if (column->mask & LVCF_FMT) c.format = column->fmt;
    if (column->mask & LVCF_WIDTH) c.width = column->cx;
    Rebuild(call.core);
    return TRUE;
  }
  static LRESULT GetColumnCount(const Call& call) { return static_cast<LRESULT>(call.data->columns.size()); }
  static LRESULT GetColumnWidth(const Call& call) {
    if (call.index < 0 || call.index >= static_cast<int>(call.data->columns.size())) return 0;
    return call.list ? call.list->columnWidth(call.index)
                     : call.data->columns[static_cast<std::size_t>(call.index)].width;
  }
  static LRESULT SetColumnWidth(const Call& call) {
    if (call.index < 0 || call.index >= static_cast<int>(call.data->columns.size())) return FALSE;
    if (call.lParam == LVSCW_AUTOSIZE || call.lParam == LVSCW_AUTOSIZE_USEHEADER) {
      if (call.list) call.list->resizeColumnToContents(call.index);
      call.data->columns[static_cast<std::size_t>(call.index)].width =
          call.list ? call.list->columnWidth(call.index) : 60;
    } else {
      call.data->columns[static_cast<std::size_t>(call.index)].width = static_cast<int>(call.lParam);
      if (call.list) call.list->setColumnWidth(call.index, static_cast<int>(call.lParam));
    }
    return TRUE;
  }
  static LRESULT GetStringWidth(const Call& call) {
    const auto* text = reinterpret_cast<const char*>(call.lParam);
    if (text == nullptr) return 0;
    // Measured as the list's cells draw their texts: in the font set on the list.
    CDC measure;
    if (call.core.font != nullptr) measure.SelectObject(CFont::FromHandle(call.core.font));
    return measure.GetTextExtent(text).cx;
  }
  static LRESULT InsertItem(const Call& call) {
    const auto* item = reinterpret_cast<const LVITEM*>(call.lParam);
    if (!item || item->iSubItem != 0) return -1;
    const int at = std::clamp(item->iItem, 0, static_cast<int>(call.data->rows.size()));
    Row& row = call.data->rows.Insert(static_cast<std::size_t>(at));
    if ((item->mask & LVIF_TEXT) && item->pszText) row.cells()[0] = item->pszText;
    if (item->mask & LVIF_PARAM) row.data = item->lParam;
    if (HasCheckBoxes(*call.data)) row.state = INDEXTOSTATEIMAGEMASK(1);
    if (call.list) {
      const QSignalBlocker quiet(call.list);
      // A row takes its texts when first drawn or measured (the rows of a long fill mostly never
      // are); the first row gives every row its height and so has them at once.
      Row& added = call.data->rows[static_cast<std::size_t>(at)];
      added.itemStale = at != 0;
      call.list->insertTopLevelItem(at, added.itemStale ? MakeBareItem(*call.data, added) : MakeItem(*call.data, added));
      call.list->RowsMoved();
    }
    if (item->mask & LVIF_STATE) SetState(call.core, at, item->state, item->stateMask);
    return at;
  }
  static LRESULT InsertRows(const Call& call) {
    const auto* given = reinterpret_cast<const LVROWS*>(call.lParam);
    if (!given || given->cRows < 0 || given->cColumns < 0 || (given->cRows > 0 && given->cColumns > 0 && !given->ppszText))
      return -1;
    const int at = std::clamp(given->iItem, 0, static_cast<int>(call.data->rows.size()));
    const std::size_t columns = std::min<std::size_t>(static_cast<std::size_t>(given->cColumns), call.data->CellCount());
    const UINT state = HasCheckBoxes(*call.data) ? INDEXTOSTATEIMAGEMASK(1) : 0;
    for (int i = 0; i < given->cRows; ++i) {
      Row& row = call.data->rows.Insert(static_cast<std::size_t>(at + i));
      row.state = state;
      const char* const* texts = given->ppszText + static_cast<std::ptrdiff_t>(i) * given->cColumns;
      for (std::size_t c = 0; c < columns; ++c) {
        if (texts[c] && *texts[c]) row.cells()[c] = texts[c];
      }
    }
    if (call.list && given->cRows > 0) {
      const QSignalBlocker quiet(call.list);
      // Every new row's item is a copy of one bare item (the copies share its data until they
      // take their texts); a row takes its texts when first drawn or measured, as one inserted
      // alone does, and the first row of the list has them at once.
      const std::unique_ptr<QTreeWidgetItem> bare(MakeBareItem(*call.data, call.data->rows[static_cast<std::size_t>(at)]));
      QList<QTreeWidgetItem*> items;
      items.reserve(given->cRows);
      for (int i = 0; i < given->cRows; ++i) {
        Row& added = call.data->rows[static_cast<std::size_t>(at + i)];
        added.itemStale = at + i != 0;
        items.push_back(added.itemStale ? bare->clone() : MakeItem(*call.data, added));
      }
      call.list->insertTopLevelItems(at, items);
      call.list->RowsMoved();
    }
    return at;
  }
  static LRESULT DeleteItem(const Call& call) {
    if (!call.data->Valid(call.index)) return FALSE;
    NMLISTVIEW gone{};
    gone.iItem = call.index;
    gone.lParam = call.data->rows[static_cast<std::size_t>(call.index)].data;
    call.data->rows.Erase(static_cast<std::size_t>(call.index));
    if (call.list) {
      call.data->quiet = true;
      delete call.list->takeTopLevelItem(call.index);
      call.data->quiet = false;
      if (call.index == 0 && call.data->Valid(0)) call.list->SyncRow(*call.data, 0);  // the new first row
      call.list->RowsMoved();
    }
    call.core.NotifyParent(gone.hdr, LVN_DELETEITEM);
    return TRUE;
  }
  static LRESULT DeleteAllItems(const Call& call) {
    call.data->rows.Clear();
    if (call.list) {
      call.data->quiet = true;
      call.list->clear();
      call.data->quiet = false;
    }
    NMLISTVIEW all{};
    all.iItem = -1;
    call.core.NotifyParent(all.hdr, LVN_DELETEALLITEMS);
    return TRUE;
  }
  static LRESULT GetItemCount(const Call& call) { return static_cast<LRESULT>(call.data->rows.size()); }
  static LRESULT SetOrGetItemText(const Call& call) {
    auto* item = reinterpret_cast<LVITEM*>(call.lParam);
    if (!item || !call.data->Valid(call.index) || item->iSubItem < 0 ||
        item->iSubItem >= static_cast<int>(call.data->CellCount())) {
      return call.message == LVM_SETITEMTEXT ? FALSE : 0;
    }
    Row& row = call.data->rows[static_cast<std::size_t>(call.index)];
    // Callers write or read a few cells of a row in a row: bring the whole record near at once.
    call.data->rows.Prefetch(row);
    std::string& cell = row.cells()[static_cast<std::size_t>(item->iSubItem)];
    if (call.message == LVM_GETITEMTEXT) return item->pszText ? CopyOut(cell, item->pszText, item->cchTextMax) : 0;
    const char* text = item->pszText ? item->pszText : "";
    const bool changed = cell != text;  // the same bytes again need no conversion
    if (changed) cell = text;
    if (call.list) call.list->SetCellText(*call.data, call.index, item->iSubItem, changed);
    return TRUE;
  }
  static LRESULT SetOrGetItem(const Call& call) {
    auto* item = reinterpret_cast<LVITEM*>(call.lParam);
    if (!item || !call.data->Valid(item->iItem)) return FALSE;
    Row& row = call.data->rows[static_cast<std::size_t>(item->iItem)];
    if (call.message == LVM_GETITEM) {
      if ((item->mask & LVIF_TEXT) && item->pszText && item->iSubItem >= 0 &&
          item->iSubItem < static_cast<int>(row.cells().size())) {
        CopyOut(row.cells()[static_cast<std::size_t>(item->iSubItem)], item->pszText, item->cchTextMax);
      }
      if (item->mask & LVIF_PARAM) item->lParam = row.data;
      if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
      return TRUE;
    }
    if (item->mask & LVIF_TEXT) {
      if (Dispatch(call.core, LVM_SETITEMTEXT, static_cast<WPARAM>(item->iItem), call.lParam) == FALSE) return FALSE;
    }
    if (item->mask & LVIF_PARAM) row.data = item->lParam;
    if (item->mask & LVIF_STATE) SetState(call.core, item->iItem, item->state, item->stateMask);
    return TRUE;
  }
  static LRESULT SetItemState(const Call& call) {
    const auto* item = reinterpret_cast<const LVITEM*>(call.lParam);
    if (!item) return FALSE;
    if (call.index == -1) {
      for (int row = 0; row < static_cast<int>(call.data->rows.size()); ++row)
        SetState(call.core, row, item->state, item->stateMask);
      return TRUE;
    }
    if (!call.data->Valid(call.index)) return FALSE;
    SetState(call.core, call.index, item->state, item->stateMask);
    return TRUE;
  }
  static LRESULT GetItemState(const Call& call) {
    return call.data->Valid(call.index)
               ? static_cast<LRESULT>(call.data->rows[static_cast<std::size_t>(call.index)].state &
                                      static_cast<UINT>(call.lParam))
               : 0;
  }
  static LRESULT GetNextItem(const Call& call) {
    const UINT flags = static_cast<UINT>(call.lParam) & (LVNI_SELECTED | LVNI_FOCUSED);
    for (int row = std::max(call.index + 1, 0); row < static_cast<int>(call.data->rows.size()); ++row) {
      if ((call.data->rows[static_cast<std::size_t>(row)].state & flags) == flags) return row;
    }
    return -1;
  }
  static LRESULT GetSelectedCount(const Call& call) {
    LRESULT selected = 0;
    for (std::size_t row = 0; row < call.data->rows.size(); ++row) {
      if (call.data->rows[row].state & LVIS_SELECTED) ++selected;
    }
    return selected;
  }
  static LRESULT FindItem(const Call& call) {
    const auto* find = reinterpret_cast<const LVFINDINFO*>(call.lParam);
    if (!find) return -1;
    for (int row = std::max(call.index + 1, 0); row < static_cast<int>(call.data->rows.size()); ++row) {
      const Row& r = call.data->rows[static_cast<std::size_t>(row)];
      if ((find->flags & LVFI_PARAM) && r.data == find->lParam) return row;
      if ((find->flags & LVFI_STRING) && find->psz && StringItems::CompareNoCase(r.cells()[0], find->psz) == 0)
        return row;
    }
    return -1;
  }
  static LRESULT EnsureVisible(const Call& call) {
    if (!call.data->Valid(call.index)) return FALSE;
    if (call.list) call.list->scrollToItem(call.list->topLevelItem(call.index));
    return TRUE;
  }
  static LRESULT GetSubItemRect(const Call& call) {
    // The cell's rectangle in the call.list's client coordinates (below the header).
    auto* rect = reinterpret_cast<RECT*>(call.lParam);
    if (!call.list || !rect || !call.data->Valid(call.index) || rect->top < 0 || rect->top >= call.list->columnCount())
      return FALSE;
    const QRect cell = call.list->visualRect(call.list->model()->index(call.index, rect->top));
    if (!cell.isValid()) return FALSE;
    const QPoint topLeft = call.list->viewport()->mapTo(call.list, cell.topLeft());
    *rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + cell.width(), topLeft.y() + cell.height()};
    return TRUE;
  }
  static LRESULT GetTopIndex(const Call& call) {
    if (!call.list) return 0;
    const QModelIndex top = call.list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
  }
  static LRESULT SetExtendedStyle(const Call& call) {
    const DWORD mask = call.wParam ? static_cast<DWORD>(call.wParam) : 0xFFFFFFFFu;
    const DWORD old = call.data->extendedStyle;
    call.data->extendedStyle = (old & ~mask) | (static_cast<DWORD>(call.lParam) & mask);
    if ((old ^ call.data->extendedStyle) & LVS_EX_CHECKBOXES) ShowCheckBoxes(call.core);
    if (call.list) call.list->viewport()->update();
    return old;
  }
  static LRESULT StyleChanged(const Call& call) {
    if (call.wParam == static_cast<WPARAM>(GWL_STYLE)) ApplyStyle(call.core);
    return 0;
  }
  static LRESULT GetHeader(const Call& call) {
    if (!call.data->header) {
      call.data->header = CreateWindowCore(WC_HEADER, "", WS_CHILD, 0, RECT{0, 0, 0, 0}, call.core.hwnd, 0, nullptr);
    }
    return reinterpret_cast<LRESULT>(call.data->header);
  }
  static LRESULT GetExtendedStyle(const Call& call) { return call.data->extendedStyle; }
  static LRESULT SetColour(const Call& call) {
    COLORREF& target = call.message == LVM_SETBKCOLOR     ? call.data->background
                       : call.message == LVM_SETTEXTCOLOR ? call.data->text
                                                          : call.data->textBackground;
    target = static_cast<COLORREF>(call.lParam);
    if (call.list) {
      QPalette palette = call.list->palette();
      if (call.data->background != CLR_NONE) palette.setColor(QPalette::Base, ToQColor(call.data->background));
      call.list->setPalette(palette);
      call.list->viewport()->update();
    }
    return TRUE;
  }
  static LRESULT GetBkColour(const Call& call) { return call.data->background; }
  static LRESULT GetTextColour(const Call& call) { return call.data->text; }
  static LRESULT GetTextBkColour(const Call& call) { return call.data->textBackground; }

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
    QTreeWidgetItem* item = MakeBareItem(data, row);
    for (std::size_t c = 0; c < row.cells().size(); ++c) item->setText(static_cast<int>(c), ToQt(row.cells()[c]));
    return item;
  }
  // An item without its texts: the columns' alignments (a left one is what a cell without one
  // gets) and the check box.
  static QTreeWidgetItem* MakeBareItem(const ListViewData& data, const Row& row) {
    auto* item = new QTreeWidgetItem;
    constexpr Qt::Alignment kUnaligned = Qt::AlignLeft | Qt::AlignVCenter;
    for (std::size_t c = 0; c < data.columns.size(); ++c) {
      const Qt::Alignment alignment = AlignmentOf(data.columns[c].format);
      if (alignment != kUnaligned) item->setTextAlignment(static_cast<int>(c), alignment);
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
    for (std::size_t at = 0; at < data->rows.size(); ++at) {
      Row& row = data->rows[at];
      row.itemStale = false;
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

const std::pair<UINT, ListViewClass::Handler> ListViewClass::kHandlers[] = {
    {LVM_INSERTCOLUMN, &ListViewClass::InsertColumn},
    {LVM_DELETECOLUMN, &ListViewClass::DeleteColumn},
    {LVM_GETCOLUMN, &ListViewClass::GetOrSetColumn},
    {LVM_SETCOLUMN, &ListViewClass::GetOrSetColumn},
    {LVM_GETCOLUMNCOUNT, &ListViewClass::GetColumnCount},
    {LVM_GETCOLUMNWIDTH, &ListViewClass::GetColumnWidth},
    {LVM_SETCOLUMNWIDTH, &ListViewClass::SetColumnWidth},
    {LVM_GETSTRINGWIDTHA, &ListViewClass::GetStringWidth},
    {LVM_INSERTITEM, &ListViewClass::InsertItem},
    {LVM_INSERTROWS, &ListViewClass::InsertRows},
    {LVM_DELETEITEM, &ListViewClass::DeleteItem},
    {LVM_DELETEALLITEMS, &ListViewClass::DeleteAllItems},
    {LVM_GETITEMCOUNT, &ListViewClass::GetItemCount},
    {LVM_SETITEMTEXT, &ListViewClass::SetOrGetItemText},
    {LVM_GETITEMTEXT, &ListViewClass::SetOrGetItemText},
    {LVM_SETITEM, &ListViewClass::SetOrGetItem},
    {LVM_GETITEM, &ListViewClass::SetOrGetItem},
    {LVM_SETITEMSTATE, &ListViewClass::SetItemState},
    {LVM_GETITEMSTATE, &ListViewClass::GetItemState},
    {LVM_GETNEXTITEM, &ListViewClass::GetNextItem},
    {LVM_GETSELECTEDCOUNT, &ListViewClass::GetSelectedCount},
    {LVM_FINDITEM, &ListViewClass::FindItem},
    {LVM_ENSUREVISIBLE, &ListViewClass::EnsureVisible},
    {LVM_GETSUBITEMRECT, &ListViewClass::GetSubItemRect},
    {LVM_GETTOPINDEX, &ListViewClass::GetTopIndex},
    {LVM_SETEXTENDEDLISTVIEWSTYLE, &ListViewClass::SetExtendedStyle},
    {WM_STYLECHANGED, &ListViewClass::StyleChanged},
    {LVM_GETHEADER, &ListViewClass::GetHeader},
    {LVM_GETEXTENDEDLISTVIEWSTYLE, &ListViewClass::GetExtendedStyle},
    {LVM_SETBKCOLOR, &ListViewClass::SetColour},
    {LVM_SETTEXTCOLOR, &ListViewClass::SetColour},
    {LVM_SETTEXTBKCOLOR, &ListViewClass::SetColour},
    {LVM_GETBKCOLOR, &ListViewClass::GetBkColour},
    {LVM_GETTEXTCOLOR, &ListViewClass::GetTextColour},
    {LVM_GETTEXTBKCOLOR, &ListViewClass::GetTextBkColour},
};

LRESULT ListViewClass::Dispatch(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const auto& [handled, handler] : kHandlers) {
    if (handled != message) continue;
    return handler(Call{core, core.Data<ListViewData>(), static_cast<ListWidget*>(core.widget.data()),
                        static_cast<int>(static_cast<INT_PTR>(wParam)), message, wParam, lParam});
  }
  return core.cls->WindowClass::Procedure(core, message, wParam, lParam);
}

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
