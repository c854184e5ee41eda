/*
 * Finds elements by plain string search: nameAt locates a start tag and endTagAt the first
 * matching end tag, and each element function builds on these two. forEachElement walks a text by
 * chaining nextTagPos from position 0 until it returns -1.
 */
#include "exchange/tagscanner.h"

namespace {

// Where the parts of the element at p lie; false when it has no name.
struct Span {
    qsizetype nameBegin = -1, nameEnd = -1;
    QStringView name;
};

// Succeeds on "<>" with an empty name; callers that need a name test it themselves.
bool nameAt(QStringView text, qsizetype p, Span* s)
{
    const qsizetype lt = text.indexOf(u'<', p);
    if (lt < 0)
        return false;
    const qsizetype gt = text.indexOf(u'>', lt + 1);
    if (gt < 0)
        return false;
    s->nameBegin = lt + 1;
    s->nameEnd = gt;
    s->name = text.sliced(lt + 1, gt - lt - 1);
    return true;
}

// Position of "</name>" at or after `from`, or -1.
qsizetype endTagAt(QStringView text, QStringView name, qsizetype from)
{
    const QString tag = QLatin1String("</") + name.toString() + QLatin1Char('>');
    return text.indexOf(tag, from);
}

} // namespace

QStringView tagValueView(QStringView text, qsizetype p)
{
    Span s;
    if (!nameAt(text, p, &s) || s.name.isEmpty())
        return {};
    const qsizetype gt = text.indexOf(u'>', p);
    // Content runs from after the start tag to the first "</name>": for "<Name>Salt</Name>" at 0,
    // gt is 5, end is 10, and the view is the 4 characters "Salt".
    const qsizetype end = endTagAt(text, s.name, gt + 1);
    if (end < 0)
        return {};
    return text.sliced(gt + 1, end - gt - 1);
}

QString getTagName(QStringView text, qsizetype p)
{
    Span s;
    return nameAt(text, p, &s) ? s.name.toString() : QString();
}

QString getTagValue(QStringView text, qsizetype p)
{
    return tagValueView(text, p).toString();
}

qsizetype nextTagPos(QStringView text, qsizetype p)
{
    Span s;
    if (!nameAt(text, p, &s) || s.name.isEmpty())
        return -1;
    const qsizetype end = endTagAt(text, s.name, p);
    if (end < 0)
        return -1;
    // Steps past "</", the name and ">": in "<a>x</a><b>" the end tag is at 4, so r is 4 + 1 + 3 =
    // 8, the "<" of the next element.
    const qsizetype r = end + s.name.size() + 3;
    if (text.indexOf(u'<', r) < 0)
        return -1;
    return r;
}

QString unescapeText(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    // One pass, so that an entity's text the cook typed ("&lt;", written
    // "&amp;lt;") comes back as typed, not as the character it stands for.
    QString s;
    s.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = text.sliced(i);
        if (rest.startsWith(u"&amp;")) {
            s += u'&';
            // With the loop's own increment this skips all five characters of "&amp;"; the two
            // other entities skip four.
            i += 4;
        } else if (rest.startsWith(u"&lt;")) {
            s += u'<';
            i += 3;
        } else if (rest.startsWith(u"&gt;")) {
            s += u'>';
            i += 3;
        } else {
            s += text[i];
        }
    }
    return s;
}

void forEachElement(QStringView text, const ElementVisitor& visit)
{
    if (text.indexOf(u'<') < 0)
        return;
    for (qsizetype p = 0; p >= 0; p = nextTagPos(text, p)) {
        Span s;
        // When the last "<" has no ">", the name and content come out empty, and nextTagPos then
        // ends the walk.
        nameAt(text, p, &s);
        visit(s.name, tagValueView(text, p), p);
    }
}

bool elementIsClosed(QStringView text, qsizetype p)
{
    Span s;
    if (!nameAt(text, p, &s) || s.name.isEmpty())
        return false;
    return endTagAt(text, s.name, s.nameEnd + 1) >= 0;
}
