#pragma once
// Keeping windows on the screen: a window's frame lies inside the available
// area of the screen that holds most of it, title bar included.

#include <QPoint>

class QWidget;

// Puts the window's frame (title bar and border included) at `pos`, before
// or after the window exists on the screen.
void moveWindowFrame(QWidget* w, const QPoint& pos);

// Where the window's frame stands: as the window system reports it, or, while
// the window is not framed yet, where it was asked to go.
QPoint windowFramePos(const QWidget* w);

// Moves the window so that its frame lies inside the available area of its
// screen, and shrinks it (down to its minimum size) only when it is larger
// than that area. Done now, each time the window is shown, and again with the
// frame the window system reports once it has framed the window (the frame's
// size is known only then). A window shown again keeps its place. A
// maximised window is left alone.
void keepWindowOnScreen(QWidget* w);

// The same for every top-level window and dialog from its first showing on,
// whether it opens where it was remembered or where it is put by default;
// a print preview stands where its report puts it.
void keepWindowsOnScreen();
