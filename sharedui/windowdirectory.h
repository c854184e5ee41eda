#pragma once
// Where the module windows find one another: the references to the eight
// module windows and the openers of the detail windows and module lists. A
// module reaches a window of a folder above its own only through here. The
// main window fills the openers when it opens and empties them when it goes.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class RecordSet;

// News one window gives the others of a record it changed, so that a window
// offering such records reads them again.
class WindowNotices : public QObject {
    Q_OBJECT
signals:
    // A customer was saved (new or changed) or deleted.
    void customersChanged();
};

struct WindowDirectory {
    // The module windows while they are open (possibly hidden); each window
    // clears its own reference when it closes.
    QPointer<QWidget> fCustList, fCustDetail, fIngrDetail, fIngrList, fMenu, fMenuList, fReci, fReciList;

    // Open a record in its detail window; sCommand is "new" or "edit", rsNav
    // the caller's list positioned on the record, or nullptr.
    using DetailOpener = std::function<void(const QString& sCommand, qint32 lEditID, RecordSet* rsNav)>;
    DetailOpener customerDetail, ingredientDetail, RecipeDetail, MenuDetail;

    // Bring up a module: its list, or its open detail window.
    std::function<void()> mnuViewCustomers_Click, mnuViewIngredients_Click, mnuViewMenus_Click,
        mnuViewRecipes_Click;

    // The main window while it is open.
    QPointer<QWidget> mainWindow;

    WindowNotices notices;
};

WindowDirectory& windowDirectory();

// The window a reference holds as its own class; nullptr when none is open.
template <class W>
W* windowOf(const QPointer<QWidget>& ref)
{
    return qobject_cast<W*>(ref.data());
}

// Shows a window in front, restoring it first when it is minimised.
void showWindow(QWidget* w);

// An editor asked to open while it is open (a command pressed twice, a key
// that reaches a list before it hides) keeps its record, its id and its
// unsaved edits: it only comes to the front. True when `ref` holds a window.
bool showOpenWindow(const QPointer<QWidget>& ref);

// True while a window a list opened is up, or still opening behind a
// question: the list then hides once the click that opened it is over.
bool stillOpen(const QPointer<QWidget>& ref);

// The window a reference holds, made first when none is open.
template <class W>
W* windowFor(QPointer<QWidget>& ref)
{
    if (!ref)
        ref = new W;
    return static_cast<W*>(ref.data());
}

// Puts an editor's navigation set in its order and on the record being
// opened, so that First/Previous/Next/Last start from there.
void positionNavigation(RecordSet* rsNav, const QString& sort, const QString& idColumn, qint32 id);
