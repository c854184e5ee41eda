#pragma once
// A tour of every window that carries a help topic, on each of its tabs. The
// help screenshots are taken on it, and the help pages are checked against
// the topics it meets.

#include <QString>
#include <functional>

class QWidget;

// The records the tour opens.
struct HelpSample {
    qint32 customer = 0;
    qint32 menu = 0;
    qint32 recipe = 0;
    qint32 ingredient = 0;
};

// Adds a customer with an allergy, her favourites and limits, and a planned,
// billed menu with its shopping list to the data file of the data environment,
// which holds the standard catalogue.
HelpSample addHelpSample();

// Opens the main window and through it every module window, the costing
// calculator and the preferences, and calls `visit` with each window on each
// of its tabs (nested tabs included) under a short name such as
// "recipe-ingredients". Every window is closed again before it returns.
// Message boxes must be answered by a scripted platform backend.
void tourHelpWindows(const HelpSample& sample, const std::function<void(QWidget*, const QString&)>& visit);
