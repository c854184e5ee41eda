#include "reports/textexport.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

QVector<QVector<const PlacedItem*>> paperLines(const ReportPage& page)
{
    QVector<const PlacedItem*> items;
    for (const PlacedItem& it : page)
        if (!it.text.isEmpty())
            items.append(&it);
    std::stable_sort(items.begin(), items.end(), [](const PlacedItem* a, const PlacedItem* b) {
        return a->rect.top() < b->rect.top() || (a->rect.top() == b->rect.top() && a->rect.left() < b->rect.left());
    });
    QVector<QVector<const PlacedItem*>> lines;
    double lineTop = -1e9;
    for (const PlacedItem* it : items) {
        if (lines.isEmpty() || it->rect.top() > lineTop + 120) {
            lines.append(QVector<const PlacedItem*>());
            lineTop = it->rect.top();
        }
        lines.last().append(it);
    }
    for (auto& l : lines)
        std::stable_sort(l.begin(), l.end(), [](const PlacedItem* a, const PlacedItem* b) {
            return a->rect.left() < b->rect.left();
        });
    return lines;
}

QStringList wrapToWidth(const QString& text, int width)
{
    width = qMax(1, width);
    QStringList out;
    QString line;
    bool first = true;
    static const QRegularExpression blanksAndWord(QStringLiteral("( *)([^ ]+)"));
    for (const QRegularExpressionMatch& m : blanksAndWord.globalMatch(text)) {
        QString word = m.captured(2);
        const QString joined = (first || !line.isEmpty() ? line + m.captured(1) : QString()) + word;
        first = false;
        if (joined.size() <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            out << line;
        while (word.size() > width) {
            qsizetype cut = width;
            if (cut > 1 && word[cut - 1].isHighSurrogate())
                --cut;   // never between the halves of one character
            out << word.left(cut);
            word.remove(0, cut);
        }
        line = word;
    }
    out << line;
    return out;
}

namespace {

// One character to this many twips (16 to the inch, about a 9-point letter).
constexpr double kTwipsPerCharacter = 90;

// Paper to text columns on one page. A column the program fills with words
// of its own (a unit's name) is never narrower than the longest of them and
// one blank; where its box is, it widens, and everything standing to the
// right of it on the page moves along, headings and values alike.
class ColumnMap {
public:
    ColumnMap(const ReportPage& page, double leftMargin)
        : m_left(leftMargin)
    {
        QVector<const PlacedItem*> least;
        for (const PlacedItem& it : page)
            if (it.leastCharacters > 0)
                least.append(&it);
        // Left to right, so that a column's width counts the widening of
        // those before it.
        std::stable_sort(least.begin(), least.end(), [this](const PlacedItem* a, const PlacedItem* b) {
            return natural(a->rect.right()) < natural(b->rect.right());
        });
        for (const PlacedItem* it : least) {
            const int span = at(it->rect.right()) - at(it->rect.left());
            if (span < it->leastCharacters + 1)
                m_more[natural(it->rect.right())] += it->leastCharacters + 1 - span;
        }
    }

    int at(double x) const
    {
        const int n = natural(x);
        int more = 0;
        for (const auto& [from, extra] : m_more) {
            if (from > n)
                break;
            more += extra;
        }
        return n + more;
    }

private:
    int natural(double x) const { return qMax(0, int(std::lround((x - m_left) / kTwipsPerCharacter))); }

    double m_left;
    std::map<int, int> m_more;   // from a column on, so many characters to the right
};

// `line` with `text` set at `column`, or two blanks after what is there
// where an earlier value runs into it (boxes that overlap on paper).
void setAt(QString& line, int column, const QString& text)
{
    const int trimmed = int(line.size());
    if (column <= trimmed && trimmed > 0)
        column = trimmed + 2;
    line += QString(column - trimmed, QLatin1Char(' ')) + text;
}

} // namespace

QStringList pageAsText(const ReportPage& page, double leftMargin)
{
    const ColumnMap columns(page, leftMargin);
    QStringList out;
    for (const auto& line : paperLines(page)) {
        // A value's own line breaks and its wrapped lines run on in its
        // column below; the other values of the line keep theirs.
        QStringList rows(1);
        for (qsizetype i = 0; i < line.size(); ++i) {
            const PlacedItem* it = line[i];
            QString t = it->wholeText().trimmed();
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            if (t.isEmpty())
                continue;
            const int start = columns.at(it->rect.left());
            int end = columns.at(it->rect.right());
            for (qsizetype j = i + 1; j < line.size(); ++j) {
                const int next = columns.at(line[j]->rect.left());
                if (next > start) {
                    end = qMin(end, next - 1);   // one blank before the next column
                    break;
                }
            }
            const int width = qMax(1, end - start);
            QStringList parts;
            for (const QString& paragraph : t.split(QLatin1Char('\n')))
                parts << wrapToWidth(paragraph.trimmed(), width);
            for (qsizetype k = 0; k < parts.size(); ++k) {
                while (rows.size() <= k)
                    rows << QString();
                // Aligned in its column as on paper.
                const int room = qMax(0, width - int(parts[k].size()));
                int column = start;
                if (it->align & Qt::AlignRight)
                    column += room;
                else if (it->align & Qt::AlignHCenter)
                    column += room / 2;
                setAt(rows[k], column, parts[k]);
            }
        }
        for (QString& r : rows) {
            while (r.endsWith(QLatin1Char(' ')))
                r.chop(1);
            out << r;
        }
    }
    return out;
}
