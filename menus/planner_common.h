#pragma once

#include "menus/menudates.h"
#include "sharedui/artwork.h"
// Small pieces the menu windows share: the hourglass, the side-bar picture
// and stored dates.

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

