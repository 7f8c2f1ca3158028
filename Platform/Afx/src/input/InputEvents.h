#pragma once
// Qt's mouse, wheel, context-menu, key and focus events turned into window messages.
#include <QEvent>
#include <QObject>

#include "Win32/Types.h"

namespace afx::detail {

// A mouse, wheel or context-menu event, or a focus change: sends the messages to the window the
// widget belongs to. True when the widget must not see the event (the handler kept it).
bool DeliverPointerOrFocusEvent(QObject* watched, QEvent* event);

// A key press or release where it is first delivered: PreTranslateMessage along the parents,
// then WM_KEYDOWN/WM_KEYUP and WM_CHAR to the window. True when the widget must not see it.
bool DeliverKeyEvent(QObject* watched, QEvent* event);

// Set by a dialog that took a key aimed at one of its controls: the walk along the parents
// stops there and the control still gets the key.
void MarkKeyTakenByDialog();

// The modifier keys held at the last input event, for GetKeyState.
Qt::KeyboardModifiers LastInputModifiers();

}  // namespace afx::detail
