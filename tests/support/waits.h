#pragma once
// Waits for what a test checks, never for a fixed time: a timer may fire late
// on a busy machine, so each wait ends when its condition holds, within a
// limit far beyond any normal delay.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

namespace waits {

constexpr int kLimitMs = 20000;

template <class Condition>
bool until(Condition done)
{
    return QTest::qWaitFor(done, kLimitMs);
}

// True when no button is held down by an animated click (an access key or
// Enter on a focused button presses it at once and clicks it a moment later).
inline bool noButtonDown()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isDown())
            return false;
    return true;
}

// Until every animated click has run its command; false if one never did.
inline bool animatedClicksDone()
{
    return until(noButtonDown);
}

// Until more than `ms` have passed since `since` started: the end of an
// interval such as the type-ahead's, after which a key starts a new search.
inline bool past(const QElapsedTimer& since, qint64 ms)
{
    return until([&] { return since.elapsed() > ms; });
}

} // namespace waits
