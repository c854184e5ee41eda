/*
 * Builds the export file's text pieces: tags closed by CR LF, entity escaping, column values in a
 * form that does not depend on the locale, and the MD5 digest over two fixed texts plus a number.
 * appendElement writes the same bytes as wrapTag over escapeText, but it encodes straight into the
 * byte buffer. Both paths must therefore escape the same three characters.
 */
#include "exchange/exportformat.h"

#include "exchange/ansitext.h"
#include "exchange/cmd5.h"

#include <QLocale>
#include <string_view>

namespace {
// Both installations must use the same two texts, of 13 and 7 characters.
constexpr std::string_view kCodeText1 = "ZestrelExport";
constexpr std::string_view kCodeText2 = "Recipes";
static_assert(kCodeText1.size() == 13 && kCodeText2.size() == 7);
}

QString wrapTag(const QString& name, const QString& content)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + content + QLatin1String("</") + name
           + QLatin1String(">\r\n");
}

QString escapeText(const QString& text)
{
    QString s = text;
    // The ampersands are replaced first so that the "&" of the entities added next is not escaped
    // again; "<" becomes "&lt;", not "&amp;lt;".
    s.replace(QLatin1String("&"), QLatin1String("&amp;"));
    s.replace(QLatin1String("<"), QLatin1String("&lt;"));
    s.replace(QLatin1String(">"), QLatin1String("&gt;"));
    return s;
}

void appendStartTag(QByteArray& out, QStringView name)
{
    out += '<';
    appendAnsi(out, name);
    out += '>';
}

void appendEndTag(QByteArray& out, QStringView name)
{
    out += "</";
    appendAnsi(out, name);
    out += ">\r\n";
}

void appendElement(QByteArray& out, QStringView name, QStringView content)
{
    appendStartTag(out, name);
    // The escapes of escapeText, each character replaced once.
    qsizetype from = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char16_t c = content[i].unicode();
        if (c != u'&' && c != u'<' && c != u'>')
            continue;
        // Copies the run of plain characters since the last escape, then the entity. For example,
        // "a<b" gives "a", then "&lt;", and "b" is appended after the loop.
        appendAnsi(out, content.sliced(from, i - from));
        out += c == u'&' ? "&amp;" : c == u'<' ? "&lt;" : "&gt;";
        from = i + 1;
    }
    appendAnsi(out, content.sliced(from));
    appendEndTag(out, name);
}

bool isYesNoColumn(const QString& column)
{
    return column.compare(QLatin1String("ToUpload"), Qt::CaseInsensitive) == 0;
}

QString exportValueText(const QVariant& value, const QString& column)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Whole-number Yes/No columns such as ToUpload come out as True/False, and any non-zero
        // value means True, so 2 gives "True".
        if (isYesNoColumn(column))
            return value.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        if (isYesNoColumn(column))
            return value.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
        // Shortest text that reads back as the same number, with "." on
        // every computer so that the file means the same everywhere.
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    default:
        // Any other type, text included, uses QVariant's own conversion to a string.
        return value.toString();
    }
}

QString exportCodeFor(qint64 n)
{
    return CMD5().MD5(QString::fromLatin1(kCodeText1.data(), kCodeText1.size())
                      + QString::fromLatin1(kCodeText2.data(), kCodeText2.size()) + QString::number(n));
}
