// Child record sets read the rows of their parents alone, and each parent
// gets exactly the rows, in the order, that its whole child query relates to it.

#include "commands_fixture.h"
#include "data/connection.h"
#include "data/limitedshape.h"
#include "rowsread.h"

#include <sqlite3.h>

namespace {

// Null is written as `<null>`, so a null cell never compares equal to an empty string.
QString text(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// A relation value as the relation compares it: numbers by value, text without case.
QString relationKey(const QVariant& v)
{
    // Null gets its own key, distinct from any text.
    if (v.isNull())
        return QStringLiteral("<null>");
    bool ok = false;
    // Numeric text is rewritten with 17 significant digits, so "10", "10.0" and 10 all give "10".
    // Any other text is lowercased, so "Soup" and "SOUP" relate.
    const double d = v.toString().toDouble(&ok);
    return ok ? QString::number(d, 'g', 17) : v.toString().toLower();
}

// Column names and every row of one query. `column` matches names without case and returns -1 when
// no name matches.
struct Table {
    QStringList names;
    QList<QVariantList> rows;
    int column(const QString& name) const
    {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// Every row of a child query read whole, as it was read before children
// followed their parents.
Table wholeQuery(const QString& sql, const QVariantList& params)
{
    // Prepares the child SQL directly on the SQLite handle, outside RecordSet, so the child rows
    // come from the query as written. Only as many parameters are bound as the statement has
    // placeholders; extra ones are ignored.
    sqlite3* db = VederID().deVidur().handle();
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db, utf8.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    for (int i = 0; i < sqlite3_bind_parameter_count(st) && i < params.size(); ++i)
        bindValue(st, i + 1, params[i]);
    Table t;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        t.names << QString::fromUtf8(sqlite3_column_name(st, i));
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList row;
        for (int i = 0; i < t.names.size(); ++i)
            row << columnValue(st, i);
        t.rows << row;
    }
    sqlite3_finalize(st);
    return t;
}

// The parent rows' children, and theirs, against the whole child queries.
void expectChildrenOfWholeQueries(RecordSet& parent, const ShapeSpec& shape, const QVariantList& params, int* compared)
{
    // With no parent rows, nothing is moved or compared.
    if (parent.recordCount() == 0)
        return;
    for (parent.moveFirst(); !parent.eof(); parent.moveNext()) {
        for (const ShapeChild& c : shape.children) {
            SCOPED_TRACE(c.name.toStdString());
            // The whole child query is re-read for every parent row. The expected rows are those
            // whose child columns equal the parent's columns under `relationKey`, kept in the
            // query's own order.
            const Table whole = wholeQuery(c.shape.sql, params);
            QStringList expected;
            for (const QVariantList& row : whole.rows) {
                bool related = true;
                // With several relation columns, all must match.
                for (int k = 0; k < c.parentColumns.size(); ++k)
                    related = related && relationKey(row[whole.column(c.childColumns[k])])
                                             == relationKey(parent.value(c.parentColumns[k]));
                if (!related)
                    continue;
                QStringList cells;
                for (const QVariant& v : row)
                    cells << text(v);
                expected << cells.join(QLatin1Char('|'));
            }
            RecordSet& kids = parent.child(c.name);
            QStringList names;
            for (int i = 0; i < kids.fieldCount(); ++i)
                names << kids.fieldName(i);
            // Column names are checked too, so the child set exposes the same columns in the same
            // order as the whole query.
            EXPECT_EQ(names, whole.names);
            QStringList got;
            if (kids.recordCount() > 0)
                for (kids.moveFirst(); !kids.eof(); kids.moveNext()) {
                    QStringList cells;
                    for (int i = 0; i < kids.fieldCount(); ++i)
                        cells << text(kids.value(i));
                    got << cells.join(QLatin1Char('|'));
                }
            EXPECT_EQ(got, expected);
            *compared += int(got.size());
            // Recursion checks grandchildren against their own whole queries, row by row of
            // `kids`.
            expectChildrenOfWholeQueries(kids, c.shape, params, compared);
        }
    }
}

class ShapedChildrenTest : public CommandsFixtureTest {};

TEST_F(ShapedChildrenTest, EachParentGetsTheRowsItsWholeChildQueryRelatesToIt)
{
    // These two bound parameters are the range passed to the two history groupings; every other
    // case binds none.
    const QVariantList dates{QStringLiteral("2000-01-01 00:00:00"), QStringLiteral("2100-01-01 00:00:00")};
    const struct {
        const char* command;
        QVariantList params;
    } cases[] = {
        {"RecipeRTFView", {}}, {"Ingredients", {}}, {"CustomerDetail", {}}, {"MenuLookup", {}},
        {"MenuReport", {}}, {"MenuReportNutrition", {}}, {"MenuReportCost", {}}, {"rptMenuBilling", {}},
        {"MenuReportProduction", {}}, {"MenuReportShopping", {}}, {"RecipeReport", {}}, {"RecipeReportDetail", {}},
        {"RecipeReportScaled", {}}, {"RecipeReportList_Grouping", {}}, {"CustomerReportDetail", {}},
        {"CustomerReportMenuHistory_Grouping", dates}, {"CustomerReportRecipeHistory_Grouping", dates},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        RecordSet& r = env().rs(c.command);
        if (r.isOpen())
            r.close();
        // The shape is set again from the command before each open, then the `in (-1)` selection
        // is widened.
        r.setShape(env().command(c.command).shape);
        // Report templates select recipes 10 and 13 or menus 100 and 102.
        r.replaceInSource(QStringLiteral("in (-1)"), QStringLiteral("in (10,13,100,102)"));
        r.open(c.params);
        int compared = 0;
        expectChildrenOfWholeQueries(r, r.shape(), c.params, &compared);
        // Fails when no child row was compared, so an empty report cannot pass vacuously.
        EXPECT_GT(compared, 0);
        r.close();
    }
}

TEST_F(ShapedChildrenTest, ChildQueriesReadOnlyTheRowsOfTheParentsRead)
{
    // Recipe 10 has three lines of the six; menu 100 three lines of six.
    struct Case {
        const char* command;
        const char* selection;
        const char* childTable;
        int rows;
    } cases[] = {
        {"RecipeReportDetail", "in (10)", "recipeingredients", 3},
        {"RecipeReport", "in (10)", "RecipeIngredients", 3},
        {"MenuReportCost", "in (100)", "RecipesToMenus", 3},
        {"rptMenuBilling", "in (102)", "MenuBilling", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        RecordSet& r = env().rs(c.command);
        if (r.isOpen())
            r.close();
        r.setShape(env().command(c.command).shape);
        r.replaceInSource(QStringLiteral("in (-1)"), QLatin1String(c.selection));
        // Constructed before `open`, so it counts the reads the open makes.
        RowsRead read;
        r.open();
        // The rows counted under `json_each` must equal the selected parent's child lines, e.g. 3
        // for recipe 10.
        EXPECT_EQ(read.of(QStringLiteral("json_each")), c.rows) << read.statements().join('\n').toStdString();
        // One parent row plus its child rows: for recipe 10, 1 + 3 = 4 rows read in all.
        EXPECT_EQ(read.total(), 1 + c.rows);
        r.close();
    }

    // The planner's recipe view: one recipe and its line.
    RecordSet view(&env().deVidur(), QStringLiteral("View"));
    // The parent is limited to the one row whose `Recipes.RecipeID` is bound. Opening with 13 then
    // reads that recipe and its single line, 2 rows.
    view.setShape(limitedParentToOneRow(env().command("RecipeRTFView").shape, QStringLiteral("Recipes.RecipeID")));
    RowsRead read;
    view.open({13});
    EXPECT_EQ(read.total(), 2);
    EXPECT_EQ(view.child("RecipeRTFViewIngredients").value("theline").toString(), "Bake one hour");
}

TEST_F(ShapedChildrenTest, ParentsWithoutWholeNumberKeysReadTheChildQueryWhole)
{
    // Grouping by a name relates on text: the child query is read as written.
    RecordSet& r = env().rs("RecipeReportList_Grouping");
    r.setShape(env().command("RecipeReportList_Grouping").shape);
    r.replaceInSource(QStringLiteral("in (-1)"), QStringLiteral("in (10,11)"));
    RowsRead read;
    r.open();
    // No rows are counted under `json_each`, because the grouping relates on text.
    EXPECT_EQ(read.of(QStringLiteral("json_each")), 0);
    EXPECT_EQ(r.recordCount(), 2);
    // After open the parent is on its first row, and that row's child holds one record.
    EXPECT_EQ(r.child("RecipeReportList").recordCount(), 1);
    r.close();
}

} // namespace
