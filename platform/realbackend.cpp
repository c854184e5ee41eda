#include "platform/realbackend.h"
#include "platform/files.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/msgboxwindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>
#include <QWindow>
#include <memory>

namespace {

const char* const kAppTitle = "Zestrel";

QString boxTitle(const QString& title)
{
    return title.isEmpty() ? QString::fromLatin1(kAppTitle) : title;
}

// Ends the local loop of showModal once the window is hidden by the program
// (a minimised window gets a spontaneous hide and stays modal).
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(QEventLoop& loop) : loop_(loop) {}
    bool done = false;

    void finish()
    {
        done = true;
        loop_.quit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || !w->isVisible())
                finish();
        }
        return false;
    }

private:
    QEventLoop& loop_;
};

// The default extension of a save dialog: the first pattern of the filter when
// it names one extension ("*.zle" -> "zle").
QString defaultSuffix(const QString& qtFilter)
{
    static const QRegularExpression re(QStringLiteral("\\(\\*\\.(\\w+)\\)"));
    const auto m = re.match(qtFilter.section(QStringLiteral(";;"), 0, 0));
    return m.hasMatch() ? m.captured(1) : QString();
}

// A type picked after the name was typed swaps the name's suffix for the
// type's; a suffix that names none of the types on offer is part of the name
// ("menu v2.1"), so the name goes back to what it was.
void keepNamesOfNoTypeOnOffer(QFileDialog& dlg, const QStringList& filters)
{
    auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    QStringList offered;
    for (const QString& f : filters)
        for (const auto& m : pattern.globalMatch(f))
            offered << m.captured(1).toLower();
    auto names = std::make_shared<std::pair<QString, QString>>();   // the name before the last change, and now
    QObject::connect(edit, &QLineEdit::textChanged, &dlg, [names](const QString& text) {
        names->first = names->second;
        names->second = text;
    });
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [edit, names, offered](const QString& filter) {
        const QFileInfo before(names->first), now(edit->text());
        const bool swapped = now.suffix().compare(pattern.match(filter).captured(1), Qt::CaseInsensitive) == 0
                             && before.completeBaseName() == now.completeBaseName();
        if (swapped && !before.suffix().isEmpty() && !offered.contains(before.suffix().toLower()))
            edit->setText(names->first);
    });
}

} // namespace

QString qtFileFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        QString pattern = parts[i + 1].trimmed();
        if (desc.isEmpty() && pattern.isEmpty())
            continue;
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses of the description.
        if (desc.endsWith(QLatin1Char(')')) && desc.contains(QStringLiteral("(") + pattern))
            out << desc;
        else
            out << QStringLiteral("%1 (%2)").arg(desc, pattern);
    }
    return out.join(QStringLiteral(";;"));
}

QUrl shellUrl(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QUrl url = QUrl::fromUserInput(t);
    static const QStringList allowed{QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("mailto"), QStringLiteral("file")};
    if (!url.isValid() || !allowed.contains(url.scheme().toLower()))
        return {};
    return url;
}

int RealBackend::msgBox(const QString& prompt, int flags, const QString& title)
{
    return execMsgBoxWindow(prompt, flags, title);
}

QString RealBackend::inputBox(const QString& prompt, const QString& title, const QString& def, bool* ok)
{
    QInputDialog dlg(msgBoxOwner());
    dlg.setWindowTitle(boxTitle(title));
    dlg.setLabelText(prompt);
    dlg.setTextEchoMode(QLineEdit::Normal);
    dlg.setTextValue(def);
    takeFocusWhenShown(&dlg);
    const bool accepted = dlg.exec() == QDialog::Accepted;
    const QString text = accepted ? dlg.textValue() : QString();
    if (ok)
        *ok = accepted;
    return text;
}

void RealBackend::beep()
{
    QApplication::beep();
}

void RealBackend::showModal(QWidget* window, QWidget* owner)
{
    if (!window)
        return;
    QPointer<QWidget> guard(window);
    // The owner may be closed and deleted while the window runs.
    const QPointer<QWidget> ownerGuard(owner);
    if (window->isVisible())
        window->hide();
    const Qt::WindowModality before = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    if (owner && window->isWindow() && !window->parentWidget()) {
        window->winId();
        QWindow* handle = window->windowHandle();
        QWindow* ownerHandle = owner->window()->windowHandle();
        if (handle && ownerHandle)
            handle->setTransientParent(ownerHandle);
    }

    QEventLoop loop;
    ModalWatcher watcher(loop);
    QObject::connect(window, &QObject::destroyed, &watcher, [&watcher] { watcher.finish(); });
    window->installEventFilter(&watcher);
    window->show();
    takeFocusWhenShown(window);
    // The window may close itself while it is being shown.
    if (!watcher.done && guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);

    if (guard) {
        guard->removeEventFilter(&watcher);
        if (!guard->isVisible())
            guard->setWindowModality(before);
    }
    // The window it was opened over gets the activation back, with its keys:
    // left to the window manager it may go to another window of the program,
    // or stay with the hidden window as far as Qt knows.
    QWidget* back = ownerGuard ? ownerGuard->window() : nullptr;
    if (!back && guard && guard->parentWidget())
        back = guard->parentWidget()->window();
    giveActivationBack(back);
}

QString RealBackend::openFile(QWidget* parent, const QString& title, const QString& fileName, const QString& filter)
{
    QFileDialog dlg(parent, title, fileName, qtFileFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    takeFocusWhenShown(&dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

QString RealBackend::saveFile(QWidget* parent, const QString& title, const QString& fileName, const QString& filter,
                              int* filterIndex)
{
    // Starts in the folder of `fileName` (or in it, when it is a folder).
    QFileDialog dlg(parent, title, fileName, qtFileFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = dlg.nameFilters();
    if (filterIndex && *filterIndex >= 1 && *filterIndex <= filters.size())
        dlg.selectNameFilter(filters[*filterIndex - 1]);
    // The caller asks about overwriting an existing file itself.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    keepNamesOfNoTypeOnOffer(dlg, filters);
    takeFocusWhenShown(&dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    const QString picked = dlg.selectedNameFilter();
    if (filterIndex)
        *filterIndex = int(filters.indexOf(picked)) + 1;
    // A bare name takes the suffix of the type picked, however it was picked:
    // read once the dialog has closed, not followed while it is open.
    QString file = dlg.selectedFiles().constFirst();
    const QString suffix = defaultSuffix(picked);
    if (QFileInfo(file).suffix().isEmpty() && !suffix.isEmpty())
        file += QLatin1Char('.') + suffix;
    return file;
}

bool RealBackend::font(QWidget* parent, QFont& font, const QString& title)
{
    QFontDialog dlg(font, parent);
    if (!title.isEmpty())
        dlg.setWindowTitle(title);
    takeFocusWhenShown(&dlg);
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok)
        font = dlg.selectedFont();
    return ok;
}

bool RealBackend::print(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dlg(&printer, parent);
    takeFocusWhenShown(&dlg);
    return dlg.exec() == QDialog::Accepted;
}

QString RealBackend::getSetting(const QString& section, const QString& key, const QString& def)
{
    QSettings s(QStringLiteral("Zestrel"), QStringLiteral("Zestrel"));
    s.beginGroup(section);
    return s.value(key, def).toString();
}

void RealBackend::saveSetting(const QString& section, const QString& key, const QString& value)
{
    QSettings s(QStringLiteral("Zestrel"), QStringLiteral("Zestrel"));
    s.beginGroup(section);
    s.setValue(key, value);
}

bool RealBackend::shellOpen(const QString& url)
{
    const QUrl u = shellUrl(url);
    return u.isValid() && QDesktopServices::openUrl(u);
}

bool RealBackend::startProgram(const QString& program, const QStringList& args)
{
    return !program.isEmpty() && QProcess::startDetached(program, args);
}

bool RealBackend::copyFile(const QString& source, const QString& target, int* osError, QString* error)
{
    return copyFileOnDisk(source, target, osError, error);
}

bool RealBackend::changeOwner(const QString& path, int owner, int group, int* osError)
{
    return changeOwnerOnDisk(path, owner, group, osError);
}
