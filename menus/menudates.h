#pragma once
// Service dates as the data file stores them ("yyyy-MM-dd HH:mm:ss").

#include <QDate>
#include <QString>
#include <QVariant>

// A stored date ("yyyy-MM-dd HH:mm:ss", or a date value) as a date; invalid
// when there is none.
QDate storedDate(const QVariant& v);
// A date as stored.
QString dateToStored(const QDate& d);
