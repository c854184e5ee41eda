#pragma once
// Reading and selecting the rows of a flat list view through its model, for
// item widgets and model views alike.

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStringList>

inline int listCount(const QAbstractItemView* lv)
{
    return lv->model()->rowCount();
}

inline QModelIndex listCell(const QAbstractItemView* lv, int row, int column = 0)
{
    return lv->model()->index(row, column);
}

inline QString listText(const QAbstractItemView* lv, int row, int column = 0)
{
    return listCell(lv, row, column).data().toString();
}

// Texts of every row of the list, top first.
inline QStringList rowTexts(const QAbstractItemView* lv, int column = 0)
{
    QStringList out;
    for (int i = 0; i < listCount(lv); ++i)
        out << listText(lv, i, column);
    return out;
}

// The first row showing `text`, or -1.
inline int listRowOf(const QAbstractItemView* lv, const QString& text, int column = 0)
{
    for (int i = 0; i < listCount(lv); ++i)
        if (listText(lv, i, column) == text)
            return i;
    return -1;
}

// The selected rows, top first.
inline QList<int> selectedListRows(const QAbstractItemView* lv)
{
    QList<int> rows;
    for (int i = 0; i < listCount(lv); ++i)
        if (lv->selectionModel()->isRowSelected(i))
            rows << i;
    return rows;
}

inline QStringList selectedTexts(const QAbstractItemView* lv, int column = 0)
{
    QStringList out;
    for (int row : selectedListRows(lv))
        out << listText(lv, row, column);
    return out;
}

// Adds a row to the selection (alone: makes it the only one) and makes it current.
inline void selectListRow(QAbstractItemView* lv, int row, bool alone = false)
{
    const QModelIndex at = listCell(lv, row);
    lv->selectionModel()->setCurrentIndex(at, (alone ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                                                  | QItemSelectionModel::Rows);
}
