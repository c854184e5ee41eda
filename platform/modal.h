#pragma once
// Modal display: every modal window is shown through showModal, which returns
// when the window hides or closes. Tests act on the window before it returns.

class QWidget;

void showModal(QWidget* window, QWidget* owner = nullptr);
// Gives the activation back to `window` (a top-level window) once a modal
// window over it has closed, with its keys: asked of the window manager, and
// told to Qt at once, as no focus event follows where the window manager
// left the keyboard focus on it all along.
void giveActivationBack(QWidget* window);
