#include "platform/windowfit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

const char* const kKeeper = "zlKeepOnScreen";
const char* const kPendingFrame = "zlPendingFramePos";

// The thickness of a window's frame as the window system reports it; zero
// until the window has been framed.
QMargins frameMarginsOf(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

bool framed(const QWidget* w)
{
    return w->testAttribute(Qt::WA_WState_Created) && !frameMarginsOf(w).isNull();
}

// A window not framed yet will most likely get the frame the others have.
QMargins expectedFrameMargins(const QWidget* w)
{
    if (framed(w))
        return frameMarginsOf(w);
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != w && other->isVisible() && framed(other) && !other->isMaximized()
            && (other->windowType() == Qt::Window || other->windowType() == Qt::Dialog))
            return frameMarginsOf(other);
    return {};
}

} // namespace

QPoint windowFramePos(const QWidget* w)
{
    // pos() is the frame's, also when asked for before the window was shown.
    const QVariant pending = w->property(kPendingFrame);
    return pending.isValid() ? pending.toPoint() : w->pos();
}

namespace {

// The screen that holds most of the frame; for a frame on no screen, the
// screen nearest to it.
QScreen* screenOf(const QWidget* w, const QRect& frame)
{
    QScreen* best = nullptr;
    qint64 most = 0;
    int nearest = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->geometry().intersected(frame);
        const qint64 held = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        const QRect g = s->geometry();
        const int dx = qMax(0, qMax(g.left() - frame.center().x(), frame.center().x() - g.right()));
        const int dy = qMax(0, qMax(g.top() - frame.center().y(), frame.center().y() - g.bottom()));
        if (held > most || (most == 0 && (!best || dx + dy < nearest))) {
            best = s;
            most = held;
            nearest = dx + dy;
        }
    }
    if (best)
        return best;
    return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

void fit(QWidget* w)
{
    if (w->isMaximized() || w->isFullScreen() || w->isMinimized())
        return;
    const QMargins m = expectedFrameMargins(w);
    QScreen* screen = screenOf(w, QRect(windowFramePos(w), w->size().grownBy(m)));
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();

    // Too big for the screen: as small as the area allows, never below the minimum.
    QSize size = w->size();
    size.setWidth(qMax(qMin(size.width(), area.width() - m.left() - m.right()), w->minimumWidth()));
    size.setHeight(qMax(qMin(size.height(), area.height() - m.top() - m.bottom()), w->minimumHeight()));
    if (size != w->size())
        w->resize(size);

    // Then inside the area; the top-left corner wins, so the title bar stays reachable.
    const QSize frameSize = size.grownBy(m);
    QPoint pos = windowFramePos(w);
    pos.setX(qMax(area.left(), qMin(pos.x(), area.left() + area.width() - frameSize.width())));
    pos.setY(qMax(area.top(), qMin(pos.y(), area.top() + area.height() - frameSize.height())));
    if (pos != windowFramePos(w))
        moveWindowFrame(w, pos);
}

// Fits the window each time it is shown, and again with the frame the window
// system reports once it has framed the window. A window manager reports the
// frame in steps (the window first stands in a fresh frame at the corner,
// then where it was asked to go, and its own placement may come after the
// program's requests), so the frame is judged once its reports have paused,
// and judged again on any report of the first moments after that. On a busy
// computer the frame may come late: until it has come, the keeper keeps
// looking for it.
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget* w) : QObject(w), m_window(w)
    {
        w->installEventFilter(this);
        m_pause.setSingleShot(true);
        m_pause.setInterval(kReportPauseMs);
        connect(&m_pause, &QTimer::timeout, this, &ScreenKeeper::judgeFrame);
    }
    // Placed while being shown: the frame still has to come.
    void arm()
    {
        m_framePending = true;
        m_frameAwaited.setRemainingTime(kFrameWaitMs);
        m_pause.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_window)
            return false;
        switch (e->type()) {
        case QEvent::Show:
            // Shown again (a list after its editor): the frame stays where it
            // was, rather than where the window manager would put a new window.
            if (framed(m_window) && !m_window->isMaximized() && !m_window->isFullScreen() && m_window->windowHandle())
                m_window->windowHandle()->setPosition(m_window->geometry().topLeft());
            arm();
            fit(m_window);
            break;
        case QEvent::WindowActivate:
        case QEvent::Move:
        case QEvent::Resize:
            if (m_framePending || !m_settling.hasExpired())
                m_pause.start();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void judgeFrame()
    {
        if (!m_window->isVisible())
            return;
        if (!framed(m_window)) {
            // Not framed yet, and the report of the frame may not come as a move.
            if (m_framePending && !m_frameAwaited.hasExpired())
                m_pause.start();
            return;
        }
        if (m_framePending) {
            m_framePending = false;
            m_settling.setRemainingTime(kSettleMs);
            // The frame asked for before the frame's size was known.
            const QVariant pending = m_window->property(kPendingFrame);
            m_window->setProperty(kPendingFrame, QVariant());
            if (pending.isValid() && m_window->frameGeometry().topLeft() != pending.toPoint())
                m_window->move(pending.toPoint());
        }
        fit(m_window);
    }

    static constexpr int kReportPauseMs = 100;
    static constexpr int kSettleMs = 2000;
    static constexpr int kFrameWaitMs = 20000;
    QWidget* m_window;
    QTimer m_pause;
    QDeadlineTimer m_settling;       // after the frame came: later reports are still judged
    QDeadlineTimer m_frameAwaited;   // how long a frame is looked for
    bool m_framePending = false;
};

QObject* addKeeper(QWidget* w)
{
    QObject* keeper = new ScreenKeeper(w);
    w->setProperty(kKeeper, QVariant::fromValue(keeper));
    return keeper;
}

// Gives every top-level window its keeper as it is first shown.
class ShowWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // The keeper's own filter, installed here, sees this showing too.
            if (w->isWindow() && keptOnScreen(w) && !w->property(kKeeper).isValid())
                addKeeper(w);
        }
        return false;
    }

private:
    static bool keptOnScreen(const QWidget* w)
    {
        const Qt::WindowType type = w->windowType();
        // A print preview stands where its report puts it.
        return (type == Qt::Window || type == Qt::Dialog) && !w->inherits("QPrintPreviewDialog");
    }
};

} // namespace

void moveWindowFrame(QWidget* w, const QPoint& pos)
{
    if (!w)
        return;
    if (!w->testAttribute(Qt::WA_WState_Created) || framed(w)) {
        // Qt places the frame itself: before the window exists, and once its frame is known.
        w->setProperty(kPendingFrame, QVariant());
        w->move(pos);
        return;
    }
    // The window exists but has no frame yet: its inside goes where the
    // expected frame puts it, and the frame is put right once it is known.
    const QMargins m = expectedFrameMargins(w);
    w->setProperty(kPendingFrame, pos);
    w->move(pos + QPoint(m.left(), m.top()));
}

void keepWindowOnScreen(QWidget* w)
{
    if (!w)
        return;
    auto* keeper = qvariant_cast<QObject*>(w->property(kKeeper));
    if (!keeper)
        keeper = addKeeper(w);
    if (w->isVisible()) {
        static_cast<ScreenKeeper*>(keeper)->arm();
        fit(w);
    }
}

void keepWindowsOnScreen()
{
    static QPointer<ShowWatcher> watcher;
    if (watcher || !qApp)
        return;
    watcher = new ShowWatcher;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}
