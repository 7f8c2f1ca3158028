/*
 * Drives the windows under test as a user would, by sending Qt mouse and key events to the widget
 * that afx::WidgetOf finds behind a window handle, and measures what those widgets draw. Points
 * are given in a window's client coordinates, and WidgetAt maps them into the deepest child
 * widget. The list helpers find the item view and click into its viewport at a cell's rectangle.
 * Most clicks go straight to a widget through QTest, while the double-click helpers go through the
 * top-level QWindow so that Qt pairs the clicks itself. PumpUntilIdle runs the afx message queue
 * between steps.
 */
#include "TestSupport/UiTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QListWidget>
#include <QRegion>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "Win32/CodePage.h"

namespace testing_support {

int PumpUntilIdle() {
  // The limit keeps a window that posts messages without end from stopping the test, and reaching
  // it fails the test.
  constexpr int kLimit = 100000;
  const int dispatched = afx::PumpUntilIdle(kLimit);
  EXPECT_LT(dispatched, kLimit) << "messages kept coming: the pump stopped at its limit";
  return dispatched;
}

void PressKey(CWnd& window, int qtKey, bool shift) {
  window.SetFocus();
  QWidget* target = QApplication::focusWidget();
  if (!target) target = afx::WidgetOf(window.m_hWnd);
  if (!target) {
    ADD_FAILURE() << "no widget to press a key in";
    return;
  }
  const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
  // Qt reports Shift+Tab as Backtab, so that key is sent instead.
  const int key = shift && qtKey == Qt::Key_Tab ? Qt::Key_Backtab : qtKey;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
  // The release goes to whichever widget has focus after the press, since a key such as Tab moves
  // it.
  if (QWidget* now = QApplication::focusWidget()) target = now;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &release);
}

namespace {

// The widget under a client point of a window, and the point in that widget's coordinates.
QWidget* WidgetAt(CWnd& window, POINT at, QPoint* local) {
  QWidget* top = afx::WidgetOf(window.m_hWnd);
  if (!top) {
    ADD_FAILURE() << "the window has no widget";
    return nullptr;
  }
  // childAt returns the deepest visible child under the point; when there is none, the top widget
  // itself takes the click.
  QWidget* child = top->childAt(at.x, at.y);
  QWidget* target = child ? child : top;
  *local = target->mapFrom(top, QPoint(at.x, at.y));
  return target;
}

}  // namespace

void Click(CWnd& window, POINT at) {
  QPoint local;
  if (QWidget* target = WidgetAt(window, at, &local)) QTest::mouseClick(target, Qt::LeftButton, {}, local);
}

void DoubleClick(CWnd& window, POINT at) {
  QPoint local;
  if (QWidget* target = WidgetAt(window, at, &local)) {
    // As Windows reports it: down, up, double-click (in place of the second down), up.
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &dbl);
    QTest::mouseRelease(target, Qt::LeftButton, {}, local);
  }
}

void RightClick(CWnd& window, POINT at) {
  QPoint local;
  QWidget* target = WidgetAt(window, at, &local);
  if (!target) return;
  QTest::mouseClick(target, Qt::RightButton, {}, local);
  // The context menu event is sent directly after the click, at the same point.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
  QApplication::sendEvent(target, &menu);
}

bool ClickDialogItem(CWnd& dialog, int id) {
  CWnd* control = dialog.GetDlgItem(id);
  if (control == nullptr) return false;
  CRect rect;
  control->GetClientRect(&rect);
  // The click lands at the centre of the control's client area.
  Click(*control, CPoint(rect.Width() / 2, rect.Height() / 2));
  PumpUntilIdle();
  return true;
}

bool ClickListCell(CWnd& list, int row, int column, bool doubleClick) {
  QWidget* widget = afx::WidgetOf(list.m_hWnd);
  auto* view = qobject_cast<QAbstractItemView*>(widget);
  if (!view) view = widget ? widget->findChild<QAbstractItemView*>() : nullptr;
  if (!view) return false;
  const QModelIndex index = view->model()->index(row, column);
  const QRect cell = view->visualRect(index);
  // An invalid index, or a hidden cell whose rectangle is empty, gives false without clicking.
  if (!index.isValid() || cell.isEmpty()) return false;
  // Item views take mouse input on their viewport, not on the view widget.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  if (doubleClick) {
    QMouseEvent dbl(QEvent::MouseButtonDblClick, cell.center(), view->viewport()->mapToGlobal(cell.center()),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &dbl);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell.center());
  }
  return true;
}

namespace {

// The view of a list control, whose viewport shows the cells.
QAbstractItemView* ListViewOf(CWnd& list) {
  QWidget* widget = afx::WidgetOf(list.m_hWnd);
  auto* view = qobject_cast<QAbstractItemView*>(widget);
  return view != nullptr || widget == nullptr ? view : widget->findChild<QAbstractItemView*>();
}

// Two left clicks at `local` of `widget` inside the double-click time, through its top-level
// window's event path.
bool ClickTwiceThroughWindow(QWidget& widget, QPoint local) {
  QWindow* top = widget.window()->windowHandle();
  if (top == nullptr) return false;
  const QPointF global = widget.mapToGlobal(QPointF(local));
  const QPointF at = top->mapFromGlobal(global);
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  // Later than any click QTest made, and far enough from it not to pair with it.
  int stamp = QTest::lastMouseTimestamp + 2 * interval;
  const auto send = [&](QEvent::Type type, Qt::MouseButtons state, int when) {
    // qt_handleMouseEvent feeds the window as the platform would, so Qt forms the double-click
    // from the timestamps instead of receiving it ready made.
    qt_handleMouseEvent(top, at, global, state, Qt::LeftButton, type, Qt::NoModifier, when);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton, stamp);
  send(QEvent::MouseButtonRelease, Qt::NoButton, stamp + 10);
  // The second press follows within half the interval: with an interval of 400, the presses fall
  // at the last QTest stamp plus 800 and plus 1000.
  stamp += interval / 2;
  send(QEvent::MouseButtonPress, Qt::LeftButton, stamp);
  send(QEvent::MouseButtonRelease, Qt::NoButton, stamp + 10);
  // Moved past these clicks by twice the interval, so the next QTest click neither pairs with them
  // nor goes back in time.
  QTest::lastMouseTimestamp = stamp + 10 + 2 * interval;
  QApplication::processEvents();
  PumpUntilIdle();
  return true;
}

}  // namespace

bool DoubleClickDialogItem(CWnd& dialog, int id) {
  CWnd* control = dialog.GetDlgItem(id);
  QWidget* widget = control != nullptr ? afx::WidgetOf(control->m_hWnd) : nullptr;
  return widget != nullptr && ClickTwiceThroughWindow(*widget, widget->rect().center());
}

bool DoubleClickListCellAsUser(CWnd& list, int row, int column) {
  QAbstractItemView* view = ListViewOf(list);
  if (view == nullptr) return false;
  const QModelIndex index = view->model()->index(row, column);
  const QRect cell = view->visualRect(index);
  if (!index.isValid() || cell.isEmpty()) return false;
  return ClickTwiceThroughWindow(*view->viewport(), cell.center());
}

bool ClickListCellButton(CWnd& list, int row, int column, int index, int count) {
  QWidget* widget = afx::WidgetOf(list.m_hWnd);
  auto* view = qobject_cast<QAbstractItemView*>(widget);
  if (!view) view = widget ? widget->findChild<QAbstractItemView*>() : nullptr;
  if (!view || count <= 0 || index < 0 || index >= count) return false;
  const QModelIndex cellIndex = view->model()->index(row, column);
  const QRect cell = view->visualRect(cellIndex);
  if (!cellIndex.isValid() || cell.isEmpty()) return false;
  // The centre of strip index among count equal strips: a 90-pixel cell with count 3 and index 1
  // is clicked 45 pixels from its left.
  const int x = cell.left() + cell.width() * (2 * index + 1) / (2 * count);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
  return true;
}

void Drag(CWnd& source, POINT from, CWnd& target, POINT to) {
  QPoint start;
  QPoint end;
  QWidget* pressed = WidgetAt(source, from, &start);
  QWidget* released = WidgetAt(target, to, &end);
  if (!pressed || !released) return;
  QTest::mousePress(pressed, Qt::LeftButton, {}, start);
  // While the button is down the pressed widget has the mouse: moves and the release go to it,
  // at the point over the target. They are queued before the first move, so that a drag the
  // first move starts (whose loop runs until the release) receives them.
  const QPoint over = pressed->mapFromGlobal(released->mapToGlobal(end));
  bool finished = false;
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        QMouseEvent move(QEvent::MouseMove, over, pressed->mapToGlobal(over), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pressed, &move);
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, over);
        finished = true;
      },
      Qt::QueuedConnection);
  // Moving past the start-drag distance is what lets the widget begin a drag; the queued move and
  // release then run either inside that drag's loop or in the loop below.
  QTest::mouseMove(pressed, start + QPoint(QApplication::startDragDistance() + 1, 0));
  while (!finished) QCoreApplication::processEvents();
}

void Hover(CWnd& window, POINT at) {
  QPoint local;
  if (QWidget* target = WidgetAt(window, at, &local)) {
    QTest::mouseMove(target, local);
    // ToolTip is the help event Qt sends when the pointer rests; here it is sent at once rather
    // than after the delay.
    QHelpEvent rest(QEvent::ToolTip, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &rest);
  }
}

void TypeText(const char* processText) {
  const QString text = QString::fromStdString(win32::ToUtf8(processText ? processText : ""));
  // Focus is read again for each character, as typing may move it.
  for (const QChar ch : text) {
    QWidget* target = QApplication::focusWidget();
    if (!target) {
      ADD_FAILURE() << "no focused window to type into";
      return;
    }
    const char16_t c = ch.unicode();
    int key = 0;
    // Digits, letters, '.', '-' and space get their key codes, with both cases of a letter on the
    // same key and the case kept in the event's text; any other character goes with key 0 and only
    // its text.
    if (c >= u'0' && c <= u'9') key = Qt::Key_0 + (c - u'0');
    if (c >= u'a' && c <= u'z') key = Qt::Key_A + (c - u'a');
    if (c >= u'A' && c <= u'Z') key = Qt::Key_A + (c - u'A');
    if (c == u'.') key = Qt::Key_Period;
    if (c == u'-') key = Qt::Key_Minus;
    if (c == u' ') key = Qt::Key_Space;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
  }
}

void TypeInto(CWnd& window, const char* processText) {
  window.SetFocus();
  // Lets the focus change take effect before the first key is sent.
  QCoreApplication::processEvents();
  TypeText(processText);
}

bool PickComboEntry(CWnd& combo, int index) {
  auto* box = qobject_cast<QComboBox*>(afx::WidgetOf(combo.m_hWnd));
  if (box == nullptr || index < 0 || index >= box->count()) return false;
  // The entry is clicked in the open popup, as a user picks it; the popup is closed again when the
  // entry has no visible cell.
  box->showPopup();
  QCoreApplication::processEvents();
  QAbstractItemView* list = box->view();
  const QRect cell = list->visualRect(box->model()->index(index, box->modelColumn()));
  if (!cell.isValid()) {
    box->hidePopup();
    return false;
  }
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  QCoreApplication::processEvents();
  return true;
}

bool ClickListBoxEntry(CWnd& list, int index) {
  auto* box = qobject_cast<QListWidget*>(afx::WidgetOf(list.m_hWnd));
  if (box == nullptr || index < 0 || index >= box->count()) return false;
  QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(index)).center());
  return true;
}

bool IsDrawn(HWND window) {
  const QWidget* widget = afx::WidgetOf(window);
  if (!widget) return false;
  const QWidget* top = widget->window();
  // Drawn when the top-level window is shown and the widget is visible within it, ancestors
  // included.
  return top->isVisible() && (widget == top || widget->isVisibleTo(top));
}

bool LeavesPixels(HWND window) {
  QWidget* widget = afx::WidgetOf(window);
  QWidget* parent = widget ? widget->parentWidget() : nullptr;
  if (!widget || !parent || widget->isWindow() || widget->size().isEmpty()) return false;
  // The parent's picture with its children as Qt draws them, and without any child.
  const QRect area = widget->geometry();
  QImage withChildren(area.size(), QImage::Format_ARGB32);
  QImage bare(area.size(), QImage::Format_ARGB32);
  withChildren.fill(Qt::transparent);
  bare.fill(Qt::transparent);
  const QRegion source(area);
  // The parent's area under the widget is drawn twice, with and without its children; any
  // difference means the child puts pixels there.
  parent->render(&withChildren, QPoint(), source, QWidget::DrawWindowBackground | QWidget::DrawChildren);
  parent->render(&bare, QPoint(), source, QWidget::DrawWindowBackground);
  return withChildren != bare;
}

int DrawnCellTextWidth(CWnd& list, int row, int column) {
  QAbstractItemView* view = ListViewOf(list);
  // Returns -1 when there is no item view, and 0 when nothing but background shows.
  if (view == nullptr) return -1;
  const QRect cell = view->visualRect(view->model()->index(row, column));
  const QImage image = view->viewport()->grab(cell).toImage();
  // The inset leaves out 2 pixels at each side, 1 at the top and 2 at the bottom.
  const QRect inside = image.rect().adjusted(2, 1, -2, -2);
  // The cell's own colour: what most of it shows.
  std::map<QRgb, int> counts;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
  }
  if (counts.empty()) return 0;
  const auto common = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
  int first = -1;
  int last = -1;
  // Scans columns from the left; a column counts when any pixel differs from the background, and
  // the width runs from the first such column to the last: ink in columns 5 to 24 gives 20.
  for (int x = inside.left(); x <= inside.right(); ++x) {
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      if (image.pixel(x, y) == common->first) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

int TextWidthInListFont(CWnd& list, const char* processText) {
  const QWidget* widget = afx::WidgetOf(list.m_hWnd);
  if (widget == nullptr) return -1;
  // The width the text would take in the list widget's own font; -1 when there is no widget.
  return QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(win32::ToUtf8(processText)));
}

std::string SaveWindowPicture(CWnd& window, const std::string& name) {
  const char* folder = std::getenv("TK_PICTURE_DIR");
  // TK_PICTURE_DIR chooses the folder, or the current one when unset or empty; an empty path comes
  // back when saving fails.
  const std::string path = std::string(folder && *folder ? folder : ".") + "/" + name + ".png";
  return afx::SaveWindowImage(window.m_hWnd, path) ? path : std::string();
}

}  // namespace testing_support
