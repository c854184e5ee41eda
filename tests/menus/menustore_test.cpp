// The menu save without a window: the side-dish rule, what is stored, and
// that a refused or failed save writes nothing.

#include "menurows.h"
#include "menus/menustore.h"

namespace {

// Builds a menu line that always has 1 label; a cost of std::nullopt is stored as 0, as the third
// line of ANewMenuIsStoredWholeInListOrder shows.
MenuLine line(qint64 recipe, int storage, MenuLineKind kind = MenuLineKind::Entree, double servings = 4,
              std::optional<Money> cost = Money(10))
{
    MenuLine l;
    l.recipeId = recipe;
    l.storage = storage;
    l.kind = kind;
    l.servings = servings;
    l.labels = 1;
    l.cost = cost;
    return l;
}

constexpr auto Side = MenuLineKind::SideDish;

// A line's group is its storage. A side dish is refused when no entree comes before it in the same
// storage, and the result is the index of the first refused line, or -1 when there is none.
TEST(SideDishRule, ASideDishNeedsAnEntreeAboveItInItsGroup)
{
    struct Case {
        const char* what;
        QList<MenuLine> lines;
        qsizetype refused;
    };
    // Traced: in {entree in 3, side in 2} the side at index 1 has no entree in storage 2, so the
    // result is 1. In "an entree further down" the entree for storage 1 comes after the side, so
    // index 1 is still refused.
    const Case cases[] = {
        {"no lines", {}, -1},
        {"two sides under an entree", {line(1, 3), line(2, 3, Side), line(3, 3, Side)}, -1},
        {"a side first in its group", {line(1, 3), line(2, 2, Side)}, 1},
        {"a side under a side first in its group", {line(1, 3), line(2, 2, Side), line(3, 2, Side)}, 1},
        {"a side first in the list", {line(2, 3, Side), line(1, 3)}, 0},
        {"sides of the last group under its entree", {line(1, 1), line(2, 1, Side)}, -1},
        {"an entree further down does not help", {line(1, 3), line(2, 1, Side), line(3, 1)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(firstSideDishWithoutEntree(c.lines), c.refused);
    }
}

// A single trailing blank is added only when none is there, so an empty note is stored as " ".
TEST(MenuSave, BillingNotesGetOneTrailingBlank)
{
    EXPECT_EQ(storedBillingNotes("Paid"), "Paid ");
    EXPECT_EQ(storedBillingNotes("Paid "), "Paid ");
    EXPECT_EQ(storedBillingNotes(""), " ");
}

class MenuStoreTest : public MenuRowsTest {
protected:
    // Every test starts with Ann and two recipes; ann is read by menu() and by the expected rows.
    void SetUp() override
    {
        MenuRowsTest::SetUp();
        ann = addCustomer("Ann", "Smith");
        addRecipe({100001, "Roast Chicken"});
        addRecipe({100002, "Glazed Carrots", 2});
    }
    // An id of -1 stands for a menu not yet on file, and writeMenu puts the new id into menuId.
    MenuDocument menu(qint32 id = -1)
    {
        MenuDocument m;
        m.menuId = id;
        m.customerId = ann;
        m.date = QDate(2026, 12, 24);
        m.note = "new note";
        m.subTotal = Money(1234.5);
        m.tax = Money(5);
        m.total = Money(1239.5);
        m.billingNotes = "Paid";
        return m;
    }
    QStringList rows(const QString& sql, qint64 menuId) { return storedRows(sql, menuId, '/'); }
    qint64 ann = 0;
};

// Going by these tests, the first save flag asks for the lines to be written and the second for
// the shopping items.
TEST_F(MenuStoreTest, ANewMenuIsStoredWholeInListOrder)
{
    MenuDocument m = menu();
    m.billing = {{"Dinner", Money(1234.5)}, {"", Money(5)}, {"Extra", Money()}, {"", Money()}};
    m.lines = QList<MenuLine>{line(100001, 3, MenuLineKind::Entree, 6, Money(1234.5)), line(100002, 3, Side, 4),
                              line(100001, 1, MenuLineKind::Entree, 2, std::nullopt)};
    ShoppingItem flour;
    flour.name = "Flour";
    flour.amountText = "1 1/2";
    flour.unit = "cup";
    flour.usedIn = "Roast Chicken";
    flour.amount = 1.5;
    flour.sectionId = 8;
    flour.include = false;
    m.shopping = QList<ShoppingItem>{flour};

    ASSERT_EQ(writeMenu(VederID().deVidur(), m, {true, true}), MenuSaveResult::Saved);
    ASSERT_GT(m.menuId, 0);
    EXPECT_EQ(rows("SELECT CustomerID, Note, SubTotal, Tax, Total, BillingNotes FROM Menus WHERE MenuID=?", m.menuId),
              QStringList{QString::number(ann) + "/new note/1234.5/5/1239.5/Paid "});
    // The blank last row is not stored; an item without a charge and a charge without an item are.
    EXPECT_EQ(rows("SELECT ItemName, ItemCharge FROM MenuBilling WHERE MenuID=? ORDER BY ID", m.menuId),
              (QStringList{"Dinner/1234.5", "/5", "Extra/0"}));
    // Sequence keeps the list order; in the second row, Type 2 is the side dish, and the third
    // line's missing cost is stored as 0.
    EXPECT_EQ(rows("SELECT StorageID, Type, RecipeID, Servings, Labels, Cost FROM RecipesToMenus WHERE MenuID=? "
                   "ORDER BY Sequence",
                   m.menuId),
              (QStringList{"3/1/100001/6/1/1234.5", "3/2/100002/4/1/10", "1/1/100001/2/1/0"}));
    // include false is stored as 0.
    EXPECT_EQ(rows("SELECT ItemName, TextAmount, unit, usedInTitle, Amount, include, StoreSectionID FROM "
                   "MenuShoppingItems WHERE MenuID=?",
                   m.menuId),
              QStringList{"Flour/1 1/2/cup/Roast Chicken/1.5/0/8"});
}

// With both flags off, only the Menus row is updated, so the note changes while the line and
// shopping item already on file each stay at one row.
TEST_F(MenuStoreTest, UnchangedLinesAndShoppingItemsAreLeftAsTheyAre)
{
    const qint64 id = addMenu(ann, QDate(2026, 12, 24), "old note");
    addMenuLine(id, 100001, 3);
    exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, StoreSectionID) VALUES (?, 'Kept', 8)", {id});
    MenuDocument m = menu(qint32(id));
    ASSERT_EQ(writeMenu(VederID().deVidur(), m, {}), MenuSaveResult::Saved);
    EXPECT_EQ(m.menuId, id);
    EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {id}).toString(), "new note");
    EXPECT_EQ(count("RecipesToMenus", id), 1);
    EXPECT_EQ(count("MenuShoppingItems", id), 1);
}

TEST_F(MenuStoreTest, NoShoppingItemIsReadOrWrittenUnderASectionThatIsGone)
{
    const qint64 id = addMenu(ann, QDate(2026, 12, 24), "old note");
    // Section 23 is the one shown as "Other". Bulk Bin is given the next SectionOrder, so its item
    // is listed after Other's items.
    const int otherOrder = scalar("SELECT SectionOrder FROM StoreSections WHERE StoreSectionID=23").toInt();
    exec("INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) VALUES (60, 'Bulk Bin', ?)",
         {otherOrder + 1});
    exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, StoreSectionID) VALUES (?, 'Pepper', 23)", {id});
    exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, StoreSectionID) VALUES (?, 'bulk oats', 60)", {id});
    // Written by an earlier release: its section was deleted without moving it.
    exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, StoreSectionID) VALUES (?, 'Anise', 999)", {id});
    const auto listed = [](const QList<ShoppingItem>& items) {
        QStringList out;
        for (const ShoppingItem& item : items)
            out << QStringLiteral("%1/%2/%3/%4").arg(item.name).arg(item.sectionId).arg(item.sectionName).arg(item.sectionOrder);
        return out;
    };
    const QString other = QStringLiteral("/23/Other/%1").arg(otherOrder);
    MenuDocument m = menu(qint32(id));
    m.shopping = readShoppingItems(VederID().deVidur(), qint32(id));
    // Anise's section 999 does not exist, so it is read under Other. It lists before Pepper even
    // though it was inserted after it.
    EXPECT_EQ(listed(m.shopping), (QStringList{"Anise" + other, "Pepper" + other,
                                               QStringLiteral("bulk oats/60/Bulk Bin/%1").arg(otherOrder + 1)}));

    // "Bulk Bin" deleted while the menu is open: its stored item went to "Other".
    exec("DELETE FROM StoreSections WHERE StoreSectionID=60");
    // Copies what deleting a section does to stored items, while m.shopping still holds bulk oats
    // under section 60.
    exec("UPDATE MenuShoppingItems SET StoreSectionID=23 WHERE StoreSectionID=60");
    ASSERT_EQ(writeMenu(VederID().deVidur(), m, {false, true}), MenuSaveResult::Saved);
    EXPECT_EQ(rows("SELECT ItemName, StoreSectionID FROM MenuShoppingItems WHERE MenuID=? ORDER BY ItemName", id),
              (QStringList{"Anise/23", "bulk oats/23", "Pepper/23"}));
    // The save also corrects the items in memory: bulk oats now shows under Other, not under the
    // section that is gone.
    EXPECT_EQ(listed(m.shopping), (QStringList{"Anise" + other, "Pepper" + other, "bulk oats" + other}));
}

TEST_F(MenuStoreTest, ARefusedOrFailedSaveWritesNothing)
{
    const qint64 id = addMenu(ann, QDate(2026, 12, 24), "old note");
    addMenuLine(id, 100001, 3);
    exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Service', 100)", {id});

    // A side dish first in its group: refused before anything is written.
    MenuDocument m = menu(qint32(id));
    m.lines = QList<MenuLine>{line(100001, 3), line(100002, 2, Side)};
    // The side dish in storage 2 has no entree above it, so the note, billing and lines already on
    // file are left unchanged.
    EXPECT_EQ(writeMenu(VederID().deVidur(), m, {true, false}), MenuSaveResult::SideDishWithoutEntree);
    EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {id}).toString(), "old note");
    EXPECT_EQ(count("MenuBilling", id), 1);
    EXPECT_EQ(count("RecipesToMenus", id), 1);

    // A write that fails on the last step takes the earlier ones back.
    exec("CREATE TRIGGER noLines BEFORE INSERT ON RecipesToMenus BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // These lines pass the side-dish rule, so the save gets as far as the trigger.
    m.lines = QList<MenuLine>{line(100001, 3), line(100002, 3, Side)};
    EXPECT_THROW(writeMenu(VederID().deVidur(), m, {true, false}), DataError);
    EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {id}).toString(), "old note");
    EXPECT_EQ(count("MenuBilling", id), 1);
    EXPECT_EQ(count("RecipesToMenus", id), 1);

    // A menu deleted meanwhile: nothing of it is written again.
    for (const char* table : {"Menus", "RecipesToMenus", "MenuBilling"})
        exec(QStringLiteral("DELETE FROM %1 WHERE MenuID=?").arg(QLatin1String(table)), {id});
    m.billing = {{"Service", Money(100)}};
    m.shopping = {ShoppingItem{"Flour", "1", "cup", "", "Roast Chicken", 1, 8, "Baking", 1, true}};
    // NotOnFile: the Menus row is gone, so no billing, line or shopping row is written again, and
    // menuId keeps the old id.
    EXPECT_EQ(writeMenu(VederID().deVidur(), m, {true, true}), MenuSaveResult::NotOnFile);
    for (const char* table : {"Menus", "RecipesToMenus", "MenuBilling", "MenuShoppingItems"})
        EXPECT_EQ(count(table, id), 0) << table;
    EXPECT_EQ(m.menuId, id);

    // A new menu that fails keeps no id.
    MenuDocument fresh = menu();
    fresh.lines = QList<MenuLine>{line(100001, 3)};
    // The trigger is still in place, so a new menu with a line fails the same way. menuId stays
    // -1, and Menus is left empty because the only earlier menu was deleted above.
    EXPECT_THROW(writeMenu(VederID().deVidur(), fresh, {true, false}), DataError);
    EXPECT_EQ(fresh.menuId, -1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Menus").toInt(), 0);
}

} // namespace
