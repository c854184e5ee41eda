/*
 * Gathers the characters an export file cannot hold and turns them into a single Yes/No question:
 * collectUnwritable fills each item's list, unwritableQuestion names at most ten items with their
 * characters, and askUnwritable shows the question only when there is something to ask.
 */
#include "exchange/unwritable.h"

#include "data/errors.h"
#include "exchange/ansitext.h"
#include "platform/msgbox.h"

#include <QStringList>

namespace {

constexpr int kShownPerItem = 10;
constexpr int kShownItems = 10;

// A character as the question shows it: itself, or its code when it would
// not be seen.
QString characterName(char32_t c)
{
    // Blanks and unprintable characters are named by code, padded to four hex digits: a tab gives
    // "U+0009", a no-break space "U+00A0".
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
        // A surrogate pair is joined into one code point, so a character beyond U+FFFF is tested
        // and listed once rather than as two halves; a lone surrogate is tested as it stands.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!ansiHolds(c) && !chars.contains(c))
            chars.append(c);
    }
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
    // With 13 items, ten are named and this line reads "and 3 more recipes or ingredients".
    if (items.size() > kShownItems)
        lines << QStringLiteral("and %1 more recipes or ingredients").arg(items.size() - kShownItems);
    lines << QStringLiteral("Export with \"?\" in their place?");
    return lines.join(QLatin1Char('\r'));
}

bool askUnwritable(const QList<UnwritableItem>& items)
{
    if (items.isEmpty())
        return true;
    return msgBox(unwritableQuestion(items), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Export"))
           == vbYes;
}
