#pragma once
// The rows of a recipe search as the recipe list and the planner's finder show
// them: name, type and cost, the freezer icon, bold standard recipes and blue
// user recipes. Only the recipe ids of the result are kept, in list order; the
// list's items are made for the rows in view and more as the list scrolls, so
// a book of any size opens at once while the count stays exact.

#include "sharedui/lazytreerows.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QFont;
class RecordSet;

class RecipeListRows : public LazyTreeRows {
public:
    enum class Kind {
        List,     // whole-recipe cost, sorted by amount; type ties sorted by name
        Finder,   // cost per serving (empty without servings), every column by its text
    };
    RecipeListRows(QTreeWidget* list, Kind kind);

    // Lists the recipes of a FROM and a WHERE text in the current sort order,
    // nothing selected, and leaves `rows` open on the window's own query text,
    // reading its rows only when someone uses them. Throws DataError when the
    // query fails (the list is then empty).
    void search(const QString& from, const QString& where, RecordSet& rows);
    // A header click: the same column flips the order, another sorts ascending.
    // The selection and the current row survive.
    void sortByColumn(int column);

    void fillTo(int rows) override;
    // The item of a recipe (made if the list has not shown it yet), or null.
    QTreeWidgetItem* rowOfRecipe(qint64 recipeId) { return rowOf(recipeId); }
    static qint64 rowId(const QTreeWidgetItem* item);

protected:
    qint64 itemId(const QTreeWidgetItem* item) const override { return rowId(item); }

private:
    // What a row shows besides its id.
    struct Shown {
        QString title;
        int category = 0;
        bool freezer = false;
        double cost = 0;
        bool costNull = true;
    };
    struct Key;
    // The result's ids with their titles (UTF-8, into titles), and when
    // `whole` what the rows show; equal rows in record order.
    std::vector<Key> readKeys(bool whole, std::string& titles) const;
    void sortIds(std::vector<Key>& keys, const std::string& titles);
    // Makes the first `rows` rows from keys read whole (else as fillTo).
    void fillFromKeys(int rows, const std::vector<Key>& keys, const std::string& titles);
    // Makes the items of the next rows, which show `shown`.
    void addRows(const std::vector<Shown>& shown);
    QTreeWidgetItem* makeItem(qint64 id, const Shown& r, const QFont& bold) const;
    QFont boldFont() const;
    QString costShown(const Shown& r) const;

    Kind m_kind;
    QString m_from, m_where;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
