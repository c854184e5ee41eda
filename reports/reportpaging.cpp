// The banded runtime's page flow: each printed section is built from its
// record, grown to fit its text, and laid onto pages. A section taller than
// what is left of a page is split between lines of its can-grow text; one kept
// together moves whole to a new page when it fits on an empty one.

#include "reports/reportlayout.h"

#include "data/recordset.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "reports/reportformat.h"
#include "reports/reportrun.h"
#include "reports/reporttext.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kEps = 0.5;
// The least size a text prints in where it shrinks to fit its box.
constexpr double kLeastPoints = 7;
// A width no line reaches: a figure's text on one line.
constexpr double kUnbroken = 1e9;

bool isTextKind(ControlKind k)
{
    return k == ControlKind::Label || k == ControlKind::TextBox || k == ControlKind::Function;
}

bool isRule(ControlKind k)
{
    return k == ControlKind::Line || k == ControlKind::Rectangle;
}

// Whether an item puts anything on paper: an empty text or picture does not.
bool inks(const PlacedItem& it)
{
    if (isTextKind(it.kind))
        return it.isText() || it.backColor.isValid();
    if (it.kind == ControlKind::Image)
        return !it.picture.isNull();
    return true;
}

// Page bands print only when they hold something: an empty band takes no space.
bool prints(const ReportSection* s)
{
    if (!s || !s->visible)
        return false;
    return std::any_of(s->controls.begin(), s->controls.end(), [](const ReportControl& c) { return c.visible; });
}

bool sideBySide(const QRectF& a, const QRectF& b)
{
    return a.left() < b.left() + qMax(1.0, b.width()) && b.left() < a.left() + qMax(1.0, a.width());
}

// Keeps `count` lines of a text item from `from` on (all the rest for -1).
void keepLines(PlacedItem& it, int from, int count = -1)
{
    it.lines = it.lines.mid(from, count);
    it.lineWidths = it.lineWidths.mid(from, count);
    it.joins = it.joins.mid(from, count);
    it.text = it.lines.join(QLatin1Char('\n'));
}

// The first `count` lines of `tl` in a text item.
void setLines(PlacedItem& it, const TextLines& tl, int count)
{
    it.lines = tl.lines;
    it.lineWidths = tl.widths;
    it.joins = tl.joins;
    it.lineHeight = tl.lineHeight;
    keepLines(it, 0, count);
}

// Ends the last line kept with "…" so the reader sees there is more.
void elideLastLine(PlacedItem& it)
{
    const double width = it.rect.width();
    it.lines.last() = elided(it.lines.last(), it.font, width);
    it.lineWidths.last() = qMin(textWidth(it.lines.last(), it.font), width);
    it.text = it.lines.join(QLatin1Char('\n'));
}

// Whether `text` in `font` fits a box `width` by `height`: its lines within
// the height, no word broken.
bool fitsBox(const QString& text, const QFont& font, double width, double height)
{
    const TextLines tl = breakText(text, font, width);
    return tl.height() <= height + kEps && !tl.joins.mid(0, tl.joins.size() - 1).contains(QString());
}

PlacedItem firstLines(const PlacedItem& it, int count)
{
    PlacedItem a = it;
    keepLines(a, 0, count);
    return a;
}

PlacedItem lastLines(const PlacedItem& it, int from)
{
    PlacedItem r = it;
    keepLines(r, from);
    return r;
}

class Walker {
public:
    explicit Walker(const ReportLayout& l) : L(l), current(qMax<qsizetype>(1, l.levels.size()), nullptr)
    {
        for (const ReportSection& s : L.sections) {
            if (s.kind == SectionKind::PageHeader)
                pageHeader = &s;
            else if (s.kind == SectionKind::PageFooter)
                pageFooter = &s;
        }
        bottom = ReportLayout::kPageHeight - L.bottomMargin - (prints(pageFooter) ? pageFooter->height : 0);
    }

    QVector<ReportPage> run()
    {
        newPage();
        emitKind(SectionKind::ReportHeader, 0);
        RecordSet& top = VederID().rs(L.command.isEmpty() ? L.levels.value(0) : L.command);
        if (top.isOpen() && !L.levels.isEmpty())
            walk(0, top);
        pendingBreak = false;
        emitKind(SectionKind::ReportFooter, 0);
        if (prints(pageFooter)) {
            for (ReportPage& page : pages) {
                double h = 0;
                const ReportPage items = build(*pageFooter, h);
                for (PlacedItem it : items) {
                    it.rect.translate(L.leftMargin, ReportLayout::kPageHeight - L.bottomMargin - h);
                    page.append(it);
                }
            }
        }
        number();
        numberCaptions();
        return pages;
    }

private:
    // Page n of m: of the whole run, or of the run of pages one outermost
    // record printed on.
    void number()
    {
        for (int i = 1; i < pages.size(); ++i)
            if (pageGroups[i] < 0)
                pageGroups[i] = pageGroups[i - 1];
        for (int i = 0; i < pages.size();) {
            int end = i + 1;
            if (L.numberPagesPerGroup)
                while (end < pages.size() && pageGroups[end] == pageGroups[i])
                    ++end;
            else
                end = int(pages.size());
            for (int k = i; k < end; ++k) {
                pages[k].number = k - i + 1;
                pages[k].pageCount = end - i;
            }
            i = end;
        }
    }

    // The captions holding "%p" or "%P" now that each page knows its
    // numbers: their lines are broken on the text as it prints.
    void numberCaptions()
    {
        for (ReportPage& page : pages)
            for (PlacedItem& it : page) {
                if (it.pageCodes.isEmpty())
                    continue;
                const TextLines tl = breakText(L.captionText(it.pageCodes, page.number, page.pageCount), it.font,
                                               it.rect.width());
                setLines(it, tl, int(tl.lines.size()));
                it.rect.setHeight(qMax(it.rect.height(), tl.height()));
            }
    }

    void walk(int level, RecordSet& rs)
    {
        current[level] = &rs;
        if (rs.recordCount() == 0)
            return;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            current[level] = &rs;
            if (level == 0)
                ++group;
            if (level + 1 < L.levels.size()) {
                emitKind(SectionKind::GroupHeader, level);
                walk(level + 1, rs.child(L.levels[level + 1]));
                current[level] = &rs;
                emitKind(SectionKind::GroupFooter, level);
            } else {
                emitKind(SectionKind::Detail, level);
            }
        }
    }

    void emitKind(SectionKind kind, int level)
    {
        for (const ReportSection& s : L.sections) {
            if (s.kind == kind && (s.level == level || kind == SectionKind::ReportHeader || kind == SectionKind::ReportFooter))
                place(s);
        }
    }

    void newPage()
    {
        pages.append(ReportPage());
        pageGroups.append(-1);
        y = L.topMargin;
        pendingBreak = false;
        if (prints(pageHeader)) {
            double h = 0;
            for (PlacedItem it : build(*pageHeader, h)) {
                it.rect.translate(L.leftMargin, y);
                pages.last().append(it);
            }
            y += h;
        }
        contentTop = y;
    }

    bool pageHasContent() const { return y > contentTop + kEps; }

    void place(const ReportSection& s)
    {
        if (!s.visible)
            return;
        double h = 0;
        ReportPage items = build(s, h);
        if (h > 0 || !items.isEmpty()) {
            // Blank space never starts a page.
            const bool ink = std::any_of(items.begin(), items.end(), inks);
            if (pendingBreak && ink)
                newPage();
            const double room = bottom - contentTop;
            if (ink && y + h > bottom + kEps && pageHasContent()) {
                // Kept together (a row of labels always): a new page when it
                // does not fit here but fits on an empty one; any section none
                // of whose text fits here.
                if (((s.keepTogether || s.fixedHeight) && h <= room + kEps)
                    || !textAbove(items, breakAt(items, bottom - y, room)))
                    startNextPage(s, h);
            }
            // Blank space is not the row a footer takes along.
            recording = ink;
            flow(items, h);
            recording = false;
            if (ink) {
                if (last.page != pages.size() - 1)
                    last.page = -1;   // split over pages: it stays where it began
                last.kind = s.kind;
            }
        }
        if (s.pageBreakAfter)
            pendingBreak = true;
    }

    // A new page for `s`, `h` high. A group footer takes the last row
    // printed above it along (a detail row, or the heading of an inner group
    // without rows), so it never stands alone at the top of a page.
    void startNextPage(const ReportSection& s, double h)
    {
        const bool carry = s.kind == SectionKind::GroupFooter
                           && (last.kind == SectionKind::Detail || last.kind == SectionKind::GroupHeader)
                           && last.page == pages.size() - 1 && last.top > contentTop + kEps
                           && y - last.top + h <= bottom - contentTop + kEps;
        if (!carry) {
            newPage();
            return;
        }
        ReportPage& from = pages.last();
        const QVector<PlacedItem> row = from.mid(last.first);
        from.resize(last.first);
        const double height = y - last.top;
        newPage();
        pageGroups.last() = group;
        for (PlacedItem it : row) {
            it.rect.translate(0, y - last.top);
            pages.last().append(it);
        }
        last = {int(pages.size()) - 1, pages.last().size() - row.size(), y, last.kind};
        y += height;
    }

    void put(const ReportPage& items)
    {
        if (pageGroups.last() < 0)
            pageGroups.last() = group;
        if (recording) {
            last.page = int(pages.size()) - 1;
            last.first = pages.last().size();
            last.top = y;
            recording = false;
        }
        for (PlacedItem it : items) {
            it.rect.translate(L.leftMargin, y);
            pages.last().append(it);
        }
    }

    // Lays a built section down from y, going on over as many pages as it needs.
    void flow(ReportPage items, double h)
    {
        for (;;) {
            const double avail = bottom - y;
            if (h <= avail + kEps) {
                put(items);
                y += h;
                return;
            }
            double cut = breakAt(items, avail, bottom - contentTop);
            bool forced = false;
            if (cut <= kEps) {
                if (pageHasContent()) {
                    newPage();
                    continue;
                }
                // Not even an empty page holds the first item: it prints whole here.
                forced = true;
                cut = avail;
                for (const PlacedItem& it : items)
                    if (it.rect.top() < kEps)
                        cut = qMax(cut, it.rect.bottom());
            }
            ReportPage here, rest;
            split(items, cut, forced, here, rest);
            put(here);
            if (std::none_of(rest.begin(), rest.end(), inks)) {
                y = bottom;   // only blank space was left of the section
                return;
            }
            newPage();
            items = rest;
            h = qMax(0.0, h - cut);
        }
    }

    // The lowest position at or above `avail` where no item is cut: between
    // lines of a can-grow text, or above any other item that would be cut,
    // or above a kept block that a page of `room` holds.
    static double breakAt(const ReportPage& items, double avail, double room)
    {
        QHash<QString, QRectF> blocks;
        for (const PlacedItem& it : items)
            if (!it.keptBlock.isEmpty())
                blocks[it.keptBlock] = blocks.value(it.keptBlock, it.rect).united(it.rect);
        double b = avail;
        for (bool changed = true; changed;) {
            changed = false;
            for (const QRectF& block : std::as_const(blocks))
                if (block.height() <= room + kEps && block.top() < b - kEps && block.bottom() > b + kEps) {
                    b = block.top();
                    changed = true;
                }
            for (const PlacedItem& it : items) {
                const double top = it.rect.top();
                if (!inks(it) || !(top < b - kEps && it.rect.bottom() > b + kEps))
                    continue;
                double at = top;
                if (it.splittable && it.lineHeight > 0) {
                    const int fit = int(std::floor((b - top + kEps) / it.lineHeight));
                    if (fit >= it.lines.size())
                        continue;   // its printed lines end above the break
                    at = top + fit * it.lineHeight;
                }
                if (at < b - kEps) {
                    b = at;
                    changed = true;
                }
            }
        }
        return b;
    }

    // Whether a line of text lies above `cut`.
    static bool textAbove(const ReportPage& items, double cut)
    {
        return std::any_of(items.begin(), items.end(), [cut](const PlacedItem& it) {
            return it.isText() && it.rect.top() + it.lineHeight <= cut + kEps;
        });
    }

    static void split(const ReportPage& items, double cut, bool forced, ReportPage& here, ReportPage& rest)
    {
        for (const PlacedItem& it : items) {
            const double top = it.rect.top();
            const double bot = it.rect.bottom();
            if (bot <= cut + kEps) {
                here.append(it);
            } else if (top >= cut - kEps) {
                PlacedItem r = it;
                r.rect.translate(0, -cut);
                rest.append(r);
            } else if (!inks(it)) {
                continue;   // an empty box across the break prints nothing on either page
            } else if (it.splittable && it.lineHeight > 0) {
                const int fit = qMin<int>(it.lines.size(), int(std::floor((cut - top + kEps) / it.lineHeight)));
                if (fit <= 0 && forced) {
                    here.append(it);
                    continue;
                }
                PlacedItem a = firstLines(it, fit);
                a.rect.setHeight(cut - top);
                here.append(a);
                if (fit < it.lines.size()) {
                    PlacedItem r = lastLines(it, fit);
                    r.rect = QRectF(it.rect.left(), 0, it.rect.width(), bot - cut);
                    rest.append(r);
                }
            } else {
                here.append(it);   // forced: a piece taller than a page prints whole
            }
        }
    }

    RecordSet* recordFor(const ReportSection& s, const QString& member) const
    {
        return current[levelOf(s, member)];
    }

    static QVariant fieldValue(RecordSet* rs, const QString& field)
    {
        if (!rs || !rs->isOpen() || rs->eof() || rs->bof() || !rs->hasField(field))
            return {};
        return rs->value(field);
    }

    // The sum of a number column over the child rows; Null adds nothing, and
    // a term that cannot be read leaves the sum unread.
    std::optional<double> sumOf(int level, const QString& member, const QString& field)
    {
        RecordSet* rs = current.value(level);
        if (!rs || level + 1 >= L.levels.size() || rs->eof() || rs->bof())
            return 0.0;
        RecordSet& ch = rs->child(L.levels[level + 1]);
        if (ch.recordCount() == 0)
            return 0.0;
        const bool target = member.isEmpty() || L.levels[level + 1].compare(member, Qt::CaseInsensitive) == 0;
        double total = 0;
        bool read = true;
        for (ch.moveFirst(); !ch.eof(); ch.moveNext()) {
            current[level + 1] = &ch;
            if (target) {
                // Null adds nothing; a term that cannot be read is named.
                const StoredNumber term = StoredNumber::of(fieldValue(&ch, field));
                if (term.isUnreadable()) {
                    ReportRun::unread(recordAt(level + 1), field);
                    read = false;
                } else if (term.isNumber()) {
                    total += *term.number();
                }
            } else if (const std::optional<double> sub = sumOf(level + 1, member, field)) {
                total += *sub;
            } else {
                read = false;
            }
        }
        if (!read)
            return std::nullopt;
        return total;
    }

    // The columns that name a row of `level`: the layout's, else its title,
    // item name or recipe name, else the customer's name and the date.
    QStringList namingColumns(int level, RecordSet* rs) const
    {
        const QString name = L.levels.value(level);
        for (auto it = L.recordNamedBy.constBegin(); it != L.recordNamedBy.constEnd(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        if (!rs || !rs->isOpen())
            return {};
        for (const char* c : {"Title", "ItemName", "Recipe Name"})
            if (rs->hasField(QLatin1String(c)))
                return {QLatin1String(c)};
        if (!rs->hasField(QStringLiteral("FullName")))
            return {};
        for (const char* date : {"Date", "ServiceDate", "Service Date"})
            if (rs->hasField(QLatin1String(date)))
                return {QStringLiteral("FullName"), QLatin1String(date)};
        return {QStringLiteral("FullName")};
    }

    // The record whose row `level` is on, named from the outermost level down.
    QString recordAt(int level) const
    {
        QStringList names;
        for (int i = 0; i <= level && i < current.size(); ++i) {
            QVariantList values;
            for (const QString& column : namingColumns(i, current[i]))
                values << fieldValue(current[i], column);
            const QString name = recordName(values);
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
        return names.join(QStringLiteral(", "));
    }

    int levelOf(const ReportSection& s, const QString& member) const
    {
        if (!member.isEmpty())
            for (int i = 0; i < L.levels.size() && i < current.size(); ++i)
                if (L.levels[i].compare(member, Qt::CaseInsensitive) == 0)
                    return i;
        return qBound(0, s.level, int(current.size()) - 1);
    }

    // Whether a control prints a number column.
    static bool readsNumber(const ReportControl& c)
    {
        return c.numeric || isNumberFormat(c.format);
    }

    QString textOf(const ReportSection& s, const ReportControl& c)
    {
        return printableText(storedTextOf(s, c));
    }

    QString storedTextOf(const ReportSection& s, const ReportControl& c)
    {
        switch (c.kind) {
        case ControlKind::Label:
            // Page numbers are not known yet: page 1 of 1 until they are.
            return c.codes ? L.captionText(c.caption, 1, 1) : c.caption;
        case ControlKind::TextBox: {
            RecordSet* rs = recordFor(s, c.dataMember);
            // A value, or one it is made of, that cannot be read prints
            // empty, and the run names it.
            bool made = true;
            for (const QString& column : c.madeOf) {
                if (StoredNumber::of(fieldValue(rs, column)).isUnreadable()) {
                    ReportRun::unread(recordAt(levelOf(s, c.dataMember)), column);
                    made = false;
                }
            }
            if (!made)
                return {};
            const QVariant value = fieldValue(rs, c.field);
            if (!readsNumber(c))
                return formatReportValue(value, c.format);
            const StoredNumber stored = StoredNumber::of(value);
            if (stored.isUnreadable())
                ReportRun::unread(recordAt(levelOf(s, c.dataMember)), c.field);
            const std::optional<double> n = stored.number();
            if (!n)
                return {};
            // Whole numbers print as stored, beyond the digits a double holds.
            if (c.format.isEmpty() && value.typeId() != QMetaType::Double)
                return value.toString();
            return formatReportNumber(*n, c.format);
        }
        case ControlKind::Function: {
            const std::optional<double> sum = sumOf(qBound(0, s.level, int(current.size()) - 1), c.dataMember, c.field);
            return sum ? formatReportNumber(*sum, c.format) : QString();
        }
        default:
            return {};
        }
    }

    // The date form a control prints in, empty when it prints no date.
    QString dateFormOf(const ReportSection& s, const ReportControl& c) const
    {
        if (c.kind == ControlKind::Label)
            return c.codes && c.caption.contains(QLatin1String("%d")) ? shortDateFormat() : QString();
        if (c.kind == ControlKind::TextBox)
            return reportDateForm(fieldValue(recordFor(s, c.dataMember), c.field), c.format);
        return {};
    }

    // The widest date of a form in the locale: every month, every weekday.
    static double longestDate(const QString& form, const QString& caption, const QFont& font)
    {
        static QHash<QString, double> known;
        const QString key = QLocale().name() + QLatin1Char('|') + form + QLatin1Char('|') + caption
                            + QLatin1Char('|') + font.key();
        const auto it = known.constFind(key);
        if (it != known.constEnd())
            return *it;
        double w = 0;
        for (int m = 1; m <= 12; ++m)
            for (int d = 22; d <= 28; ++d) {
                const QString date = QLocale().toString(QDate(2026, m, d), form);
                w = qMax(w, textWidth(caption.isEmpty() ? date : QString(caption).replace(QLatin1String("%d"), date), font));
            }
        known.insert(key, w);
        return w;
    }

    // A date box too narrow for the longest date grows away from its caption:
    // to the right of a caption on its left, to the left of one on its right,
    // else away from the side it is aligned to.
    static void widenForDate(const ReportSection& s, const ReportControl& c, double need, QRectF& r)
    {
        if (need <= r.width())
            return;
        const double more = need - r.width();
        int side = (c.align & Qt::AlignRight) ? -1 : (c.align & Qt::AlignHCenter) ? 0 : 1;
        for (const ReportControl& o : s.controls) {
            if (&o == &c || o.kind != ControlKind::Label || !o.visible)
                continue;
            if (o.top >= c.top + c.height || c.top >= o.top + o.height)
                continue;
            if (o.left + o.width <= c.left + 60 && o.left < c.left)
                side = 1;
            else if (o.left >= c.left + c.width - 60)
                side = -1;
        }
        if (side > 0)
            r.setWidth(need);
        else if (side < 0)
            r.setLeft(r.left() - more);
        else
            r.adjust(-more / 2, 0, more / 2, 0);
    }

    // The label of a label sheet's row that a control stands in, -1 for none.
    static int labelOf(const ReportSection& s, const ReportControl& c)
    {
        for (int i = 0; i < s.labels.size(); ++i)
            if (s.labels[i].contains(c.left, c.top))
                return i;
        return -1;
    }

    // Where a text of a label must end: the label's bottom edge, or the top
    // of a line pinned under the text.
    static double edgeOf(const ReportSection& s, const QVector<const ReportControl*>& design, int i)
    {
        const ReportControl& c = *design[i];
        const QRect label = s.labels.value(labelOf(s, c));
        double edge = label.top() + label.height();
        for (const ReportControl* k : design)
            if (k->pinned && k->top > c.top && labelOf(s, *k) == labelOf(s, c) && k->left < c.left + c.width
                && c.left < k->left + k->width)
                edge = qMin(edge, double(k->top));
        return edge;
    }

    // How far a text of a label reaches below its design box, less than
    // nothing where it ends above it. An empty one keeps its box: its line
    // prints empty in its place.
    static double reach(const PlacedItem& it, const ReportControl& c)
    {
        return it.isText() ? it.lines.size() * it.lineHeight - c.height : 0;
    }

    // Whether a text of the label `b` designed at `from` or below passes its
    // edge once moved by `shift`.
    static bool overflows(const ReportSection& s, const ReportPage& items, const QVector<const ReportControl*>& design,
                          const QVector<double>& shift, int b, int from = 0)
    {
        for (int i = 0; i < items.size(); ++i)
            if (items[i].isText() && labelOf(s, *design[i]) == b && design[i]->top >= from
                && design[i]->top + shift[i] + items[i].lines.size() * items[i].lineHeight > edgeOf(s, design, i) + kEps)
                return true;
        return false;
    }

    // A label's lines shrink together, a quarter point at a time down to
    // each line's least size, until every line fits its width unbroken and
    // the last ends above the label's bottom edge; where no size does, they
    // print at their least sizes and wrap (a row that cuts its text shrinks
    // each text alone, in build).
    QHash<const ReportControl*, double> labelFontSizes(const ReportSection& s)
    {
        QHash<const ReportControl*, double> sizes;
        if (s.cutsText)
            return sizes;
        for (int b = 0; b < s.labels.size(); ++b) {
            QVector<const ReportControl*> members;
            int steps = 0;
            for (const ReportControl& c : s.controls) {
                if (!c.visible || !isTextKind(c.kind) || labelOf(s, c) != b)
                    continue;
                members << &c;
                if (c.minPointSize > 0)
                    steps = qMax(steps, int(std::ceil((c.font.pointSizeF() - c.minPointSize) / 0.25 - 0.001)));
            }
            if (steps == 0)
                continue;   // lines of a fixed size
            QStringList texts;
            for (const ReportControl* c : members)
                texts << textOf(s, *c);
            const auto sizeAt = [&](const ReportControl& c, int step) {
                const double least = c.minPointSize > 0 ? qMin(c.minPointSize, c.font.pointSizeF()) : c.font.pointSizeF();
                return qMax(least, c.font.pointSizeF() - step * 0.25);
            };
            int step = 0;
            for (; step < steps; ++step) {
                ReportPage items;
                QVector<double> growth;
                bool fits = true;
                for (int i = 0; i < members.size() && fits; ++i) {
                    const ReportControl& c = *members[i];
                    PlacedItem it;
                    it.kind = c.kind;
                    it.rect = QRectF(c.left, c.top, c.width, c.height);
                    if (!texts[i].trimmed().isEmpty()) {
                        it.font = c.font;
                        it.font.setPointSizeF(sizeAt(c, step));
                        fits = textWidth(texts[i], it.font) <= c.width;
                        const TextLines tl = breakText(texts[i], it.font, c.width);
                        it.lines = tl.lines;
                        it.lineHeight = tl.lineHeight;
                    }
                    growth << reach(it, c);
                    items << it;
                }
                if (fits && overflows(s, items, members, shifts(items, growth, members, s), b))
                    fits = false;
                if (fits)
                    break;
            }
            for (const ReportControl* c : members)
                sizes.insert(c, sizeAt(*c, step));
        }
        return sizes;
    }

    // A label whose lines pass its edges first takes lines off the text
    // that gives way, down to one, so the lines under it print whole; its
    // last line left ends with "…".
    static void makeRoom(const ReportSection& s, ReportPage& items, QVector<double>& growth,
                         const QVector<const ReportControl*>& design, QVector<double>& shift)
    {
        for (int i = 0; i < items.size(); ++i) {
            PlacedItem& it = items[i];
            const int b = labelOf(s, *design[i]);
            if (!design[i]->givesWay || !it.isText() || b < 0)
                continue;
            int dropped = 0;
            while (it.lines.size() > 1 && overflows(s, items, design, shift, b, design[i]->top)) {
                keepLines(it, 0, int(it.lines.size()) - 1);
                ++dropped;
                growth[i] = reach(it, *design[i]);
                shift = shifts(items, growth, design, s);
            }
            if (dropped > 0) {
                it.hiddenLines += dropped;
                it.rect.setHeight(qMax(double(design[i]->height), it.lines.size() * it.lineHeight));
                elideLastLine(it);
            }
        }
    }

    // The lines that pass a label's edge (its bottom, or a line pinned under
    // them) are left off; the last line left above that edge ends with "…".
    static void cutAtLabelEdges(const ReportSection& s, ReportPage& items, const QVector<const ReportControl*>& design)
    {
        for (int i = 0; i < items.size(); ++i) {
            PlacedItem& it = items[i];
            const int b = labelOf(s, *design[i]);
            if (!it.isText() || b < 0)
                continue;
            const double edge = edgeOf(s, design, i);
            const int fit = qBound(0, int(std::floor((edge - it.rect.top() + kEps) / it.lineHeight)), int(it.lines.size()));
            if (fit == it.lines.size())
                continue;
            it.hiddenLines += int(it.lines.size()) - fit;
            keepLines(it, 0, fit);
            it.rect.setHeight(fit * it.lineHeight);
            PlacedItem* last = fit > 0 ? &it : nullptr;
            // Nothing of it left: the text printed last above it says so.
            for (int k = 0; k < items.size() && fit == 0; ++k) {
                PlacedItem& o = items[k];
                if (k != i && o.isText() && labelOf(s, *design[k]) == b && sideBySide(o.rect, it.rect)
                    && o.inkRect().bottom() <= edge + kEps && (!last || o.inkRect().bottom() > last->inkRect().bottom()))
                    last = &o;
            }
            if (last && !last->lines.last().endsWith(QChar(0x2026)))
                elideLastLine(*last);
        }
    }

    static bool isFigure(const ReportControl& c)
    {
        return c.kind == ControlKind::Function || (c.kind == ControlKind::TextBox && (c.figure || readsNumber(c)));
    }

    // A figure wider than its box reaches into the space beside it where
    // nothing else prints on its line: first away from the side it is
    // aligned to, then to the other side. Where even that is too little it
    // still prints whole, past its preferred side.
    void placeFigures(ReportPage& items, const QVector<const ReportControl*>& design) const
    {
        const double pageWidth = ReportLayout::kPageWidth - L.leftMargin - L.rightMargin;
        for (int i = 0; i < items.size(); ++i) {
            PlacedItem& it = items[i];
            if (!it.isText() || !(isFigure(*design[i]) || design[i]->phoneNumber))
                continue;
            const double need = it.lineWidths.value(0) - it.rect.width();
            if (need <= 0.5)
                continue;
            const double gap = textWidth(QStringLiteral(" "), it.font);
            const double top = it.rect.top(), bottom = top + it.lineHeight;
            double lo = 0, hi = pageWidth;
            const QRectF box = it.rect;
            for (int j = 0; j < items.size(); ++j) {
                const PlacedItem& o = items[j];
                if (j == i || !inks(o))
                    continue;
                const QRectF ink = o.inkRect();
                // A rule across the line counts as well as a text on it.
                const bool onLine = (ink.top() < bottom - kEps && ink.bottom() > top + kEps)
                                    || (ink.height() < kEps && ink.top() > top && ink.top() < bottom);
                if (!onLine)
                    continue;
                if (ink.center().x() < box.center().x())
                    lo = qMax(lo, ink.right() + gap);
                else
                    hi = qMin(hi, ink.left() - gap);
            }
            const double roomLeft = qMax(0.0, box.left() - lo);
            const double roomRight = qMax(0.0, hi - box.right());
            double left = 0, right = 0;
            if (it.align & Qt::AlignRight) {
                left = qMin(need, roomLeft);
                right = qMin(need - left, roomRight);
                left = need - right;
            } else if (it.align & Qt::AlignHCenter) {
                left = qMin(need / 2, roomLeft);
                right = qMin(need - left, roomRight);
                left = qMin(need - right, roomLeft);
                right = need - left;
            } else {
                right = qMin(need, roomRight);
                left = qMin(need - right, roomLeft);
                right = need - left;
            }
            it.rect.setLeft(box.left() - left);
            it.rect.setRight(box.right() + right);
        }
    }

    // The width beside `c`'s box, either way, where nothing of its section
    // prints on its first line (in `font`): the room placeFigures may give it.
    double roomBeside(const ReportSection& s, const ReportControl& c, const QFont& font)
    {
        const double pageWidth = ReportLayout::kPageWidth - L.leftMargin - L.rightMargin;
        const double gap = textWidth(QStringLiteral(" "), font);
        const QFontMetricsF fm(twipFont(font));
        const double top = c.top, bottom = c.top + fm.ascent() + fm.descent();
        const double middle = c.left + c.width / 2.0;
        double lo = 0, hi = pageWidth;
        for (const ReportControl& o : s.controls) {
            if (&o == &c || !o.visible || o.kind == ControlKind::Circle)
                continue;
            if (isTextKind(o.kind) && textOf(s, o).trimmed().isEmpty() && !o.backColor.isValid())
                continue;
            const QRectF r(o.left, o.top, o.width, o.height);
            const bool onLine = (r.top() < bottom - kEps && r.bottom() > top + kEps)
                                || (r.height() < kEps && r.top() > top && r.top() < bottom);
            if (!onLine)
                continue;
            if (r.center().x() < middle)
                lo = qMax(lo, r.right() + gap);
            else
                hi = qMin(hi, r.left() - gap);
        }
        return qMax(0.0, c.left - lo) + qMax(0.0, hi - (c.left + c.width));
    }

    // The section's items relative to its top, grown to fit their text.
    ReportPage build(const ReportSection& s, double& height)
    {
        const QHash<const ReportControl*, double> labelSizes = labelFontSizes(s);
        ReportPage items;
        QVector<double> growth;
        QVector<const ReportControl*> design;
        for (const ReportControl& c : s.controls) {
            if (!c.visible)
                continue;
            PlacedItem it;
            it.kind = c.kind;
            it.section = s.name;
            it.control = c.name;
            it.rect = QRectF(c.left, c.top, c.width, c.height);
            it.font = c.font;
            it.align = c.align;
            it.foreColor = c.foreColor;
            it.backColor = c.backColor;
            it.picture = c.picture;
            it.keptBlock = c.keptBlock;
            it.leastCharacters = c.leastCharacters;
            if (c.kind == ControlKind::Label && c.codes
                && (c.caption.contains(QLatin1String("%p")) || c.caption.contains(QLatin1String("%P"))))
                it.pageCodes = c.caption;
            double more = 0;
            if (isTextKind(c.kind)) {
                const QString text = textOf(s, c);
                if (!text.trimmed().isEmpty()) {
                    const QString form = dateFormOf(s, c);
                    // What the program words itself (a figure, a date, a
                    // caption of the layout) a text export never breaks.
                    if (isFigure(c) || !form.isEmpty() || (c.kind == ControlKind::Label && c.codes)) {
                        QString lines = text;
                        lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
                        for (const QString& line : lines.split(u'\n'))
                            it.leastCharacters = qMax(it.leastCharacters, int(line.trimmed().size()));
                    }
                    if (!form.isEmpty())
                        widenForDate(s, c, longestDate(form, c.kind == ControlKind::Label ? c.caption : QString(), c.font) + 15,
                                     it.rect);
                    const double width = it.rect.width();
                    if (labelSizes.contains(&c)) {
                        it.font.setPointSizeF(labelSizes.value(&c));
                    } else if (c.minPointSize > 0) {
                        // Alone: a step at a time down to the least size,
                        // until its lines fit its box with no word broken.
                        while (it.font.pointSizeF() - 0.25 >= c.minPointSize - 0.001 && !fitsBox(text, it.font, width, c.height))
                            it.font.setPointSizeF(it.font.pointSizeF() - 0.25);
                    }
                    // One line, smaller down to the least size.
                    auto shrunk = [&] {
                        QFont f = it.font;
                        const double least = qMin(kLeastPoints, c.font.pointSizeF());
                        while (f.pointSizeF() - 0.25 >= least - 0.001 && textWidth(text, f) > width + 0.5)
                            f.setPointSizeF(f.pointSizeF() - 0.25);
                        return f;
                    };
                    // A smaller line stands on the line its caption stands on.
                    auto placeOneLine = [&](const QFont& f) {
                        it.font = f;
                        setLines(it, breakText(text, it.font, kUnbroken), 1);
                        const double lower = qMax(0.0, QFontMetricsF(twipFont(c.font)).ascent()
                                                           - QFontMetricsF(twipFont(it.font)).ascent());
                        it.rect.setTop(c.top + lower);
                        it.rect.setHeight(qMax(0.0, c.height - lower));
                        items.append(it);
                        growth.append(0);
                        design.append(&c);
                    };
                    if (isFigure(c) && !labelSizes.contains(&c)) {
                        // Wider than its box only where placeFigures finds room.
                        placeOneLine(shrunk());
                        continue;
                    }
                    if (c.phoneNumber && !labelSizes.contains(&c) && !text.contains(u'\n') && !text.contains(u'\r')) {
                        // Then into the room beside the box; wrapped only
                        // where even that is too little.
                        const QFont f = shrunk();
                        if (textWidth(text, f) <= width + roomBeside(s, c, f) + 0.5) {
                            placeOneLine(f);
                            continue;
                        }
                    }
                    if (c.breakAtMarks)
                        it.font = fontForMarks(text, it.font, width, kLeastPoints);
                    const TextLines tl = c.breakAtMarks ? breakAtMarks(text, it.font, width) : breakText(text, it.font, width);
                    // The lines a box of its design height holds, the first one always.
                    const int fit = qMax(1, int(std::floor((c.height + kEps) / tl.lineHeight)));
                    const bool grows = c.canGrow || (!s.cutsText && (c.minPointSize > 0 || tl.lines.size() > fit));
                    if (grows) {
                        setLines(it, tl, tl.lines.size());
                        it.splittable = true;
                        more = qMax(0.0, tl.height() - c.height);
                    } else {
                        // A fixed box prints the lines it holds; a cut text ends
                        // with "…" so the reader sees there is more.
                        setLines(it, tl, fit);
                        it.hiddenLines = qMax<int>(0, tl.lines.size() - fit);
                        if (it.hiddenLines > 0)
                            elideLastLine(it);
                    }
                }
            }
            it.rect.setHeight(c.height + more);
            items.append(it);
            growth.append(more);
            design.append(&c);
        }
        // A label's lines close up under a grown one: each reaches as far as
        // its text, above or below its design box.
        QVector<double> push = growth;
        for (int i = 0; i < items.size(); ++i)
            if (labelOf(s, *design[i]) >= 0)
                push[i] = reach(items[i], *design[i]);
        QVector<double> shift = shifts(items, push, design, s);
        if (!s.labels.isEmpty())
            makeRoom(s, items, push, design, shift);
        double designMax = 0, nowMax = 0;
        for (int i = 0; i < items.size(); ++i) {
            designMax = qMax(designMax, items[i].rect.bottom() - growth[i]);
            items[i].rect.translate(0, shift[i]);
            nowMax = qMax(nowMax, items[i].rect.bottom());
        }
        placeFigures(items, design);
        cutAtLabelEdges(s, items, design);
        height = s.fixedHeight ? s.height : s.height + qMax(0.0, nowMax - designMax);
        // Cell borders that reach the section's foot stretch with it.
        const double stretch = height - s.height;
        if (stretch > kEps)
            for (int i = 0; i < items.size(); ++i) {
                const ReportControl& c = *design[i];
                if (c.kind == ControlKind::Line && c.width == 0 && c.height > 0 && c.top + c.height >= s.height - 30
                    && shift[i] < kEps)
                    items[i].rect.setHeight(items[i].rect.height() + stretch);
            }
        return items;
    }

    // How far each item moves down. Growth stacks: an item moves by the
    // growth of everything above it in its column band, and of what that
    // moved in turn. Items on one line move together: one that starts level
    // with or above the middle of a moved item's first line moves as far, so
    // a caption and its value never part. A border moves with its rule. In a
    // label an item moves only as far as the text above it reaches (its
    // growth less than nothing where it ends above its box), and a pinned
    // one never moves.
    static QVector<double> shifts(const ReportPage& items, const QVector<double>& growth,
                                  const QVector<const ReportControl*>& design, const ReportSection& s)
    {
        const int n = int(items.size());
        QVector<QRectF> r(n);
        QVector<int> label(n);
        for (int i = 0; i < n; ++i) {
            r[i] = QRectF(items[i].rect.left(), design[i]->top, items[i].rect.width(), design[i]->height);
            label[i] = labelOf(s, *design[i]);
        }
        const auto pushes = [&](int j, int i) {
            const double designMiddle = r[j].top() + r[j].height() / 2;
            return r[j].top() < r[i].top() && designMiddle <= r[i].top() + kEps && sideBySide(r[i], r[j]);
        };
        const auto movesWith = [&](int i, int k) {
            // Lines and shapes keep to their own place: they are borders and rules.
            const auto onLine = [&](int x) { return isTextKind(items[x].kind) || items[x].kind == ControlKind::Image; };
            if (!onLine(i) || !onLine(k) || sideBySide(r[i], r[k]))
                return false;
            const bool overlap = r[k].top() < r[i].bottom() - kEps && r[i].top() < r[k].bottom() - kEps;
            return overlap && r[k].top() < r[i].top() + qMin(r[i].height(), r[k].height()) / 2;
        };
        // A vertical border hangs from the rule it starts on, so a table's
        // borders move with its top rule, wherever its columns lie.
        const auto hangsFrom = [&](int i, int k) {
            const auto isBorder = [&](int x) { return isRule(items[x].kind) && r[x].width() <= 60 && r[x].height() > r[x].width(); };
            const auto isRuleAcross = [&](int x) { return isRule(items[x].kind) && r[x].height() <= 60 && r[x].width() > r[x].height(); };
            return isBorder(i) && isRuleAcross(k) && qAbs(r[i].top() - r[k].top()) <= 30
                   && r[i].left() >= r[k].left() - 30 && r[i].left() <= r[k].right() + 30;
        };
        QVector<double> shift(n, 0);
        // Rises only, so it settles; the bound keeps an odd design from looping.
        for (int pass = 0; pass <= n + 1; ++pass) {
            bool changed = false;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    // One label of a sheet never moves another.
                    if (j == i || label[j] != label[i])
                        continue;
                    double want = -1;
                    if (design[i]->pinned)
                        continue;
                    if (pushes(j, i) && label[i] >= 0)
                        // A label's lines close up: the space designed
                        // between two takes the upper one's growth first,
                        // and a line shrunk below its box gives its room
                        // back, so a long name and street still leave room
                        // for the city and zip.
                        want = qMax(0.0, shift[j] + growth[j] - qMax(0.0, r[i].top() - r[j].bottom()));
                    else if (pushes(j, i))
                        want = shift[j] + growth[j];
                    else if (movesWith(i, j) || hangsFrom(i, j))
                        want = shift[j];
                    if (want > shift[i] + kEps) {
                        shift[i] = want;
                        changed = true;
                    }
                }
            if (!changed)
                break;
        }
        return shift;
    }

    const ReportLayout& L;
    QVector<RecordSet*> current;
    QVector<ReportPage> pages;
    QVector<int> pageGroups;   // the outermost record each page began with
    int group = -1;
    // Where the section placed last began, while all of it is on this page.
    struct Placed {
        int page = -1;
        qsizetype first = 0;
        double top = 0;
        SectionKind kind = SectionKind::ReportHeader;
    } last;
    bool recording = false;
    const ReportSection* pageHeader = nullptr;
    const ReportSection* pageFooter = nullptr;
    double y = 0, bottom = 0, contentTop = 0;
    bool pendingBreak = false;
};

} // namespace

QVector<ReportPage> ReportLayout::layoutPages() const
{
    return Walker(*this).run();
}

QRectF ReportLayout::printableArea() const
{
    return QRectF(leftMargin, topMargin, kPageWidth - leftMargin - rightMargin, kPageHeight - topMargin - bottomMargin);
}

QString PlacedItem::wholeText() const
{
    if (joins.size() != lines.size())
        return text;
    QString out;
    for (int i = 0; i < lines.size(); ++i)
        out += lines[i] + (i + 1 < lines.size() ? joins[i] : QString());
    return out;
}

QRectF PlacedItem::inkRect() const
{
    if (!isText())
        return rect;
    const double w = lineWidths.isEmpty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
    double x = rect.left();
    if (align & Qt::AlignRight)
        x = rect.right() - w;
    else if (align & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - w) / 2;
    return QRectF(x, rect.top(), w, lines.size() * lineHeight);
}
