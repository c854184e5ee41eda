#pragma once

#include "sharedui/artwork.h"
// Small pieces the menu windows share: the hourglass, the side-bar picture,
// stored dates and money texts.

#include <QApplication>
#include <QDate>
#include <QPixmap>
#include <QString>
#include <QVariant>

// Hourglass for the length of a scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { done(); }
    void done()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_on = true;
};

// A stored date ("yyyy-MM-dd HH:mm:ss", or a date value) as a date.
QDate storedDate(const QVariant& v);
// A date as stored.
QString dateToStored(const QDate& d);

// A money text read back by the one number rule; 0 when not a number.
double moneyValue(const QString& text);
