#pragma once
// The rows of an ingredient search as the ingredient list shows them: the
// name, bold for a standard ingredient and dark blue for the user's own. Only
// the ids of the result are kept, in list order; items are made for the rows
// in view and more as the list scrolls, while the count stays exact.

#include "sharedui/lazytreerows.h"

#include <QString>
#include <string>
#include <vector>

class IngredientListRows : public LazyTreeRows {
public:
    static constexpr int IdRole = Qt::UserRole + 1;   // the IngredientID of an item

    explicit IngredientListRows(QTreeWidget* list);

    // Lists the ingredients of a FROM and a WHERE text in the current name
    // order, nothing selected. Throws DataError when the query fails (the
    // list is then empty).
    void search(const QString& from, const QString& where);
    // Puts the whole result in the header's order (a header click flips it);
    // the selection and the current row survive.
    void sortBy(int column, Qt::SortOrder order);

    void fillTo(int rows) override;
    // The item of an ingredient (made if not shown yet), or null.
    QTreeWidgetItem* rowOfIngredient(qint32 id) { return rowOf(id); }

protected:
    qint64 itemId(const QTreeWidgetItem* item) const override;

private:
    struct Key {
        qint32 id;
        int pos;                 // place before this sort: equal names keep it
        size_t name, length;     // the name's bytes in the names read
    };
    struct Shown {
        qint32 id;
        QString name;
    };
    std::vector<Key> readKeys(std::string& names) const;
    void sortIds(std::vector<Key>& keys, const std::string& names);
    void addRows(const std::vector<Shown>& rows);
    void headerClicked(int column);

    bool m_indicatorMoved = false;   // by the header itself, in this event

    QString m_from, m_where;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
