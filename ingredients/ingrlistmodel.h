#pragma once
// The rows of an ingredient search as the ingredient list shows them: the
// name, bold for a standard ingredient and dark blue for the user's own. Only
// the ids of the result are kept, in list order; names are read for the rows
// in view.

#include "sharedui/lazylistmodel.h"

#include <QString>
#include <string>
#include <vector>

class QTreeView;

class IngredientListModel : public LazyListModel {
public:
    static constexpr int IdRole = Qt::UserRole + 1;   // the IngredientID of a row

    // Becomes the model of `view`; its header's indicator sorts it.
    explicit IngredientListModel(QTreeView* view);

    // Lists the ingredients of a FROM and a WHERE text in the current name
    // order, nothing selected. Throws DataError when the query fails (the
    // list is then empty).
    void search(const QString& from, const QString& where);
    // Puts the whole result in the header's order (a header click flips it);
    // the selection and the current row survive.
    void sortBy(int column, Qt::SortOrder order);

    // The selected ingredients, top first.
    std::vector<qint64> selectedIds() const;

protected:
    std::vector<Row> readRows(const std::vector<qint64>& ids) const override;
    QVariant rowData(qint64 id, const Row& row, int column, int role) const override;
    std::unordered_set<qint64> idsNamed(const QString& prefix) const override;

private:
    struct Key {
        qint64 id;
        int pos;                 // place before this sort: equal names keep it
        size_t name, length;     // the name's bytes in the names read
    };
    std::vector<Key> readKeys(std::string& names) const;
    std::vector<qint64> sortedIds(std::vector<Key>& keys, const std::string& names) const;
    void headerClicked(int column);

    QTreeView* m_view;
    bool m_indicatorMoved = false;   // by the header itself, in this event
    QString m_from, m_where;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
