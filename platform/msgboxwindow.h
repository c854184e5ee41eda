#pragma once
// The message box as a window: built once for the real backend and for the
// scripted one, so a test's box takes the focus and gives it back as the
// user's does.

#include <QString>
#include <functional>

class QMessageBox;
class QScreen;
class QWidget;

// The room a title bar keeps beside its title for its buttons.
inline constexpr int kTitleBarRoom = 120;
// The least width of a box titled `title`: the title in the title bar's font
// and its buttons' room, no wider than the screen's available area.
int msgBoxWidthForTitle(const QString& title, const QScreen* screen);

// Shows the box modally over the active window and returns the answer (vbOK,
// vbYes...). `whenShown` runs once the box is up, to answer it in a test.
// Closing it without a button gives its escape answer.
int execMsgBoxWindow(const QString& prompt, int flags, const QString& title,
                     const std::function<void(QMessageBox&)>& whenShown = {});
// The window a box stands over and gives the focus back to.
QWidget* msgBoxOwner();
// The window a box asked while none is active stands over, as when the
// activation was just given back to it.
void noteMsgBoxOwner(QWidget* window);
// Asks for the keyboard focus for `window` once it is up, when the window
// manager has not given it: a box or dialog a command opens takes the typing
// that follows the command at once.
void takeFocusWhenShown(QWidget* window);
// Presses the button of `answer` on an open box.
void answerMsgBoxWindow(QMessageBox& box, int answer);
