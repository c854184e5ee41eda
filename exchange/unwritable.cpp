#include "exchange/unwritable.h"

#include "data/errors.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "exchange/ansitext.h"
#include "exchange/exportformat.h"
#include "exchange/exportrecipes.h"
#include "platform/msgbox.h"

#include <QHash>
#include <QStringList>

namespace {

constexpr int kShownPerItem = 10;
constexpr int kShownItems = 10;

// Every value of the current row as the file would hold it.
void collectRow(RecordSet& rs, QList<char32_t>& chars)
{
    for (int i = 0; i < rs.fieldCount(); ++i)
        collectUnwritable(exportValueText(rs.value(i), rs.fieldName(i)), chars);
}

// A character as the question shows it: itself, or its code when it would
// not be seen.
QString characterName(char32_t c)
{
    const QChar::Category cat = QChar::category(c);
    if (!QChar::isPrint(c) || cat == QChar::Separator_Space || cat == QChar::Separator_Line
        || cat == QChar::Separator_Paragraph)
        return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return QString::fromUcs4(&c, 1);
}

// A title on one line of the question: its line ends as blanks, its
// control characters as "?".
QString shownName(const QString& name)
{
    QString out = name;
    for (QChar& ch : out) {
        if (ch == u'\r' || ch == u'\n' || ch == u'\t')
            ch = u' ';
        else if (isExchangeControl(ch.unicode()))
            ch = u'?';
    }
    return out;
}

} // namespace

void collectUnwritable(QStringView text, QList<char32_t>& chars)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!ansiHolds(c) && !chars.contains(c))
            chars.append(c);
    }
}

QList<UnwritableItem> findUnwritable(const QList<qint64>& ids)
{
    QList<UnwritableItem> items;
    const QString in = joinIds(ids);

    QHash<qint64, QList<char32_t>> lineChars;
    RecordSet& lines = DataEnvironment::runAdHoc(
        VederID().rsSelectQuery(),
        QStringLiteral("SELECT * FROM RecipeIngredients WHERE RecipeID in (") + in + QLatin1Char(')'));
    for (; !lines.eof(); lines.moveNext())
        collectRow(lines, lineChars[StoredNumber::whole(lines.value(QStringLiteral("RecipeID"))).wholeNumber().value_or(0)]);
    lines.close();

    RecordSet& recipes = DataEnvironment::runAdHoc(
        VederID().rsSelectQuery(), QStringLiteral("SELECT * FROM Recipes WHERE RecipeID in (") + in + QLatin1Char(')'));
    for (; !recipes.eof(); recipes.moveNext()) {
        UnwritableItem item;
        item.name = recipes.value(QStringLiteral("Title")).toString();
        collectRow(recipes, item.characters);
        const qint64 id = StoredNumber::whole(recipes.value(QStringLiteral("RecipeID"))).wholeNumber().value_or(0);
        for (char32_t c : lineChars.value(id))
            if (!item.characters.contains(c))
                item.characters.append(c);
        if (!item.characters.isEmpty())
            items << item;
    }
    recipes.close();

    RecordSet& ingredients = openUserIngredients(ids);
    for (; !ingredients.eof(); ingredients.moveNext()) {
        UnwritableItem item;
        item.name = ingredients.value(QStringLiteral("Name")).toString();
        collectRow(ingredients, item.characters);
        if (!item.characters.isEmpty())
            items << item;
    }
    ingredients.close();
    return items;
}

QString unwritableQuestion(const QList<UnwritableItem>& items)
{
    QStringList lines{QStringLiteral("Some characters cannot be written to an export file:")};
    for (const UnwritableItem& item : items.mid(0, kShownItems)) {
        QStringList names;
        for (char32_t c : item.characters)
            names << characterName(c);
        lines << shownName(item.name) + QStringLiteral(": ") + namesInWords(names, kShownPerItem);
    }
    if (items.size() > kShownItems)
        lines << QStringLiteral("and %1 more recipes or ingredients").arg(items.size() - kShownItems);
    lines << QStringLiteral("Export with \"?\" in their place?");
    return lines.join(QLatin1Char('\r'));
}

bool confirmUnwritable(const QList<qint64>& ids)
{
    const QList<UnwritableItem> items = findUnwritable(ids);
    if (items.isEmpty())
        return true;
    return msgBox(unwritableQuestion(items), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Export"))
           == vbYes;
}
