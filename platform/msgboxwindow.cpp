#include "platform/msgboxwindow.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

QMessageBox::StandardButton buttonFor(int answer)
{
    switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconFor(int flags)
{
    switch (flags & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A box at least as wide as its title, in the title bar's font, with room for
// the title bar's buttons, so that the title is never cut; never wider than
// its screen. The box sizes itself as it is shown, so this comes after.
class TitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        const int wanted = msgBoxWidthForTitle(windowTitle(), screen());
        if (wanted > width())
            setFixedSize(wanted, height());
    }
};

} // namespace

int msgBoxWidthForTitle(const QString& title, const QScreen* screen)
{
    const QFontMetrics fm(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    int width = fm.horizontalAdvance(title) + kTitleBarRoom;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        width = qMin(width, screen->availableGeometry().width());
    return width;
}

namespace {

QPointer<QWidget>& lastOwner()
{
    static QPointer<QWidget> last;
    return last;
}

} // namespace

void takeFocusWhenShown(QWidget* window)
{
    if (!window)
        return;
    QTimer::singleShot(0, window, [w = QPointer<QWidget>(window)] {
        if (!w || !w->isVisible() || w->isActiveWindow())
            return;
        w->raise();
        w->activateWindow();
    });
}

void noteMsgBoxOwner(QWidget* window)
{
    if (window && !qobject_cast<QMessageBox*>(window))
        lastOwner() = window;
}

QWidget* msgBoxOwner()
{
    // Right after a box or a modal window closes no window is active until
    // the window manager gives the focus back, and Qt may still name the
    // window just hidden: a box asked then stands over the window the last
    // box stood over, or that the modal window was given back to, never over
    // a hidden one (the window manager would then hand the focus to another
    // window of the program when it closes).
    QPointer<QWidget>& last = lastOwner();
    QWidget* active = QApplication::activeWindow();
    if (active && !active->isVisible())
        active = nullptr;
    if (active && !qobject_cast<QMessageBox*>(active))
        last = active;
    else if (last && last->isVisible())
        return last;
    return active;
}

int execMsgBoxWindow(const QString& prompt, int flags, const QString& title,
                     const std::function<void(QMessageBox&)>& whenShown)
{
    const QList<int> answers = msgButtonAnswers(flags);
    TitledMessageBox box(iconFor(flags), title.isEmpty() ? QStringLiteral("Zestrel") : title, prompt,
                    QMessageBox::NoButton, msgBoxOwner());
    box.setTextFormat(Qt::PlainText);
    for (const int answer : answers)
        box.addButton(buttonFor(answer));
    // The default button also has the focus, so Space answers as Enter does.
    box.setDefaultButton(buttonFor(msgDefaultAnswer(flags)));
    takeFocusWhenShown(&box);
    if (whenShown)
        QTimer::singleShot(0, &box, [&box, whenShown] { whenShown(box); });
    const int r = box.exec();
    for (const int answer : answers)
        if (buttonFor(answer) == r)
            return answer;
    // Closed without a button: the box's escape answer.
    if (answers.contains(vbCancel))
        return vbCancel;
    return answers.size() == 1 ? answers.first() : vbCancel;
}

void answerMsgBoxWindow(QMessageBox& box, int answer)
{
    if (QAbstractButton* button = box.button(buttonFor(answer)))
        button->click();
    else
        box.close();
}
