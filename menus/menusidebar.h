#pragma once
// The red strip along the menu windows' left edge, drawn for the height it
// has whenever that changes, so its caption always stands whole in it.

#include <QString>

class QLabel;

void keepMenuSideBar(QLabel* bar, const QString& caption);
