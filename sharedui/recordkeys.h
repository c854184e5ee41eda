#pragma once
// A list's record keys (Ctrl+N New, Ctrl+E Edit, Ctrl+D Delete, Ctrl+Y Copy,
// Ctrl+P Print) act from its search and date boxes as from the list. Some key
// bindings give a line box Ctrl+E (end of line) and Ctrl+D (delete), others
// Ctrl+Y (redo): the boxes leave exactly these keys to the window.

#include <QKeySequence>
#include <QList>

class QWidget;

// The record keys, as the lists' Record and File menus give them.
QList<QKeySequence> recordKeys();

// Every line, date and combo box in `area` leaves the record keys to its window.
void leaveRecordKeysToWindow(QWidget* area);
