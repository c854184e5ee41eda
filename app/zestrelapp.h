#pragma once
// The application object, with the last guard of the event loop: an exception
// that a window's handler lets out ends in a message and a log line, never
// the program.

#include <QApplication>
#include <functional>

class ZestrelApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one event's handling; an exception from it is shown and logged, and
// the event counts as not handled.
bool guardEvent(const std::function<bool()>& handle);
