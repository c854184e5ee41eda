#include "platform/backend.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/msgboxwindow.h"

#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

ScriptedBackend::ScriptedBackend()
{
    setPlatformBackend(this);
}

ScriptedBackend::~ScriptedBackend()
{
    if (&platform() == this)
        setPlatformBackend(nullptr);
}

int ShownMessage::defaultAnswer() const
{
    return msgDefaultAnswer(flags);
}

namespace {

template <typename T>
bool takeFront(std::deque<T>& queue, T& out)
{
    if (queue.empty())
        return false;
    out = queue.front();
    queue.pop_front();
    return true;
}

// Answers the box once it is the active window, as a user can only answer
// the box in front; gives up waiting after a while so a test never hangs.
void answerWhenActive(QMessageBox& box, int answer, int tries = 0)
{
    if (!box.isActiveWindow() && tries < 100) {
        QTimer::singleShot(tries < 10 ? 0 : 5, &box, [&box, answer, tries] { answerWhenActive(box, answer, tries + 1); });
        return;
    }
    answerMsgBoxWindow(box, answer);
}

} // namespace

int ScriptedBackend::msgBox(const QString& prompt, int flags, const QString& title)
{
    messages.push_back({prompt, flags, title});
    int answer = 0;
    if (!takeFront(msgAnswers, answer))
        answer = msgButtonAnswers(flags).constFirst();
    else if (answer == kEnter)
        answer = msgDefaultAnswer(flags);
    if (!showMessageBoxes || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return answer;
    // The window manager gives the focus back to the window the box stood
    // over as an event the program reads once it is back in its event loop,
    // not while the code that asked goes on, and after a window the program
    // brought to the front meanwhile. Asking for the activation here queues
    // it the same way on a platform without a window manager.
    const QPointer<QWidget> before = msgBoxOwner();
    const int given = execMsgBoxWindow(prompt, flags, title,
                                       [answer](QMessageBox& box) { answerWhenActive(box, answer); });
    if (before && before->isVisible() && !QApplication::activeModalWidget())
        before->activateWindow();
    return given;
}

QString ScriptedBackend::inputBox(const QString& prompt, const QString&, const QString&, bool* ok)
{
    inputPrompts << prompt;
    QVariant answer;
    takeFront(inputAnswers, answer);
    const bool accepted = answer.isValid();
    if (ok)
        *ok = accepted;
    return accepted ? answer.toString() : QString();
}

void ScriptedBackend::showModal(QWidget* window, QWidget*)
{
    if (!window)
        return;
    modalsShown << window->objectName();
    QPointer<QWidget> guard(window);
    window->show();
    QCoreApplication::processEvents();

    auto handler = modalHandlers.constFind(window->objectName());
    if (handler == modalHandlers.cend())
        handler = modalHandlers.constFind(QStringLiteral("*"));
    // A window that closed itself while opening returns at once, as a real one would.
    if (guard && guard->isVisible() && handler != modalHandlers.cend() && *handler) {
        (*handler)(guard);
        if (guard)
            QCoreApplication::processEvents();
    }

    if (guard && guard->isVisible()) {
        // The caller reads the window's fields and deletes it; a window that
        // deletes itself on close does so later, through the event loop.
        if (guard->testAttribute(Qt::WA_DeleteOnClose))
            guard->close();
        else
            guard->hide();
    }
}

QString ScriptedBackend::openFile(QWidget*, const QString& title, const QString& fileName, const QString& filter)
{
    fileTitles << title;
    fileStarts << fileName;
    fileFilters << filter;
    QString answer;
    takeFront(fileAnswers, answer);
    return answer;
}

QString ScriptedBackend::saveFile(QWidget*, const QString& title, const QString& fileName, const QString&,
                                  int* filterIndex)
{
    fileTitles << title;
    fileStarts << fileName;
    int filter = 0;
    if (takeFront(filterAnswers, filter) && filterIndex)
        *filterIndex = filter;
    QString answer;
    takeFront(fileAnswers, answer);
    return answer;
}

bool ScriptedBackend::font(QWidget*, QFont& font, const QString& title)
{
    fontTitles << title;
    return takeFront(fontAnswers, font);
}

QString ScriptedBackend::getSetting(const QString& section, const QString& key, const QString& def)
{
    return settings.value(section + QLatin1Char('/') + key, def);
}

void ScriptedBackend::saveSetting(const QString& section, const QString& key, const QString& value)
{
    settings.insert(section + QLatin1Char('/') + key, value);
}

bool ScriptedBackend::copyFile(const QString& source, const QString& target, int* osError, QString* error)
{
    if (copyFailure == 0)
        return copyFileOnDisk(source, target, osError, error);
    if (osError)
        *osError = copyFailure;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(copyFailure));
    return false;
}

bool ScriptedBackend::changeOwner(const QString& path, int owner, int group, int* osError)
{
#ifdef Q_OS_UNIX
    const bool another = owner >= 0 && owner != int(::geteuid());
#else
    const bool another = false;
#endif
    if (ordinaryUser && another) {
        if (osError)
            *osError = EPERM;
        return false;
    }
    return changeOwnerOnDisk(path, owner, group, osError);
}
