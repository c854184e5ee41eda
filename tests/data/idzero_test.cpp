// Id 0 names none in every join: a row another program stored with id 0 in
// Units, Cities, States, StoreSections, Categories or StorageTypes is never
// what a line, recipe, customer or shopping item holding 0 shows, and no pick
// list command offers it. Each table keeps a row that names a real row.

#include "commands_fixture.h"

namespace {

class IdZeroTest : public CommandsFixtureTest {
protected:
    void SetUp() override
    {
        CommandsFixtureTest::SetUp();
        exec("INSERT INTO Units (UnitID, UnitName, Cups, UnitType) VALUES (0,'zero unit',1000,'w')");
        exec("INSERT INTO Cities (CityID, CityName) VALUES (0,'Zeroville')");
        exec("INSERT INTO States (StateID, StateName) VALUES (0,'ZZ (Zero State)')");
        exec("INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) VALUES (0,'Zero Aisle',0)");
        exec("INSERT INTO Categories (CategoryID, Name) VALUES (0,'Zero Type')");
        exec("INSERT INTO StorageTypes (StorageID, Name) VALUES (0,'Zero Storage')");
        // Pot Roast's onions without a unit, onions without a location, Rice
        // Pilaf without type and storage, Carl without city and state, the
        // pilaf's menu line without storage, the onions bought without a section.
        exec("UPDATE RecipeIngredients SET UnitID = 0 WHERE ID = 2");
        exec("UPDATE Ingredients SET Grouping = 0 WHERE IngredientID = 2");
        exec("UPDATE Recipes SET CategoryID = 0, StorageID = 0 WHERE RecipeID = 11");
        exec("UPDATE Customers SET CityID = 0, StateID = 0, Zip = '1011' WHERE CustomerID = 2");
        exec("UPDATE RecipesToMenus SET StorageID = 0 WHERE Sequence = 2");
        exec("UPDATE MenuShoppingItems SET StoreSectionID = 0 WHERE id = 1");
    }
    // A report template with its selection rewritten, as the preparation does.
    RecordSet& selected(const QString& command, const QString& placeholder, const QString& clause)
    {
        RecordSet& r = env().rs(command);
        if (r.isOpen())
            r.close();
        r.setShape(env().command(command).shape);
        r.replaceInSource(placeholder, clause);
        r.open();
        return r;
    }
    // Every value of every column of the open record set, in one text.
    static QString everything(RecordSet& r)
    {
        QStringList out;
        for (const QString& c : columns(r))
            out << column(r, c);
        return out.join('|');
    }
};

struct ColumnCase {
    const char* command;
    QVariantList params;
    const char* column;
    QStringList values;   // in the command's row order, or sorted where it has none
    bool sorted = false;
};

TEST_F(IdZeroTest, ALineRecipeCustomerOrItemHoldingZeroShowsNoRowOfIt)
{
    const ColumnCase cases[] = {
        // The beef's real unit, the onions' none, the gravy's RECIPE.
        {"ReciIngrLookup", {10}, "Unit", {"1 oz.", "<null>", "RECIPE"}},
        {"ReciIngrLookup", {10}, "Cups", {"28.35", "<null>", "0"}},
        {"UpdRecipeNutr", {10}, "Unit", {"1 oz.", "<null>", "RECIPE"}},
        {"RecipeShoppingListCreate", {"10"}, "UnitName", {"1 oz.", "<null>", "RECIPE"}},
        // The onions' section is none: the generation puts them under Other.
        {"RecipeShoppingListCreate", {"10"}, "SectionName", {"Meat", "<null>", "<null>"}},
        {"RecipeRTFView", {}, "TypeName", {"Entree", "<null>", "Accompaniment", "Dessert"}},
        {"RecipeRTFView", {}, "StorageName", {"Freezer", "<null>", "Refrigerator", "Fresh Serve"}},
        // The type look-up lists recipes whose type is on file: 0 is none.
        {"ReciLookup", {}, "Title", {"Apple Pie", "Gravy", "Pot Roast"}, true},
        {"Favorites", {}, "Type", {"<null>", "Dessert", "Entree"}, true},
        {"CustomerReportGeneric", {}, "CityName", {"<null>", "<null>", "Springfield"}, true},
        {"CustomerReportGeneric", {}, "CSZ", {"1011", "<null>", "CA 90001"}, true},
        // Pick lists.
        {"Cities", {}, "CityName", {"Albany", "Springfield"}},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.column);
        RecordSet& r = open(c.command, c.params);
        QStringList values = column(r, c.column);
        if (c.sorted)
            values.sort();
        EXPECT_EQ(values, c.values);
        r.close();
    }

    RecordSet& states = open("States");
    EXPECT_FALSE(everything(states).contains("Zero"));
    EXPECT_TRUE(everything(states).contains("CA (California)"));
    RecordSet& finder = open("RecipeSearch", {1});
    EXPECT_FALSE(everything(finder).contains("Zero"));
    EXPECT_TRUE(everything(finder).contains("Entree"));

    // The onions' printed line names no unit; the beef's its own.
    RecordSet& view = open("RecipeRTFView");
    ASSERT_TRUE(view.find("RecipeID=10"));
    EXPECT_EQ(column(view.child("RecipeRTFViewIngredients"), "theline"),
              QStringList({"1 oz. Beef, cubed", "Onion, sliced", "RECIPE Gravy"}));

    // A stored shopping item of section 0 stands in the default section.
    RecordSet& menu = open("MenuLookup");
    ASSERT_TRUE(menu.find("MenuID=100"));
    RecordSet& items = menu.child("MenuLookupShoppingItems");
    ASSERT_TRUE(items.find("ItemName='Onions'"));
    EXPECT_EQ(items.value("SectionName").toString(), "Other");
}

TEST_F(IdZeroTest, ReportTemplatesPrintNoRowOfZero)
{
    const struct {
        const char* command;
        const char* placeholder;
        const char* clause;
        const char* shown;   // a real row's value, printed as before
    } cases[] = {
        {"rptMenuBilling", "WHERE Menus.MenuID in (-1)", "WHERE Menus.MenuID in (100,102)", "Springfield, CA 90001"},
        {"CustomerReportDetail", "FROM Customers", "FROM Customers", "Springfield"},
        {"RecipeReport", "WHERE Recipes.RecipeID in (-1)", "WHERE Recipes.RecipeID in (10,11)", "Entree"},
        {"RecipeReportList_Grouping", "WHERE Recipes.RecipeID in (-1)", "WHERE Recipes.RecipeID in (10,11)",
         "Entree"},
        {"MenuReport", "Where Menus.MenuID in (-1)", "WHERE Menus.MenuID in (100)", "Refrigerator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        RecordSet& r = selected(c.command, c.placeholder, c.clause);
        QString text = everything(r);
        // And one level of children, where the template has them.
        for (r.moveFirst(); !r.eof(); r.moveNext())
            for (const QString& name : r.childNames()) {
                RecordSet& child = r.child(name);
                text += everything(child);
                for (child.moveFirst(); !child.eof(); child.moveNext())
                    for (const QString& grand : child.childNames())
                        text += everything(child.child(grand));
            }
        EXPECT_FALSE(text.contains("Zero") || text.contains("zero unit") || text.contains("ZZ")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.shown)) << text.toStdString();
        r.close();
    }
}

} // namespace
