#include "platform/clickguard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class ClickGuard : public QObject {
public:
    bool underWay = false;

    // A window on its way out after a click takes no more clicks: the second
    // press of the double click reaches it and does nothing there.
    void leaving(QWidget* window) { m_leaving << window; }
    void left(QWidget* window) { m_leaving.removeAll(window); }
    bool isLeaving(const QWidget* window) const
    {
        for (const QPointer<QWidget>& w : m_leaving)
            if (w == window)
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            // Only what the window system delivers: a click the program or a
            // test sends to a widget itself is no part of the cook's double click.
            return e->spontaneous() && mouse(watched, static_cast<QMouseEvent*>(e));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return e->spontaneous() && key(watched, static_cast<QKeyEvent*>(e));
        case QEvent::WindowActivate:
            activated(watched);
            return false;
        case QEvent::Show:
            if (!e->spontaneous() && watched->isWidgetType())
                shown(static_cast<QWidget*>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    struct Press {
        quint64 timestamp = 0;
        QPointF global;
        QPointer<QWindow> window;
    };

    void noteClick()
    {
        // Over once the event that carried the click has been handled.
        if (!underWay)
            QTimer::singleShot(0, this, [this] { underWay = false; });
        underWay = true;
    }

    bool isRest(const QMouseEvent* e) const
    {
        if (!m_armed || e->timestamp() < m_first.timestamp)
            return false;
        const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        const QPointF moved = e->globalPosition() - m_first.global;
        return e->timestamp() - m_first.timestamp < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval())
               && qAbs(moved.x()) <= distance && qAbs(moved.y()) <= distance;
    }

    // Judged where the event first arrives, the window: a press or release
    // let through is seen again by each widget it passes, to the same effect.
    bool mouse(QObject* watched, QMouseEvent* e)
    {
        if (judge(watched, e))
            return true;
        m_leaving.removeAll(nullptr);
        for (const QPointer<QWidget>& w : std::as_const(m_leaving))
            if (watched == w->windowHandle() || (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == w))
                return true;
        return false;
    }

    bool judge(QObject* watched, QMouseEvent* e)
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            if (m_restReleasePending) {
                m_restReleasePending = false;
                m_restOpen = false;
                m_hadKeyboard = false;
                m_armed = false;
                giveTheKeyboardBack();
                return true;
            }
            noteClick();
            return false;
        }
        if (isRest(e)) {
            m_restReleasePending = true;
            m_restWentElsewhere = m_opened && watched != m_opened->windowHandle()
                                  && !(watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_opened);
            return true;
        }
        noteClick();
        if (e->type() == QEvent::MouseButtonPress) {
            // A click of its own: the window opened before takes no more keys.
            m_armed = false;
            m_restOpen = false;
            m_forward = false;
            m_first = {e->timestamp(), e->globalPosition(), windowOf(watched)};
        }
        return false;
    }

    static QWindow* windowOf(QObject* o)
    {
        if (auto* w = qobject_cast<QWindow*>(o))
            return w;
        if (o && o->isWidgetType())
            return static_cast<QWidget*>(o)->window()->windowHandle();
        return nullptr;
    }

    void shown(QWidget* w)
    {
        if (!underWay || !w->isWindow())
            return;
        switch (w->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
        case Qt::Desktop:
            return;
        default:
            break;
        }
        m_opened = w;
        m_armed = true;
        m_restOpen = true;
        m_wasActive = false;
        m_hadKeyboard = false;
        m_forward = m_first.window && m_first.window != w->windowHandle();
    }

    // The rest of the click went to the window under the pointer, which the
    // window manager activates: the opened window takes the keyboard back.
    void giveTheKeyboardBack()
    {
        if (!m_restWentElsewhere || !m_opened)
            return;
        QTimer::singleShot(0, m_opened, [w = m_opened] {
            if (!w || !w->isVisible())
                return;
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != w)
                return;
            w->raise();
            w->activateWindow();
        });
    }

    // Keys that still reach the clicked window before the opened one has the
    // keyboard are the cook's typing for the opened one: they go there, in
    // order. Once the opened window has had the keyboard after the double
    // click, the clicked window's keys are its own again.
    bool key(QObject* watched, QKeyEvent* e)
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !m_forward)
            return false;
        if (!m_opened || !m_opened->isVisible()) {
            m_forward = false;
            return false;
        }
        if (m_restOpen && e->timestamp() >= m_first.timestamp
            && e->timestamp() - m_first.timestamp >= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval())) {
            m_restOpen = false;
            m_hadKeyboard = m_wasActive;
        }
        if (window != m_first.window || m_opened->isActiveWindow() || (!m_restOpen && m_hadKeyboard))
            return false;
        QWidget* target = m_opened->focusWidget() ? m_opened->focusWidget() : m_opened.data();
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                       e->nativeModifiers(), e->text(), e->isAutoRepeat(), quint16(e->count()));
        QApplication::sendEvent(target, &copy);
        return true;
    }

    void activated(QObject* watched)
    {
        if (!m_opened || watched != m_opened.data())
            return;
        m_wasActive = true;
        if (!m_restOpen)
            m_hadKeyboard = true;
    }

    Press m_first;
    QPointer<QWidget> m_opened;
    bool m_armed = false;              // the next press may be the rest of the opening click
    bool m_restOpen = false;           // the double-click time has not passed
    bool m_restReleasePending = false;
    bool m_restWentElsewhere = false;
    bool m_forward = false;            // keys to the clicked window go to the opened one
    bool m_wasActive = false;          // the opened window has had the keyboard
    bool m_hadKeyboard = false;        // ... since the double click was over
    QList<QPointer<QWidget>> m_leaving;
};

QPointer<ClickGuard>& guard()
{
    static QPointer<ClickGuard> g;
    return g;
}

} // namespace

void guardDoubleClicks()
{
    if (guard())
        return;
    guard() = new ClickGuard;
    guard()->setParent(qApp);
    qApp->installEventFilter(guard());
}

bool clickUnderWay()
{
    return guard() && guard()->underWay;
}

void afterTheClick(QWidget* window, std::function<void()> step)
{
    if (!clickUnderWay()) {
        step();
        return;
    }
    guard()->leaving(window);
    QTimer::singleShot(QApplication::doubleClickInterval(), window, [w = QPointer<QWidget>(window), step = std::move(step)] {
        if (guard())
            guard()->left(w);
        step();
    });
}

bool goingAfterTheClick(const QWidget* window)
{
    return guard() && guard()->isLeaving(window);
}

void hideAfterTheClick(QWidget* window)
{
    if (goingAfterTheClick(window))
        return;
    afterTheClick(window, [window] { window->hide(); });
}
