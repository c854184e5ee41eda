#pragma once
// The walk through a recipe's lines that goes on through each sub-recipe line
// into the sub-recipe's own lines, as deep as the caller allows, scaling as it
// goes. A sub-recipe that leads back to a recipe the walk is already inside
// (a cycle) is not entered again: the walk names the cycle and goes on with
// the next line. A line holding text where an id belongs, an amount that does
// not read, or an id (not 0) that names no row on file cannot be read, nor
// can a line with the unit RECIPE that names no recipe (where the query reads
// UnitID): the walk does not go into it, names it, and goes on.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class Connection;
struct sqlite3_stmt;

// A recipe the walk has entered.
struct WalkedRecipe {
    qint32 id = 0;
    QString title;
    double servings = 0;         // the recipe's own Servings (0 when empty or not read)
    bool servingsUnread = false; // its Servings holds a value that is not a number
    // The servings the walk stands for: the caller's at the top; for a
    // sub-recipe, the line's amount (in batches) times the servings wanted of
    // the recipe that uses it over that recipe's own servings, times the
    // sub-recipe's own servings.
    double servingsWanted = 0;
    int depth = 0;               // 0 for the recipe the walk starts from
    QStringList path;            // sub-recipe titles from the outermost down to this one; empty at depth 0

    // Batches of the recipe the walk stands for (0 when it has no servings).
    double batches() const { return servings > 0 ? servingsWanted / servings : 0; }
};

// One line of an entered recipe: the columns of the walk's line query.
class WalkedLine {
public:
    WalkedLine(std::shared_ptr<const QHash<QString, int>> columns, QVariantList values);
    // A column by name, letter case ignored; invalid when the query has none.
    QVariant value(const QString& column) const;
    qint32 subRecipeId() const;    // IngrRecipeID; 0 on an ingredient line (and on one not read)
    // What TextAmount reads (Amount behind a Null text; see lineAmount); 0
    // when empty (and when not read).
    double amount() const;

    // The line holds, in IngrRecipeID or IngredientID, a value that is not a
    // number, an id (not 0) that names no row (UnitID too, where the query
    // has it), or (where the walk counts amounts) an amount that does not
    // read; or it has the unit RECIPE and names no recipe (where the query
    // has UnitID): what it is cannot be told, so it is neither an ingredient
    // line nor a sub-recipe line.
    bool unreadable() const { return !m_unread.isEmpty(); }
    // The unit is RECIPE (UnitID where the query has it) and the sub-recipe
    // id 0 or empty: another program wrote a line that uses a recipe it does
    // not name.
    bool namesNoRecipe() const;
    // The line named for the user: "Satay > Peanut Sauce, the line with
    // ingredient "Peanuts""; empty for a line that was read.
    const QString& unreadWords() const { return m_unread; }

private:
    friend class SubRecipeWalk;
    std::shared_ptr<const QHash<QString, int>> m_columns;
    QVariantList m_values;
    QString m_unread;
};

class SubRecipeWalk {
public:
    // `lineQuery` reads one recipe's lines in the order they are walked: one
    // bound parameter (the recipe id), and among its columns IngrRecipeID,
    // TextAmount and Amount (IngredientID and UnitID where it has them). `maxDepth` is how many levels of sub-recipes below the first
    // recipe are entered: 0 none, 1 the first recipe's own sub-recipes,
    // kEveryDepth all of them.
    static constexpr int kEveryDepth = -1;
    SubRecipeWalk(Connection& connection, const QString& lineQuery, int maxDepth);

    // Whether a line's Amount must be a number for the line to be read; a
    // walk that scales nothing (a check of what a recipe holds) clears it.
    bool amountsCount = true;
    ~SubRecipeWalk();
    SubRecipeWalk(const SubRecipeWalk&) = delete;
    SubRecipeWalk& operator=(const SubRecipeWalk&) = delete;

    // Called once a recipe with lines is entered, before its lines; false
    // passes over its lines (and so its sub-recipes). Optional.
    std::function<bool(const WalkedRecipe&)> onRecipe;
    // Called for every line of an entered recipe in query order; a sub-recipe
    // line is reported before the walk goes into it.
    std::function<void(const WalkedRecipe&, const WalkedLine&)> onLine;

    // Walks `recipeId` standing for `servingsWanted` servings. Database
    // failures are thrown as DataError.
    void walk(qint32 recipeId, double servingsWanted);

    // The cycles met so far, each once, as "A > B > A", in the order met.
    const QStringList& cycles() const { return m_cycles; }
    // The lines met so far that could not be read, each once, as
    // WalkedLine::unreadWords names them, in the order met.
    const QStringList& unreadLines() const { return m_unreadLines; }

private:
    void enter(qint32 recipeId, double servingsWanted, bool subRecipe);
    // "ingredient 12 (no longer in the data file)" for each id of the line
    // that names no row.
    QStringList goneReferences(const WalkedLine& line);

    Connection& m_conn;
    QString m_lineQuery;
    int m_maxDepth;
    QList<qint32> m_ids;         // the recipes the walk is inside, outermost first
    QStringList m_titles;
    QStringList m_cycles;
    QStringList m_unreadLines;
    // Prepared once for the whole walk: a walk reads every recipe it enters
    // with the same two queries.
    sqlite3_stmt* m_lineStatement = nullptr;
    sqlite3_stmt* m_recipeStatement = nullptr;
    sqlite3_stmt* m_onFile[3] = {};
};
