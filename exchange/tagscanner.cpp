#include "exchange/tagscanner.h"

QString getTagName(const QString& text, qsizetype p)
{
    const qsizetype lt = text.indexOf(QLatin1Char('<'), p);
    if (lt < 0)
        return {};
    const qsizetype gt = text.indexOf(QLatin1Char('>'), lt + 1);
    if (gt < 0)
        return {};
    return text.mid(lt + 1, gt - lt - 1);
}

QString getTagValue(const QString& text, qsizetype p)
{
    const QString name = getTagName(text, p);
    const qsizetype gt = text.indexOf(QLatin1Char('>'), p);
    if (name.isEmpty() || gt < 0)
        return {};
    const qsizetype end = text.indexOf(QLatin1String("</") + name + QLatin1Char('>'), gt + 1);
    if (end < 0)
        return {};
    return text.mid(gt + 1, end - gt - 1);
}

qsizetype nextTagPos(const QString& text, qsizetype p)
{
    const QString name = getTagName(text, p);
    const qsizetype end = text.indexOf(QLatin1String("</") + name + QLatin1Char('>'), p);
    if (name.isEmpty() || end < 0)
        return -1;
    const qsizetype r = end + name.size() + 3;
    if (text.indexOf(QLatin1Char('<'), r) < 0)
        return -1;
    return r;
}

QString unescapeText(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return s;
}

void forEachElement(const QString& text,
                    const std::function<void(const QString&, const QString&, qsizetype)>& visit)
{
    if (text.indexOf(QLatin1Char('<')) < 0)
        return;
    for (qsizetype p = 0; p >= 0; p = nextTagPos(text, p))
        visit(getTagName(text, p), getTagValue(text, p), p);
}

bool elementIsClosed(const QString& text, qsizetype p)
{
    const QString name = getTagName(text, p);
    const qsizetype gt = text.indexOf(QLatin1Char('>'), text.indexOf(QLatin1Char('<'), p));
    return !name.isEmpty() && text.indexOf(QLatin1String("</") + name + QLatin1Char('>'), gt + 1) >= 0;
}
