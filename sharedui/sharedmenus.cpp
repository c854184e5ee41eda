#include "sharedui/sharedmenus.h"

#include "sharedui/frmAbout.h"
#include "sharedui/frmOptions.h"
#include "sharedui/helpviewer.h"
#include "sharedui/multilinebox.h"
#include "sharedui/typinglimit.h"
#include "sharedui/windowdirectory.h"
#include "data/globals.h"
#include "platform/modal.h"
#include "platform/shell.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>

namespace {

const QString kSite = QStringLiteral("https://www.zestrel.example");
const char* const kWired = "zlSharedWired";
const char* const kUpdated = "zlMenusUpdated";

// The box the menu bar took the keys from (Alt+E, Alt and the arrow keys),
// with its selection: the Edit commands act on it, as when the menu is opened
// with the mouse, which leaves the focus where it was.
struct MenuBarTaken {
    QPointer<QLineEdit> box;
    QPointer<QWidget> control;
    QString text;
    int start = -1;
    int length = 0;
    int cursor = 0;

    void restore() const
    {
        if (!box || box->text() != text)
            return;
        if (start < 0)
            box->setCursorPosition(cursor);
        else if (cursor == start)   // selected backwards: the cursor stays at its start
            box->setSelection(start + length, -length);
        else
            box->setSelection(start, length);
    }
};
MenuBarTaken menuBarTaken;

QLineEdit* lineEditOf(QWidget* w);

// A line edit drops its selection when the menu bar takes the focus; it is
// put back at once, and again when the focus comes back, before the command.
class MenuBarFocus : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if ((e->type() != QEvent::FocusOut && e->type() != QEvent::FocusIn) || !watched->isWidgetType())
            return false;
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::MenuBarFocusReason)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (e->type() == QEvent::FocusOut) {
            QLineEdit* box = lineEditOf(w);
            if (!box)
                return false;
            menuBarTaken = {box, w, box->text(), box->selectionStart(), int(box->selectedText().size()),
                            box->cursorPosition()};
            QMetaObject::invokeMethod(box, [] { menuBarTaken.restore(); }, Qt::QueuedConnection);
        } else if (menuBarTaken.control == w) {
            menuBarTaken.restore();
        }
        return false;
    }
};

void keepSelectionForMenuBar()
{
    static QPointer<MenuBarFocus> filter;
    if (!filter) {
        filter = new MenuBarFocus;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

// The control the edit and help commands act on: the focused control of the
// active window, or the focus of the topmost window when none is active.
// While the menu bar or a menu holds the focus, the box it took it from.
QWidget* activeControl()
{
    if (QWidget* f = QApplication::focusWidget()) {
        if ((qobject_cast<QMenuBar*>(f) || qobject_cast<QMenu*>(f)) && menuBarTaken.control
            && menuBarTaken.control->window() == f->window()) {
            menuBarTaken.restore();
            return menuBarTaken.control;
        }
        return f;
    }
    if (QWidget* w = QApplication::activeWindow())
        return w->focusWidget() ? w->focusWidget() : w;
    if (QWidget* m = QApplication::activeModalWidget())
        return m->focusWidget() ? m->focusWidget() : m;
    return nullptr;
}

// The text editors behind a control (a combo box or spin box edits through
// its line edit; a text edit may report its viewport).
struct TextControl {
    QLineEdit* line = nullptr;
    QTextEdit* rich = nullptr;
    QPlainTextEdit* plain = nullptr;

    bool valid() const { return line || rich || plain; }
    bool locked() const
    {
        return line ? line->isReadOnly() : rich ? rich->isReadOnly() : plain ? plain->isReadOnly() : true;
    }
    QString selectedText() const
    {
        if (line)
            return line->selectedText();
        QString t = rich ? rich->textCursor().selectedText() : plain ? plain->textCursor().selectedText() : QString();
        t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        t.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return t;
    }
    void replaceSelection(const QString& text) const
    {
        if (line) {
            line->insert(text);
        } else {
            QTextCursor c = rich ? rich->textCursor() : plain->textCursor();
            c.insertText(text);
            if (rich)
                rich->setTextCursor(c);
            else
                plain->setTextCursor(c);
        }
    }
};

TextControl textControl(QWidget* w);

QLineEdit* lineEditOf(QWidget* w)
{
    return textControl(w).line;
}

TextControl textControl(QWidget* w)
{
    TextControl t;
    if (!w)
        return t;
    if (w->parentWidget()) {
        // The viewport of a scroll area stands for the editor itself.
        if (auto* te = qobject_cast<QTextEdit*>(w->parentWidget()); te && te->viewport() == w)
            w = te;
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(w->parentWidget()); pe && pe->viewport() == w)
            w = pe;
    }
    if ((t.line = qobject_cast<QLineEdit*>(w)))
        return t;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        t.line = combo->lineEdit();
        return t;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        t.line = spin->findChild<QLineEdit*>();
        return t;
    }
    t.rich = qobject_cast<QTextEdit*>(w);
    if (!t.rich)
        t.plain = qobject_cast<QPlainTextEdit*>(w);
    return t;
}

bool clipboardHasText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

QAction* namedAction(QWidget* window, const char* name)
{
    return window ? window->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

void setPasteFromClipboard(QWidget* control)
{
    if (!control)
        return;
    if (QAction* paste = namedAction(control->window(), "mnuPaste"))
        paste->setEnabled(clipboardHasText());
}

void copySelection(bool cut)
{
    QWidget* control = activeControl();
    const TextControl t = textControl(control);
    if (t.valid() && !(cut && t.locked())) {
        const QString text = t.selectedText();
        if (!text.isEmpty()) {
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setText(text);
            if (cut)
                t.replaceSelection(QString());
        }
    }
    setPasteFromClipboard(control);
}

int contextIdOf(const QObject* o)
{
    return o ? o->property("helpContextId").toInt() : 0;
}

// Runs updateWindowMenus whenever its window becomes active (or is shown,
// where no window system activates windows).
class MenuUpdater : public QObject {
public:
    explicit MenuUpdater(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_window
            && (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !e->spontaneous())))
            updateWindowMenus(m_window);
        return false;
    }

private:
    QWidget* m_window;
};

// F1 in a window without a Help menu item of its own (preferences, dialogs):
// the same help. The key is claimed before shortcuts are looked for, since
// an F1 item of a window behind a modal one would swallow it.
class HelpKey : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        if (namedAction(static_cast<QWidget*>(watched)->window(), "mnuZLHelp"))
            return false;
        if (e->type() == QEvent::ShortcutOverride)
            key->accept();
        else
            showContextHelp();
        return true;
    }
};

void installHelpKey()
{
    static QPointer<HelpKey> filter;
    if (!filter) {
        filter = new HelpKey;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

template <class F>
void wire(QWidget* window, const char* name, F&& command)
{
    QAction* a = namedAction(window, name);
    if (!a || a->property(kWired).toBool())
        return;
    a->setProperty(kWired, true);
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, a, [command] { command(); });
}

} // namespace

void editCut()
{
    copySelection(true);
}

void editCopy()
{
    copySelection(false);
}

void editPaste()
{
    const TextControl t = textControl(activeControl());
    if (t.valid() && !t.locked())
        t.replaceSelection(QApplication::clipboard()->text());
}

void updateWindowMenus(QWidget* window)
{
    if (!window)
        return;
    if (!clipboardHasText())
        if (QAction* paste = namedAction(window, "mnuPaste"))
            paste->setEnabled(false);
    QWidget* main = windowDirectory().mainWindow;
    for (const char* name : {"mnuViewIngredients", "mnuViewRecipes", "mnuViewMenus", "mnuViewCustomers"})
        if (QAction* a = namedAction(window, name)) {
            a->setChecked(false);
            // A module the main window cannot open yet is not offered here either.
            if (main && window != main)
                if (QAction* own = namedAction(main, name))
                    a->setEnabled(own->isEnabled());
        }

    static const struct {
        const char* window;
        const char* item;
    } kOwnItem[] = {
        {"frmRecipe", "mnuViewRecipes"},        {"frmReciList", "mnuViewRecipes"},
        {"frmIngrDetail", "mnuViewIngredients"}, {"frmIngrList", "mnuViewIngredients"},
        {"frmMenu", "mnuViewMenus"},            {"frmMenuList", "mnuViewMenus"},
        {"frmCustDetail", "mnuViewCustomers"},   {"frmCustList", "mnuViewCustomers"},
    };
    for (const auto& own : kOwnItem)
        if (window->objectName() == QLatin1String(own.window))
            if (QAction* a = namedAction(window, own.item))
                a->setChecked(true);
}

QString productWebAddress(const QString& path)
{
    return kSite + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

QString onlineManualAddress()
{
    return productWebAddress(QStringLiteral("/support/manual"));
}

QString checkForUpdatesAddress()
{
    return productWebAddress(QStringLiteral("/support/checkversion.php?version=%1.%2.%3")
                                 .arg(kVersionMajor)
                                 .arg(kVersionMinor)
                                 .arg(kVersionRevision));
}

QString recipeDownloadsAddress()
{
    return productWebAddress(QStringLiteral("/downloads/recipes"));
}

QString salesMailbox()
{
    return QStringLiteral("sales@zestrel.example");
}

QString supportMailbox()
{
    return QStringLiteral("support@zestrel.example");
}

void openUrl(const QString& address)
{
    // The shell's answer is not reported, as with every link of the program.
    shellOpen(address);
}

void openOnlineManual()
{
    openUrl(onlineManualAddress());
}

void checkForUpdates()
{
    openUrl(checkForUpdatesAddress());
}

void openRecipeDownloads()
{
    openUrl(recipeDownloadsAddress());
}

void openProductWebSite()
{
    openUrl(productWebAddress());
}

void mailSales()
{
    openUrl(QStringLiteral("mailto:") + salesMailbox());
}

void mailSupport()
{
    openUrl(QStringLiteral("mailto:") + supportMailbox());
}

void showAbout()
{
    auto* about = new frmAbout(QApplication::activeWindow() ? QApplication::activeWindow() : windowDirectory().mainWindow.data());
    showModal(about, about->parentWidget());
    delete about;
}

// The innermost tab control of `window` in view that gives a page its help
// id; of several side by side, the one holding `focus`.
const QTabWidget* tabInView(const QWidget* window, const QWidget* focus)
{
    QList<const QTabWidget*> inView;
    for (const QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (contextIdOf(tabs) != 0 && tabs->isVisibleTo(window) && tabs->window() == window)
            inView << tabs;
    const QTabWidget* found = nullptr;
    for (const QTabWidget* tabs : inView) {
        const bool holdsAnother = std::any_of(inView.cbegin(), inView.cend(), [tabs](const QTabWidget* other) {
            return other != tabs && tabs->isAncestorOf(other);
        });
        if (holdsAnother)
            continue;
        if (!found || (focus && tabs->isAncestorOf(focus) && !found->isAncestorOf(focus)))
            found = tabs;
    }
    return found;
}

void showContextHelp()
{
    // The page of the tab in view, wherever the focus is in the window (the
    // innermost of nested tabs); else from the focused control out to its
    // window.
    const QWidget* control = activeControl();
    int id = 0;
    if (control)
        if (const QTabWidget* tabs = tabInView(control->window(), control))
            id = contextIdOf(tabs);
    for (const QWidget* w = control; w && id == 0; w = w->isWindow() ? nullptr : w->parentWidget())
        id = contextIdOf(w);
    HelpViewer::showTopic(id);
}

void showPreferences(const QString& tabName)
{
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : windowDirectory().mainWindow.data();
    auto* options = new frmOptions(owner);
    options->showPage(tabName);
    showModal(options, owner);
    delete options;
}

void wireSharedMenus(QWidget* window)
{
    if (!window)
        return;
    installHelpKey();
    keepSelectionForMenuBar();
    keepBoxesOnOneLine();
    keepMultiLineBoxesText();
    wire(window, "mnuCut", editCut);
    wire(window, "mnuCopy", editCopy);
    wire(window, "mnuPaste", editPaste);
    wire(window, "mnuPreferences", [] { showPreferences(QStringLiteral("Chef Information")); });
    wire(window, "mnuZLHelp", showContextHelp);
    wire(window, "mnuCheckForUpdates", checkForUpdates);
    wire(window, "mnuCheckforUpdates", checkForUpdates);
    wire(window, "mnuGetNewRecipes", openRecipeDownloads);
    wire(window, "mnuZLWeb", openProductWebSite);
    wire(window, "mnuLinkManual", openOnlineManual);
    wire(window, "mnuAbout", showAbout);

    // The main window connects its own View items; elsewhere they reach it.
    if (window != windowDirectory().mainWindow && window->objectName() != QLatin1String("frmMain")) {
        using Click = std::function<void()> WindowDirectory::*;
        const struct {
            const char* name;
            Click click;
        } kView[] = {
            {"mnuViewCustomers", &WindowDirectory::mnuViewCustomers_Click},
            {"mnuViewMenus", &WindowDirectory::mnuViewMenus_Click},
            {"mnuViewRecipes", &WindowDirectory::mnuViewRecipes_Click},
            {"mnuViewIngredients", &WindowDirectory::mnuViewIngredients_Click},
        };
        for (const auto& v : kView) {
            if (QAction* a = namedAction(window, v.name))
                a->setCheckable(true);
            wire(window, v.name, [click = v.click] {
                if (const auto& open = windowDirectory().*click)
                    open();
            });
        }
    }

    // MenuUpdater has no meta-object of its own, so findChild cannot tell it
    // from the window's other children: a property marks the window instead.
    if (!window->property(kUpdated).toBool()) {
        window->setProperty(kUpdated, true);
        new MenuUpdater(window);
    }
}

void addSharedMenus(QMenuBar* bar, QWidget* window, const SharedMenuCaptions& captions)
{
    auto item = [window](QMenu* menu, const char* name, const QString& text, const QKeySequence& key = {}) {
        auto* a = new QAction(text, window);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        menu->addAction(a);
        return a;
    };

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    item(edit, "mnuCut", QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")));
    item(edit, "mnuCopy", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
    item(edit, "mnuPaste", QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")));
    edit->addSeparator();
    item(edit, "mnuPreferences", QStringLiteral("Pre&ferences..."), QKeySequence(QStringLiteral("Ctrl+K")));

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    item(view, "mnuViewCustomers", QStringLiteral("&Customers"), QKeySequence(Qt::Key_F2));
    item(view, "mnuViewMenus", QStringLiteral("&Menus"), QKeySequence(Qt::Key_F3));
    item(view, "mnuViewRecipes", QStringLiteral("&Recipes"), QKeySequence(Qt::Key_F5));
    item(view, "mnuViewIngredients", QStringLiteral("&Ingredients"), QKeySequence(Qt::Key_F6));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    item(help, "mnuZLHelp", captions.help, QKeySequence(Qt::Key_F1));
    help->addSeparator();
    item(help, "mnuCheckForUpdates", QStringLiteral("&Check for Updates"));
    item(help, "mnuGetNewRecipes", QStringLiteral("Get New &Recipes"));
    item(help, "mnuZLWeb", QStringLiteral("Zestrel &Web Site"));
    help->addSeparator();
    item(help, "mnuLinkManual", captions.manual);
    item(help, "mnuAbout", QStringLiteral("&About Zestrel"));

    wireSharedMenus(window);
}
