#pragma once
// The rows of a menu search as the menu list shows them: service date,
// customer and menu number (and, hidden, the date as it sorts), bold for menus from today on. Only the menu ids
// of the result are kept, in list order; the texts are read for the rows in
// view, so a list of every menu shows at once.

#include "sharedui/lazylistmodel.h"

#include <QString>
#include <vector>

class QTreeView;

class MenuListModel : public LazyListModel {
public:
    // Becomes the model of `view`, whose header clicks sort it.
    explicit MenuListModel(QTreeView* view);
    // The date column sorts by the stored date, newest first on its first click.
    enum Column : int { DateColumn = 0, IdColumn = 2 };

    // Lists the menus of a FROM and a WHERE text in the current sort order,
    // nothing selected. Throws DataError (the list is then empty).
    void search(const QString& from, const QString& where);
    // A header click: the same column flips the order; another column sorts
    // ascending, but the date newest first. The selection survives.
    void sortByColumn(int column);

    // The selected menus, top first.
    std::vector<qint64> selectedIds() const;
    // The result newest first by the stored date, equal dates in the order
    // the search reads them: the planner's walk. Throws DataError.
    std::vector<qint64> idsNewestFirst() const;

protected:
    std::vector<Row> readRows(const std::vector<qint64>& ids) const override;
    QVariant rowData(qint64 id, const Row& row, int column, int role) const override;
    std::unordered_set<qint64> idsNamed(const QString& prefix) const override;

private:
    struct Key;
    std::vector<Key> readKeys() const;
    std::vector<qint64> sortedIds(std::vector<Key>& keys) const;

    QTreeView* m_view;
    QString m_from, m_where;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};
