/*
 * Helpers that let a benchmark drive the application's own widgets. They find visible top-level
 * windows by object name, click buttons, trigger actions, type keys and click list rows or
 * headings through QTest. Before a click or a paint they let queued events run. Any window,
 * control or row not found goes to missing(), which prints its name, runs the onMissing hook and
 * ends the process at once with status 2. Memory figures come from the Linux /proc/self/status
 * file.
 */
#include "windowdriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>

void settle()
{
    // Three passes, so that events posted while one pass runs, such as a deferred fill queuing a
    // layout, run in a later pass.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

std::function<void()> onMissing;

void missing(const char* what)
{
    std::fprintf(stderr, "no %s\n", what);
    if (onMissing)
        onMissing();
    std::fflush(stderr);
    // _Exit skips destructors and atexit handlers, which is why stderr is flushed first.
    std::_Exit(2);
}

QWidget* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

QWidget* openWindow(const char* name)
{
    QWidget* w = topLevel(name);
    if (!w)
        missing(name);
    return w;
}

void closeWindows(std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (QWidget* w = topLevel(n))
            w->close();
    settle();
}

void paint(QWidget* w)
{
    settle();
    // grab() renders the widget into a pixmap, forcing a full paint; the pixmap itself is
    // discarded.
    if (w)
        w->grab();
}

void click(QWidget* w, const char* button)
{
    child<QAbstractButton>(w, button)->click();
}

void trigger(QWidget* w, const char* action)
{
    child<QAction>(w, action)->trigger();
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods)
{
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, k, mods);
}

void clickRow(QAbstractItemView* lv, int row, Qt::KeyboardModifiers mods)
{
    const QModelIndex index = lv->model()->index(row, 0);
    // Only column 0 is looked up, so a row past the end is caught here.
    if (!index.isValid())
        missing("row to click");
    lv->scrollTo(index);
    // Scrolling is settled first so that visualRect gives the row's position after the scroll.
    settle();
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, mods, lv->visualRect(index).center());
}

void clickHeader(QAbstractItemView* lv, int column)
{
    // Only tree views offer a header here; any other view ends the run.
    auto* tree = qobject_cast<QTreeView*>(lv);
    QHeaderView* h = tree ? tree->header() : nullptr;
    if (!h)
        missing("list heading");
    const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, h->height() / 2));
}

qint64 rowId(QAbstractItemView* lv, int row)
{
    // A missing or non-numeric value converts to 0.
    return lv->model()->index(row, 0).data(Qt::UserRole).toString().toLongLong();
}

int rowCount(QAbstractItemView* lv)
{
    return lv->model()->rowCount();
}

namespace {

double statusMB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

} // namespace

double residentMB()
{
    return statusMB("VmRSS:");
}

double peakResidentMB()
{
    return statusMB("VmHWM:");
}
