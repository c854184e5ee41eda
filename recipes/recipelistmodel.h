#pragma once
// The rows of a recipe search as the recipe list and the planner's finder show
// them: name, type and cost, the freezer icon, bold standard recipes and blue
// user recipes. Only the recipe ids of the result are kept, in list order; the
// texts are read for the rows in view, so a book of any size lists at once.

#include "sharedui/lazylistmodel.h"

#include <QString>
#include <string>
#include <vector>

class QTreeView;
class RecordSet;

class RecipeListModel : public LazyListModel {
public:
    enum class Kind {
        List,     // whole-recipe cost; type ties sorted by name
        Finder,   // cost per serving (empty without servings)
    };
    enum Column : int { NameColumn = 0, TypeColumn = 1, CostColumn = 2 };
    // Becomes the model of `view`, whose header clicks sort it.
    RecipeListModel(QTreeView* view, Kind kind);

    // Lists the recipes of a FROM and a WHERE text in the current sort order,
    // nothing selected, and leaves `rows` open on the window's own query text,
    // reading its rows only when someone uses them. Throws DataError when the
    // query fails (the list is then empty).
    void search(const QString& from, const QString& where, RecordSet& rows);
    // A header click: the same column flips the order, another sorts ascending.
    // The selection and the current row survive.
    void sortByColumn(int column);

    // The selected recipes, top first.
    std::vector<qint64> selectedIds() const;
    // The result in title order (equal titles by id): the editor's walk.
    std::vector<qint64> idsInTitleOrder() const;

protected:
    std::vector<Row> readRows(const std::vector<qint64>& ids) const override;
    QVariant rowData(qint64 id, const Row& row, int column, int role) const override;
    std::unordered_set<qint64> idsNamed(const QString& prefix) const override;

private:
    struct Key;
    // The result's ids with what `column` sorts by: the title (UTF-8, into
    // titles), with the type for the type column, or the cost alone; equal
    // rows in record order.
    std::vector<Key> readKeys(int column, std::string& titles) const;
    std::vector<qint64> sortedIds(std::vector<Key>& keys, const std::string& titles, int column,
                                  Qt::SortOrder order) const;
    QString costShown(double cost, bool costNull) const;

    QTreeView* m_view;
    Kind m_kind;
    QString m_from, m_where;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
