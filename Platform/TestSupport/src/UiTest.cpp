#include "TestSupport/UiTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace testing_support {

int PumpUntilIdle() {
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
  const int key = shift && qtKey == Qt::Key_Tab ? Qt::Key_Backtab : qtKey;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
  if (QWidget* now = QApplication::focusWidget()) target = now;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &release);
}

std::string SaveWindowPicture(CWnd& window, const std::string& name) {
  const char* folder = std::getenv("TK_PICTURE_DIR");
  const std::string path = std::string(folder && *folder ? folder : ".") + "/" + name + ".png";
  return afx::SaveWindowImage(window.m_hWnd, path) ? path : std::string();
}

}  // namespace testing_support
