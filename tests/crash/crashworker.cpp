/*
 * Runs in a child process that the crash test starts. It drives one write path through the
 * program's own windows and functions, again and again, until the test kills it. Each loop prints
 * "ready" once set up and "write" after each save returns, and the test waits for these markers
 * and counts them. The repeating loops read the generation the data file holds and write the next
 * one, so the fixtures' invariants can check the result. runCrashWorker sets the folder and picks
 * the loop; a failure goes to stderr and gives exit code 2.
 */
#include "crashworker.h"

#include "crashfixtures.h"

#include "app/frmRestore.h"
#include "customers/frmCustDetail.h"
#include "customers/opencustomer.h"
#include "data/backup.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "datafile/compaction.h"
#include "datafile/datafilecheck.h"
#include "exchange/importrecipes.h"
#include "menus/frmMenu.h"
#include "menus/menulines.h"
#include "platform/backend.h"
#include "sharedui/windowdirectory.h"
#include "platform/files.h"
#include "recipes/frmRecipe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

// The newline before the marker keeps it on its own line after other output, which the test's
// search for "\nready\n" and "\nwrite\n" needs. The flush makes the marker visible before a kill
// can land.
void report(const char* what)
{
    std::fputc('\n', stdout);
    std::fputs(what, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The test shows this stderr text only when the worker ends without being killed and with a
// nonzero code.
int fail(const QString& why)
{
    std::fprintf(stderr, "worker: %s\n", why.toLocal8Bit().constData());
    return 2;
}

template <typename T>
T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// A left click, as the window system delivers it, after the focus moved.
void clickAt(QWidget* target, QPoint at)
{
    // Focus moves first, and only when the widget accepts click focus, so that focusWidget
    // afterwards reflects the click.
    if (target->focusPolicy() & Qt::ClickFocus)
        target->setFocus(Qt::MouseFocusReason);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    // Lets the events the click queued run before the caller looks at the focus.
    QApplication::processEvents();
}

// Unlike the fixtures' version, a missing prefix gives 0, so a loop starts at generation 1.
int generationOf(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix) ? text.mid(prefix.size()).toInt() : 0;
}

// The recipe editor: the recipe's title and all its lines, saved together.
int recipeLoop()
{
    auto* editor = new frmRecipe;
    editor->psCommand = "edit";
    editor->plEditID = kCrashRecipe;
    editor->resize(900, 640);
    editor->show();
    QApplication::processEvents();
    auto* title = child<QLineEdit>(editor, "txtTitle");
    auto* grid = child<QTableWidget>(editor, "MSFlexGrid1");
    const QString ingredient = grid->item(0, 2)->text();
    // The lines are edited as the cook does, cell by cell (rows from 1).
    auto cell = [&](int row, int col) {
        // Rows are counted from 1 here, hence row - 1 for the model index.
        clickAt(grid->viewport(), grid->visualRect(grid->model()->index(row - 1, col)).center());
        return QApplication::focusWidget();
    };
    auto type = [&](int row, int col, const QString& text) {
        QWidget* in = cell(row, col);
        if (auto* combo = qobject_cast<QComboBox*>(in))
            combo->setEditText(text);
        else if (auto* box = qobject_cast<QLineEdit*>(in))
            box->setText(text);
        clickAt(title, QPoint(2, 2));
    };
    report("ready");
    // Carries on from the title's generation: after a kill that left "Crash 7", this run writes
    // generation 8.
    for (int n = generationOf(title->text(), "Crash ") + 1;; ++n) {
        const QString gen = QStringLiteral("gen %1").arg(n);
        const int lines = 2 + n % 3;
        // The last row is the blank one.
        while (grid->rowCount() - 1 > lines) {
            cell(grid->rowCount() - 1, 0);
            child<QPushButton>(editor, "cmdIngredientRemove")->click();
        }
        while (grid->rowCount() - 1 < lines) {
            const int row = grid->rowCount();
            type(row, 0, "1");
            type(row, 1, "cup(s)");
            type(row, 2, ingredient);
            cell(row, 3);
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);   // on to a new blank row
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
            QApplication::processEvents();
        }
        // The preparation editor writes each line's preparation: the lines changed.
        for (int row = 1; row <= lines; ++row)
            type(row, 3, gen);
        title->setText(QStringLiteral("Crash %1").arg(n));
        if (!editor->linesChanged())
            return fail("the recipe's lines were not marked changed");
        if (!editor->saveRecipe())
            return fail("the recipe was not saved");
        report("write");
    }
}

// A key pressed in a widget.
void press(QWidget* target, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
    QApplication::processEvents();
}

// Makes a row of a list the one selected and current.
void choose(QTreeWidget* lv, QTreeWidgetItem* row)
{
    lv->clearSelection();
    lv->setCurrentItem(row);
    row->setSelected(true);
    Q_EMIT lv->itemClicked(row, 0);
}

// The menu planner: the menu row, its lines, billing and shopping items,
// each edited through its controls as the cook does.
int menuLoop(ScriptedBackend& ui)
{
    const qint32 menu = VederID().deVidur().scalar("SELECT min(MenuID) FROM Menus").toInt();
    auto* w = new frmMenu;
    w->prepare("edit", menu, nullptr);
    w->show();
    QApplication::processEvents();
    auto* notes = child<QPlainTextEdit>(w, "txtNotes");
    auto* lines = child<QTreeWidget>(w, "ListView1");
    auto* labels = child<QLineEdit>(w, "txtlabels");
    auto* shopping = child<QTreeWidget>(w, "lvShopping");
    auto* billing = child<QTableWidget>(w, "msfgBilling");
    auto* editor = child<QLineEdit>(w, "txtBilling");
    auto click = [w](const char* name) { child<QAbstractButton>(w, name)->click(); };
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);   // the cell editor opens on the bill shown
    report("ready");
    for (int n = generationOf(notes->toPlainText(), "gen ") + 1;; ++n) {
        const QString gen = QStringLiteral("gen %1").arg(n);
        notes->setPlainText(gen);
        for (int i = 0; i < lines->topLevelItemCount(); ++i)
            if (!isHeaderRow(lines->topLevelItem(i))) {
                choose(lines, lines->topLevelItem(i));
                labels->setText(QString::number(n % 50 + 1));
            }
        // Every item's preparation, through the item editor.
        ui.modalHandlers["frmShoppingItem"] = [gen](QWidget* dlg) {
            child<QLineEdit>(dlg, "txtPrep")->setText(gen);
            child<QAbstractButton>(dlg, "cmdOK")->click();
        };
        for (int i = 0; i < shopping->topLevelItemCount(); ++i)
            if (shopping->topLevelItem(i)->icon(0).isNull()) {   // an item, not a section's header
                choose(shopping, shopping->topLevelItem(i));
                click("cmdEditShoopingListItem");
            }
        // The bill: emptied, then 1 to 3 charges typed in.
        while (billing->rowCount() > 1) {
            billing->setCurrentCell(0, 0);
            click("cmdBillingDelete");
        }
        billing->setCurrentCell(0, 0);
        click("cmdBillingDelete");
        for (int r = 0; r < 1 + n % 3; ++r) {
            billing->setCurrentCell(r, 0);
            // The click puts the bill's cell editor on this row. The two Tabs enter the charge's
            // name and then its amount of 1.
            Q_EMIT billing->cellClicked(r, 0);
            editor->setText(QStringLiteral("%1 #%2").arg(gen).arg(r));
            press(editor, Qt::Key_Tab);
            editor->setText(QStringLiteral("1"));
            press(editor, Qt::Key_Tab);
        }
        press(editor, Qt::Key_Escape);
        // Both change flags must be set; otherwise saveMenu's result would not show the rows being
        // rewritten.
        if (!w->bChanged || !w->bShoppingListChanged)
            return fail("the menu was not marked changed");
        if (!w->saveMenu())
            return fail("the menu was not saved");
        report("write");
    }
}

// The customer editor: notes, favourites, exclusions and limits together.
int customerLoop()
{
    Connection& c = VederID().deVidur();
    const qint32 cust = c.scalar("SELECT min(CustomerID) FROM Customers").toInt();
    QStringList recipes, ingredients;
    // The data file must hold at least three recipes and three ingredients, because each list gets
    // up to three rows.
    for (int i = 0; i < 3; ++i) {
        recipes << c.scalar("SELECT RecipeID FROM Recipes ORDER BY RecipeID LIMIT 1 OFFSET ?", {i}).toString();
        ingredients << c.scalar("SELECT IngredientID FROM Ingredients ORDER BY IngredientID LIMIT 1 OFFSET ?", {i}).toString();
    }
    openCustomerDetail("edit", cust, nullptr);
    QApplication::processEvents();
    frmCustDetail* w = windowOf<frmCustDetail>(windowDirectory().fCustDetail);
    if (!w)
        return fail("the customer editor did not open");
    auto* notes = child<QPlainTextEdit>(w, "txtNotes");
    auto* fav = child<QTreeWidget>(w, "lvFavRecipes");
    auto* excl = child<QTreeWidget>(w, "lvExcludedIngredients");
    auto* limits = child<QTreeWidget>(w, "lvParameters");
    report("ready");
    // The lists are cleared and refilled with 1 + n % 3 rows; each limit carries n in its UserRole
    // as well as its text.
    for (int n = generationOf(notes->toPlainText(), "gen ") + 1;; ++n) {
        notes->setPlainText(QStringLiteral("gen %1").arg(n));
        fav->clear();
        excl->clear();
        limits->clear();
        for (int i = 0; i < 1 + n % 3; ++i) {
            new QTreeWidgetItem(fav, {"Recipe", recipes[i]});
            new QTreeWidgetItem(excl, {"Ingredient", ingredients[i]});
            auto* row = new QTreeWidgetItem(limits, {"Limit", QString::number(i + 1), "<", QString::number(n)});
            row->setData(3, Qt::UserRole, double(n));
        }
        // The lists were filled directly rather than through the editor's controls, so the changed
        // flag is set by hand before saving.
        w->setChanged(true);
        if (!w->saveCustomer())
            return fail("the customer was not saved");
        report("write");
    }
}

// Every pass queues the export file for the open prompt and answers the duplicates dialog with
// Import, so each pass adds another copy of the recipes.
int importLoop(ScriptedBackend& ui)
{
    ui.modalHandlers.insert("frmImportDuplicates", [](QWidget* dlg) {
        child<QAbstractButton>(dlg, "cmdImport")->click();
    });
    report("ready");
    for (;;) {
        ui.fileAnswers.push_back(crashExportFile());
        ui.messages.clear();
        if (!doImportRecipes())
            return fail("the import stopped: " + (ui.messages.isEmpty() ? QString() : ui.messages.last().prompt));
        report("write");
    }
}

int backupLoop()
{
    report("ready");
    for (;;) {
        if (!doBackup("B", true))
            return fail("the backup failed");
        report("write");
    }
}

// Restores the first and the second backup in turn, as the restore window does.
int restoreLoop(ScriptedBackend& ui)
{
    // value(0) gives an empty name when no backup matches, and then no row gets selected.
    const QString first = QDir(gsAppPath).entryList({"ZLBACKUP-*-B1.MDB"}).value(0);
    const QString second = QDir(gsAppPath).entryList({"ZLBACKUP-*-B2.MDB"}).value(0);
    report("ready");
    for (int n = 0;; ++n) {
        frmRestore w;
        auto* list = child<QListWidget>(&w, "List1");
        const QString wanted = n % 2 ? second : first;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == wanted) {
                list->setCurrentRow(i);
                list->item(i)->setSelected(true);
            }
        ui.messages.clear();
        child<QPushButton>(&w, "cmdRestore")->click();
        if (!w.bRestored)
            return fail("the restore failed: " + (ui.messages.isEmpty() ? QString() : ui.messages.last().prompt));
        report("write");
    }
}

int compactionLoop()
{
    report("ready");
    for (;;) {
        // Compaction leaves a file without free pages alone, so give it some.
        {
            Connection own;
            own.open(resolveFile(gsAppPath, QStringLiteral("VIDUR.mdb")));
            own.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS CrashScratch (x)"));
            // Dropping the table frees the blob's pages. This happens on a connection of its own,
            // closed before compactDataFile runs.
            own.execute(QStringLiteral("INSERT INTO CrashScratch VALUES (zeroblob(65536))"));
            own.execute(QStringLiteral("DROP TABLE CrashScratch"));
            own.close();
        }
        if (!compactDataFile())
            return fail("the compaction failed");
        report("write");
    }
}

// The files the user names, each written again in turn.
int filesLoop(ScriptedBackend& ui)
{
    report("ready");
    for (int n = 0;; ++n) {
        if (!writeCrashUserFile(n % int(crashUserFiles().size()), ui))
            return fail("could not write " + crashUserFiles().value(n % int(crashUserFiles().size())));
        report("write");
    }
}

// A single start-up check performs the whole upgrade. The worker then returns 0, so the test sees
// it end on its own.
int upgradeOnce()
{
    QuietWindow window;
    report("ready");
    if (!checkDataFile(window))
        return fail("the upgrade was refused");
    report("write");
    return 0;
}

} // namespace

// The loops array follows the order of crashPaths, and a path's index there picks its loop.
// Reordering one list without the other runs the wrong write.
int runCrashWorker(const QString& path, const QString& folder)
{
    // Set before any window or connection opens the data file, so the worker works on the test's
    // folder.
    gsAppPath = folder;
    QDir::setCurrent(folder);
    ScriptedBackend ui;
    const std::function<int()> loops[] = {
        recipeLoop, [&] { return menuLoop(ui); }, customerLoop, [&] { return importLoop(ui); }, backupLoop,
        [&] { return restoreLoop(ui); }, compactionLoop, upgradeOnce, [&] { return filesLoop(ui); },
    };
    for (int i = 0; i < crashPaths().size(); ++i)
        if (path == QLatin1String(crashPaths()[i].name))
            return loops[i]();
    return fail("unknown path " + path);
}
