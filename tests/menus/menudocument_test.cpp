// The open menu as values, without a window: where lines go and how they
// move between storage groups, the line a recipe is added as, the bill's
// totals, the shopping list's order and sections, and the menu store reading
// and writing it.

#include "menurows.h"
#include "menus/menudocument.h"
#include "menus/menustore.h"

#include <QLocale>

namespace {

// Builds the smallest line the placement tests need: a recipe id, a storage group and a kind, with
// every other field left at its default.
MenuLine line(qint64 recipe, int storage, MenuLineKind kind = MenuLineKind::Entree)
{
    MenuLine l;
    l.recipeId = recipe;
    l.storage = storage;
    l.kind = kind;
    return l;
}

// "recipe/storage" per line, in order.
QStringList placed(const MenuDocument& doc)
{
    QStringList out;
    for (const MenuLine& l : doc.lines)
        out << QStringLiteral("%1/%2").arg(l.recipeId).arg(l.storage);
    return out;
}

TEST(MenuDocumentLines, LinesGoToTheirGroupsInListOrder)
{
    MenuDocument doc;
    // Groups are listed Fresh Serve (3), then Refrigerator (2), then Freezer (1), whatever order
    // lines arrive in. Within a group, lines keep their adding order, so 4 follows 2.
    doc.addToGroup(line(1, kFreezer));
    doc.addToGroup(line(2, kFreshServe));
    doc.addToGroup(line(3, kRefrigerator));
    doc.addToGroup(line(4, kFreshServe));
    EXPECT_EQ(placed(doc), (QStringList{"2/3", "4/3", "3/2", "1/1"}));
    // groupEnd is one past the group's last line. Freezer ends at 4, which is the list size.
    EXPECT_EQ(doc.groupStart(kRefrigerator), 2);
    EXPECT_EQ(doc.groupEnd(kRefrigerator), 3);
    EXPECT_EQ(doc.groupEnd(kFreezer), 4);

    // A side dish below a line joins its group; at a header, the top of that group.
    EXPECT_EQ(doc.insertBelow(0, line(5, kFreezer, MenuLineKind::SideDish)), 1);
    // The Freezer group starts at index 4 here, so the side dish lands there and takes storage 1.
    EXPECT_EQ(doc.insertAtTop(kFreezer, line(6, kFreshServe, MenuLineKind::SideDish)), 4);
    EXPECT_EQ(placed(doc), (QStringList{"2/3", "5/3", "4/3", "3/2", "6/1", "1/1"}));
}

TEST(MenuDocumentLines, AnAddedSideDishFollowsTheSelectionAnEntreeItsStorage)
{
    struct Case {
        const char* what;
        MenuLine added;
        qsizetype selectedLine;
        int selectedHeader;
        qsizetype at;
        QStringList placed;
    };
    // An entree goes to the end of its storage group and ignores the selection; here the empty
    // Refrigerator group starts at index 2. With nothing selected, a side dish goes to the end of
    // the list and joins its last group, Freezer.
    const Case cases[] = {
        {"entree, a line selected", line(9, kRefrigerator), 0, 0, 2, {"2/3", "3/3", "9/2", "1/1"}},
        {"side below the line", line(9, kFreezer, MenuLineKind::SideDish), 0, 0, 1, {"2/3", "9/3", "3/3", "1/1"}},
        {"side at a header", line(9, kFreshServe, MenuLineKind::SideDish), -1, kFreezer, 2,
         {"2/3", "3/3", "9/1", "1/1"}},
        {"side, nothing selected", line(9, kFreshServe, MenuLineKind::SideDish), -1, 0, 3,
         {"2/3", "3/3", "1/1", "9/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuDocument doc;
        // Two Fresh Serve lines and one Freezer line, so the Refrigerator group is empty.
        doc.lines = {line(2, kFreshServe), line(3, kFreshServe), line(1, kFreezer)};
        EXPECT_EQ(doc.addRecipeLine(c.added, c.selectedLine, c.selectedHeader), c.at);
        EXPECT_EQ(placed(doc), c.placed);
    }
}

TEST(MenuDocumentLines, MovingPastAHeaderChangesTheGroup)
{
    MenuDocument doc;
    // moveLine returns the line's new index, or -1 when the line cannot move.
    doc.lines = {line(1, kFreshServe), line(2, kFreshServe), line(3, kFreezer)};
    EXPECT_EQ(doc.moveLine(0, -1), -1);   // the first line under FRESH SERVE
    EXPECT_EQ(doc.moveLine(2, 1), -1);    // the last row of the list
    EXPECT_EQ(doc.moveLine(0, 1), 1);     // within its group
    EXPECT_EQ(placed(doc), (QStringList{"2/3", "1/3", "3/1"}));
    EXPECT_EQ(doc.moveLine(1, 1), 1);     // past REFRIGERATOR: the top of an empty group
    EXPECT_EQ(placed(doc), (QStringList{"2/3", "1/2", "3/1"}));
    EXPECT_EQ(doc.moveLine(1, 1), 1);     // past FREEZER: above the line there
    EXPECT_EQ(placed(doc), (QStringList{"2/3", "1/1", "3/1"}));
    EXPECT_EQ(doc.moveLine(1, -1), 1);    // and back up to the end of the group above
    EXPECT_EQ(placed(doc), (QStringList{"2/3", "1/2", "3/1"}));
}

TEST(MenuDocumentLines, ARecipeIsAddedByItsCategoryStorageServingsAndCost)
{
    struct Case {
        RecipeToAdd recipe;
        MenuLineKind kind;
        int storage;
        double servings;
        std::optional<Money> cost;
    };
    // Category 1 gives an entree and category 2 a side dish. A recipe with no servings gives 0
    // servings and no cost. Every added line starts with 1 label.
    const Case cases[] = {
        {{1, "Roast", 1, 3, 4, 10}, MenuLineKind::Entree, kFreshServe, 4, Money(10)},
        {{2, "Stew", 1, 0, 6, 12}, MenuLineKind::Entree, kFreezer, 6, Money(12)},   // no such group
        {{3, "Carrots", 2, 2, 4, 3}, MenuLineKind::SideDish, kRefrigerator, 4, Money(3)},
        {{4, "Salad", QVariant(), 2, QVariant(), 8}, MenuLineKind::SideDish, kRefrigerator, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe.title.toStdString());
        const MenuLine l = lineForRecipe(c.recipe);
        EXPECT_EQ(l.recipeId, c.recipe.id);
        EXPECT_EQ(l.title, c.recipe.title);
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.storage, c.storage);
        EXPECT_EQ(l.servings, c.servings);
        EXPECT_EQ(l.labels, 1);
        EXPECT_EQ(l.cost, c.cost);
    }
}

TEST(MenuDocumentBill, ChargesAreKeptAsShownAndTheTaxAsTyped)
{
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    // asShown rounds halves away from zero, so 0.125 gives 0.13 and -0.125 gives -0.13, unlike
    // lineCost, which gives 3.12 for 3.125. 2.675 is held as a double just below 2.675, yet
    // asShown still gives 2.68.
    EXPECT_EQ(Money::asShown(0.125), Money(0.13));
    EXPECT_EQ(Money::asShown(-0.125), Money(-0.13));
    EXPECT_EQ(Money::asShown(2.675), Money(2.68));
    MenuDocument doc;
    doc.billing = {{"Dinner", Money::asShown(0.125)}, {"Extra", Money(1)}, {}};
    doc.tax = Money(1.005);
    // Subtotal is 0.13 + 1 = 1.13, and the empty charge adds nothing. The tax of 1.005 is added
    // unrounded, giving a total of 2.135 that is shown as $2.14.
    doc.totalBill();
    EXPECT_EQ(doc.subTotal.text(), "$1.13");
    EXPECT_DOUBLE_EQ(doc.total.amount(), 2.135);
    EXPECT_EQ(doc.total.text(), "$2.14");
    QLocale::setDefault(saved);
}

TEST(MenuDocumentShopping, ItemsListBySectionThenNameAndSectionsFollowTheirItems)
{
    auto item = [](const char* name, qint32 section, int order, bool include = true) {
        ShoppingItem i;
        i.name = name;
        i.sectionId = section;
        i.sectionOrder = order;
        i.include = include;
        return i;
    };
    MenuDocument doc;
    doc.shopping = {item("flour", 8, 6), item("Carrots", 2, 1, false), item("apples", 2, 1, false),
                    item("Zest", 9, 1), item("Bread", 8, 6)};
    // Items are sorted by section and then by name, ignoring case: apples comes before Carrots,
    // and the order-1 sections come before section 8 with order 6.
    doc.sortShopping();
    QStringList names;
    for (const ShoppingItem& i : doc.shopping)
        names << i.name;
    EXPECT_EQ(names, (QStringList{"apples", "Carrots", "Zest", "Bread", "flour"}));
    // A section counts as included only as its items are; both of section 2's items are excluded.
    EXPECT_FALSE(doc.sectionIncluded(2));
    EXPECT_TRUE(doc.sectionIncluded(8));
    // Sets every item of section 2. Zest, at index 2 after sorting, was already included.
    doc.setSectionIncluded(2, true);
    EXPECT_TRUE(doc.shopping[0].include && doc.shopping[1].include);
    EXPECT_TRUE(doc.shopping[2].include);
}

// Each test starts from one stored menu whose tax of 1.005 is kept unrounded and whose total of
// 113.505 is too.
class MenuDocumentStore : public MenuRowsTest {
protected:
    void SetUp() override
    {
        MenuRowsTest::SetUp();
        ann = addCustomer("Ann", "Smith");
        addRecipe({100001, "Roast Chicken", 1, 3, 10, 4});
        addRecipe({100002, "Glazed Carrots", 2, 3, 3, 4});
        menu = addMenu(ann, QDate(2030, 5, 1), "note");
        exec("UPDATE Menus SET SubTotal=112.5, Tax=1.005, Total=113.505 WHERE MenuID=?", {menu});
    }
    // Reads the menu row, its lines with their stored costs, and its bill, as a document loaded
    // for editing would be.
    MenuDocument read()
    {
        MenuDocument doc;
        EXPECT_TRUE(readMenuRow(VederID().deVidur(), qint32(menu), doc));
        doc.lines = readMenuLines(VederID().deVidur(), qint32(menu), LineCosts::AsStored);
        doc.billing = readBilling(VederID().deVidur(), qint32(menu));
        return doc;
    }
    QString stored(const QString& sql) { return scalar(sql, {menu}).toString(); }
    qint64 ann = 0, menu = 0;
};

TEST_F(MenuDocumentStore, LinesAreReadIntoTheGroupsTheirStorageMovesOnTo)
{
    // Stored out of group order: a Fresh Serve line after a Freezer one stays in Freezer.
    exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
         "(?, 100001, 1, 3, 6, 2, 15), (?, 100002, 2, NULL, NULL, NULL, 1.005), (?, 100001, 1, 1, 2.5, 1, 5), "
         "(?, 100002, 2, 3, 4, 1, 3), (?, 999999, 1, 1, 1, 1, 1)",
         {menu, menu, menu, menu, menu});
    // Read as stored, the NULL line reads back with storage 3, servings 4 and labels 0. Servings
    // of 2.5 read as 2. The line whose recipe is gone is kept with an empty title.
    const QList<MenuLine> own = readMenuLines(VederID().deVidur(), qint32(menu), LineCosts::AsStored);
    QStringList got;
    for (const MenuLine& l : own)
        got << QStringLiteral("%1/%2/%3/%4/%5/%6")
                   .arg(l.title).arg(l.storage).arg(int(l.kind)).arg(l.servings).arg(l.labels).arg(l.cost->amount());
    EXPECT_EQ(got, (QStringList{"Roast Chicken/3/1/6/2/15", "Glazed Carrots/3/2/4/0/1.005", "Roast Chicken/1/1/2/1/5",
                                "Glazed Carrots/1/2/4/1/3", "/1/1/1/1/1"}));

    // Another menu's lines are costed afresh, and one whose recipe is gone is left out.
    const QList<MenuLine> other = readMenuLines(VederID().deVidur(), qint32(menu), LineCosts::FromRecipes);
    ASSERT_EQ(other.size(), 4);
    EXPECT_EQ(other[0].cost, Money(15));
    EXPECT_EQ(other[2].cost, Money(5));   // 2 servings of 10 for 4
    EXPECT_EQ(other[1].cost, Money(3));
}

TEST_F(MenuDocumentStore, ASaveStoresTotalsAsShownAndKeepsAStoredTax)
{
    exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Service', 112.5)", {menu});
    MenuDocument doc = read();
    doc.note = "another change";
    // The total is stored as shown: 112.5 + 1.005 = 113.505, stored as 113.51. The tax stays at
    // 1.005.
    ASSERT_EQ(writeMenu(VederID().deVidur(), doc, {}), MenuSaveResult::Saved);
    EXPECT_EQ(stored("SELECT Tax FROM Menus WHERE MenuID=?"), "1.005");
    EXPECT_EQ(stored("SELECT Total FROM Menus WHERE MenuID=?"), "113.51");
    EXPECT_EQ(stored("SELECT Note FROM Menus WHERE MenuID=?"), "another change");
    EXPECT_EQ(doc.billingNotes, " ");

    // A bill that could not be read is left as stored, totals and all.
    doc.billingUnread = true;
    doc.billing.clear();
    doc.tax = Money(7);
    doc.subTotal = doc.total = Money();
    doc.lines = {line(100001, 3)};
    doc.linesUnread = true;
    // With the bill marked unread, its charge rows and the stored subtotal, tax and total are
    // kept, even though the document has no charges and a tax of 7.
    ASSERT_EQ(writeMenu(VederID().deVidur(), doc, {true, false}), MenuSaveResult::Saved);
    EXPECT_EQ(stored("SELECT group_concat(ItemName || '/' || ItemCharge) FROM MenuBilling WHERE MenuID=?"),
              "Service/112.5");
    EXPECT_EQ(stored("SELECT SubTotal || '/' || Tax || '/' || Total FROM Menus WHERE MenuID=?"), "112.5/1.005/113.51");
    EXPECT_EQ(count("RecipesToMenus", menu), 0);
}

} // namespace
