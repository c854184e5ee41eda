/*
 * Seeds the open data file with a sample customer, their favourites, exclusions, nutrition limits
 * and two menus, then drives the main window through each module's list and detail window and two
 * modal dialogs, handing every view to a visit callback together with a name. visitWindow splits a
 * window into its tabs, recursively, and names each view after the window and the slugged tab
 * texts. All queries go through the data environment's one connection, and the modal dialogs are
 * reached through handlers set on the scripted backend just before the click that opens them and
 * removed right after. addHelpSample must run first, since the tour opens its rows by id.
 */
#include "tools/helptour.h"

#include "app/frmMain.h"
#include "data/vederid.h"
#include "platform/backend.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QWidget>

namespace {

using Visit = std::function<void(QWidget*, const QString&)>;

// A fresh VederID on each call, all reaching the same data environment's connection, which every
// query in this file shares.
Connection& db()
{
    return VederID().deVidur();
}

// The rowid of the most recent insert on this connection, so it must be read right after the
// insert whose id is wanted.
qint64 lastId()
{
    return db().scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

// The id of the first row whose name matches, or the table's lowest id.
qint32 idNamed(const char* table, const char* idColumn, const char* nameColumn, const QString& name)
{
    // ORDER BY makes the lowest matching id win when a name repeats. Table and column names are
    // pasted into the text, so only literal names are passed here.
    const QVariant found = db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3=? ORDER BY %1")
                                           .arg(QLatin1String(idColumn), QLatin1String(table), QLatin1String(nameColumn)),
                                       {name});
    // With no match the lowest id stands in; for example, a catalogue without "walnuts" excludes
    // its lowest IngredientID. An empty table gives NULL, which reads as 0.
    if (found.isValid() && !found.isNull())
        return found.toInt();
    return db().scalar(QStringLiteral("SELECT min(%1) FROM %2").arg(QLatin1String(idColumn), QLatin1String(table))).toInt();
}

// Two passes, so that events posted by handlers in the first pass also run before a picture is
// taken.
void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// Turns a caption into a name part. For example, "&Nutrition Facts" loses its access-key sign,
// becomes "nutrition facts", then "nutrition-facts". Any run of other characters, accents
// included, becomes one dash, and dashes at either end are cut. A caption of signs only gives an
// empty text.
QString slug(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.toLower().replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    while (text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('-')))
        text.chop(1);
    return text;
}

// Starts from the parent, so a tab set is never its own enclosing one.
QTabWidget* enclosingTabs(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p))
            return t;
    return nullptr;
}

// Each tab in turn, starting after the one shown, so that every tab is
// reached by a change of tab; nested tab sets inside each tab likewise.
void visitTabs(QWidget* window, QTabWidget* tabs, const QString& base, const Visit& visit)
{
    // Starting after the current tab and wrapping around, the shown tab comes last. For example,
    // with 3 tabs and tab 1 current, the order is 2, 0, 1. An empty tab set has a count of 0, so
    // the loop never runs; its index of -1 is clamped to 0.
    const int n = tabs->count();
    const int start = qMax(0, tabs->currentIndex());
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        tabs->setCurrentIndex(i);
        settle();
        const QString name = base + QLatin1Char('-') + slug(tabs->tabText(i));
        // A tab holding tab sets of its own is visited through them.
        bool nested = false;
        // findChildren searches all descendants; keeping only sets whose nearest tab ancestor is
        // this one leaves deeper sets to the recursive call. A tab that holds tab sets gets no
        // picture of its own.
        for (QTabWidget* inner : tabs->widget(i)->findChildren<QTabWidget*>())
            if (enclosingTabs(inner) == tabs) {
                visitTabs(window, inner, name, visit);
                nested = true;
            }
        if (!nested)
            visit(window, name);
    }
}

// A window that failed to open is null and is skipped. Only outermost tab sets are walked; a
// window without tabs is visited whole.
void visitWindow(QWidget* window, const QString& name, const Visit& visit)
{
    if (!window)
        return;
    settle();
    bool tabbed = false;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (!enclosingTabs(tabs)) {
            visitTabs(window, tabs, name, visit);
            tabbed = true;
        }
    if (!tabbed)
        visit(window, name);
}

// Tolerates a null window, so the tour goes on when a window never opened.
void closeWindow(QWidget* window)
{
    if (window)
        window->close();
    settle();
}

// A button missing under that object name means nothing is clicked, but pending events still run.
void click(QWidget* window, const char* name)
{
    if (auto* b = window->findChild<QAbstractButton*>(QLatin1String(name)))
        b->click();
    settle();
}

} // namespace

// The recipe and ingredient are picked by name, falling back to each table's lowest id.
HelpSample addHelpSample()
{
    HelpSample s;
    s.recipe = idNamed("Recipes", "RecipeID", "Title", QStringLiteral("Lemon Herb Chicken Breasts"));
    s.ingredient = idNamed("Ingredients", "IngredientID", "Name", QStringLiteral("carrot"));

    db().execute(QStringLiteral("INSERT INTO Cities (CityName) VALUES ('Portland')"));
    // Taken before the next insert replaces it.
    const qint64 city = lastId();
    // The state is matched by its name's leading "OR " rather than by id.
    const QVariant state = db().scalar(QStringLiteral("SELECT StateID FROM States WHERE StateName LIKE 'OR %'"));
    db().execute(QStringLiteral("INSERT INTO Customers (FirstName, LastName, MiddleInitial, Address, CityID, StateID, "
                                "Zip, HomePhone, MobilePhone, E_mail, Notes) VALUES ('Margaret', 'Olsen', 'J', "
                                "'1428 Alder Street', ?, ?, '97205', '(503) 555-0142', '(503) 555-0187', "
                                "'margaret.olsen@example.com', 'Allergic to tree nuts. Prefers fish on Fridays. "
                                "Leave deliveries with the neighbor at 1430 when nobody answers.')"),
                 {city, state});
    s.customer = static_cast<qint32>(lastId());
    // Two more customers, so the list shows several rows.
    db().execute(QStringLiteral("INSERT INTO Customers (FirstName, LastName, HomePhone) VALUES "
                                "('David', 'Brennan', '(503) 555-0199'), ('Ruth', 'Castillo', '(503) 555-0110')"));

    for (const char* title : {"Lemon Garlic Salmon", "Chicken Noodle Soup", "Garlic Mashed Potatoes"})
        db().execute(QStringLiteral("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?,?)"),
                     {s.customer, idNamed("Recipes", "RecipeID", "Title", QLatin1String(title))});
    db().execute(QStringLiteral("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?,?)"),
                 {s.customer, idNamed("Ingredients", "IngredientID", "Name", QStringLiteral("walnuts"))});
    // Two nutrition-limit rows for the sample customer, tied to parameter ids 8 and 1.
    db().execute(QStringLiteral("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, "
                                "Comparison, Amount) VALUES (?, 8, '>', 800), (?, 1, '>', 650)"),
                 {s.customer, s.customer});

    // The next service dates, so the main window lists them.
    const QDate date = QDate::currentDate().addDays(3);
    // The menu's date is stored as text in this layout, at midnight three days from today.
    const QString when = date.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    db().execute(QStringLiteral("INSERT INTO Menus (CustomerID, Date, Note, SubTotal, Tax, Total, BillingNotes, "
                                "ShoppingNotes) VALUES (?, ?, 'Deliver before noon; key under the planter.', 185, "
                                "14.8, 199.8, 'Thank you! Payment is due within 14 days.', "
                                "'Buy the salmon on the morning of the service.')"),
                 {s.customer, when});
    s.menu = static_cast<qint32>(lastId());
    struct Line {
        const char* title;
        int type, storage;
        double servings;
        int labels;
    };
    // In storage order (fresh serve, refrigerator, freezer), as the planner keeps them.
    const Line lines[] = {
        {"Lemon Garlic Salmon", 1, 3, 2, 1},        {"Lemon Herb Chicken Breasts", 1, 2, 4, 2},
        {"Garlic Mashed Potatoes", 2, 2, 4, 2},     {"Honey Glazed Carrots", 2, 2, 4, 2},
        {"Chicken Noodle Soup", 1, 1, 6, 3},
    };
    // Each line's cost is the recipe's cost scaled to the menu's servings. For example, a recipe
    // costing 12 for 6 servings, put on the menu for 4, costs round(12 × 4 / 6, 2) = 8.
    for (const Line& l : lines) {
        const qint32 recipe = idNamed("Recipes", "RecipeID", "Title", QLatin1String(l.title));
        db().execute(QStringLiteral("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, "
                                    "Cost) SELECT ?, RecipeID, ?, ?, ?, ?, round(Cost * ? / Servings, 2) FROM Recipes "
                                    "WHERE RecipeID=?"),
                     {s.menu, l.type, l.storage, l.servings, l.labels, l.servings, recipe});
    }
    db().execute(QStringLiteral("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Cook and deliver "
                                "five dishes', 150), (?, 'Groceries', 35)"),
                 {s.menu, s.menu});
    struct Item {
        const char* name;
        const char* amount;
        const char* unit;
        const char* prep;
        const char* usedIn;
        int section;
    };
    const Item items[] = {
        {"chicken breasts", "4", "", "boneless", "Lemon Herb Chicken Breasts", 5},
        {"salmon fillets", "2", "", "", "Lemon Garlic Salmon", 6},
        {"potatoes", "2", "pounds", "peeled", "Garlic Mashed Potatoes", 2},
        {"carrots", "1", "pound", "sliced", "Honey Glazed Carrots", 2},
        {"lemons", "2", "", "juiced", "Lemon Herb Chicken Breasts", 1},
        {"egg noodles", "4", "ounces", "", "Chicken Noodle Soup", 18},
    };
    // Amount is the text amount read as a number, so "2" becomes 2.0; every row sets the include
    // column to -1.
    for (const Item& i : items)
        db().execute(QStringLiteral("INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, Amount, Prep, "
                                    "include, unit, usedInTitle, StoreSectionID) VALUES (?,?,?,?,?,-1,?,?,?)"),
                     {s.menu, QLatin1String(i.name), QLatin1String(i.amount), QString::fromLatin1(i.amount).toDouble(),
                      QLatin1String(i.prep), QLatin1String(i.unit), QLatin1String(i.usedIn), i.section});
    // A second, empty menu a week after the first.
    db().execute(QStringLiteral("INSERT INTO Menus (CustomerID, Date, SubTotal, Tax, Total) VALUES (?, ?, 0, 0, 0)"),
                 {s.customer, date.addDays(7).startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    return s;
}

// Without a scripted backend nothing is visited, because the modal dialogs below rely on its
// handlers. Each module follows one order: open the list, open the detail window for the sample
// id, visit both, then close the detail window before the list.
void tourHelpWindows(const HelpSample& s, const Visit& visit)
{
    auto* scripted = dynamic_cast<ScriptedBackend*>(&platform());
    if (!scripted)
        return;
    // The QPointer becomes null if the window is deleted elsewhere, and deleting null at the end
    // is harmless.
    QPointer<frmMain> main = new frmMain;
    main->show();
    settle();
    main->formActivate();
    visit(main, QStringLiteral("main"));

    main->mnuViewCustomers_Click();
    visitWindow(main->fCustList, QStringLiteral("customer-list"), visit);
    main->customerDetail(QStringLiteral("edit"), s.customer, nullptr);
    visitWindow(main->fCustDetail, QStringLiteral("customer"), visit);
    closeWindow(main->fCustDetail);
    closeWindow(main->fCustList);

    main->mnuViewMenus_Click();
    visitWindow(main->fMenuList, QStringLiteral("menu-list"), visit);
    main->MenuDetail(QStringLiteral("edit"), s.menu, nullptr);
    if (QWidget* planner = main->fMenu) {
        click(planner, "cmdSearch");   // so the results tab has recipes to show
        visitWindow(planner, QStringLiteral("menu"), visit);
    }
    closeWindow(main->fMenu);
    closeWindow(main->fMenuList);

    main->mnuViewRecipes_Click();
    visitWindow(main->fReciList, QStringLiteral("recipe-list"), visit);
    main->RecipeDetail(QStringLiteral("edit"), s.recipe, nullptr);
    if (QWidget* editor = main->fReci) {
        visitWindow(editor, QStringLiteral("recipe"), visit);
        // The handler runs with the dialog while it is open, inside the click below. It is removed
        // right after, so no later dialog of that name is caught. Capturing visit by reference
        // holds because the handler never outlives this call.
        scripted->modalHandlers[QStringLiteral("frmCostingCalculator")] = [&visit](QWidget* calc) {
            visitWindow(calc, QStringLiteral("costing-calculator"), visit);
        };
        click(editor, "cmdCostingCalculator");
        scripted->modalHandlers.remove(QStringLiteral("frmCostingCalculator"));
    }
    closeWindow(main->fReci);
    closeWindow(main->fReciList);

    main->mnuViewIngredients_Click();
    visitWindow(main->fIngrList, QStringLiteral("ingredient-list"), visit);
    main->ingredientDetail(QStringLiteral("edit"), s.ingredient, nullptr);
    visitWindow(main->fIngrDetail, QStringLiteral("ingredient"), visit);
    closeWindow(main->fIngrDetail);
    closeWindow(main->fIngrList);

    scripted->modalHandlers[QStringLiteral("frmOptions")] = [&visit](QWidget* options) {
        visitWindow(options, QStringLiteral("preferences"), visit);
    };
    // When the action is missing, nothing opens and no preferences picture is made.
    if (auto* prefs = main->findChild<QAction*>(QStringLiteral("mnuPreferences")))
        prefs->trigger();
    scripted->modalHandlers.remove(QStringLiteral("frmOptions"));
    settle();
    // The second settle runs the events that follow the window's deletion.
    delete main.data();
    settle();
}
