#pragma once
// The hourglass pointer for the length of a scope.

#include <QApplication>

struct ExchangeWaitCursor {
    ExchangeWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ExchangeWaitCursor() { QApplication::restoreOverrideCursor(); }
    ExchangeWaitCursor(const ExchangeWaitCursor&) = delete;
    ExchangeWaitCursor& operator=(const ExchangeWaitCursor&) = delete;
};

// The normal pointer while a message is shown during long work.
struct ExchangeNormalCursor {
    ExchangeNormalCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ExchangeNormalCursor() { QApplication::restoreOverrideCursor(); }
    ExchangeNormalCursor(const ExchangeNormalCursor&) = delete;
    ExchangeNormalCursor& operator=(const ExchangeNormalCursor&) = delete;
};
