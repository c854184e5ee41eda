/*
 * Helpers for a refused recipe delete. One shows the ingredient delete window with the caller's
 * caption, label and header. One opens in rsSelectQuery the titles of recipes outside a selection
 * that use a selected recipe as a sub-recipe. One builds an SQL expression that writes a date
 * column in the user's short date form.
 */
#include "recipes/deleteblocking.h"

#include "data/connection.h"
#include "data/vederid.h"
#include "ingredients/frmIngredientRecipeDelete.h"
#include "platform/modal.h"

#include <QLabel>
#include <QLocale>
#include <QTreeWidget>

void showRecipeDeleteBlocking(QWidget* owner, const QString& caption, const QString& label,
                              const QString& header)
{
    // The ingredient delete's window, re-captioned for recipes.
    frmIngredientRecipeDelete w(owner);
    w.setWindowTitle(caption);
    w.lblCaption()->setText(label);
    if (!header.isEmpty())
        w.lvResults()->setHeaderLabels({header});
    showModal(&w, owner);
}

bool openOutsideRecipeUsers(const QList<qint64>& ids)
{
    // The ids go in as one bound JSON array, so the text of the query does
    // not grow with the selection.
    QStringList list;
    list.reserve(ids.size());
    for (qint64 id : ids)
        list << QString::number(id);
    // For ids 3 and 7 this gives "[3,7]". An empty list gives "[]", so the first IN test matches
    // nothing and no row comes back.
    const QString idArray = QLatin1Char('[') + list.join(u',') + QLatin1Char(']');
    RecordSet& sel = VederID().rsSelectQuery();
    // The one bound value ?1 serves both tests: matching the sub-recipe line and excluding users
    // inside the selection. GROUP BY gives each using recipe a single row.
    DataEnvironment::runAdHoc(sel, QStringLiteral(
        "SELECT Recipes.Title as Title FROM RecipeIngredients "
        "INNER JOIN Recipes ON Recipes.RecipeID = RecipeIngredients.RecipeID "
        "WHERE RecipeIngredients.IngrRecipeID IN (SELECT value FROM json_each(?1)) "
        "AND RecipeIngredients.RecipeID NOT IN (SELECT value FROM json_each(?1)) "
        "GROUP BY Recipes.RecipeID ORDER BY Recipes.Title, Recipes.RecipeID"), {idArray});
    return !sel.eof();
}

QString sqlShortDate(const QString& column)
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // part wraps one strftime code. trimZero casts the result to an integer, so a single d or M
    // turns "05" into 5.
    auto part = [&](const char* code, bool trimZero) {
        const QString s = QStringLiteral("strftime('%1',%2)").arg(QLatin1String(code), column);
        return trimZero ? QStringLiteral("cast(%1 as integer)").arg(s) : s;
    };
    QStringList pieces;
    QString literal;
    // The format is read in runs of one letter. For "dd/MM/yyyy" the runs dd, /, MM, /, yyyy
    // become strftime('%d',col) || '/' || strftime('%m',col) || '/' || strftime('%Y',col).
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype n = 1;
        while (i + n < format.size() && format.at(i + n) == c)
            ++n;
        QString piece;
        // Three letters (MMM, ddd) take the locale's short names, and four or more take the long
        // ones.
        const auto form = n == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
        if (c == u'd' && n <= 2) {
            piece = part("%d", n == 1);
        } else if (c == u'M' && n <= 2) {
            piece = part("%m", n == 1);
        } else if (c == u'M' || c == u'd') {
            // Month and day names in the user's language.
            piece = QStringLiteral("CASE %1").arg(part(c == u'M' ? "%m" : "%w", true));
            // %w counts Sunday as 0, while QLocale numbers days from Monday 1 to Sunday 7, so k 0
            // asks for day 7.
            for (int k = c == u'M' ? 1 : 0; k <= (c == u'M' ? 12 : 6); ++k)
                piece += QStringLiteral(" WHEN %1 THEN %2").arg(k).arg(sqlQuote(
                    c == u'M' ? QLocale().monthName(k, form) : QLocale().dayName(k == 0 ? 7 : k, form)));
            piece += QStringLiteral(" END");
        } else if (c == u'y') {
            // Fewer than four y keep the last two digits: substr from position 3 of "2024" gives
            // "24".
            piece = n >= 4 ? part("%Y", false) : QStringLiteral("substr(%1,3)").arg(part("%Y", false));
        }
        if (piece.isEmpty()) {
            // Separators and letters with no rule gather as literal text, and quote marks are
            // dropped.
            if (c != u'\'')
                literal += format.mid(i, n);
        } else {
            if (!literal.isEmpty())
                pieces << sqlQuote(literal);
            literal.clear();
            pieces << piece;
        }
        i += n;
    }
    if (!literal.isEmpty())
        pieces << sqlQuote(literal);
    // A Null column makes strftime Null and so the whole concatenation Null, which ifnull turns
    // into ''.
    return QStringLiteral("ifnull(%1,'')").arg(pieces.join(QStringLiteral(" || ")));
}
