#include "exchange/importcheck.h"

#include "exchange/importcolumns.h"
#include "exchange/tagscanner.h"

#include <QSet>

namespace {

class BodyCheck {
public:
    QString problem;

    void body(const QString& text)
    {
        walk(text, [&](const QString& name, const QString& content) {
            if (name == QLatin1String("IngrList"))
                list(content, QStringLiteral("Ingredient"), [&](const QString& c) { ingredient(c); });
            else if (name == QLatin1String("RecipeList"))
                list(content, QStringLiteral("Recipe"), [&](const QString& c) { recipe(c); });
        });
    }

private:
    // Visits each element of `text`; notes an element without its end tag.
    template <class Visit>
    void walk(const QString& text, Visit visit)
    {
        forEachElement(text, [&](const QString& name, const QString& content, qsizetype pos) {
            if (!problem.isEmpty())
                return;
            if (!elementIsClosed(text, pos)) {
                const QString shown = name.isEmpty() ? text.mid(pos, 20).trimmed() : name;
                problem = QStringLiteral("The element %1 has no end.").arg(shown);
                return;
            }
            visit(name, content);
        });
    }

    template <class Visit>
    void list(const QString& text, const QString& itemName, Visit visit)
    {
        walk(text, [&](const QString& name, const QString& content) {
            if (name == itemName)
                visit(content);
        });
    }

    // A column element: known to the table, a plain value of its type.
    bool column(const QString& table, const QHash<QString, ImportColumn>& cols, const QString& name,
                const QString& content)
    {
        const auto c = cols.constFind(name.toLower());
        if (c == cols.constEnd()) {
            problem = QStringLiteral("%1 has no column %2.").arg(table, name);
            return false;
        }
        if (content.contains(QLatin1Char('<')) || content.contains(QLatin1Char('>'))) {
            problem = QStringLiteral("The value of %1 is not plain text.").arg(name);
            return false;
        }
        QVariant v;
        if (!content.isEmpty() && !importValue(*c, unescapeText(content), &v)) {
            problem = QStringLiteral("\"%1\" is not a value for %2.").arg(unescapeText(content), name);
            return false;
        }
        return true;
    }

    void ingredient(const QString& text)
    {
        bool hasId = false;
        walk(text, [&](const QString& name, const QString& content) {
            if (!column(QStringLiteral("Ingredients"), m_ingredientCols, name, content))
                return;
            if (name.compare(QLatin1String("IngredientID"), Qt::CaseInsensitive) == 0)
                hasId = uniqueId(m_ingredientIds, content, QStringLiteral("ingredient"));
        });
        if (problem.isEmpty() && !hasId)
            problem = QStringLiteral("An ingredient has no IngredientID.");
    }

    void recipe(const QString& text)
    {
        bool hasId = false;
        walk(text, [&](const QString& name, const QString& content) {
            if (name == QLatin1String("RecipeIngredientList")) {
                list(content, QStringLiteral("RecipeIngredient"), [&](const QString& c) { line(c); });
                return;
            }
            if (!column(QStringLiteral("Recipes"), m_recipeCols, name, content))
                return;
            if (name.compare(QLatin1String("RecipeID"), Qt::CaseInsensitive) == 0) {
                qint64 id = 0;
                if (!importNumber(content, &id) || id < 1)
                    problem = QStringLiteral("\"%1\" is not a recipe id.").arg(content);
                else
                    hasId = uniqueId(m_recipeIds, content, QStringLiteral("recipe"));
            }
        });
        if (problem.isEmpty() && !hasId)
            problem = QStringLiteral("A recipe has no RecipeID.");
    }

    void line(const QString& text)
    {
        walk(text, [&](const QString& name, const QString& content) {
            column(QStringLiteral("RecipeIngredients"), m_lineCols, name, content);
        });
    }

    bool uniqueId(QSet<QString>& seen, const QString& content, const QString& what)
    {
        if (content.isEmpty() || seen.contains(content)) {
            problem = QStringLiteral("The %1 id \"%2\" is missing or repeated.").arg(what, content);
            return false;
        }
        seen.insert(content);
        return true;
    }

    QHash<QString, ImportColumn> m_ingredientCols = importColumns(QStringLiteral("Ingredients"));
    QHash<QString, ImportColumn> m_recipeCols = importColumns(QStringLiteral("Recipes"));
    QHash<QString, ImportColumn> m_lineCols = importColumns(QStringLiteral("RecipeIngredients"));
    QSet<QString> m_ingredientIds, m_recipeIds;
};

} // namespace

QString checkImportBody(const QString& body)
{
    BodyCheck check;
    check.body(body);
    return check.problem;
}
