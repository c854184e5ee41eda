// The shared Edit, View and Help commands: clipboard on the focused field, the
// checked View item, context help by id, links, About and Preferences.

#include "testenv.h"

#include "sharedui/frmAbout.h"
#include "customers/frmCustDetail.h"
#include "customers/opencustomer.h"
#include "sharedui/windowdirectory.h"
#include "app/frmMain.h"
#include "menus/frmMenu.h"
#include "recipes/frmRecipe.h"
#include "sharedui/helpviewer.h"
#include "sharedui/sharedmenus.h"
#include "data/globals.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// A module window as the module windows build theirs: a form with a text
// field, a tab control and the shared menus.
struct ModuleWindow {
    explicit ModuleWindow(const QString& name, int contextId = 0)
    {
        w.setObjectName(name);
        w.setProperty("helpContextId", contextId);
        auto* central = new QWidget(&w);
        edit = new QLineEdit(central);
        edit->setObjectName("txtTitle");
        tabs = new QTabWidget(central);
        tabs->setObjectName("sstab");
        tabs->addTab(new QWidget, "One");
        tabs->addTab(new QWidget, "Two");
        inner = new QLineEdit(tabs->widget(0));
        w.setCentralWidget(central);
        addSharedMenus(w.menuBar(), &w);
        w.show();
        QApplication::processEvents();
    }
    QAction* action(const char* name) { return w.findChild<QAction*>(name); }
    void focus(QWidget* target)
    {
        w.activateWindow();
        target->setFocus();
        QApplication::processEvents();
    }

    QMainWindow w;
    QLineEdit* edit;
    QLineEdit* inner;
    QTabWidget* tabs;
};

class CapturingBackend : public ScriptedBackend {
public:
    bool startOk = true;
    QStringList args;
    bool startProgram(const QString& program, const QStringList& a) override
    {
        args = a;
        ScriptedBackend::startProgram(program, a);
        return startOk;
    }
};

class SharedMenusTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        delete HelpViewer::instance();
        delete mainWindow();
        ProgramFolderTest::TearDown();
    }
};

} // namespace

// Each case resets the clipboard to "old" and the field to "hello world", sets read-only as the
// case says, focuses the field and selects selLength characters from selStart before calling the
// global command, so the command must find its target through the application focus and not
// through any argument.
TEST_F(SharedMenusTest, ClipboardCommandsActOnTheFocusedField)
{
    struct Case {
        const char* what;
        void (*command)();
        bool locked;
        int selStart, selLength;
        const char* text;        // field afterwards
        const char* clipboard;   // clipboard afterwards (it starts as "old")
    };
    // Worked cases: cut of (0, 6) removes "hello " and leaves "world". Paste of (6, 5) replaces
    // "world" with the clipboard's "old", giving "hello old". Copy works on a read-only field
    // because it changes nothing, while Cut and Paste do nothing there. An empty selection leaves
    // the clipboard as it was.
    const Case cases[] = {
        {"copy", editCopy, false, 0, 5, "hello world", "hello"},
        {"copy locked", editCopy, true, 0, 5, "hello world", "hello"},
        {"copy nothing selected", editCopy, false, 0, 0, "hello world", "old"},
        {"cut", editCut, false, 0, 6, "world", "hello "},
        {"cut locked", editCut, true, 0, 5, "hello world", "old"},
        {"paste", editPaste, false, 6, 5, "hello old", "old"},
        {"paste locked", editPaste, true, 6, 5, "hello world", "old"},
    };
    ModuleWindow m("frmRecipe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QApplication::clipboard()->setText("old");
        m.edit->setText("hello world");
        m.edit->setReadOnly(c.locked);
        m.focus(m.edit);
        // Guards the premise: if the focus had not reached the field, the command would act on
        // another widget and the expectations below would fail for the wrong reason.
        ASSERT_EQ(QApplication::focusWidget(), m.edit);
        m.edit->setSelection(c.selStart, c.selLength);
        c.command();
        EXPECT_EQ(m.edit->text(), c.text);
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
    }

    // Paste follows the clipboard after Cut and Copy, even with nothing selected.
    QApplication::clipboard()->clear();
    // Paste is forced on first, so the next check shows that Copy really turns it off: with the
    // clipboard cleared and nothing selected, Copy puts nothing on the clipboard, and Paste's
    // state follows the empty clipboard.
    m.action("mnuPaste")->setEnabled(true);
    m.edit->deselect();
    m.action("mnuCopy")->trigger();
    EXPECT_FALSE(m.action("mnuPaste")->isEnabled());
    // Selecting "hel" and copying puts text on the clipboard, so Paste must come back on.
    m.edit->setSelection(0, 3);
    m.action("mnuCopy")->trigger();
    EXPECT_TRUE(m.action("mnuPaste")->isEnabled());
}

// Every View item is first set to the opposite of its expected state, so updateWindowMenus must
// actively check exactly the window's own item and uncheck the rest. frmCostingCalculator has no
// own item, so all four must end unchecked.
TEST_F(SharedMenusTest, ActivationChecksTheWindowsOwnModule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"frmRecipe", "mnuViewRecipes"},        {"frmReciList", "mnuViewRecipes"},
        {"frmIngrDetail", "mnuViewIngredients"}, {"frmIngrList", "mnuViewIngredients"},
        {"frmMenu", "mnuViewMenus"},            {"frmMenuList", "mnuViewMenus"},
        {"frmCustDetail", "mnuViewCustomers"},   {"frmCustList", "mnuViewCustomers"},
        {"frmCostingCalculator", nullptr},
    };
    // With the clipboard empty, each freshly shown window must bring up Paste disabled; the last
    // expectation in the loop checks this.
    QApplication::clipboard()->clear();
    for (const auto& [window, own] : cases) {
        SCOPED_TRACE(window);
        ModuleWindow m(window);   // shown, so its menus are updated
        for (const char* item : {"mnuViewCustomers", "mnuViewMenus", "mnuViewRecipes", "mnuViewIngredients"}) {
            // True for every item except the window's own one; with own null, true for all four.
            m.action(item)->setChecked(!own || strcmp(item, own) != 0);
            updateWindowMenus(&m.w);
            // With own null the expected value is false for every item, since the && stops before
            // strcmp.
            EXPECT_EQ(m.action(item)->isChecked(), own && strcmp(item, own) == 0) << item;
        }
        EXPECT_FALSE(m.action("mnuPaste")->isEnabled());
    }
}

TEST_F(SharedMenusTest, F1OpensThePageOfTheTabOrWindowInUse)
{
    // F1 as the window system hands it to the active window.
    auto f1 = [](QWidget* window) {
        delete HelpViewer::instance();   // it would take the activation back
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        QApplication::processEvents();
        // -1 when F1 opened no viewer, so a window without an F1 handler fails visibly rather than
        // matching topic 0.
        return HelpViewer::instance() ? HelpViewer::instance()->topic() : -1;
    };
    // Gives the focus to the first visible, enabled child that accepts Tab focus, in findChildren
    // order, and returns it, or null when the page has none.
    auto focusIn = [](QWidget* page) {
        for (QWidget* c : page->findChildren<QWidget*>())
            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
                c->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                return c;
            }
        // The cast gives both returns of the lambda the same type; a bare nullptr would deduce
        // std::nullptr_t and clash with the QWidget* returned above.
        return static_cast<QWidget*>(nullptr);
    };

    // The main window: its own page, whichever control has the focus.
    exec("INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (1, 'Ann', 'Lee')");
    exec("INSERT INTO Menus (CustomerID, Date) VALUES (1, ?)",
         {QDate::currentDate().addDays(2).startOfDay().toString("yyyy-MM-dd HH:mm:ss")});
    auto* main = new frmMain;
    main->show();
    QApplication::setActiveWindow(main);
    main->findChild<QTreeWidget*>("lvUpcoming")->setFocus();
    QApplication::processEvents();
    // The focus sits in lvUpcoming, yet the expected topic is the main window's own page.
    EXPECT_EQ(f1(main), 10000);

    // Preferences (Ctrl+K): the page of each tab, from the first one on.
    QList<int> topics;
    // Runs while the Preferences dialog is shown modally. It walks every tab of sstabOptions from
    // the first, moves the focus into that page and records F1's topic, so the list gets one entry
    // per tab, four in all.
    ui->modalHandlers["frmOptions"] = [&](QWidget* dlg) {
        auto* tabs = dlg->findChild<QTabWidget*>("sstabOptions");
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            focusIn(tabs->widget(page));
            topics << f1(dlg);
        }
    };
    // The main window must be active again for Ctrl+K to reach its shortcut.
    QApplication::setActiveWindow(main);
    QTest::keyClick(main->windowHandle(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(topics, (QList<int>{15100, 15200, 15300, 15400}));

    // The customer editor: the page of the tab shown, wherever the focus is in it.
    openCustomerDetail("edit", 1, nullptr);
    QApplication::processEvents();
    auto* cust = windowOf<frmCustDetail>(windowDirectory().fCustDetail);
    ASSERT_NE(cust, nullptr);
    auto* custTabs = cust->findChild<QTabWidget*>("SSTab1");
    // Indexed by tab position, and not ascending: tab 1 gives 11220 and tab 3 gives 11210.
    const int custIds[] = {11200, 11220, 11230, 11210, 11240};
    for (int tab = 0; tab < custTabs->count(); ++tab) {
        SCOPED_TRACE(tab);
        // The tab is changed by a click on the tab bar, as a user would do, not by
        // setCurrentIndex.
        QTest::mouseClick(custTabs->tabBar(), Qt::LeftButton, Qt::NoModifier, custTabs->tabBar()->tabRect(tab).center());
        ASSERT_NE(focusIn(custTabs->widget(tab)), nullptr);
        EXPECT_EQ(f1(cust), custIds[tab]);
        // A second F1 with the focus on the tab bar itself, outside every page, must still give
        // the page of the tab shown.
        custTabs->tabBar()->setFocus();
        EXPECT_EQ(f1(cust), custIds[tab]);
    }
    QApplication::setActiveWindow(main);
    cust->setAttribute(Qt::WA_DeleteOnClose, false);
    delete cust;

    // A window without a page of its own keeps the contents.
    int aboutTopic = -1;
    // frmAbout has no page of its own, so F1 there must open topic 0.
    ui->modalHandlers["frmAbout"] = [&](QWidget* dlg) { aboutTopic = f1(dlg); };
    showAbout();
    EXPECT_EQ(aboutTopic, 0);
}

// F1 opens the page of the tab in view wherever the focus is in the window:
// in the recipe editor's title, above its tabs; in the planner, the page of
// the innermost tab in view, from outside the inner tab control too.
TEST_F(SharedMenusTest, F1OpensThePageOfTheTabInViewWhereverTheFocusIs)
{
    auto f1 = [](QWidget* window, QWidget* focus) {
        delete HelpViewer::instance();   // it would take the activation back
        QApplication::setActiveWindow(window);
        focus->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // Checks that the focus really landed, naming the widget in the failure message, because
        // F1 is judged by where the focus is.
        EXPECT_EQ(QApplication::focusWidget(), focus) << focus->objectName().toStdString();
        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        QApplication::processEvents();
        return HelpViewer::instance() ? HelpViewer::instance()->topic() : -1;
    };
    auto showTab = [](QTabWidget* tabs, int tab) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(tab).center());
        QApplication::processEvents();
        // An ASSERT inside a lambda only returns from the lambda, so a failed click reports
        // without stopping the calling loop.
        ASSERT_EQ(tabs->currentIndex(), tab);
    };

    // The recipe row must exist so the editor can open record 100001 in edit mode.
    exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES (100001, 'Pancakes', 1, 1, 4, 2.5)");
    auto* recipe = new frmRecipe;
    recipe->psCommand = "edit";
    recipe->plEditID = 100001;
    recipe->show();
    QApplication::processEvents();
    auto* recipeTabs = recipe->findChild<QTabWidget*>("SSTab1");
    auto* title = recipe->findChild<QLineEdit*>("txtTitle");
    const int recipeIds[] = {13400, 13200, 13500, 13300};
    // Tabs are visited out of order and end back on 2, so each topic must come from the tab now
    // shown and not from the previous press, while the focus stays in txtTitle above the tabs.
    for (int tab : {2, 1, 3, 0, 2}) {
        SCOPED_TRACE(tab);
        showTab(recipeTabs, tab);
        EXPECT_EQ(f1(recipe, title), recipeIds[tab]);
    }
    recipe->setAttribute(Qt::WA_DeleteOnClose, false);
    delete recipe;

    exec("INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (1, 'Ann', 'Lee')");
    exec("INSERT INTO Menus (MenuID, CustomerID, Date) VALUES (1, 1, '2027-01-04 00:00:00')");
    auto* planner = new frmMenu;
    planner->prepare("edit", 1, nullptr);
    planner->show();
    QApplication::processEvents();
    auto* mainTabs = planner->findChild<QTabWidget*>("sstMain");
    auto* planning = planner->findChild<QTabWidget*>("sstPlanning");
    auto* lines = planner->findChild<QWidget*>("ListView1");   // on the Planning tab, beside sstPlanning
    const int planningIds[] = {12410, 12420, 12430};
    // Main tab 1 holds sstPlanning, so it is shown first to make the inner tabs visible; the focus
    // then sits in ListView1, outside the inner tab control, and must still get the inner tab's
    // page.
    showTab(mainTabs, 1);
    for (int tab = 0; tab < planning->count(); ++tab) {
        SCOPED_TRACE(tab);
        showTab(planning, tab);
        EXPECT_EQ(f1(planner, lines), planningIds[tab]);
    }
    // Entry 1 is never used below, because the Planning tab is covered by the inner tabs above;
    // the remaining tabs are checked with the focus on the main tab bar.
    const int mainIds[] = {12310, 12400, 12200, 12320};
    for (int tab : {0, 2, 3}) {
        SCOPED_TRACE(tab);
        showTab(mainTabs, tab);
        EXPECT_EQ(f1(planner, mainTabs->tabBar()), mainIds[tab]);
    }
    planner->setAttribute(Qt::WA_DeleteOnClose, false);
    delete planner;
}

TEST_F(SharedMenusTest, HelpPagesComeFromTheProgramFolder)
{
    // Without a help folder the path is empty, and the caller falls back to its own note.
    EXPECT_EQ(helpPagePath(13400), QString());   // no help folder: the built-in note
    ASSERT_TRUE(QDir(dir->path()).mkpath("help"));
    for (const char* page : {"help/index.html", "help/13400.html"}) {
        QFile f(path(page));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<p>topic</p>");
    }
    // An existing page file is returned by id; an id with no file, and id 0, fall back to
    // index.html in the same folder.
    EXPECT_EQ(helpPagePath(13400), path("help/13400.html"));
    EXPECT_EQ(helpPagePath(13500), path("help/index.html"));
    EXPECT_EQ(helpPagePath(0), path("help/index.html"));
}

TEST_F(SharedMenusTest, LinksOpenTheProductAddresses)
{
    const std::pair<void (*)(), QString> cases[] = {
        {openOnlineManual, "https://www.zestrel.example/support/manual"},
        {checkForUpdates, "https://www.zestrel.example/support/checkversion.php?version=2.6.50"},
        {openRecipeDownloads, "https://www.zestrel.example/downloads/recipes"},
        {openProductWebSite, "https://www.zestrel.example/"},
        {mailSales, "mailto:sales@zestrel.example"},
        {mailSupport, "mailto:support@zestrel.example"},
    };
    // Each command records the address it opens in ui->opened, so the last entry is the one just
    // opened.
    for (const auto& [command, address] : cases) {
        command();
        EXPECT_EQ(ui->opened.last(), address);
    }

    // The main window's Help items reach the same commands.
    frmMain* main = new frmMain;
    ui->opened.clear();
    for (const char* item : {"mnuCheckforUpdates", "mnuGetNewRecipes", "mnuZLWeb", "mnuLinkManual"})
        main->findChild<QAction*>(item)->trigger();
    // The expected order follows the trigger order above, not the order of the cases.
    EXPECT_EQ(ui->opened, (QStringList{cases[1].second, cases[2].second, cases[3].second, cases[0].second}));
}

TEST_F(SharedMenusTest, AboutShowsVersionLinksAndSystemInformation)
{
    auto backend = std::make_unique<CapturingBackend>();
    CapturingBackend* b = backend.get();
    // The capturing backend becomes ui, which owns it; b stays valid for the whole test and gives
    // access to its extra fields.
    ui = std::move(backend);
    const QString unavailable = "System Information Is Unavailable At This Time";

    frmAbout about;
    about.show();
    EXPECT_EQ(about.windowTitle(), "About Zestrel");
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), "Version 2.6 build 50");
    // The link text passed is empty, so the address opened must come from the handler and not from
    // the label.
    emit about.findChild<QLabel*>("lblSalesEmail")->linkActivated(QString());
    emit about.findChild<QLabel*>("lblSupportEmail")->linkActivated(QString());
    emit about.findChild<QLabel*>("lblZestrelWebSite")->linkActivated(QString());
    EXPECT_EQ(b->opened, (QStringList{"mailto:sales@zestrel.example", "mailto:support@zestrel.example",
                                      "https://www.zestrel.example/"}));

    auto* sysinfo = about.findChild<QPushButton*>("cmdSysinfo");
    EXPECT_EQ(sysinfo->text(), "System Info");
    // With no tool path in the settings, one "unavailable" message is shown.
    sysinfo->click();   // no tool set
    ASSERT_EQ(b->messages.size(), 1);
    EXPECT_EQ(b->messages[0].prompt, unavailable);
    EXPECT_EQ(b->messages[0].title, "Zestrel");

    // The tool's path is read from the settings under the "Settings/" group, keyed by
    // kSysInfoPathKey.
    b->settings.insert(QStringLiteral("Settings/") + kSysInfoPathKey, "/usr/bin/sysinfo-tool");
    b->startOk = false;   // set but cannot start
    sysinfo->click();
    ASSERT_EQ(b->messages.size(), 2);
    EXPECT_EQ(b->messages[1].prompt, unavailable);

    b->startOk = true;
    sysinfo->click();
    // A successful start adds no message, records the tool as started and leaves the About window
    // open.
    EXPECT_EQ(b->messages.size(), 2);
    EXPECT_EQ(b->started.last(), "/usr/bin/sysinfo-tool");
    EXPECT_TRUE(about.isVisible());

    // showAbout: a new window, shown modally and gone afterwards.
    showAbout();
    EXPECT_EQ(b->modalsShown.last(), "frmAbout");
    int abouts = 0;
    // The local about window is frmAbout too, so a count of exactly 1 shows that showAbout's own
    // window was destroyed after its modal run.
    for (QWidget* w : QApplication::topLevelWidgets())
        abouts += w->objectName() == "frmAbout";
    EXPECT_EQ(abouts, 1);
}

TEST_F(SharedMenusTest, PreferencesOpenOnTheNamedPageWithApplyDisabled)
{
    // Each page name maps to a tab index. The names are matched exactly: "Reports" is unknown and
    // the lower-case "store locations" differs only in case, and both open page 0.
    const std::pair<const char*, int> cases[] = {
        {"Chef Information", 0}, {"Recipe Categories", 1}, {"Store Locations", 2}, {"Reports", 0}, {"store locations", 0},
    };
    gsChefInfoFont = "Arial";
    for (const auto& [name, page] : cases) {
        SCOPED_TRACE(name);
        int shown = -1;
        bool apply = true;
        ui->modalHandlers["frmOptions"] = [&](QWidget* w) {
            shown = w->findChild<QTabWidget*>("sstabOptions")->currentIndex();
            apply = w->findChild<QPushButton*>("cmdApply")->isEnabled();
        };
        showPreferences(name);
        EXPECT_EQ(shown, page);
        EXPECT_FALSE(apply);
    }
    // No case may show a message box, including the unknown names.
    EXPECT_TRUE(ui->messages.isEmpty());
}
