// Tab controls: a user's click asks the parent with TCN_SELCHANGING (which may refuse) and then
// tells it TCN_SELCHANGE; TCM_SETCURSEL sends neither. The area below the tabs is for the pages
// the parent places there.
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QWidget>

#include <cstring>

#include "Afx/Controls.h"
#include "Afx/src/WindowCore.h"

namespace afx::detail {
namespace {

// Holds each tab's text and param at the same index as the bar's tabs. The bar itself only shows
// the text.
struct TabData final : ClassData {
  struct Tab {
    std::string text;
    LPARAM param = 0;
  };
  std::vector<Tab> tabs;
};

class TabBar final : public QTabBar {
 public:
  TabBar(HWND hwnd, QWidget* parent) : QTabBar(parent), hwnd_(hwnd) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // tabAt gives -1 outside the tabs, and a click on the current tab asks nothing.
    const int index = tabAt(event->position().toPoint());
    if (index >= 0 && index != currentIndex()) {
      NMHDR header{};
      WindowCore* core = CoreOf(hwnd_);
      // Returning without calling the base class drops the press, so the selection stays.
      if (core && core->NotifyParent(header, TCN_SELCHANGING) != 0) return;  // the parent refused
    }
    QTabBar::mousePressEvent(event);
  }

 private:
  HWND hwnd_;
};

class TabWidget final : public QWidget {
 public:
  TabWidget(HWND hwnd, QWidget* parent) : QWidget(parent), bar(new TabBar(hwnd, this)) {
    // No base line is drawn because paintEvent draws the frame around the page area itself.
    bar->setDrawBase(false);
    bar->setExpanding(false);
    // Procedure makes all its changes under QSignalBlocker, so this reaches the parent only for
    // changes made in the bar itself.
    QObject::connect(bar, &QTabBar::currentChanged, [hwnd] {
      NMHDR header{};
      if (WindowCore* core = CoreOf(hwnd)) core->NotifyParent(header, TCN_SELCHANGE);
    });
  }
  // At least the font's height plus 10 pixels, even when the bar's hint is smaller.
  int BarHeight() const { return std::max(bar->sizeHint().height(), fontMetrics().height() + 10); }
  // The bar spans the full width at the top, and the rest of the widget stays free for the
  // parent's pages.
  void Layout() { bar->setGeometry(0, 0, width(), BarHeight()); }
  TabBar* bar;

 protected:
  void resizeEvent(QResizeEvent*) override { Layout(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    // Starts on the bar's last row. Width minus one keeps the right edge of the outline inside the
    // widget.
    painter.drawRect(QRect(0, BarHeight() - 1, width() - 1, height() - BarHeight()));
  }
};

class TabClass final : public WindowClass {
 public:
  const char* Name() const override { return WC_TABCONTROL; }

  QWidget* CreateWidget(WindowCore& core, QWidget* parent) const override {
    core.data = std::make_unique<TabData>();
    return new TabWidget(core.hwnd, parent);
  }

  LRESULT Procedure(WindowCore& core, UINT message, WPARAM wParam, LPARAM lParam) const override {
    auto* data = core.Data<TabData>();
    // widget may be null, so every branch that touches the bar checks it first.
    auto* widget = static_cast<TabWidget*>(core.widget.data());
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    // Worked out once from wParam before the switch; each message that takes an index relies on
    // it.
    const bool valid = index >= 0 && index < static_cast<int>(data->tabs.size());
    switch (message) {
      case TCM_INSERTITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item || index < 0) return -1;
        // An index past the end appends, so with 3 tabs an index of 10 inserts at 3. The index
        // actually used is returned.
        const int at = std::min(index, static_cast<int>(data->tabs.size()));
        TabData::Tab tab;
        if ((item->mask & TCIF_TEXT) && item->pszText) tab.text = item->pszText;
        if (item->mask & TCIF_PARAM) tab.param = item->lParam;
        data->tabs.insert(data->tabs.begin() + at, tab);
        if (widget) {
          // Blocked so that the first tab becoming current sends no TCN_SELCHANGE.
          const QSignalBlocker quiet(widget->bar);
          widget->bar->insertTab(at, ToQt(tab.text));
          // The bar's height hint can change once it has tabs.
          widget->Layout();
        }
        return at;
      }
      case TCM_SETITEM:
      case TCM_GETITEM: {
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        if (!valid || !item) return FALSE;
        TabData::Tab& tab = data->tabs[static_cast<std::size_t>(index)];
        if (message == TCM_SETITEM) {
          if ((item->mask & TCIF_TEXT) && item->pszText) {
            tab.text = item->pszText;
            if (widget) widget->bar->setTabText(index, ToQt(tab.text));
          }
          if (item->mask & TCIF_PARAM) tab.param = item->lParam;
        } else {
          // The text goes into the caller's buffer, limited by cchTextMax.
          if ((item->mask & TCIF_TEXT) && item->pszText) CopyOut(tab.text, item->pszText, item->cchTextMax);
          if (item->mask & TCIF_PARAM) item->lParam = tab.param;
        }
        return TRUE;
      }
      case TCM_DELETEITEM:
        if (!valid) return FALSE;
        data->tabs.erase(data->tabs.begin() + index);
        if (widget) {
          const QSignalBlocker quiet(widget->bar);
          // The bar picks a new current tab silently, and no notification reaches the parent.
          widget->bar->removeTab(index);
        }
        return TRUE;
      case TCM_DELETEALLITEMS:
        data->tabs.clear();
        if (widget) {
          const QSignalBlocker quiet(widget->bar);
          while (widget->bar->count()) widget->bar->removeTab(0);
        }
        return TRUE;
      case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(data->tabs.size());
      case TCM_GETCURSEL:
        // -1 when there are no tabs or no widget.
        return widget && !data->tabs.empty() ? widget->bar->currentIndex() : -1;
      case TCM_SETCURSEL: {
        // Read before the check, but an invalid index returns -1 and changes nothing.
        const int previous = widget && !data->tabs.empty() ? widget->bar->currentIndex() : -1;
        if (!valid) return -1;
        if (widget) {
          const QSignalBlocker quiet(widget->bar);
          widget->bar->setCurrentIndex(index);
        }
        return previous;
      }
      case TCM_GETITEMRECT: {
        if (!valid || !lParam || !widget) return FALSE;
        const QRect r = widget->bar->tabRect(index);
        *reinterpret_cast<RECT*>(lParam) = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return TRUE;
      }
      case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect) return 0;
        // A fixed 20-pixel bar is assumed when there is no widget.
        const int top = widget ? widget->BarHeight() : 20;
        const int sign = wParam ? -1 : 1;  // larger: from the page area to the window rectangle
        rect->left += sign * 2;
        rect->right -= sign * 2;
        // With wParam 0, a window rectangle of 0,0,200,150 and a 24-pixel bar become the page area
        // 2,26,198,148. A nonzero wParam reverses this.
        rect->top += sign * (top + 2);
        rect->bottom -= sign * 2;
        return 0;
      }
      default:
        return WindowClass::Procedure(core, message, wParam, lParam);
    }
  }

  std::unique_ptr<CWnd> NewWrapper() const override { return std::make_unique<CTabCtrl>(); }
};

const TabClass g_tabClass;
const WindowClassRegistration g_tabRegistration(g_tabClass);

}  // namespace
}  // namespace afx::detail
