/*
 * Checks an import file's body before anything is stored. BodyCheck walks the elements, allowing
 * at most one IngrList before at most one RecipeList, with only blank text around them. It checks
 * each ingredient, recipe and line against its table's columns, collecting ids, titles, sub-recipe
 * uses and the ids the lines refer to. Once the whole body is read, it resolves those references
 * against the file and against the data file's rows from rowsOnFile, then looks for recipes that
 * use each other. After the first problem, walks visit nothing more and later steps are skipped;
 * the returned text is empty when the body passes.
 */
#include "exchange/importcheck.h"

#include "exchange/importcolumns.h"
#include "data/catalogueids.h"
#include "data/recipegraph.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "exchange/importphases.h"
#include "exchange/tagscanner.h"

#include <QSet>
#include <optional>

namespace {

// Element names of columns match in any case; list and item names are compared exactly.
bool isNamed(QStringView name, const char* what)
{
    return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// A line's id of a row, checked once the whole file is read: a sub-recipe
// may come after the recipe using it.
struct LineReference {
    using Kind = RowsOnFile::Kind;
    Kind kind;
    qint64 id = 0;
    // The id as written, trimmed, for the message.
    QStringView text;
    // Set only once its recipe has passed its own checks.
    qsizetype recipe = 0;   // in m_recipeNames
};

class BodyCheck {
public:
    explicit BodyCheck(const RowsOnFile& onFile) : m_onFile(onFile) {}

    QString problem;

    // Element text is never unescaped here. Only values are, once an element is known to be a
    // plain column.
    void body(QStringView text)
    {
        // The form the export writes: an IngrList when the recipes need one,
        // then one RecipeList. Anything else would be left out unread.
        enum { Start, AfterIngredients, AfterRecipes } stage = Start;
        // Offset just past the end tag of the previous element of the body.
        qsizetype end = 0;
        walk(text, [&](QStringView name, QStringView content) {
            // The gap between the previous element's end and this element's start tag must be
            // blank. On failure the walk stops at its next element, since problem is set.
            const qsizetype begin = text.indexOf(u'<', end);
            if (!outsideIsBlank(text.sliced(end, begin - end)))
                return;
            // Content end plus the name plus 3, for "</" and ">". Example: in "<A>x</A>", the
            // content starts at 3 with size 1 and the name has size 1, so 3+1+1+3 = 8, the text's
            // length.
            end = (content.data() - text.data()) + content.size() + name.size() + 3;
            // IngrList is taken only at the start. RecipeList is taken at the start or after an
            // IngrList. A repeat of either, or any other element, is out of place.
            if (name == QLatin1String("IngrList") && stage == Start) {
                stage = AfterIngredients;
                list(content, QStringLiteral("IngrList"), QStringLiteral("Ingredient"),
                     [&](QStringView c) { ingredient(c); });
            } else if (name == QLatin1String("RecipeList") && stage != AfterRecipes) {
                stage = AfterRecipes;
                list(content, QStringLiteral("RecipeList"), QStringLiteral("Recipe"), [&](QStringView c) { recipe(c); });
            } else {
                outOfPlace(QStringLiteral("The element ") + quotedValue(name));
            }
        });
        // Text after the last element must be blank too; with no elements at all, the whole body
        // is checked.
        if (problem.isEmpty())
            outsideIsBlank(text.sliced(end));
        // References run only after the whole body is read, because a line may name a sub-recipe
        // written later in the file.
        if (problem.isEmpty())
            references();
        // Runs last, on recipes and uses that all passed their own checks.
        if (problem.isEmpty())
            cycle();
    }

private:
    // Visits each element of `text`; notes an element without its end tag.
    template <class Visit>
    void walk(QStringView text, Visit visit)
    {
        forEachElement(text, [&](QStringView name, QStringView content, qsizetype pos) {
            if (!problem.isEmpty())
                return;
            // An unclosed element ends the walk. With no name, it is shown by the rest of the text
            // from its position.
            if (!elementIsClosed(text, pos)) {
                const QString shown = quotedValue(name.isEmpty() ? text.sliced(pos).trimmed() : name);
                problem = QStringLiteral("The element %1 has no end.").arg(shown);
                return;
            }
            visit(name, content);
        });
    }

    // The items of a list; any other element would be left out unread.
    template <class Visit>
    void list(QStringView text, const QString& listName, const QString& itemName, Visit visit)
    {
        walk(text, [&](QStringView name, QStringView content) {
            if (name == itemName)
                visit(content);
            else
                problem = QStringLiteral("The element %1 is out of place in a %2.").arg(quotedValue(name), listName);
        });
    }

    // Text between the body's elements: the line ends the export writes.
    bool outsideIsBlank(QStringView between)
    {
        const QStringView shown = between.trimmed();
        if (shown.isEmpty())
            return true;
        outOfPlace(QStringLiteral("The text \"%1\"").arg(quotedValue(shown)));
        return false;
    }

    void outOfPlace(const QString& what)
    {
        problem = what + QStringLiteral(" is out of place: an export holds one IngrList or none, then one RecipeList.");
    }

    // Each element once inside one ingredient, recipe or line: a second
    // RecipeID or Cost leaves no telling which one the file means.
    bool once(QSet<QString>& seen, QStringView name, const QString& what)
    {
        // Lowered, so <Cost> and <COST> count as the same element.
        const QString key = name.toString().toLower();
        if (seen.contains(key)) {
            problem = QStringLiteral("%1 holds the element %2 twice.").arg(what, quotedValue(name));
            return false;
        }
        seen.insert(key);
        return true;
    }

    // A column element: known to the table, a plain value of its type.
    bool column(const QString& table, const QHash<QString, ImportColumn>& cols, QStringView name, QStringView content)
    {
        // The name is lowered for the lookup, so a column matches in any case.
        const auto c = cols.constFind(name.toString().toLower());
        if (c == cols.constEnd()) {
            problem = QStringLiteral("%1 has no column %2.").arg(table, quotedValue(name));
            return false;
        }
        // An angle bracket in a value means nested markup, which would be lost.
        if (content.contains(u'<') || content.contains(u'>')) {
            problem = QStringLiteral("The value of %1 is not plain text.").arg(c->name);
            return false;
        }
        // A missing title or name is said with its row's id, once the row is read.
        if (c->kind == ImportColumn::Kind::Name)
            return true;
        QVariant v;
        // An empty value of a column that is not required passes without conversion.
        if (content.isEmpty() && !isRequiredColumn(*c))
            return true;
        // Escapes are undone before the column's rule judges the value.
        const QString value = unescapeText(content);
        if (!importValue(*c, value, &v)) {
            problem = refusedValueText(*c, value);
            return false;
        }
        return true;
    }

    // An id: a whole number above 0, once in the file.
    bool uniqueId(QSet<qint64>& seen, QStringView content, const QString& what, qint64* id)
    {
        // Both an unreadable id and one below 1 are refused with the same message.
        if (!importNumber(content, id) || *id < 1) {
            problem = QStringLiteral("\"%1\" is not %2 id.").arg(quotedValue(content), what);
            return false;
        }
        if (seen.contains(*id)) {
            // "a recipe" becomes "recipe", giving "The recipe id 5 is in the file twice."
            problem = QStringLiteral("The %1 id %2 is in the file twice.").arg(what.mid(what.indexOf(u' ') + 1)).arg(*id);
            return false;
        }
        seen.insert(*id);
        return true;
    }

    void ingredient(QStringView text)
    {
        bool hasId = false;
        qint64 id = 0;
        QString ingredientName;
        QSet<QString> seen;
        walk(text, [&](QStringView name, QStringView content) {
            if (!once(seen, name, QStringLiteral("An ingredient")))
                return;
            // The ingredient's name is added to the message, found by scanning its element again,
            // since Name may come after the failing column.
            if (!column(QStringLiteral("Ingredients"), m_ingredientCols, name, content)) {
                nameOwner(text, "Name", "ingredient", "an ingredient without a name");
                return;
            }
            // IDs are checked against every ingredient id seen so far in the file.
            if (isNamed(name, "IngredientID"))
                hasId = uniqueId(m_ingredientIds, content, QStringLiteral("an ingredient"), &id);
            else if (isNamed(name, "Name"))
                ingredientName = unescapeText(content);
        });
        // Checked only after the walk, since IngredientID may be anywhere inside the element.
        if (problem.isEmpty() && !hasId)
            problem = QStringLiteral("An ingredient has no IngredientID.");
        if (problem.isEmpty())
            hasName(m_ingredientCols, QStringLiteral("Name"), ingredientName, QStringLiteral("ingredient"),
                    QStringLiteral("IngredientID"), id);
    }

    // A recipe's title or an ingredient's name, which every window shows it by.
    void hasName(const QHash<QString, ImportColumn>& cols, const QString& column, const QString& value,
                 const QString& what, const QString& idColumn, qint64 id)
    {
        // The Name or Title column's own rule decides, so the rule for a missing name matches the
        // one the save applies.
        QVariant v;
        if (importValue(cols.value(column.toLower()), value, &v))
            return;
        // Blanks, tabs or line breaks the file holds: said, as there is nothing to quote.
        problem = value.isEmpty() ? QStringLiteral("The %1 with %2 %3 has no %4.").arg(what, idColumn).arg(id).arg(column)
                                  : QStringLiteral("The %1 with %2 %3 has a %4 of blanks only.")
                                        .arg(what, idColumn)
                                        .arg(id)
                                        .arg(column);
    }

    void recipe(QStringView text)
    {
        qint64 id = 0;
        bool hasId = false;
        QString title;
        QList<qint64> subs;
        QSet<QString> seen;
        bool named = false;   // a problem that needs its recipe's name
        // Lines add references before the recipe's index is known. This marks where this recipe's
        // references begin, so they can be tied to it at the end.
        const qsizetype firstReference = m_references.size();
        walk(text, [&](QStringView name, QStringView content) {
            if (!once(seen, name, QStringLiteral("A recipe")))
                return;
            // A line problem is marked to be named by the recipe's title, which may come after the
            // lines.
            if (name == QLatin1String("RecipeIngredientList")) {
                list(content, QStringLiteral("RecipeIngredientList"), QStringLiteral("RecipeIngredient"),
                     [&](QStringView c) { line(c, subs); });
                named = !problem.isEmpty();
                return;
            }
            if (!column(QStringLiteral("Recipes"), m_recipeCols, name, content)) {
                named = true;
                return;
            }
            if (isNamed(name, "RecipeID"))
                hasId = uniqueId(m_recipeIds, content, QStringLiteral("a recipe"), &id);
            else if (isNamed(name, "Title"))
                title = unescapeText(content);
        });
        if (problem.isEmpty() && !hasId)
            problem = QStringLiteral("A recipe has no RecipeID.");
        if (problem.isEmpty())
            hasName(m_recipeCols, QStringLiteral("Title"), title, QStringLiteral("recipe"), QStringLiteral("RecipeID"), id);
        // A required column that the recipe leaves out entirely is refused as if it were written
        // empty.
        for (const ImportColumn& c : std::as_const(m_recipeCols))
            if (problem.isEmpty() && isRequiredColumn(c) && c.kind != ImportColumn::Kind::Name
                && !seen.contains(c.name.toLower())) {
                problem = refusedValueText(c, QString());
                named = true;
            }
        // Passes the title when already read; otherwise nameOwner searches the element for it.
        if (named)
            nameOwner(text, "Title", "recipe", "a recipe without a title", title);
        if (!problem.isEmpty())
            return;
        // A recipe that fails records nothing, so m_recipeNames holds only recipes that passed, in
        // file order.
        for (qsizetype r = firstReference; r < m_references.size(); ++r)
            m_references[r].recipe = m_recipeNames.size();
        m_recipeNames << title;
        // File order, which the cycle search starts from.
        m_order.append(id);
        m_titles.insert(id, title);
        if (!subs.isEmpty())
            m_uses.insert(id, subs);
    }

    void line(QStringView text, QList<qint64>& subs)
    {
        QSet<QString> seen;
        QStringView textAmount, amount;
        std::optional<QStringView> subRecipe;
        qint64 unit = 0;
        walk(text, [&](QStringView name, QStringView content) {
            if (!once(seen, name, QStringLiteral("An ingredient line"))
                || !column(QStringLiteral("RecipeIngredients"), m_lineCols, name, content))
                return;
            qint64 sub = 0;
            // Only sub-recipe ids readable as whole numbers above 0 enter the graph used by the
            // cycle check.
            if (isNamed(name, "IngrRecipeID") && importNumber(content, &sub) && sub > 0)
                subs.append(sub);
            if (isNamed(name, "IngrRecipeID"))
                subRecipe = content;
            else if (isNamed(name, "UnitID") && !importNumber(content, &unit))
                unit = 0;
            // Ids are only noted here; they are resolved once the whole file is read.
            if (isNamed(name, "IngredientID"))
                reference(LineReference::Kind::Ingredient, content);
            else if (isNamed(name, "IngrRecipeID"))
                reference(LineReference::Kind::SubRecipe, content);
            else if (isNamed(name, "UnitID"))
                reference(LineReference::Kind::Unit, content);
            else if (isNamed(name, "TextAmount"))
                textAmount = content;
            else if (isNamed(name, "Amount"))
                amount = content;
        });
        // Without a text the line's Amount is its amount, held to the same bound.
        if (problem.isEmpty() && textAmount.isEmpty() && !amountWithoutText(amount))
            problem = refusedAmountText(amount);
        // A sub-recipe line names its recipe, as the recipe save requires.
        qint64 sub = 0;
        // An unreadable IngrRecipeID counts as naming no recipe.
        if (problem.isEmpty() && subRecipe && !importNumber(*subRecipe, &sub))
            sub = 0;
        // The message depends on whether IngrRecipeID was written at all.
        if (problem.isEmpty() && namesNoRecipe(unit, sub))
            problem = subRecipe ? QStringLiteral("A line with the unit RECIPE names no recipe: IngrRecipeID \"%1\".")
                                      .arg(quotedValue(*subRecipe))
                                : QStringLiteral("A line with the unit RECIPE names no recipe: it has no IngrRecipeID.");
    }

    // A value's problem names its recipe or ingredient; a line's recipe
    // title may follow the lines.
    void nameOwner(QStringView text, const char* nameElement, const char* what, const char* unnamed,
                   QString title = QString())
    {
        // The first element with the name wins; later ones are ignored.
        if (title.isEmpty())
            forEachElement(text, [&](QStringView name, QStringView content, qsizetype) {
                if (isNamed(name, nameElement) && title.isEmpty())
                    title = unescapeText(content);
            });
        // The final period moves after the added clause. For example, "… is not plain text."
        // becomes "… is not plain text, in the recipe …".
        if (problem.endsWith(u'.'))
            problem.chop(1);
        problem += title.isEmpty() ? QStringLiteral(", in %1.").arg(QLatin1String(unnamed))
                                   : QStringLiteral(", in the %1 \"%2\".").arg(QLatin1String(what), quotedValue(title));
    }

    void reference(LineReference::Kind kind, QStringView content)
    {
        qint64 id = 0;
        // The column's rule refused an id that is not digits; empty is none.
        if (importNumber(content, &id) && id != 0)
            m_references.append({kind, id, content.trimmed(), 0});
    }

    // Each line's ingredient, sub-recipe and unit is a row of the file or
    // of this data file: a line naming none would be stored without it.
    void references()
    {
        for (const LineReference& r : std::as_const(m_references)) {
            // The first reference that resolves nowhere sets the message and ends the check.
            if (m_onFile.names(r.kind, r.id, m_ingredientIds, m_recipeIds))
                continue;
            const char* what = r.kind == LineReference::Kind::Ingredient
                ? "IngredientID \"%1\" of a line names no ingredient in the file or in this data file"
                : r.kind == LineReference::Kind::SubRecipe
                ? "IngrRecipeID \"%1\" of a line names no recipe in the file or in this data file"
                : "UnitID \"%1\" of a line names no unit in this data file";
            // The index was set when the recipe passed; references of failed recipes never reach
            // this point.
            const QString title = m_recipeNames.value(r.recipe);
            problem = QStringLiteral("The ") + QString::fromLatin1(what).arg(quotedValue(r.text))
                      + QStringLiteral(", in the recipe \"%1\".").arg(quotedValue(title));
            return;
        }
    }

    // Recipes of the file that use each other cannot be written whole.
    void cycle()
    {
        SubRecipeGraph inFile;
        // Only uses of recipes in the file are kept; a recipe of the data file cannot be part of a
        // cycle among the file's recipes.
        for (auto it = m_uses.cbegin(); it != m_uses.cend(); ++it)
            for (qint64 sub : *it)
                if (m_titles.contains(sub))
                    inFile[it.key()].append(sub);
        const QList<qint64> found = findSubRecipeCycle(inFile, m_order);
        if (found.isEmpty())
            return;
        QStringList names;
        for (qint64 id : found)
            names << QLatin1Char('"') + quotedValue(m_titles.value(id)) + QLatin1Char('"');
        problem = QStringLiteral("These recipes use each other as ingredients: %1.").arg(names.join(QStringLiteral(", ")));
    }

    QHash<QString, ImportColumn> m_ingredientCols = importColumns(QStringLiteral("Ingredients"));
    QHash<QString, ImportColumn> m_recipeCols = importColumns(QStringLiteral("Recipes"));
    QHash<QString, ImportColumn> m_lineCols = importColumns(QStringLiteral("RecipeIngredients"));
    // Held by reference: the RowsOnFile must outlive the check, as it does in checkImportBody.
    const RowsOnFile& m_onFile;
    QList<LineReference> m_references;
    QStringList m_recipeNames;
    // Ids seen so far in the file; used both for duplicate checks and to resolve line references.
    QSet<qint64> m_ingredientIds, m_recipeIds;
    QList<qint64> m_order;
    QHash<qint64, QString> m_titles;
    SubRecipeGraph m_uses;
};

} // namespace

// An ingredient or sub-recipe resolves to a row of the file, or to a row of the data file only
// when its id is at most kLastStandardId. Units resolve only against the data file.
bool RowsOnFile::names(Kind kind, qint64 id, const QSet<qint64>& fileIngredients, const QSet<qint64>& fileRecipes) const
{
    const bool standard = id <= kLastStandardId;
    switch (kind) {
    case Kind::Ingredient:
        return fileIngredients.contains(id) || (standard && standardIngredients.contains(id));
    case Kind::SubRecipe:
        return fileRecipes.contains(id) || (standard && standardRecipes.contains(id));
    case Kind::Unit:
        return units.contains(id);
    }
    return false;
}

// The data file's standard ingredient and recipe ids, and each UnitID of Units that reads as a
// whole number.
RowsOnFile rowsOnFile()
{
    RowsOnFile rows;
    rows.standardIngredients = heldStandardIds(QStringLiteral("Ingredients"), QStringLiteral("IngredientID"));
    rows.standardRecipes = heldStandardIds(QStringLiteral("Recipes"), QStringLiteral("RecipeID"));
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(), QStringLiteral("SELECT UnitID FROM Units"));
    for (; !rs.eof(); rs.moveNext())
        if (const auto id = StoredNumber::whole(rs.value(0)).wholeNumber())
            rows.units.insert(*id);
    // The record set is handed out by reference and is closed once read.
    rs.close();
    return rows;
}

// An empty result means the body passed every check.
QString checkImportBody(QStringView body, const RowsOnFile& onFile)
{
    BodyCheck check(onFile);
    check.body(body);
    return check.problem;
}
