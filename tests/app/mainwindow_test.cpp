// The main window: menus and module commands, the upcoming service dates,
// placement, the exit question and the hidden question.

#include "testenv.h"
#include "printers.h"
#include "../sharedui/captionfit.h"

#include "app/frmMain.h"
#include "sharedui/helpviewer.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "sharedui/sharedmenus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Every test's file starts with customer 1, Ann Lee, so menus added by addMenu have a name to
// show.
class MainWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        exec("INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (1, 'Ann', 'Lee')");
    }
    void TearDown() override
    {
        // Deletes whatever main window is still registered, such as one made with new and never
        // closed; deleting null does nothing.
        delete mainWindow();
        ProgramFolderTest::TearDown();
    }

    void addMenu(const QDateTime& when)
    {
        // The date is stored as text, e.g. two days ahead at midnight gives "yyyy-MM-dd 00:00:00".
        exec("INSERT INTO Menus (CustomerID, Date) VALUES (1, ?)", {when.toString("yyyy-MM-dd HH:mm:ss")});
    }
    // midnight(0) is the start of today, midnight(-1) the start of yesterday, midnight(2) two days
    // ahead.
    static QDateTime midnight(int daysFromToday) { return QDate::currentDate().addDays(daysFromToday).startOfDay(); }

    QTreeWidget* upcoming(frmMain& w) { return w.findChild<QTreeWidget*>("lvUpcoming"); }
    QLabel* none(frmMain& w) { return w.findChild<QLabel*>("lblNoUpcoming"); }
};

} // namespace

TEST_F(MainWindowTest, MenusAreCompleteAndUnbuiltCommandsDisabled)
{
    frmMain w;
    // Constructing a frmMain registers it as the main window.
    EXPECT_EQ(mainWindow(), &w);
    EXPECT_EQ(w.windowTitle(), "Zestrel");
    struct Item {
        const char* name;
        const char* caption;
        bool enabled;
    };
    const Item items[] = {
        {"mnuFileBackup", "&Backup", true}, {"mnuFileRestore", "&Restore", true},
        {"mnuFileExit", "E&xit Zestrel", true}, {"mnuCut", "Cu&t", true}, {"mnuCopy", "&Copy", true},
        {"mnuPreferences", "Pre&ferences...", true},
        {"mnuViewCustomers", "&Customers", true}, {"mnuViewMenus", "&Menus", true},
        {"mnuViewRecipes", "&Recipes", true}, {"mnuViewIngredients", "&Ingredients", true},
        {"mnuZLHelp", "Zestrel &Help", true}, {"mnuCheckforUpdates", "&Check for Updates", true},
        {"mnuGetNewRecipes", "Get New &Recipes", true}, {"mnuZLWeb", "Zestrel &Web Site", true},
        {"mnuLinkManual", "Online &Manual", true}, {"mnuAbout", "&About Zestrel", true},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.name);
        auto* a = w.findChild<QAction*>(i.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), i.caption);
        EXPECT_EQ(a->isEnabled(), i.enabled);
    }
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    // The menu bar's captions and their order must match exactly.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    for (const char* cmd : {"cmdCustomers", "cmdIngredients", "cmdMenu", "cmdRecipes"}) {
        auto* b = w.findChild<QToolButton*>(cmd);
        ASSERT_NE(b, nullptr) << cmd;
        EXPECT_TRUE(b->isEnabled()) << cmd;
    }
    for (const char* name : {"SideBar", "Label1", "Picture1", "StatusBar"})
        EXPECT_NE(w.findChild<QWidget*>(name), nullptr) << name;
    // The trailing space is part of the expected caption.
    EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(), "upcoming service dates ");
    EXPECT_EQ(none(w)->text(), "no upcoming service dates");
}

TEST_F(MainWindowTest, ModuleWindowsReachItThroughTheWindowDirectoryWhileItIsOpen)
{
    // The directory outlives main windows, so a reference left in it beforehand must be emptied
    // when a new main window is built.
    WindowDirectory& dir = windowDirectory();
    QWidget leftOver;
    dir.fCustList = &leftOver;
    auto* w = new frmMain;
    EXPECT_EQ(dir.mainWindow, w);
    // Reading through the new window shows fCustList empty, even though the directory held
    // leftOver before.
    EXPECT_FALSE(w->fCustList);   // every reference starts empty
    // Writing through the main window lands in the directory, so the two share the same reference.
    w->fReciList = &leftOver;
    EXPECT_EQ(dir.fReciList, &leftOver);

    // A module window's View item brings up the module the main window knows.
    QMainWindow module;
    module.setObjectName("frmTestModule");
    // addSharedMenus gives the module window the same View items; View > Recipes reaches the main
    // window through the directory and shows whatever fReciList holds.
    addSharedMenus(module.menuBar(), &module);
    auto* viewRecipes = module.findChild<QAction*>("mnuViewRecipes");
    ASSERT_NE(viewRecipes, nullptr);
    viewRecipes->trigger();
    EXPECT_TRUE(leftOver.isVisible());

    delete w;
    // Deleting the main window empties the directory, including the click handler, so shared items
    // reach nothing afterwards.
    EXPECT_FALSE(dir.mainWindow);
    EXPECT_FALSE(dir.customerDetail || dir.ingredientDetail || dir.RecipeDetail || dir.MenuDetail);
    EXPECT_FALSE(dir.mnuViewRecipes_Click);
    leftOver.hide();
    viewRecipes->trigger();   // reaches nothing once the main window has gone
    EXPECT_FALSE(leftOver.isVisible());
    // Cleared so the directory does not keep pointing at a stack widget after the test.
    dir.fReciList = nullptr;
}

TEST_F(MainWindowTest, UpcomingListShowsFourMenusAndMore)
{
    struct Case {
        int menus;
        int items;
        bool more;
    };
    // Zero menus hides the list; four show four rows; five or more show four menus plus a
    // "more..." row, so the list never passes five rows.
    const Case cases[] = {{0, 0, false}, {4, 4, false}, {5, 5, true}, {9, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menus);
        exec("DELETE FROM Menus");
        // One menu per day, starting tomorrow at midnight.
        for (int i = 0; i < c.menus; ++i)
            addMenu(midnight(i + 1));
        frmMain w;
        w.formActivate();
        EXPECT_EQ(upcoming(w)->topLevelItemCount(), c.items);
        EXPECT_EQ(upcoming(w)->isHidden(), c.menus == 0);
        EXPECT_EQ(none(w)->isHidden(), c.menus > 0);
        // The recordset the list is filled from holds at most five rows; the fifth only tells
        // whether "more..." appears.
        EXPECT_LE(VederID().rs("MenuUpcoming").recordCount(), 5);
        EXPECT_TRUE(upcoming(w)->selectedItems().isEmpty());
        for (int i = 0; i < std::min(c.items, 4); ++i) {
            QTreeWidgetItem* item = upcoming(w)->topLevelItem(i);
            EXPECT_TRUE(item->font(0).bold());
            EXPECT_EQ(item->text(1), "Ann Lee");
            // Each menu row's user data ends in 'M'; the "more..." row carries "New" instead.
            EXPECT_TRUE(item->data(0, Qt::UserRole).toString().endsWith('M'));
        }
        if (c.more) {
            QTreeWidgetItem* more = upcoming(w)->topLevelItem(4);
            EXPECT_EQ(more->text(1), "more...");
            // The "more..." row's date column is a single space, not empty.
            EXPECT_EQ(more->text(0), " ");
            EXPECT_EQ(more->data(0, Qt::UserRole).toString(), "New");
        }
    }
}

TEST_F(MainWindowTest, UpcomingMeansWithinTheLastDayAndIsRequeriedOnActivation)
{
    // Midnight today counts as upcoming and midnight yesterday does not, so one row is expected.
    addMenu(midnight(0));
    addMenu(midnight(-1));
    frmMain w;
    w.formActivate();
    ASSERT_EQ(upcoming(w)->topLevelItemCount(), 1);
    // The date column uses the current locale's short date format.
    EXPECT_EQ(upcoming(w)->topLevelItem(0)->text(0), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));

    addMenu(midnight(2));
    // Each activation reads the menus again, picking up the one added since.
    w.formActivate();
    EXPECT_EQ(upcoming(w)->topLevelItemCount(), 2);
}

// Activation comes again and again: a list that cannot be read is said in
// its caption and logged once, with no box, until it can be read again.
TEST_F(MainWindowTest, UpcomingMenusNotReadAreCaptionedNotBoxed)
{
    addMenu(midnight(1));
    frmMain w;
    // Renaming the table makes the read fail without touching the window.
    exec("ALTER TABLE Menus RENAME TO Away");
    w.formActivate();
    // Two activations, yet the log is expected to hold the message once and no box to appear.
    w.formActivate();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_FALSE(upcoming(w)->isVisibleTo(&w));
    EXPECT_TRUE(none(w)->isVisibleTo(&w));
    EXPECT_EQ(none(w)->text(), "The upcoming menus could not be read.");
    QFile log(path("ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The message is counted in ZLLog.txt in the program folder.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count("The upcoming menus could not be read."), 1);

    // With the table back, the next activation shows the list again; emptying Menus then brings
    // back the normal caption.
    exec("ALTER TABLE Away RENAME TO Menus");
    w.formActivate();
    EXPECT_EQ(upcoming(w)->topLevelItemCount(), 1);
    EXPECT_TRUE(upcoming(w)->isVisibleTo(&w));
    exec("DELETE FROM Menus");
    w.formActivate();
    EXPECT_EQ(none(w)->text(), "no upcoming service dates");
}

TEST_F(MainWindowTest, DoubleClickWhileAMenuIsOpenOnlyWarns)
{
    addMenu(midnight(1));
    frmMain w;
    w.formActivate();
    QWidget planner;
    // Any widget in fMenu counts as an open menu window, so the double-click only warns.
    w.fMenu = &planner;
    upcoming(w)->setCurrentItem(upcoming(w)->topLevelItem(0));
    w.lvUpcoming_DblClick();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.front().prompt, "There is currently a Menu already open.  Close the menu window first.");
    EXPECT_EQ(ui->messages.front().title, "Zestrel");
}

TEST_F(MainWindowTest, PlacementIsWrittenOnCloseAndReadOnOpen)
{
    {
        QPointer<frmMain> w = new frmMain;
        // 720x480 lies above the smallest size, so the window keeps it as given.
        w->setGeometry(40, 50, 720, 480);   // above its smallest size
        w->show();
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(ui->messages.isEmpty());   // nothing else open: no question
    }
    // Values are written as "True"/"False" and numeric strings; the size goes under Main2Width and
    // Main2Height, and MainWidth is never written.
    EXPECT_EQ(ui->settings.value("Settings/MainMax"), "False");
    EXPECT_EQ(ui->settings.value("Settings/Main2Width"), "720");
    EXPECT_EQ(ui->settings.value("Settings/Main2Height"), "480");
    EXPECT_TRUE(ui->settings.contains("Settings/MainLeft"));
    EXPECT_FALSE(ui->settings.contains("Settings/MainWidth"));

    {
        QPointer<frmMain> w = new frmMain;
        // The next window reads 720x480 back when it is constructed, before it is shown.
        EXPECT_EQ(w->size(), QSize(720, 480));
        w->showMaximized();
        EXPECT_TRUE(w->close());
    }
    EXPECT_EQ(ui->settings.value("Settings/MainMax"), "True");
    // Closing while maximized still keeps the normal width, 720, not the maximized one.
    EXPECT_EQ(ui->settings.value("Settings/Main2Width"), "720");

    frmMain again;
    // MainMax "True" makes the next window start maximized.
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
}

TEST_F(MainWindowTest, ExitAsksWhenOtherWindowsAreOpen)
{
    QPointer<frmMain> w = new frmMain;
    w->show();
    QPointer<QWidget> list = new QWidget;
    list->setObjectName("frmReciList");
    list->setAttribute(Qt::WA_DeleteOnClose);
    // A registered list makes the exit ask first.
    w->fReciList = list;

    // Answers are consumed in order; vbNo keeps everything open and saves nothing, so MainMax is
    // still absent.
    ui->msgAnswers.push_back(vbNo);
    w->mnuFileExit_Click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.front().title, "Query: Zestrel");
    EXPECT_EQ(ui->messages.front().prompt,
              "This will close all open windows.\r\rAre you sure you wish to exit Zestrel?");
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(ui->settings.contains("Settings/MainMax"));

    ui->msgAnswers.push_back(vbYes);
    w->mnuFileExit_Click();
    // With vbYes the window closes and writes its placement; w may already be null here.
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_TRUE(ui->settings.contains("Settings/MainMax"));
    // The list has WA_DeleteOnClose, so flushing deferred deletes removes it and its QPointer
    // reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
}

// A window that keeps itself open (a text it refused, a question answered
// Cancel) stops the exit and comes to the front.
TEST_F(MainWindowTest, AWindowThatStaysOpenStopsTheExitAndComesToTheFront)
{
    class Keeping : public QWidget {
    protected:
        // Ignoring every close event keeps this window open whatever the exit does.
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    QPointer<frmMain> w = new frmMain;
    w->show();
    auto* planner = new Keeping;
    planner->setObjectName("frmMenu");
    planner->show();
    w->activateWindow();
    QApplication::processEvents();
    // The main window starts active, so the final check shows that the refusing window was raised.
    ASSERT_EQ(QApplication::activeWindow(), w.data());

    ui->msgAnswers.push_back(vbYes);
    w->mnuFileExit_Click();
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(planner->isVisible());
    // The exit is abandoned: both windows stay, and the one that refused to close comes to the
    // front.
    EXPECT_EQ(QApplication::activeWindow(), planner);
    // Deleted by hand, since it never accepts a close.
    delete planner;
}

TEST_F(MainWindowTest, HiddenQuestionOpensCreditsOnlyForTheWord)
{
    frmMain w;
    struct Case {
        QVariant answer;
        QString word;   // empty: the default word
        bool credits;
    };
    // "Paprika" passes with no word set; "pepper" and a null answer do not; "Saffron" passes
    // against "saffron", so the word is compared without regard to case.
    const Case cases[] = {
        {"Paprika", "", true}, {"pepper", "", false}, {QVariant(), "", false}, {"Saffron", "saffron", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toString().toStdString());
        // Removed each round so a word set by an earlier case does not carry over.
        ui->settings.remove("Settings/EasterEggAnswer");
        if (!c.word.isEmpty())
            ui->settings.insert("Settings/EasterEggAnswer", c.word);
        ui->modalsShown.clear();
        // One queued answer for the input box each click opens.
        ui->inputAnswers.push_back(c.answer);
        w.Picture1_Click();
        EXPECT_EQ(ui->modalsShown.contains("frmEasterEgg"), c.credits);
    }
}

TEST_F(MainWindowTest, ClipboardItemsDoNothingHere)
{
    frmMain w;
    w.show();
    QApplication::clipboard()->clear();
    auto* paste = w.findChild<QAction*>("mnuPaste");
    // Paste is enabled by hand: had the items reached the shared clipboard commands, Paste would
    // have been disabled for the empty clipboard.
    paste->setEnabled(true);
    for (const char* item : {"mnuCut", "mnuCopy", "mnuPaste"})
        w.findChild<QAction*>(item)->trigger();
    // The shared commands would have disabled Paste for an empty clipboard.
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

TEST_F(MainWindowTest, ViewBringsEachModuleListToTheFrontWithItsHelp)
{
    auto* main = new frmMain;
    main->show();
    struct Module {
        const char* item;
        const char* window;
        int help;
    };
    // Each module list with the help topic its Help item opens.
    const Module modules[] = {{"mnuViewCustomers", "frmCustList", 11100}, {"mnuViewMenus", "frmMenuList", 12100},
                              {"mnuViewRecipes", "frmReciList", 13100}, {"mnuViewIngredients", "frmIngrList", 14100}};
    // The first round opens each list; the second finds it open and only brings it up.
    for (int round = 0; round < 2; ++round) {   // opening, then bringing up the open list
        for (const Module& m : modules) {
            SCOPED_TRACE(m.window);
            // The main window is made active before each trigger, so the active window afterwards
            // is the one the item raised.
            QApplication::setActiveWindow(main);
            main->findChild<QAction*>(m.item)->trigger();
            QApplication::processEvents();
            QWidget* list = QApplication::activeWindow();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->objectName(), m.window);
            // Help from the list's own menu opens the shared viewer on that list's topic.
            list->findChild<QAction*>("mnuZLHelp")->trigger();
            ASSERT_NE(HelpViewer::instance(), nullptr);
            EXPECT_EQ(HelpViewer::instance()->topic(), m.help);
            HelpViewer::instance()->close();
        }
    }
    // The module windows go before the data file does.
    QList<QPointer<QWidget>> windows;
    // Gathers every other parentless top-level window and deletes it while the data file is still
    // open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && !w->parentWidget())
            windows << w;
    // QPointer makes a window already deleted along with an earlier one read null, and deleting
    // null does nothing.
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// At its opening size and at its smallest, every caption of the main window is
// whole and inside its edges: the welcome title, the upcoming list and its
// headings, the side bar and the status bar. The smallest size is never
// below the one the window has always had.
TEST_F(MainWindowTest, CaptionsAreWholeAtItsOpeningAndSmallestSizes)
{
    struct Case {
        const char* size;
        bool smallest;
        bool upcoming;
    };
    const Case cases[] = {
        {"opening size, nothing upcoming", false, false},
        {"opening size, a menu upcoming", false, true},
        {"smallest size, nothing upcoming", true, false},
        {"smallest size, a menu upcoming", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        exec("DELETE FROM Menus");
        if (c.upcoming)
            addMenu(midnight(2));
        frmMain w;
        w.show();
        QApplication::processEvents();
        // 608x383 is the floor; the window may set a larger minimum.
        EXPECT_GE(w.minimumWidth(), 608);
        EXPECT_GE(w.minimumHeight(), 383);
        if (c.smallest)
            w.resize(1, 1);   // as far as the window lets it go
        QApplication::processEvents();
        EXPECT_EQ(upcoming(w)->isVisible(), c.upcoming);
        if (c.smallest)
            EXPECT_EQ(w.size(), w.minimumSize());
        // cutCaptions lists every caption that is cut or outside the window's edges; the list must
        // be empty.
        const QStringList cut = captionfit::cutCaptions(&w);
        EXPECT_TRUE(cut.isEmpty()) << w.width() << "x" << w.height() << ": " << cut.join("; ").toStdString();
    }
}
