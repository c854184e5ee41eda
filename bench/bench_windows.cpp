// The program as a user meets it, on a large data file: start-up to the main
// window (compaction included), then each list window opened, searched and
// an editor opened from it, the menu planner on a menu of 20 lines and its
// shopping list. The real windows run offscreen; each figure stands beside
// the single indexed SQLite query that fetches the first screenful.
//
//   build/bench/bench_windows [recipes] [--data=FILE] [--only=recipe,planner,...]
//   (default 20,000 recipes; --only picks modules: recipe, ingredient,
//   customer, menu, planner)

#include "largedatafile.h"

#include "app/frmMain.h"
#include "app/zlmain.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "platform/backend.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kScreenful = 40;   // rows a list shows at once
constexpr int kRuns = 5;         // each window operation, median taken
constexpr int kMenuLines = 20;

QString g_path;

// Resident memory of the process in MB.
double residentMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QWidget* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!c) {
        std::fprintf(stderr, "no %s\n", name);
        std::exit(1);
    }
    return c;
}

void click(QWidget* w, const char* button)
{
    child<QAbstractButton>(w, button)->click();
}

// Shown, laid out and painted: what the user sees.
void paint(QWidget* w)
{
    settle();
    if (w)
        w->grab();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs `setup` untimed, `op` timed, `teardown` untimed; the median of kRuns.
double timeOp(const std::function<void()>& setup, const std::function<void()>& op,
              const std::function<void()>& teardown)
{
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        setup();
        QElapsedTimer t;
        t.start();
        op();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        teardown();
        settle();
    }
    return median(ms);
}

// --- the bare side ------------------------------------------------------------

double bareQuery(sqlite3* db, const char* sql, int param = 0)
{
    std::vector<double> ms;
    for (int i = 0; i < kRuns * 4; ++i) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
            std::exit(1);
        }
        if (param)
            sqlite3_bind_int(st, 1, param);
        std::string sink;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                if (const unsigned char* s = sqlite3_column_text(st, c))
                    sink += reinterpret_cast<const char*>(s);
        sqlite3_finalize(st);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

double bareVacuum()
{
    const QString target = g_path + QStringLiteral(".vacuum");
    QFile::remove(target);
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open(g_path.toUtf8().constData(), &db);
    const QByteArray sql = "VACUUM INTO '" + target.toUtf8() + "'";
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    QFile::remove(target);
    return ms;
}

// A menu of kMenuLines lines for the planner; returns its id.
int addPlannerMenu()
{
    sqlite3* db = nullptr;
    sqlite3_open(g_path.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "INSERT INTO Menus (CustomerID, \"Date\", Note, SubTotal, Tax, Total, BillingNotes, "
                     "ShoppingNotes, AddedForShopping) VALUES (1, '2030-01-01 00:00:00', 'Benchmark menu', 0, 0, 0, "
                     "'', '', 0)", nullptr, nullptr, nullptr);
    const int id = int(sqlite3_last_insert_rowid(db));
    for (int k = 0; k < kMenuLines; ++k) {
        const QByteArray sql = QStringLiteral("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, "
                                              "Servings, Labels, Cost) VALUES (%1, %2, %3, %4, 4, -1, 10)")
                                   .arg(id).arg(1000 + k * 37).arg(k % 4 == 0 ? 1 : 2).arg(1 + k % 3).toUtf8();
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return id;
}

struct Row {
    std::string label;
    double ms, bare;
};

} // namespace

int main(int argc, char** argv)
{
    const QString kept = takeOption(argc, argv, "data");
    const QStringList only = takeOption(argc, argv, "only").split(QLatin1Char(','), Qt::SkipEmptyParts);
    auto wanted = [&only](const char* module) { return only.isEmpty() || only.contains(QLatin1String(module)); };
    const LargeDataSize size = LargeDataSize::forRecipes(recipesArgument(argc, argv));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ScriptedBackend ui;
    setPlatformBackend(&ui);

    QTemporaryDir dir;
    for (const char* f : {"EULA.dat", "default.jpg", "logo.jpg"})
        QFile::copy(QStringLiteral(ZL_RESOURCES_DIR "/program/%1").arg(QLatin1String(f)), dir.filePath(QLatin1String(f)));
    g_path = dir.filePath(QStringLiteral("VIDUR.mdb"));
    prepareLargeDataFile(g_path, size, kept);
    const int menuId = addPlannerMenu();
    gsAppPath = dir.path();
    QDir::setCurrent(gsAppPath);

    std::vector<Row> rows;
    sqlite3* db = nullptr;
    sqlite3_open(g_path.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA cache_size=-2000", nullptr, nullptr, nullptr);
    auto bare = [&](const char* sql, int param = 0) { return bareQuery(db, sql, param); };

    // Start-up, once: compaction, check, pre-load, main window painted.
    const double vacuum = bareVacuum();
    const double rssBefore = residentMB();
    QElapsedTimer t;
    t.start();
    if (!startProgram()) {
        std::fprintf(stderr, "start-up failed\n");
        for (const ShownMessage& m : ui.messages)
            std::fprintf(stderr, "  %s: %s\n", qPrintable(m.title), qPrintable(m.prompt));
        return 1;
    }
    paint(mainWindow());
    const double startup = double(t.nsecsElapsed()) / 1e6;
    const double rssStarted = residentMB();
    rows.push_back({"start-up to a painted main window (compaction included) vs VACUUM INTO", startup, vacuum});

    frmMain* main = mainWindow();
    struct Module {
        const char* name;
        const char* list;
        const char* searchBox;
        const char* searchText;
        const char* editor;
        std::function<void()> open;
        const char* firstScreen;
        const char* searchScreen;
        const char* editorRow;
    };
    const std::vector<Module> modules = {
        {"recipe", "frmReciList", "txtTitle", "Chicken", "frmRecipe", [main] { main->mnuViewRecipes_Click(); },
         "SELECT RecipeID, Title, CategoryID, StorageID, Cost FROM Recipes ORDER BY Title LIMIT 40",
         "SELECT RecipeID, Title, CategoryID, StorageID, Cost FROM Recipes WHERE Title LIKE '%Chicken%' "
         "ORDER BY Title LIMIT 40",
         "SELECT * FROM Recipes WHERE RecipeID = ?"},
        {"ingredient", "frmIngrList", "txtName", "Lemon", "frmIngrDetail",
         [main] { main->mnuViewIngredients_Click(); },
         "SELECT IngredientID, Name FROM Ingredients ORDER BY Name LIMIT 40",
         "SELECT IngredientID, Name FROM Ingredients WHERE Name LIKE '%Lemon%' ORDER BY Name LIMIT 40",
         "SELECT * FROM Ingredients WHERE IngredientID = ?"},
        {"customer", "frmCustList", "txtName", "Beef", "frmCustDetail", [main] { main->mnuViewCustomers_Click(); },
         "SELECT CustomerID, FirstName, LastName, HomePhone, Deleted FROM Customers ORDER BY LastName LIMIT 40",
         "SELECT CustomerID, FirstName, LastName, HomePhone, Deleted FROM Customers WHERE LastName LIKE 'Beef%' "
         "ORDER BY LastName LIMIT 40",
         "SELECT * FROM Customers WHERE CustomerID = ?"},
        {"menu", "frmMenuList", "txtLastName", "Beef", "frmMenu", [main] { main->mnuViewMenus_Click(); },
         "SELECT Menus.MenuID, Menus.Date, Menus.Note, Customers.FirstName, Customers.LastName FROM Menus "
         "JOIN Customers ON Customers.CustomerID = Menus.CustomerID ORDER BY Customers.LastName LIMIT 40",
         "SELECT Menus.MenuID, Menus.Date, Menus.Note, Customers.FirstName, Customers.LastName FROM Customers "
         "JOIN Menus ON Customers.CustomerID = Menus.CustomerID WHERE Customers.LastName LIKE 'Beef%' "
         "ORDER BY Customers.LastName LIMIT 40",
         "SELECT * FROM Menus WHERE MenuID = ?"},
    };

    auto closeAll = [](const char* a, const char* b = nullptr) {
        for (const char* n : {b, a})
            if (n)
                if (QWidget* w = topLevel(n))
                    w->close();
        settle();
    };
    for (const Module& m : modules) {
        if (!wanted(m.name))
            continue;
        const std::string name = m.name;
        rows.push_back({"open the " + name + " list", timeOp([] {}, [&] {
                            m.open();
                            paint(topLevel(m.list));
                        }, [&] { closeAll(m.list); }),
                        bare(m.firstScreen)});
        rows.push_back({"search in the " + name + " list", timeOp([&] {
                            m.open();
                            settle();
                            child<QLineEdit>(topLevel(m.list), m.searchBox)->setText(QLatin1String(m.searchText));
                        }, [&] {
                            QWidget* w = topLevel(m.list);
                            click(w, "cmdSearch");
                            paint(w);
                        }, [&] { closeAll(m.list); }),
                        bare(m.searchScreen)});
        int editedId = 0;
        rows.push_back({"open the " + name + " editor from the list", timeOp([&] {
                            m.open();
                            settle();
                            auto* lv = child<QTreeWidget>(topLevel(m.list), "lvResults");
                            // The first row that is a record (the menu list has none other).
                            QTreeWidgetItem* first = lv->topLevelItem(0);
                            lv->setCurrentItem(first);
                            first->setSelected(true);
                            editedId = first->data(0, Qt::UserRole).toString().toInt();
                        }, [&] {
                            click(topLevel(m.list), "cmdEdit");
                            paint(topLevel(m.editor));
                        }, [&] { closeAll(m.list, m.editor); }),
                        0});
        rows.back().bare = bare(m.editorRow, editedId > 0 ? editedId : 1);
        if (name == "recipe")   // the editor walks the list's rows only when asked
            rows.push_back({"first Next in the recipe editor opened from the list", timeOp([&] {
                                m.open();
                                settle();
                                auto* lv = child<QTreeWidget>(topLevel(m.list), "lvResults");
                                lv->setCurrentItem(lv->topLevelItem(0));
                                lv->topLevelItem(0)->setSelected(true);
                                click(topLevel(m.list), "cmdEdit");
                                paint(topLevel(m.editor));
                            }, [&] {
                                click(topLevel(m.editor), "cmdNext");
                                paint(topLevel(m.editor));
                            }, [&] { closeAll(m.list, m.editor); }),
                            // the list's own search, read whole and in title order
                            bare("SELECT DISTINCT Recipes.RecipeID, Recipes.Title, Recipes.CategoryID, "
                                 "Recipes.StorageID, Recipes.Cost FROM Recipes ORDER BY Recipes.Title")});
    }

    // The planner on a menu of 20 lines, and its shopping list.
    if (wanted("planner")) {
        rows.push_back({"open the menu planner on a menu of 20 lines", timeOp([] {}, [&] {
                            main->MenuDetail(QStringLiteral("edit"), menuId, nullptr);
                            paint(topLevel("frmMenu"));
                        }, [&] { closeAll("frmMenu"); }),
                        bare("SELECT RecipesToMenus.*, Recipes.Title, Recipes.Servings, Recipes.Cost FROM RecipesToMenus "
                             "JOIN Recipes ON Recipes.RecipeID = RecipesToMenus.RecipeID WHERE MenuID = ?", menuId)});
        rows.push_back({"generate the shopping list of that menu", timeOp([&] {
                            main->MenuDetail(QStringLiteral("edit"), menuId, nullptr);
                            settle();
                            // Replace a generated list when asked; leave the file unchanged on closing.
                            if (child<QTreeWidget>(topLevel("frmMenu"), "lvShopping")->topLevelItemCount() > 0)
                                ui.msgAnswers = {vbYes, vbNo};
                            else
                                ui.msgAnswers = {vbNo};
                        }, [&] {
                            QWidget* w = topLevel("frmMenu");
                            click(w, "cmdGenerateShoppingList");
                            paint(w);
                        }, [&] { closeAll("frmMenu"); ui.msgAnswers.clear(); }),
                        bare("SELECT l.MenuID, r.Title, ri.Amount, ri.TextAmount, u.UnitName, i.Name, i.Grouping, "
                             "s.SectionOrder FROM RecipesToMenus l JOIN RecipeIngredients ri ON ri.RecipeID = l.RecipeID "
                             "JOIN Recipes r ON r.RecipeID = l.RecipeID LEFT JOIN Ingredients i ON i.IngredientID = "
                             "ri.IngredientID LEFT JOIN Units u ON u.UnitID = ri.UnitID LEFT JOIN StoreSections s ON "
                             "s.StoreSectionID = i.Grouping WHERE l.MenuID = ? ORDER BY s.SectionOrder", menuId)});
    }
    const double rssEnd = residentMB();
    sqlite3_close(db);

    std::printf("\n%d cores, data file of %s, %.1f MB\n\n", QThread::idealThreadCount(), qPrintable(size.describe()),
                double(QFile(g_path).size()) / (1024.0 * 1024.0));
    std::printf("| operation | Zestrel (ms) | bare SQLite (ms) | ratio |\n|---|---:|---:|---:|\n");
    for (const Row& r : rows)
        std::printf("| %s | %.1f | %.2f | %.1fx |\n", r.label.c_str(), r.ms, r.bare, r.bare > 0 ? r.ms / r.bare : 0.0);
    std::printf("\nresident memory: %.0f MB before start-up, %.0f MB after start-up, %.0f MB at the end\n",
                rssBefore, rssStarted, rssEnd);
    if (!ui.messages.isEmpty()) {
        std::printf("\nmessages shown:\n");
        for (const ShownMessage& m : ui.messages)
            std::printf("  %s: %s\n", qPrintable(m.title), qPrintable(m.prompt.left(100)));
    }
    if (QWidget* w = mainWindow())
        delete w;
    setPlatformBackend(nullptr);
    resetVederID();
    return 0;
}
