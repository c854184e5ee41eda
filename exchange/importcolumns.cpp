#include "exchange/importcolumns.h"

#include "data/amounts.h"
#include "data/localenumber.h"
#include "data/vederid.h"

#include <QLocale>
#include <cmath>
#include <sqlite3.h>

QHash<QString, ImportColumn> importColumns(const QString& table)
{
    QHash<QString, ImportColumn> out;
    sqlite3* db = VederID().deVidur().handle();
    sqlite3_stmt* st = nullptr;
    // `table` is one of the program's own table names, never file text.
    const QByteArray sql = "PRAGMA table_info(\"" + table.toUtf8() + "\")";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw DataError(QString::fromUtf8(sqlite3_errmsg(db)));
    while (sqlite3_step(st) == SQLITE_ROW) {
        ImportColumn c;
        c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).toUpper();
        c.integer = type.contains(QLatin1String("INT"));
        c.numeric = c.integer || type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
                    || type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM"));
        c.amountText = table.compare(QLatin1String("RecipeIngredients"), Qt::CaseInsensitive) == 0
                       && c.name.compare(QLatin1String("TextAmount"), Qt::CaseInsensitive) == 0;
        c.servings = table.compare(QLatin1String("Recipes"), Qt::CaseInsensitive) == 0
                     && c.name.compare(QLatin1String("Servings"), Qt::CaseInsensitive) == 0;
        out.insert(c.name.toLower(), c);
    }
    sqlite3_finalize(st);
    return out;
}

bool readExchangeNumber(QStringView text, double* value)
{
    QStringView t = text.trimmed();
    // The bulk of what files hold, read without the locale's machinery.
    if (readPlainDecimal(t, value))
        return std::isfinite(*value);
    // Files never group digits: a comma is the decimal point of a computer
    // that writes one, so "2,125" and "2.125" are the same number.
    QString point;
    if (t.contains(QLatin1Char(','))) {
        if (t.count(QLatin1Char(',')) > 1 || t.contains(QLatin1Char('.')))
            return false;
        point = t.toString().replace(QLatin1Char(','), QLatin1Char('.'));
        t = point;
    }
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool importValue(const ImportColumn& column, const QString& text, QVariant* value)
{
    // A line whose amount cannot be read would count as one unit and be
    // saved back as 0.
    if (column.amountText && !readAmountText(text))
        return false;
    if (column.servings && text.isEmpty())
        return false;
    if (!column.numeric) {
        *value = text;
        return true;
    }
    double d = 0;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        d = -1;
    else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        d = 0;
    else if (!readExchangeNumber(text, &d))
        return false;
    // Servings made whole as the recipe editor's save does.
    if (column.servings && std::nearbyint(d) < 1)
        return false;
    if (column.integer) {
        // Whole-number columns round half to even, as the data file's engine did.
        const double r = std::nearbyint(d);
        if (std::fabs(r) > 9.0e15)
            return false;
        *value = qlonglong(r);
    } else {
        *value = d;
    }
    return true;
}

QString refusedValueText(const ImportColumn& column, const QString& text)
{
    if (column.amountText)
        return QStringLiteral("\"%1\" is not an amount for %2.").arg(text, column.name);
    if (column.servings) {
        double d = 0;
        if (text.isEmpty())
            return QStringLiteral("No %1 are given.").arg(column.name);
        if (!readExchangeNumber(text, &d))
            return QStringLiteral("\"%1\" is not a number of %2.").arg(text, column.name);
        return QStringLiteral("%1 \"%2\" are fewer than 1.").arg(column.name, text);
    }
    return QStringLiteral("\"%1\" is not a value for %2.").arg(text, column.name);
}

bool importNumber(QStringView text, qint64* value)
{
    double d = 0;
    if (!readExchangeNumber(text, &d) || std::fabs(d) > 9.0e15)
        return false;
    *value = qint64(std::nearbyint(d));
    return true;
}
