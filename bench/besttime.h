#pragma once
// The best of several timed runs, in milliseconds: the least disturbed by a
// machine shared with other work.

#include <QElapsedTimer>
#include <algorithm>

template <typename F>
double bestOf(int runs, F&& f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}
