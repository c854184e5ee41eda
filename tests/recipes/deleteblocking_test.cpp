// Which recipes block a recipe delete: only those outside the selection that
// use a selected recipe as a sub-recipe, found by one query for any selection.

#include "recipefixture.h"

#include "data/vederid.h"
#include "recipes/deleteblocking.h"

#include <sqlite3.h>

namespace {

class DeleteBlockingTest : public RecipeTest {
protected:
    void SetUp() override
    {
        RecipeTest::SetUp();
        // Pie uses Crust, Crust uses Butter Mix; Tart also uses Butter Mix.
        for (const auto& [id, title] : {std::pair{100001, "Pie"}, {100002, "Crust"}, {100003, "Butter Mix"},
                                        {100004, "Tart"}, {100005, "Plain Bread"}})
            addRecipe({id, QString::fromLatin1(title)});
        addLine(100001, 0, 1, 100002);
        addLine(100002, 0, 1, 100003);
        addLine(100004, 0, 1, 100003);
        addLine(100004, 0, 2, 100003);   // used twice, listed once
    }
    QStringList blockers(const QList<qint64>& ids)
    {
        QStringList titles;
        if (!openOutsideRecipeUsers(ids))
            return titles;
        RecordSet& sel = VederID().rsSelectQuery();
        for (sel.moveFirst(); !sel.eof(); sel.moveNext())
            titles << sel.value(QStringLiteral("Title")).toString();
        return titles;
    }
};

TEST_F(DeleteBlockingTest, OnlyUsersOutsideTheSelectionBlock)
{
    const struct { QList<qint64> ids; QStringList blockers; } cases[] = {
        {{100002}, {"Pie"}},                                  // a used sub-recipe alone
        {{100001, 100002}, {}},                               // with the recipe that uses it
        {{100002, 100003}, {"Pie", "Tart"}},                  // a chain: Pie stays and uses Crust
        {{100001, 100002, 100003}, {"Tart"}},
        {{100001, 100002, 100003, 100004}, {}},
        {{100005}, {}},
        {{100003}, {"Crust", "Tart"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringList(c.blockers).join(u',').toStdString());
        EXPECT_EQ(blockers(c.ids), c.blockers);
    }
}

TEST_F(DeleteBlockingTest, OneQueryForAnyNumberOfIds)
{
    QList<qint64> ids{100002, 100003};
    for (qint64 id = 200000; id < 250000; ++id)
        ids << id;
    int statements = 0;
    sqlite3_trace_v2(VederID().deVidur().handle(), SQLITE_TRACE_STMT,
                     [](unsigned, void* count, void*, void*) {
                         ++*static_cast<int*>(count);
                         return 0;
                     },
                     &statements);
    EXPECT_EQ(blockers(ids), (QStringList{"Pie", "Tart"}));
    sqlite3_trace_v2(VederID().deVidur().handle(), 0, nullptr, nullptr);
    EXPECT_EQ(statements, 1);
}

} // namespace
