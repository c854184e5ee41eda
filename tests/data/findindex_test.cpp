// find("col = number") answers from a number index; it must stand on the same
// row as testing every row does (an AND of the same test takes that path).

#include "data/vederid.h"
#include "testenv.h"

namespace {

class FindIndexTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Servings repeats (0..4); Keywords holds numbers as text, some padded,
        // some not numbers at all.
        for (int id = 1; id <= 40; ++id)
            exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, Servings, Keywords, Cost) VALUES (?,?,1,?,?,1.5)",
                 {id, QStringLiteral("Dish %1").arg(id), id % 5,
                  id % 3 == 0 ? QVariant(QStringLiteral(" %1 ").arg(id % 7))
                              : id % 3 == 1 ? QVariant(QStringLiteral("%1").arg(id % 7)) : QVariant(QStringLiteral("spicy"))});
    }

    // Every start row, skip and direction: the indexed find and the full scan agree.
    static void expectSameAsScan(RecordSet& r, const QString& criteria)
    {
        const int n = r.recordCount();
        for (bool forward : {true, false})
            for (int skip : {0, 1, 3})
                for (int start = 1; start <= n; ++start) {
                    r.setAbsolutePosition(start);
                    bool a = r.find(criteria, skip, forward);
                    int pa = r.absolutePosition();
                    bool aEof = r.eof(), aBof = r.bof();
                    r.setAbsolutePosition(start);
                    bool b = r.find(criteria + " AND " + criteria, skip, forward);
                    SCOPED_TRACE(QStringLiteral("%1 start %2 skip %3 %4").arg(criteria).arg(start).arg(skip)
                                     .arg(forward ? "forward" : "back").toStdString());
                    EXPECT_EQ(a, b);
                    EXPECT_EQ(pa, r.absolutePosition());
                    EXPECT_EQ(aEof, r.eof());
                    EXPECT_EQ(aBof, r.bof());
                }
    }
};

TEST_F(FindIndexTest, AgreesWithTheScanOnKeysRepeatsAndNumbersAsText)
{
    RecordSet& r = VederID().run("Recipes");
    r.setSort("Title DESC");   // view order differs from row order
    for (const char* c : {"RecipeID=17", "RecipeID = 999", "Servings=3", "Servings = 0", "Keywords=5",
                          "Keywords=0", "Cost=1.5", "RecipeID=17.0", "Servings=True"})
        expectSameAsScan(r, c);
    r.setFilter("Servings <> 2");
    expectSameAsScan(r, "RecipeID=12");
    expectSameAsScan(r, "Keywords=3");
}

TEST_F(FindIndexTest, SeesValuesChangedAddedAndRestoredInTheBuffer)
{
    RecordSet& r = VederID().run("RecipeIngredientsTable");
    for (int k = 0; k < 3; ++k) {
        r.addNew();
        r.setValue("RecipeID", 1);
        r.setValue("Amount", k);
        r.update();
    }
    r.updateBatch();
    r.moveFirst();
    ASSERT_TRUE(r.find("Amount=2"));
    EXPECT_FALSE(r.find("Amount=7", 1));

    r.moveFirst();
    r.setValue("Amount", 7);   // pending in the batch
    r.update();
    r.moveLast();
    ASSERT_TRUE(r.find("Amount=7", 0, false));
    EXPECT_EQ(r.absolutePosition(), 1);
    EXPECT_FALSE(r.find("Amount=0", 0, false));   // that row now holds 7

    r.cancelBatch();
    r.moveFirst();
    EXPECT_FALSE(r.find("Amount=7"));
    r.moveFirst();
    EXPECT_TRUE(r.find("Amount=0"));
}

// Another cursor over the same rows deletes, adds and changes rows after this
// one has found by the index: the finds see the rows as they are now.
TEST_F(FindIndexTest, SeesRowsDeletedAddedAndChangedThroughAClone)
{
    RecordSet& r = VederID().run("Recipes");
    ASSERT_TRUE(r.find("RecipeID=30"));
    EXPECT_EQ(r.absolutePosition(), 30);
    auto other = r.clone();
    ASSERT_TRUE(other->find("RecipeID=12"));
    other->deleteRow();

    r.moveFirst();
    EXPECT_FALSE(r.find("RecipeID=12"));
    EXPECT_TRUE(r.eof());
    r.moveFirst();
    ASSERT_TRUE(r.find("RecipeID=30"));
    EXPECT_EQ(r.absolutePosition(), 29);   // one place up
    expectSameAsScan(r, "RecipeID=11");
    expectSameAsScan(r, "RecipeID=13");

    other->addNew();
    other->setValue("RecipeID", 41);
    other->setValue("Title", "Late dish");
    other->setValue("CategoryID", 1);
    other->setValue("Cost", 2);
    other->update();
    other->moveFirst();
    ASSERT_TRUE(other->find("RecipeID=5"));
    other->setValue("Servings", 77);
    other->update();

    r.moveLast();
    ASSERT_TRUE(r.find("RecipeID=41", 0, false));
    EXPECT_EQ(r.value("Title").toString(), "Late dish");
    r.moveFirst();
    ASSERT_TRUE(r.find("Servings=77"));
    EXPECT_EQ(r.value("RecipeID").toInt(), 5);
    r.setSort("Title DESC");
    expectSameAsScan(r, "RecipeID=41");
    expectSameAsScan(r, "Servings=77");
}

} // namespace
