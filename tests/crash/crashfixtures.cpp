/*
 * Gives each crash path its starting rows, its per-run setup and the rule that tells, after a
 * kill, whether the data file or the named files hold a whole write. prepareCrashFolder seeds the
 * folder once through the shared data environment and closes it with resetVederID, so the worker
 * process opens the file afresh. beforeCrashRun rebuilds the data file before each run of the
 * upgrade path only. crashInvariant picks one checker by path name; the checkers read rows through
 * a connection the caller opened, except the files path, which reads files on disk. The generation
 * numbers the worker stamps tie each set of rows to a count, so rows from two different writes
 * show up as a mismatch.
 */
#include "crashfixtures.h"

#include "olddatafiles.h"

#include "data/backup.h"
#include "data/globals.h"
#include "data/schema.h"
#include "data/vederid.h"
#include "exchange/exportrecipes.h"
#include "platform/backend.h"
#include "reports/reportdispatcher.h"
#include "reports/reportlayout.h"
#include "reports/reportnumbers.h"
#include "reports/reportregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// Goes through VederID's shared connection, not a passed one, so it only serves the seeding done
// before resetVederID closes that connection.
int exec(const QString& sql, const QVariantList& params = {})
{
    return VederID().deVidur().execute(sql, params);
}

QVariant value(Connection& c, const QString& sql, const QVariantList& params = {})
{
    return c.scalar(sql, params);
}

// A NULL result, such as min() over an empty table, turns into 0 through toLongLong.
qint64 count(Connection& c, const QString& sql, const QVariantList& params = {})
{
    return c.scalar(sql, params).toLongLong();
}

// The generation a write stamped into a text ("gen 12" -> 12), or -1.
int generationOf(const QString& text, const QString& prefix)
{
    // Text without the prefix gives -1, so the invariants can tell a lost stamp from generation 0.
    if (!text.startsWith(prefix))
        return -1;
    bool ok = false;
    // toInt fails on trailing text: with prefix "gen ", "gen 12" gives 12 but "gen 12x" gives -1.
    const int n = text.mid(prefix.size()).toInt(&ok);
    return ok ? n : -1;
}

// The worker renames the recipe "Crash n" and writes 2 + n % 3 lines with preparation "gen n" in
// the same save. A whole write therefore shows exactly that many lines, all carrying the title's
// generation. For "Crash 7" the rule wants 3 lines, each "gen 7"; a line still reading "gen 6"
// lowers the matching count and fails.
QString recipeInvariant(Connection& c)
{
    const int n = generationOf(value(c, "SELECT Title FROM Recipes WHERE RecipeID=?", {kCrashRecipe}).toString(),
                               "Crash ");
    if (n < 0)
        return "the recipe's title is gone";
    const qint64 lines = count(c, "SELECT count(*) FROM RecipeIngredients WHERE RecipeID=?", {kCrashRecipe});
    const qint64 matching = count(c, "SELECT count(*) FROM RecipeIngredients WHERE RecipeID=? AND Preparation=?",
                                  {kCrashRecipe, QStringLiteral("gen %1").arg(n)});
    if (lines != 2 + n % 3 || matching != lines)
        return QStringLiteral("recipe of generation %1 has %2 lines, %3 of them of its generation")
            .arg(n).arg(lines).arg(matching);
    return {};
}

QString menuInvariant(Connection& c)
{
    // Takes the lowest MenuID, the menu that prepareCrashFolder inserted and that the worker
    // edits.
    const qint64 menu = count(c, "SELECT min(MenuID) FROM Menus");
    const int n = generationOf(value(c, "SELECT Note FROM Menus WHERE MenuID=?", {menu}).toString(), "gen ");
    if (n < 0)
        return "the menu's note is gone";
    const QString gen = QStringLiteral("gen %1").arg(n);
    const qint64 billing = count(c, "SELECT count(*) FROM MenuBilling WHERE MenuID=?", {menu});
    const qint64 billingOfGen = count(c, "SELECT count(*) FROM MenuBilling WHERE MenuID=? AND ItemName LIKE ?",
                                      {menu, gen + " #%"});
    const qint64 shopping = count(c, "SELECT count(*) FROM MenuShoppingItems WHERE MenuID=?", {menu});
    const qint64 shoppingOfGen = count(c, "SELECT count(*) FROM MenuShoppingItems WHERE MenuID=? AND Prep=?", {menu, gen});
    const qint64 lines = count(c, "SELECT count(*) FROM RecipesToMenus WHERE MenuID=?", {menu});
    // Every line gets label n % 50 + 1, so generation 49 expects 50 and generation 50 wraps back
    // to 1.
    const qint64 linesOfGen = count(c, "SELECT count(*) FROM RecipesToMenus WHERE MenuID=? AND Labels=?",
                                    {menu, n % 50 + 1});
    // A whole save of generation n has 1 + n % 3 charges named "gen n #r", two shopping items with
    // Prep "gen n" and two menu lines with that label. For n = 5 that means 3 charges.
    if (billing != 1 + n % 3 || billingOfGen != billing || shopping != 2 || shoppingOfGen != 2 || lines != 2
        || linesOfGen != 2)
        return QStringLiteral("menu of generation %1: billing %2/%3, shopping %4/%5, lines %6/%7")
            .arg(n).arg(billingOfGen).arg(billing).arg(shoppingOfGen).arg(shopping).arg(linesOfGen).arg(lines);
    return {};
}

QString customerInvariant(Connection& c)
{
    // The worker writes the notes "gen n" together with 1 + n % 3 favourites, exclusions and
    // limits whose Amount is n.
    const qint64 cust = count(c, "SELECT min(CustomerID) FROM Customers");
    const int n = generationOf(value(c, "SELECT Notes FROM Customers WHERE CustomerID=?", {cust}).toString(), "gen ");
    if (n < 0)
        return "the customer's notes are gone";
    const qint64 fav = count(c, "SELECT count(*) FROM FavoriteRecipes WHERE CustomerID=?", {cust});
    const qint64 excl = count(c, "SELECT count(*) FROM ExcludeIngredients WHERE CustomerID=?", {cust});
    const qint64 limits = count(c, "SELECT count(*) FROM NutritionalParametersToCustomers WHERE CustomerID=?", {cust});
    const qint64 limitsOfGen = count(
        c, "SELECT count(*) FROM NutritionalParametersToCustomers WHERE CustomerID=? AND Amount=?", {cust, double(n)});
    // For n = 4, k is 2. Favourites and exclusions carry no generation, so only their counts are
    // checked; the limits' Amount must also equal n.
    const qint64 k = 1 + n % 3;
    if (fav != k || excl != k || limits != k || limitsOfGen != k)
        return QStringLiteral("customer of generation %1: %2 favourites, %3 exclusions, %4 limits (%5 of its generation)")
            .arg(n).arg(fav).arg(excl).arg(limits).arg(limitsOfGen);
    return {};
}

QString importInvariant(Connection& c)
{
    // Every import adds one main recipe, its sub-recipe and the ingredient
    // they use, together.
    const qint64 mains = count(c, "SELECT count(*) FROM Recipes WHERE Title='Crash Import Main'");
    const qint64 subs = count(c, "SELECT count(*) FROM Recipes WHERE Title='Crash Import Sub'");
    const qint64 spices = count(c, "SELECT count(*) FROM Ingredients WHERE Name='Crash Spice'");
    // A main counts as whole only with its three lines (the spice, the other ingredient and the
    // sub-recipe), and a sub only with its one spice line, as seeded for the export.
    const qint64 wholeMains = count(c, "SELECT count(*) FROM Recipes r WHERE Title='Crash Import Main' AND "
                                       "(SELECT count(*) FROM RecipeIngredients l WHERE l.RecipeID=r.RecipeID)=3");
    const qint64 wholeSubs = count(c, "SELECT count(*) FROM Recipes r WHERE Title='Crash Import Sub' AND "
                                      "(SELECT count(*) FROM RecipeIngredients l WHERE l.RecipeID=r.RecipeID)=1");
    // Each import adds one of each together, so the five counts stay equal; any difference means
    // an import stopped partway.
    if (mains != subs || mains != spices || wholeMains != mains || wholeSubs != subs)
        return QStringLiteral("%1 main recipes (%2 whole), %3 sub-recipes (%4 whole), %5 ingredients")
            .arg(mains).arg(wholeMains).arg(subs).arg(wholeSubs).arg(spices);
    return {};
}

// Backup and compaction never change the marker row, so they allow only "first". Restore may leave
// either backup's text.
QString keywordInvariant(Connection& c, const QStringList& allowed)
{
    const QString k = value(c, "SELECT Keyword FROM Keywords WHERE keywordID=?", {kCrashKeyword}).toString();
    if (!allowed.contains(k))
        return QStringLiteral("the marker row reads \"%1\"").arg(k);
    return {};
}

// A missing or unreadable file reads as empty, which userFilesInvariant counts as torn.
QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file the user named is there, the earlier one or the new one, whole.
QString userFilesInvariant()
{
    QStringList torn;
    for (const QString& file : crashUserFiles()) {
        const QByteArray bytes = contentOf(file);
        // PDFs have no reference copy, so they are judged by their header and the end marker after
        // trailing whitespace. Every other file must match the .ref copy taken while the folder
        // was prepared.
        const bool whole = file.endsWith(QLatin1String(".pdf"))
                               ? bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF")
                               : !bytes.isEmpty() && bytes == contentOf(file + QStringLiteral(".ref"));
        if (!whole)
            torn << QStringLiteral("%1 (%2 bytes)").arg(QFileInfo(file).fileName()).arg(bytes.size());
    }
    return torn.join(QStringLiteral(", "));
}

// Any stamp in the list passes, since a kill may land between steps of the upgrade. A file with no
// ZLInfo table passes without a check.
QString upgradeInvariant(Connection& c)
{
    // A stamp the walk knows: the file is either as it was or on its way.
    if (!c.tableNames().contains("ZLInfo"))
        return {};   // a file from before the stamps, not reached yet
    const QString stamp = value(c, "SELECT theValue FROM ZLInfo WHERE theName='version'").toString();
    static const QStringList known = {"not yet",      "1.3 build 203", "2.0 build 36", "2.0 build 37",
                                      "2.5 build 48", "2.5 build 49", versionStamp()};
    if (!known.contains(stamp))
        return QStringLiteral("the stamp reads \"%1\"").arg(stamp);
    return {};
}

} // namespace

// runCrashWorker picks a worker loop by the path's position in this list, so the order must match
// its loops array. The number caps the random kill delay in milliseconds; upgrade gets the
// longest.
const QList<CrashPath>& crashPaths()
{
    static const QList<CrashPath> paths = {
        {"recipe", 400},  {"menu", 400},    {"customer", 400},   {"import", 400},
        {"backup", 250},  {"restore", 400}, {"compaction", 250}, {"upgrade", 1500},
        {"files", 400},
    };
    return paths;
}

// The import path exports to this file once while preparing, and the worker imports the same file
// on every pass.
QString crashExportFile()
{
    return gsAppPath + QStringLiteral("/crash.zle");
}

// Positions 1 to 3 export the recipe report to the named file, position 4 prints it to a file, and
// position 0 is a recipe export.
QStringList crashUserFiles()
{
    const QString folder = gsAppPath + QStringLiteral("/named/");
    return {folder + "recipes.zle", folder + "report.txt", folder + "report.htm", folder + "report.pdf",
            folder + "printed.pdf"};
}

// Position 0 runs the recipe export with queued answers: the file name, then Yes to the overwrite
// prompt. Success is read from the title of the last message. Every other position builds the
// recipe report, points printer output at the named file through printHandler, then exports or
// prints it. The report is unloaded whether or not that succeeded.
bool writeCrashUserFile(int which, ScriptedBackend& ui)
{
    const QString file = crashUserFiles().value(which);
    if (which == 0) {
        QList<qint64> ids{100005};
        ui.fileAnswers.push_back(file);
        ui.msgAnswers.push_back(6);   // Yes to the overwrite question
        // Cleared so that the message checked below comes from this export alone.
        ui.messages.clear();
        doExportRecipes(ids);
        return !ui.messages.isEmpty() && ui.messages.last().title == QLatin1String("Export Successful");
    }
    ReportLayout* layout = generateReport(ReportNumber::RecipeDetail, QStringLiteral("100005"));
    if (!layout)
        return false;
    // The handler stays set on the backend after this call and returns true, so printing goes on
    // with the file as its output.
    ui.printHandler = [file](QPrinter& p) {
        p.setOutputFileName(file);
        return true;
    };
    const bool ok = which == 4 ? layout->printReport(true) : layout->exportReport(which == 2 ? 1 : which == 3 ? 2 : 3, file, true, false);
    unloadReport(layout->name());
    return ok;
}

// Seeds generation 0 for each path's invariant. For example, the recipe path gets "Crash 0" with 2
// + 0 % 3 = 2 lines of "gen 0", and the menu path gets one charge and a limit Amount of 0.
void prepareCrashFolder(const QString& path, ScriptedBackend& ui)
{
    // Any existing ingredient fills the seeded lines, so the data file must hold at least one.
    const qint64 ingredient = VederID().deVidur().scalar("SELECT min(IngredientID) FROM Ingredients").toLongLong();
    if (path == "recipe") {
        exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES (?, 'Crash 0', 1, 1, 4, 0)",
             {kCrashRecipe});
        for (int order : {1, 2})
            exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
                 "Preparation, OrderID) VALUES (?,?,0,1,'1',42,'gen 0',?)",
                 {kCrashRecipe, ingredient, order});
    } else if (path == "menu") {
        exec("INSERT INTO Customers (FirstName, LastName, Deleted) VALUES ('Ann', 'Crash', 0)");
        // New ids are read back with last_insert_rowid on the same shared connection, so each read
        // must follow its own insert directly.
        const qint64 cust = VederID().deVidur().scalar("SELECT last_insert_rowid()").toLongLong();
        exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES "
             "(100001, 'Roast', 1, 1, 4, 10), (100002, 'Salad', 4, 3, 4, 5)");
        exec("INSERT INTO Menus (CustomerID, \"Date\", Note, SubTotal, Tax, Total, BillingNotes, ShoppingNotes, "
             "AddedForShopping) VALUES (?, '2026-03-14 00:00:00', 'gen 0', 0, 0, 0, ' ', '', 0)",
             {cust});
        const qint64 menu = VederID().deVidur().scalar("SELECT last_insert_rowid()").toLongLong();
        exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
             "(?, 100001, 1, 1, 4, 1, 10), (?, 100002, 1, 3, 4, 1, 5)",
             {menu, menu});
        const qint64 section = VederID().deVidur().scalar("SELECT min(StoreSectionID) FROM StoreSections").toLongLong();
        for (const char* item : {"Carrots", "Onions"})
            exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, unit, Prep, usedInTitle, Amount, "
                 "include, StoreSectionID) VALUES (?, ?, '1', 'lb', 'gen 0', 'Roast', 1, -1, ?)",
                 {menu, QString::fromLatin1(item), section});
        exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'gen 0 #0', 1)", {menu});
    } else if (path == "customer") {
        exec("INSERT INTO Customers (FirstName, LastName, Notes, Deleted) VALUES ('Ann', 'Crash', 'gen 0', 0)");
        const qint64 cust = VederID().deVidur().scalar("SELECT last_insert_rowid()").toLongLong();
        const qint64 recipe = VederID().deVidur().scalar("SELECT min(RecipeID) FROM Recipes").toLongLong();
        exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, ?)", {cust, recipe});
        exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, ?)", {cust, ingredient});
        exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
             "VALUES (?, 1, '<', 0)",
             {cust});
    } else if (path == "import") {
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, Grouping) VALUES "
             "(100007, 'Crash Spice', 'Crash Spice', 100, 5, 23)");
        exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES "
             "(100005, 'Crash Import Main', 1, 1, 4, 3), (100008, 'Crash Import Sub', 1, 1, 4, 1)");
        const QVariantList lines[] = {{100005, 100007, 0, 1}, {100005, ingredient, 0, 2}, {100005, 0, 100008, 3},
                                      {100008, 100007, 0, 1}};
        for (const QVariantList& l : lines)
            exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
                 "Preparation, OrderID) VALUES (?,?,?,1.5,'1 1/2',1,'chopped',?)",
                 l);
        // The queued answer names the export's file. The worker later imports that file again and
        // again.
        ui.fileAnswers.push_back(crashExportFile());
        QList<qint64> ids{100005};
        doExportRecipes(ids);
    } else if (path == "files") {
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, Grouping) VALUES "
             "(100007, 'Crash Spice', 'Crash Spice', 100, 5, 23)");
        exec("INSERT INTO Recipes (RecipeID, Title, Directions, CategoryID, StorageID, Servings, Cost) VALUES "
             "(100005, 'Crash Files', 'Stir well.', 1, 1, 4, 3)");
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
             "Preparation, OrderID) VALUES (100005, 100007, 0, 1.5, '1 1/2', 1, 'chopped', 1)");
        // Each file once, as the earlier file a kill must leave whole; the
        // texts kept aside are what every later write writes again.
        QDir().mkpath(gsAppPath + QStringLiteral("/named"));
        for (int i = 0; i < crashUserFiles().size(); ++i) {
            writeCrashUserFile(i, ui);
            const QString file = crashUserFiles()[i];
            // Only the non-PDF files get a .ref copy, which matches how userFilesInvariant judges
            // them.
            if (!file.endsWith(QLatin1String(".pdf")))
                QFile::copy(file, file + QStringLiteral(".ref"));
        }
    } else if (path == "backup" || path == "restore" || path == "compaction") {
        exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (?, 'first')", {kCrashKeyword});
        if (path == "restore") {
            // Two backups to restore in turn: B1 holds "first", B2 "second".
            doBackup("B", true);
            exec("UPDATE Keywords SET Keyword='second' WHERE keywordID=?", {kCrashKeyword});
            doBackup("B", true);
        }
    }
    // Closes the shared environment before the worker opens the same file in its own process.
    resetVederID();
}

// Runs cycle through four older layouts, so the default four kills upgrade each layout once. The
// environment is closed first, because the file under it is deleted and rebuilt.
void beforeCrashRun(const QString& path, int run)
{
    if (path != "upgrade")
        return;
    // Each run upgrades a file of another older release.
    resetVederID();
    const QString file = gsAppPath + "/VIDUR.mdb";
    QFile::remove(file);
    createFreshDataFile(file);
    Connection c;
    c.open(file);
    switch (run % 4) {
    case 0: makeVersion25File(c); break;
    case 1: makeVersion20File(c); break;
    case 2: makeVersion13File(c); break;
    default: makeUnstampedFile(c); break;
    }
    c.close();
}

// The upgrade worker runs one check and then ends by itself. The test therefore expects neither a
// kill nor a finished write for it.
bool crashPathRepeats(const QString& path)
{
    return path != "upgrade";
}

// An unknown name returns a non-empty text, so checkFolder reports it as a torn write.
QString crashInvariant(const QString& path, Connection& c)
{
    if (path == "recipe")
        return recipeInvariant(c);
    if (path == "menu")
        return menuInvariant(c);
    if (path == "customer")
        return customerInvariant(c);
    if (path == "import")
        return importInvariant(c);
    if (path == "backup" || path == "compaction")
        return keywordInvariant(c, {"first"});
    if (path == "restore")
        return keywordInvariant(c, {"first", "second"});
    if (path == "upgrade")
        return upgradeInvariant(c);
    if (path == "files")
        return userFilesInvariant();
    return "unknown path";
}
