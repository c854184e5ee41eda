#pragma once
// The recipe editor's own First/Previous/Next/Last when it was opened without
// a list to walk: the recipes whose category exists, in title order (equal
// titles by RecipeID), each step one indexed look-up in the data file rather
// than a copy of every recipe. Next from the last goes to the first, Previous
// from the first to the last.

#include "data/navigation.h"

#include <QVariant>

class Connection;

class RecipeTitleWalk {
public:
    // Positioned on the recipe `startId`.
    RecipeTitleWalk(Connection* conn, qint32 startId);
    // The recipe moved to, which becomes the position; 0 when there is none.
    qint32 move(NavMove where);

private:
    qint32 firstOrLast(bool last);
    qint32 beside(bool after);
    qint32 lookUp(const QString& condition, const QString& order, const QVariantList& params);

    Connection* m_conn;
    qint32 m_id;
    QVariant m_title;   // null for a recipe without a title, which comes first
};
