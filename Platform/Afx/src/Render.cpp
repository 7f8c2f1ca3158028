// Pictures of windows, for tests and for the host's option that writes its windows as PNGs.
#include <QPixmap>

#include <cctype>

#include "Afx/AfxUi.h"
#include "WindowCore.h"

namespace afx {

QWidget* WidgetOf(HWND window) {
  detail::WindowCore* core = detail::CoreOf(window);
  return core ? core->widget.data() : nullptr;
}

// Grabs the widget's current rendering. Returns false when the window has no widget or the PNG
// cannot be written.
bool SaveWindowImage(HWND window, const std::string& path) {
  detail::WindowCore* core = detail::CoreOf(window);
  if (!core || !core->widget) return false;
  const QPixmap picture = core->widget->grab();
  return !picture.isNull() && picture.save(QString::fromStdString(path), "PNG");
}

std::vector<std::string> SaveWindowImages(const std::string& folder) {
  std::vector<std::string> written;
  int n = 0;
  for (HWND window : detail::TopLevels()) {
    detail::WindowCore* core = detail::CoreOf(window);
    if (!core || !(core->style & WS_VISIBLE)) continue;
    // The name comes from the attached object's runtime class, or else from the window class.
    // Every non-alphanumeric character becomes '_'.
    std::string name = core->attached ? core->attached->GetRuntimeClass()->m_lpszClassName : core->cls->Name();
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    // n counts only visible windows. For example, the third visible one of class CMainFrame gives
    // folder/window-3-CMainFrame.png. The number advances even when that save fails.
    const std::string path = folder + "/window-" + std::to_string(++n) + "-" + name + ".png";
    if (SaveWindowImage(window, path)) written.push_back(path);
  }
  return written;
}

}  // namespace afx
