// Every read of a stored number goes through StoredNumber: a raw read takes
// text another program wrote as 0. This looks through the program's sources
// for the raw reads and fails on each one that is not on the short list of
// reads that are no number column a user or another program can write.
// It also fails on SQL that sums, averages, compares or works out a number
// column other than through the number forms registered on the connection
// (numsum, numratio, numonly), and on a default taken for a value the reader
// may not have read (value_or) without a visible isUnreadable()/isNumber()
// check at the call.

#include <gtest/gtest.h>

#include "data/schema.h"

#include <QDirIterator>
#include <QSet>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <sqlite3.h>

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
    {"reports/reportdispatcher.cpp", "rows.integer(0)", "count(*) of the chosen keys on file: a count"},
    {"customers/custsave.cpp", "SELECT COUNT(*) FROM Customers WHERE CustomerID=? AND Deleted=0",
     "whether the customer is on file: a count"},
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
    {"recipes/frmAdvSearchRecipe.cpp", "scalar(sql).toLongLong()", "a row count"},
    {"menus/frmMenuFinder.cpp", "count(*)", "a row count"},
    {"data/orderedwalk.cpp", "isNull.toInt()", "the answer of \"IS NULL\", 1 or 0"},
    {"datafile/ddltranslation.cpp", "nulls.toInt()", "a row count"},
    {"datafile/compaction.cpp", "n.toLongLong()", "PRAGMA freelist_count"},
    {"menus/frmMenuRecipeView.cpp", "v.toDouble()", "converted only when stored as a real"},
    {"customers/custcontact.cpp", "id.toLongLong()", "checked whole (isStoredWholeNumber) first, or a rowid key"},
    {"recipes/recipelineeditors.cpp", "n.toInt()", "a row count"},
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

// Every checked source, its line comments left out.
template <typename F>
void forEachChecked(const QString& root, F&& f)
{
    QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(root).relativeFilePath(it.next());
        if (!checked(path))
            continue;
        QFile file(it.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        f(path, withoutComments(QString::fromUtf8(file.readAll())));
    }
}

// A value read into a variable and converted to a number further on: the
// variable's name, and the conversion of it.
const QRegularExpression kHeldRead(QStringLiteral(
    R"(\bQVariant\s*&?\s+(\w+)\s*=\s*[^;]*\b(?:value|scalar|originalValue|columnValue|fieldValue)\s*\()"));

// Each conversion of a held value in `text`: its offset.
QList<qsizetype> heldConversions(const QString& text)
{
    QList<qsizetype> at;
    for (auto it = kHeldRead.globalMatch(text); it.hasNext();) {
        const auto held = it.next();
        const QRegularExpression conversion(
            QStringLiteral(R"(\b%1\s*\.\s*to(?:Double|Float|Int|UInt|LongLong|ULongLong)\s*\()").arg(held.captured(1)));
        // Within the same function, as far as one can tell: the next few lines.
        const QString after = text.mid(held.capturedEnd(), 1500);
        for (auto c = conversion.globalMatch(after); c.hasNext();)
            at << held.capturedEnd() + c.next().capturedStart();
    }
    return at;
}

// "file:line: text" of every raw read in the checked sources.
QStringList rawReads(const QString& root)
{
    QStringList found;
    forEachChecked(root, [&](const QString& path, const QString& text) {
        for (qsizetype at : heldConversions(text)) {
            const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
            const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
            const QString line = text.mid(start, (end < 0 ? text.size() : end) - start).trimmed();
            if (!allowed(path, line))
                found << QStringLiteral("%1:%2: %3 (a value held and converted)")
                             .arg(path)
                             .arg(text.left(at).count(QLatin1Char('\n')) + 1)
                             .arg(line);
        }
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
    });
    return found;
}

// --- SQL over number columns ------------------------------------------------------

// SQL the scan below lets stand: the file, a piece of the literal, and why.
const Allowed kAllowedSql[] = {
    {"data/schema.cpp", "round(Recipes.Cost / Recipes.Servings, 2) AS \"Cost/Serv\"",
     "a stored query of the data file as the old program left it; the program never reads it"},
    {"datafile/update20.cpp", "round(Recipes.Cost / Recipes.Servings, 2) AS \"Cost/Serv\"",
     "the upgrade writes the same stored query into older data files; the program never reads it"},
    {"datafile/repairdatafile.cpp", " < 1)  OR (Recipes.",
     "the repair sets a default only where a number is below 1 or blank: text orders above every number, so a value "
     "that cannot be read is left as stored"},
    {"exchange/exportrecipes.cpp", "RecipeIngredients.IngrRecipeID > 0",
     "finds the sub-recipes to add: a text IngrRecipeID passes \"> 0\" but is read through the reader below and added "
     "as no recipe; the export's check has named it already"},
    {"exchange/exportrecipes.cpp", "+RecipeIngredients.IngredientID > %1",
     "the join on Ingredients.IngredientID, a rowid key, lets no text id through"},
};

// Functions that read a number column as a number whatever is stored there.
const QRegularExpression kNumericCall(QStringLiteral(R"(\b(?:round|int|val|cdbl|clng|cint|abs)\s*\(\s*$)"),
                                      QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kAggregate(QStringLiteral(R"(\b(?:sum|avg|total)\s*\()"),
                                    QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kLooksLikeSql(QStringLiteral(R"(\b(?:select|where|update|having|order\s+by)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);

// The number columns of the schema ("recipes.cost"), and the bare names of
// those that are no table's key ("cost"): a rowid key is always a whole number.
struct NumberColumns {
    QSet<QString> qualified, bare;
};

const NumberColumns& numberColumns()
{
    static const NumberColumns columns = [] {
        NumberColumns out;
        QSet<QString> keys;
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        createSchema(db);
        sqlite3_stmt* tables = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr);
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
            sqlite3_stmt* info = nullptr;
            sqlite3_prepare_v2(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8().constData(), -1, &info,
                               nullptr);
            while (sqlite3_step(info) == SQLITE_ROW) {
                const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))).toLower();
                const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2))).toUpper();
                if (sqlite3_column_int(info, 5) != 0) {
                    keys << column;
                    continue;
                }
                if (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("REAL"))
                    || type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("FLOA"))
                    || type.contains(QLatin1String("NUM")) || type.contains(QLatin1String("DEC"))) {
                    out.qualified << table.toLower() + QLatin1Char('.') + column;
                    out.bare << column;
                }
            }
            sqlite3_finalize(info);
        }
        sqlite3_finalize(tables);
        sqlite3_close(db);
        out.bare -= keys;
        return out;
    }();
    return columns;
}

struct Literal {
    int line;
    QString text;
};

// The string literals of a source, adjacent ones joined ("a" "b" is "ab").
QList<Literal> literals(const QString& code)
{
    static const QRegularExpression token(
        QStringLiteral(R"re(R"(\w{0,16})\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"|'(?:[^'\\\n]|\\.)*')re"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<Literal> out;
    qsizetype lastEnd = -1;
    for (auto it = token.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        if (m.captured().startsWith(QLatin1Char('\'')))
            continue;
        QString text = m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3);
        if (m.capturedStart(3) >= 0)
            text.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        const bool adjacent = lastEnd >= 0 && code.mid(lastEnd, m.capturedStart() - lastEnd).trimmed().isEmpty();
        if (adjacent && !out.isEmpty())
            out.last().text += text;
        else
            out.append({int(code.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1, text});
        lastEnd = m.capturedEnd();
    }
    return out;
}

// What a piece of SQL does to a number column outside the number forms: a
// sum or average, arithmetic, an ordering comparison, a conversion to a number.
QStringList sqlFindings(const QString& literal)
{
    // Quoted names and texts are neither columns nor operators.
    static const QRegularExpression quoted(QStringLiteral(R"('(?:[^']|'')*'|"[^"]*"|\[[^\]]*\]|`[^`]*`)"));
    QString sql = literal;
    sql.replace(quoted, QStringLiteral("q_"));
    QStringList found;
    if (kAggregate.match(sql).hasMatch())
        found << QStringLiteral("a sum or average");
    static const QRegularExpression reference(QStringLiteral(R"((?<![\w.])(?:(\w+)\.)?(\w+)\b(?!\s*\())"));
    const bool looksLikeSql = kLooksLikeSql.match(sql).hasMatch();
    const NumberColumns& columns = numberColumns();
    static const QRegularExpression before(QStringLiteral(R"((?:[-+*/<>]|<=|>=)\s*$)"));
    static const QRegularExpression after(QStringLiteral(R"(^\s*(?:[+*/<>]|-(?!-)))"));
    for (auto it = reference.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString table = m.captured(1).toLower();
        const QString column = m.captured(2).toLower();
        const bool number = table.isEmpty() ? looksLikeSql && columns.bare.contains(column)
                                            : columns.qualified.contains(table + QLatin1Char('.') + column);
        if (!number)
            continue;
        const QString head = sql.left(m.capturedStart());
        const QString tail = sql.mid(m.capturedEnd());
        // "<>" compares for equality only: text is never equal to a number.
        const bool notEqual = head.trimmed().endsWith(QLatin1String("<>")) || tail.trimmed().startsWith(QLatin1String("<>"));
        if (!notEqual && (before.match(head).hasMatch() || after.match(tail).hasMatch() || kNumericCall.match(head).hasMatch()))
            found << m.captured();
    }
    return found;
}

bool listed(const Allowed* begin, const Allowed* end, const QString& path, const QString& text)
{
    return std::any_of(begin, end, [&](const Allowed& a) {
        return path == QLatin1String(a.file) && text.contains(QLatin1String(a.text));
    });
}

// "file:line: what" of SQL over number columns in the checked sources.
QStringList sqlOverNumbers(const QString& path, const QString& code)
{
    QStringList out;
    for (const Literal& l : literals(code)) {
        const QStringList found = sqlFindings(l.text);
        if (found.isEmpty() || listed(std::begin(kAllowedSql), std::end(kAllowedSql), path, l.text))
            continue;
        out << QStringLiteral("%1:%2: %3 in \"%4\"").arg(path).arg(l.line).arg(found.join(QStringLiteral(", ")),
                                                                               l.text.simplified().left(160));
    }
    return out;
}

// --- defaults for what could not be read --------------------------------------------

// Defaults the scan lets stand: each is no value that could not be read.
const Allowed kAllowedDefaults[] = {
    {"sharedui/frmOptions.cpp", "keywordID", "Keywords.keywordID, the rowid key: always a whole number"},
    {"sharedui/frmOptions.cpp", "StoreSectionID", "StoreSections.StoreSectionID, the rowid key: always a whole number"},
    {"data/orderedwalk.cpp", "m_conn->scalar(sql, params)", "the key of the row found, a rowid key; 0 when there is none"},
    {"data/subrecipewalk.cpp", "IngrRecipeID", "after the line's unreadable() check; a blank IngrRecipeID names no sub-recipe"},
    {"data/subrecipewalk.cpp", "\"Amount\"",
     "where the walk counts amounts it marks a line whose Amount cannot be read unreadable(), which its callers set "
     "aside first; a blank Amount is none"},
    {"data/nutrition.cpp", "subRecipeId.wholeNumber().value_or(0)",
     "a line whose IngrRecipeID cannot be read was set aside above (whatUnread); a blank one finds no recipe"},
    {"menus/frmMenuFinder.cpp", "detail.value(QStringLiteral(\"RecipeID\"))", "Recipes.RecipeID, the rowid key"},
    {"recipes/recipelistmodel.cpp", "storedWhole(2)",
     "a category that cannot be read names none (no type text), as an unknown id does"},
    {"recipes/recipelistmodel.cpp", "storedWhole(3)",
     "a storage that cannot be read gives no freezer mark, as an unknown id does"},
    {"menus/shoppinggeneration.cpp", "value_or(kDefaultStoreSection)",
     "an ingredient whose store section cannot be read is listed under the default section \"Other\", as one without a "
     "section is; the quantities are not touched"},
    {"menus/menustore.cpp", "line.cost.value_or(Money())",
     "no cost means the recipe's cost or servings are blank, which costs $0.00; a cost that cannot be read throws "
     "before (lineCost)"},
    {"menus/menucosts.cpp", "line.cost.value_or(Money())",
     "no cost means the recipe's cost or servings are blank, which costs $0.00; a cost that cannot be read throws "
     "before (lineCost)"},
    {"menus/menudocument.cpp", "value_or(999)",
     "the order a store section's header sorts by: one whose order cannot be read sorts last, as one without an order"},
    {"menus/menucustomer.cpp", "customer.stored(0).number().value_or(0)",
     "the comparison Deleted = 0 that SQL makes, 1 or 0; Null when Deleted is blank, a customer no list offers"},
    {"menus/exclusioncheck.cpp", "IngredientID", "after the line's unreadable() check; a blank id names no ingredient"},
    {"recipes/recipelinegrid.cpp", "StoredNumber::whole(v).wholeNumber().value_or(0)",
     "the id the grid works with; a line whose id cannot be read keeps the stored value beside it and is written back "
     "from there"},
    {"exchange/unwritable.cpp", "RecipeID",
     "Recipes.RecipeID is the rowid key; a line whose RecipeID cannot be read belongs to no recipe exported"},
    {"exchange/exportrecipes.cpp", "rs.value(0)", "Recipes.RecipeID, the rowid key"},
    {"exchange/exportrecipes.cpp", "IngredientID", "Ingredients.IngredientID, the rowid key"},
    {"recipes/recipestore.cpp", "StoredNumber::whole(line.stored.value(column)).wholeNumber().value_or(0)",
     "whether an id names a row: one that cannot be read is named as such by the line (unreadIds); a blank one names "
     "none"},
    {"exchange/importphases.cpp", "amountWithoutText(amount).value_or(0)",
     "the check before any writing refused a line whose Amount does not read; a blank Amount is none"},
    {"exchange/importphases.cpp", "readAmountText(line.textAmount).value_or(0)",
     "the check before any writing refused an amount text that does not read; the text is the amount"},
};

const QRegularExpression kDefault(QStringLiteral(R"(\bvalue_or\s*\()"));
const QRegularExpression kReadCheck(QStringLiteral(R"(\b(?:isUnreadable|isNumber)\s*\(\s*\))"));

// "file:line: text" of every default taken without a check in sight: in the
// statement that takes it, on the two lines before it or the line after it.
QStringList uncheckedDefaults(const QString& path, const QString& code)
{
    QStringList out;
    for (auto it = kDefault.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const qsizetype at = m.capturedStart();
        qsizetype from = at;
        while (from > 0 && !QStringLiteral(";{}").contains(code.at(from - 1)))
            --from;
        qsizetype to = code.indexOf(QLatin1Char(';'), at);
        to = to < 0 ? code.size() : to;
        // The statement with the two lines before it and the line after it.
        qsizetype before = code.lastIndexOf(QLatin1Char('\n'), from);
        for (int n = 0; n < 2 && before > 0; ++n)
            before = code.lastIndexOf(QLatin1Char('\n'), before - 1);
        qsizetype after = code.indexOf(QLatin1Char('\n'), code.indexOf(QLatin1Char('\n'), to) + 1);
        after = after < 0 ? code.size() : after;
        const QString around = code.mid(std::max<qsizetype>(0, before), after - std::max<qsizetype>(0, before));
        if (kReadCheck.match(around).hasMatch())
            continue;
        const qsizetype lineStart = code.lastIndexOf(QLatin1Char('\n'), at) + 1;
        const QString statement = code.mid(from, to - from).simplified();
        if (listed(std::begin(kAllowedDefaults), std::end(kAllowedDefaults), path, statement))
            continue;
        out << QStringLiteral("%1:%2: %3")
                   .arg(path)
                   .arg(code.left(lineStart).count(QLatin1Char('\n')) + 1)
                   .arg(statement);
    }
    return out;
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

    // A value held in a variable and converted later is a raw read too.
    EXPECT_EQ(heldConversions("const QVariant cost = m_row.value(QStringLiteral(\"Cost\"));\n"
                              "show(box, cost, formatMoney(cost.toDouble()));")
                  .size(),
              1);
    EXPECT_TRUE(heldConversions("const QVariant cost = m_row.value(QStringLiteral(\"Cost\"));\n"
                                "show(box, StoredNumber::of(cost));")
                    .isEmpty());
}

TEST(NumberReadsTest, NumberColumnsAreReadOnlyThroughTheOneReader)
{
    const QString root = QStringLiteral(ZL_SOURCE_DIR);
    ASSERT_TRUE(QFile::exists(root + "/data/storednumber.cpp"));
    const QStringList found = rawReads(root);
    EXPECT_TRUE(found.isEmpty()) << "read these through StoredNumber (data/storednumber.h):\n"
                                 << found.join('\n').toStdString();
}

// The scan of SQL flags a plain sum, arithmetic and an ordering comparison
// on a number column, and lets the number forms, keys and equality stand.
TEST(NumberReadsTest, TheScanCatchesSqlOverANumberColumn)
{
    const struct {
        const char* code;
        bool flagged;
    } cases[] = {
        {R"(cmd("SELECT Menus.MenuID, SUM(RecipesToMenus.Cost) AS Cost FROM Menus");)", true},
        {R"(q("SELECT AVG(Recipes.Calories) FROM Recipes");)", true},
        {R"(s = "round(Recipes.Cost*1.0/Recipes.Servings,2) as cost FROM ";)", true},
        {R"(w += "Recipes.Calories " "> 1000 AND ";)", true},
        {R"(w = "Recipes.Cost/Recipes.Servings <= ";)", true},
        {R"(q("SELECT Title FROM Recipes WHERE Servings > 4");)", true},
        {R"(q("SELECT round(Cost, 2) FROM Recipes WHERE RecipeID = ?");)", true},
        {R"(cmd("SELECT numsum(RecipesToMenus.Cost) AS Cost FROM Menus");)", false},
        {R"(s = "numratio(Recipes.Cost, Recipes.Servings, 2) as cost";)", false},
        {R"(w += "numonly(Recipes.Calories) > 1000 AND ";)", false},
        {R"(w += "Recipes.RecipeID < 100000 AND Recipes.StorageID=1 And Recipes.CategoryID <> 2";)", false},
        {R"(h = QStringLiteral("Cost/Serv"); q("SELECT x AS [Cost/Serv], "Cost" FROM t");)", false},
    };
    for (const auto& c : cases) {
        const QStringList found = sqlOverNumbers(QStringLiteral("menus/sample.cpp"), QString::fromUtf8(c.code));
        EXPECT_EQ(!found.isEmpty(), c.flagged) << c.code << "\n" << found.join('\n').toStdString();
    }
}

// The scan of defaults flags value_or without a check in sight of the call.
TEST(NumberReadsTest, TheScanCatchesADefaultTakenWithoutACheck)
{
    const struct {
        const char* code;
        bool flagged;
    } cases[] = {
        {"void f() {\n  const double cost = StoredNumber::of(v).orBlank(0).value_or(0);\n}\n", true},
        {"void f() {\n  int n = 1;\n\n  const qint64 id = stored.wholeNumber().value_or(0);\n  use(id);\n}\n", true},
        {"void f() {\n  text = n.isUnreadable() ? QString()\n      : money(n.orBlank(0).value_or(0));\n}\n", false},
        {"void f() {\n  if (!n.isNumber())\n    return;\n  x = n.number().value_or(0);\n}\n", false},
        {"void f() {\n  x = n.number().value_or(0);\n  unread = n.isUnreadable();\n}\n", false},
    };
    for (const auto& c : cases) {
        const QStringList found = uncheckedDefaults(QStringLiteral("menus/sample.cpp"), QString::fromUtf8(c.code));
        EXPECT_EQ(!found.isEmpty(), c.flagged) << c.code << "\n" << found.join('\n').toStdString();
    }
}

TEST(NumberReadsTest, SqlSumsDividesAndComparesOnlyNumbers)
{
    ASSERT_TRUE(numberColumns().qualified.contains(QStringLiteral("recipestomenus.cost")));
    ASSERT_FALSE(numberColumns().qualified.contains(QStringLiteral("recipes.recipeid")));
    QStringList found;
    forEachChecked(QStringLiteral(ZL_SOURCE_DIR), [&](const QString& path, const QString& code) {
        found << sqlOverNumbers(path, code);
    });
    EXPECT_TRUE(found.isEmpty()) << "sum, divide and compare number columns through numsum, numratio or numonly:\n"
                                 << found.join('\n').toStdString();
}

TEST(NumberReadsTest, NoDefaultStandsInForAValueNotRead)
{
    QStringList found;
    forEachChecked(QStringLiteral(ZL_SOURCE_DIR), [&](const QString& path, const QString& code) {
        found << uncheckedDefaults(path, code);
    });
    EXPECT_TRUE(found.isEmpty()) << "check isUnreadable() or isNumber() where the default is taken, or say why "
                                    "it may stand:\n"
                                 << found.join('\n').toStdString();
}

} // namespace
