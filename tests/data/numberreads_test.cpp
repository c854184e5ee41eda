// Every read of a stored number goes through StoredNumber: a raw read takes
// text another program wrote as 0. This looks through the program's sources
// for the raw reads and fails on each one that is not on the short list of
// reads that are no number column a user or another program can write.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// Where the rule holds: folders ("data/") or files ("ingredients/frmUpdRecipeNutr").
const QStringList kChecked = {
    "data/", "datafile/", "sharedui/", "exchange/", "app/", "ingredients/", "menus/", "reports/", "customers/", "recipes/",
};
// Sources still being converted. To hold one to the rule, move it to kChecked.
const QStringList kPending = {};

// Reads that are not of a number column: the file, a piece of the read's
// text, and why it may read raw.
struct Allowed {
    const char* file;
    const char* text;
    const char* why;
};
const Allowed kAllowed[] = {
    {"data/sqlrows.cpp", "SqlRows::integer(int col)", "the raw reads themselves, for the reads below"},
    {"data/sqlrows.cpp", "SqlRows::real(int col)", "the raw reads themselves, for the reads below"},
    {"data/connection.cpp", "sqlite3_column_", "columnValue keeps the stored type, for StoredNumber to judge"},
    {"data/recordset.cpp", "sqlite3_column_int(s.st, ", "PRAGMA answers: the schema version, a key's position"},
    {"data/nutritionbatch.cpp", "rows.integer(0)", "Recipes.RecipeID, the rowid key"},
    {"app/zlmain.cpp", "thecount", "a row count"},
    {"menus/menulistmodel.cpp", "st.integer(0)", "Menus.MenuID, the rowid key"},
    {"menus/menustore.cpp", "last_insert_rowid()", "the rowid key just written"},
    {"customers/custsave.cpp", "last_insert_rowid()", "the rowid key just written"},
    {"menus/menustore.cpp", "rows.integer(0)), {rows.text(1)", "StoreSections.StoreSectionID, the rowid key"},
    {"menus/plannerrefresh.cpp", "rows.integer(0)), {rows.text(1)", "StoreSections.StoreSectionID, the rowid key"},
    {"menus/menustore.cpp", "item.sectionId = static_cast<qint32>(rows.integer(6))",
     "StoreSections.StoreSectionID, the rowid key, or the default section"},
    {"menus/frmMenu.cpp", "nav.value(QStringLiteral(\"MenuID\")).toInt()", "Menus.MenuID, the rowid key"},
    {"customers/frmCustDetail.cpp", "nav.value(QStringLiteral(\"CustomerID\")).toInt()", "Customers.CustomerID, the rowid key"},
    {"customers/frmCustList.cpp", "rs.value(QStringLiteral(\"customerid\")).toLongLong()", "Customers.CustomerID, the rowid key"},
    {"customers/custlists.cpp", "value(QStringLiteral(\"NutritionalParametersID\")).toInt()",
     "a limit's parameter id, checked whole just before"},
    {"customers/frmNutrParam.cpp", "value(QStringLiteral(\"NutritionalParametersID\")).toInt()",
     "NutritionalParameters.NutritionalParametersID, the rowid key"},
    {"ingredients/ingrlistmodel.cpp", "st.integer(0)", "Ingredients.IngredientID, the rowid key"},
    {"ingredients/frmIngrList.cpp", "rs.value(QStringLiteral(\"IngredientID\")).toInt() + 1", "Ingredients.IngredientID, the rowid key"},
    {"recipes/recipestore.cpp", "count(*)", "row counts"},
    {"recipes/recipestore.cpp", ".scalar(sql, {id}).toInt()", "a row count"},
    {"recipes/recipestore.cpp", "max(RecipeID)", "Recipes.RecipeID, the rowid key"},
    {"recipes/frmRecipe.cpp", "max(RecipeID)", "Recipes.RecipeID, the rowid key"},
    {"recipes/recipeactions.cpp", "max(RecipeID)", "Recipes.RecipeID, the rowid key"},
    {"recipes/frmRecipe.cpp", "nav.value(QStringLiteral(\"RecipeID\")).toInt()", "Recipes.RecipeID, the rowid key"},
    {"recipes/recipelinegrid.cpp", "m_row.value(QStringLiteral(\"RecipeID\")).toInt()", "Recipes.RecipeID, the rowid key"},
    {"recipes/recipelistmodel.cpp", "byId.insert(st.integer(0)", "Recipes.RecipeID, the rowid key"},
    {"recipes/recipelistmodel.cpp", "Key k{st->integer(0)", "Recipes.RecipeID, the rowid key"},
    {"recipes/picklistmodel.cpp", "sqlite3_column_int(st, 0)", "the rowid key of the ingredient or recipe listed"},
    {"data/backup.cpp", "watch.pages = sqlite3_column_int64", "PRAGMA page_count, for the check's progress"},
    {"datafile/numbercheck.cpp", ".integer(", "PRAGMA answers, and the check's own comparisons"},
    {"datafile/upgradeframe.cpp", "count(*)", "row counts"},
    {"datafile/repairdatafile.cpp", "scalar(sql, params).toInt()", "row counts of the repair's checks"},
    {"datafile/repairdatafile.cpp", "count(*)", "a row count"},
};

// A raw read: SQLite's typed column reads, SqlRows' raw number reads, and a
// conversion of a record set's or a query's value to a number.
const QRegularExpression kRawRead(
    QStringLiteral(R"(\bsqlite3_column_(?:double|int|int64)\s*\()"
                   R"(|(?:\.|->)\s*(?:real|integer)\s*\()"
                   R"(|\b(?:value|scalar|originalValue|columnValue|fieldValue)\s*\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\))"
                   R"(\s*\.\s*to(?:Double|Float|Int|UInt|LongLong|ULongLong)\s*\()"));

// The longest of `prefixes` that starts `path`; 0 when none does.
qsizetype longestPrefix(const QString& path, const QStringList& prefixes)
{
    qsizetype longest = 0;
    for (const QString& p : prefixes)
        if (path.startsWith(p))
            longest = std::max(longest, p.size());
    return longest;
}

// Checked when the most specific entry naming it is in kChecked.
bool checked(const QString& path)
{
    const qsizetype on = longestPrefix(path, kChecked);
    return on > 0 && on > longestPrefix(path, kPending);
}

bool allowed(const QString& path, const QString& line)
{
    for (const Allowed& a : kAllowed)
        if (path == QLatin1String(a.file) && line.contains(QLatin1String(a.text)))
            return true;
    return false;
}

// The source without its line comments, lines kept where they were.
QString withoutComments(const QString& source)
{
    static const QRegularExpression comment(QStringLiteral(R"(//[^\n]*)"));
    return QString(source).replace(comment, QString());
}

// "file:line: text" of every raw read in the checked sources.
QStringList rawReads(const QString& root)
{
    QStringList found;
    QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(root).relativeFilePath(it.next());
        if (!checked(path))
            continue;
        QFile f(it.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = withoutComments(QString::fromUtf8(f.readAll()));
        auto m = kRawRead.globalMatch(text);
        while (m.hasNext()) {
            const auto hit = m.next();
            const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), hit.capturedStart()) + 1;
            qsizetype end = text.indexOf(QLatin1Char('\n'), hit.capturedEnd());
            const QString line = text.mid(start, (end < 0 ? text.size() : end) - start).trimmed();
            if (!allowed(path, line + hit.captured()))
                found << QStringLiteral("%1:%2: %3")
                             .arg(path)
                             .arg(text.left(hit.capturedStart()).count(QLatin1Char('\n')) + 1)
                             .arg(line);
        }
    }
    return found;
}

TEST(NumberReadsTest, TheScanFindsEachKindOfRawRead)
{
    const QStringList reads = {
        "double d = sqlite3_column_double(st, 2);",
        "qint64 id = rows.integer(0);",
        "const double cal = rs.value(QStringLiteral(\"Calories\")).toDouble();",
        "int n = conn.scalar(sql, {id})\n        .toInt();",
        "conn.scalar(QStringLiteral(\"SELECT max(x) FROM t\"), {id}).toLongLong()",
    };
    for (const QString& r : reads)
        EXPECT_TRUE(kRawRead.match(r).hasMatch()) << r.toStdString();
    for (const QString& r : {QStringLiteral("StoredNumber::of(rs.value(\"Calories\")).number()"),
                             QStringLiteral("const int d = denominator.toInt(&ok);")})
        EXPECT_FALSE(kRawRead.match(r).hasMatch()) << r.toStdString();
}

TEST(NumberReadsTest, NumberColumnsAreReadOnlyThroughTheOneReader)
{
    const QString root = QStringLiteral(ZL_SOURCE_DIR);
    ASSERT_TRUE(QFile::exists(root + "/data/storednumber.cpp"));
    const QStringList found = rawReads(root);
    EXPECT_TRUE(found.isEmpty()) << "read these through StoredNumber (data/storednumber.h):\n"
                                 << found.join('\n').toStdString();
}

} // namespace
