#pragma once
// The hourglass pointer for the length of a scope.

#include <QApplication>

struct ExchangeWaitCursor {
    ExchangeWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ExchangeWaitCursor() { QApplication::restoreOverrideCursor(); }
    ExchangeWaitCursor(const ExchangeWaitCursor&) = delete;
    ExchangeWaitCursor& operator=(const ExchangeWaitCursor&) = delete;
};
