#pragma once
// A click acts once and where the cook aimed it. A command that opens a
// window on a click (an editor, a dialog, a question, a chooser) would
// otherwise get the second press of a double click delivered into the new
// window, on whatever control lies under the pointer; a window that hides
// on a click would let that press fall on what lies under it.
//
// One watcher for the whole program: a window shown while a click is being
// handled lets the rest of that double click (a press within the
// double-click time and distance of the first press, by the events' own
// timestamps, and its release) pass without acting, gives the keyboard
// back to itself if that press went to another window, and takes the keys
// that still reach the clicked window before it is active.

#include <functional>

class QObject;
class QWidget;

// Installs the watcher, once, at start-up (the test main too).
void guardDoubleClicks();

// True while the program handles a mouse click the cook gave (not a key,
// not a click the program makes itself).
bool clickUnderWay();

// Runs `step` (a window hiding or closing itself) at once after a key, and
// one double-click time later after a click, so that the click's second
// press still finds the window, where it does nothing, and not what lies
// under it. Nothing runs once `window` is gone.
void afterTheClick(QWidget* window, std::function<void()> step);

// True while `window` waits to go after a click: a picker's Select or Cancel
// given once is not given again by the rest of the double click or a key.
bool goingAfterTheClick(const QWidget* window);

// A picker leaving: hidden after the click, once however often it is asked.
void hideAfterTheClick(QWidget* window);
