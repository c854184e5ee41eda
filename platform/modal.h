#pragma once
// Modal display: every modal window is shown through showModal, which returns
// when the window hides or closes. Tests act on the window before it returns.

class QWidget;

void showModal(QWidget* window, QWidget* owner = nullptr);
