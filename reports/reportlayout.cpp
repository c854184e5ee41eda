#include "reports/reportlayout.h"

#include "data/recordset.h"
#include "data/vederid.h"
#include "reports/reportformat.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A font whose pixel size is its point size in twips, so one measure serves
// every device once the painter is scaled to twips.
QFont twipFont(const QFont& f)
{
    QFont t(f);
    const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
    t.setPixelSize(qMax(1, qRound(pt * 20)));
    return t;
}

constexpr int kTextFlags = Qt::AlignTop | Qt::TextWordWrap;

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
        bottom = ReportLayout::kPageHeight - L.bottomMargin - (pageFooter && pageFooter->visible ? pageFooter->height : 0);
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
        if (pageFooter && pageFooter->visible) {
            for (ReportPage& page : pages) {
                double h = 0;
                const ReportPage items = build(*pageFooter, h);
                for (PlacedItem it : items) {
                    it.rect.translate(L.leftMargin, ReportLayout::kPageHeight - L.bottomMargin - h);
                    page.append(it);
                }
            }
        }
        return pages;
    }

private:
    void walk(int level, RecordSet& rs)
    {
        current[level] = &rs;
        if (rs.recordCount() == 0)
            return;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            current[level] = &rs;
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
        y = L.topMargin;
        pendingBreak = false;
        if (pageHeader && pageHeader->visible) {
            double h = 0;
            for (PlacedItem it : build(*pageHeader, h)) {
                it.rect.translate(L.leftMargin, y);
                pages.last().append(it);
            }
            y += h;
        }
        contentTop = y;
    }

    void place(const ReportSection& s)
    {
        if (!s.visible)
            return;
        double h = 0;
        const ReportPage items = build(s, h);
        if (h > 0 || !items.isEmpty()) {
            // Sections are kept whole: one that does not fit starts a new page.
            if (pendingBreak || (y + h > bottom && y > contentTop))
                newPage();
            for (PlacedItem it : items) {
                it.rect.translate(L.leftMargin, y);
                pages.last().append(it);
            }
            y += h;
        }
        if (s.pageBreakAfter)
            pendingBreak = true;
    }

    RecordSet* recordFor(const ReportSection& s, const QString& member) const
    {
        if (!member.isEmpty()) {
            for (int i = 0; i < L.levels.size() && i < current.size(); ++i)
                if (L.levels[i].compare(member, Qt::CaseInsensitive) == 0)
                    return current[i];
        }
        const int level = qBound(0, s.level, int(current.size()) - 1);
        return current[level];
    }

    static QVariant fieldValue(RecordSet* rs, const QString& field)
    {
        if (!rs || !rs->isOpen() || rs->eof() || rs->bof() || !rs->hasField(field))
            return {};
        return rs->value(field);
    }

    double sumOf(int level, const QString& member, const QString& field)
    {
        RecordSet* rs = current.value(level);
        if (!rs || level + 1 >= L.levels.size() || rs->eof() || rs->bof())
            return 0;
        RecordSet& ch = rs->child(L.levels[level + 1]);
        if (ch.recordCount() == 0)
            return 0;
        const bool target = member.isEmpty() || L.levels[level + 1].compare(member, Qt::CaseInsensitive) == 0;
        double total = 0;
        for (ch.moveFirst(); !ch.eof(); ch.moveNext()) {
            if (target) {
                total += ch.hasField(field) ? ch.value(field).toDouble() : 0;
            } else {
                current[level + 1] = &ch;
                total += sumOf(level + 1, member, field);
            }
        }
        return total;
    }

    QString textOf(const ReportSection& s, const ReportControl& c)
    {
        switch (c.kind) {
        case ControlKind::Label:
            return c.caption;
        case ControlKind::TextBox:
            return formatReportValue(fieldValue(recordFor(s, c.dataMember), c.field), c.format);
        case ControlKind::Function:
            return formatReportValue(sumOf(qBound(0, s.level, int(current.size()) - 1), c.dataMember, c.field), c.format);
        default:
            return {};
        }
    }

    // The section's items relative to its top, grown to fit their text.
    ReportPage build(const ReportSection& s, double& height)
    {
        ReportPage items;
        QVector<double> extra;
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
            double more = 0;
            if (c.kind == ControlKind::Label || c.kind == ControlKind::TextBox || c.kind == ControlKind::Function) {
                it.text = textOf(s, c);
                if (c.canGrow && !it.text.isEmpty()) {
                    const QFontMetricsF fm(twipFont(c.font));
                    const double need =
                        fm.boundingRect(QRectF(0, 0, qMax(1, c.width), 1e7), kTextFlags | c.align, it.text).height();
                    more = qMax(0.0, need - c.height);
                    it.clip = false;
                }
            }
            it.rect.setHeight(c.height + more);
            items.append(it);
            extra.append(more);
        }
        // Controls below a grown one move down by its growth; the section
        // grows by what its lowest control now reaches beyond the design.
        QVector<double> shift(items.size(), 0);
        for (int i = 0; i < items.size(); ++i)
            for (int g = 0; g < items.size(); ++g)
                if (g != i && extra[g] > 0 && items[g].rect.bottom() - extra[g] <= items[i].rect.top() + 1)
                    shift[i] = qMax(shift[i], extra[g]);
        double designMax = 0, nowMax = 0;
        for (int i = 0; i < items.size(); ++i) {
            designMax = qMax(designMax, items[i].rect.bottom() - extra[i]);
            items[i].rect.translate(0, shift[i]);
            nowMax = qMax(nowMax, items[i].rect.bottom());
        }
        height = s.height + qMax(0.0, nowMax - designMax);
        return items;
    }

    const ReportLayout& L;
    QVector<RecordSet*> current;
    QVector<ReportPage> pages;
    const ReportSection* pageHeader = nullptr;
    const ReportSection* pageFooter = nullptr;
    double y = 0, bottom = 0, contentTop = 0;
    bool pendingBreak = false;
};

} // namespace

QFont reportFont(const QString& spec, const QFont& fallback)
{
    if (spec.trimmed().isEmpty())
        return fallback;
    QStringList words = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool b = false, i = false, u = false;
    while (!words.isEmpty()) {
        const QString w = words.last();
        if (w == QLatin1String("b"))
            b = true;
        else if (w == QLatin1String("i"))
            i = true;
        else if (w == QLatin1String("u"))
            u = true;
        else
            break;
        words.removeLast();
    }
    double size = fallback.pointSizeF();
    bool ok = false;
    if (!words.isEmpty()) {
        const double v = words.last().toDouble(&ok);
        if (ok) {
            size = v;
            words.removeLast();
        }
    }
    QFont f(words.isEmpty() ? QStringLiteral("Arial") : words.join(QLatin1Char(' ')));
    f.setPointSizeF(size);
    f.setBold(b);
    f.setItalic(i);
    f.setUnderline(u);
    return f;
}

ReportControl* ReportSection::control(const QString& n)
{
    for (ReportControl& c : controls)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {
ReportControl& addControl(ReportSection& s, ControlKind kind, const QString& name, int l, int t, int w, int h,
                          const QString& font)
{
    ReportControl c;
    c.kind = kind;
    c.name = name;
    c.left = l;
    c.top = t;
    c.width = w;
    c.height = h;
    c.font = reportFont(font, s.defaultFont);
    s.controls.append(c);
    return s.controls.last();
}
} // namespace

ReportControl& ReportSection::label(const QString& n, const QString& cap, int l, int t, int w, int h, const QString& font)
{
    ReportControl& c = addControl(*this, ControlKind::Label, n, l, t, w, h, font);
    c.caption = cap;
    return c;
}

ReportControl& ReportSection::text(const QString& n, const QString& field, int l, int t, int w, int h, const QString& font)
{
    ReportControl& c = addControl(*this, ControlKind::TextBox, n, l, t, w, h, font);
    c.field = field;
    return c;
}

ReportControl& ReportSection::function(const QString& n, const QString& field, const QString& member, int l, int t,
                                       int w, int h, const QString& font)
{
    ReportControl& c = addControl(*this, ControlKind::Function, n, l, t, w, h, font);
    c.field = field;
    c.dataMember = member;
    return c;
}

ReportControl& ReportSection::line(const QString& n, int l, int t, int w, int h)
{
    return addControl(*this, ControlKind::Line, n, l, t, w, h, {});
}

ReportControl& ReportSection::rect(const QString& n, int l, int t, int w, int h)
{
    return addControl(*this, ControlKind::Rectangle, n, l, t, w, h, {});
}

ReportControl& ReportSection::circle(const QString& n, int l, int t, int w, int h)
{
    return addControl(*this, ControlKind::Circle, n, l, t, w, h, {});
}

ReportControl& ReportSection::image(const QString& n, int l, int t, int w, int h)
{
    return addControl(*this, ControlKind::Image, n, l, t, w, h, {});
}

ReportLayout::ReportLayout(const QString& name, const QString& cap, const QString& cmd)
    : caption(cap), command(cmd), m_name(name)
{
    defaultFont = reportFont(QStringLiteral("8.25"), QFont(QStringLiteral("Arial")));
}

ReportSection& ReportLayout::addSection(const QString& n, SectionKind kind, int level, int height, bool keep,
                                        bool breakAfter)
{
    ReportSection s;
    s.name = n;
    s.kind = kind;
    s.level = level;
    s.height = height;
    s.keepTogether = keep;
    s.pageBreakAfter = breakAfter;
    s.defaultFont = defaultFont;
    sections.append(s);
    return sections.last();
}

ReportSection* ReportLayout::section(const QString& n)
{
    for (ReportSection& s : sections)
        if (s.name.compare(n, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

ReportSection& ReportLayout::sectionAt(int position)
{
    return sections[position - 1];
}

ReportControl* ReportLayout::control(const QString& sec, const QString& ctl)
{
    ReportSection* s = section(sec);
    return s ? s->control(ctl) : nullptr;
}

QVector<ReportPage> ReportLayout::layoutPages() const
{
    return Walker(*this).run();
}

QString ReportLayout::pageText(const QString& text, int page, int pages) const
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar code = text[i + 1];
            if (code == QLatin1Char('d')) {
                out += shortDateText(printDate.isValid() ? printDate : QDate::currentDate());
                ++i;
                continue;
            }
            if (code == QLatin1Char('p')) {
                out += QString::number(page);
                ++i;
                continue;
            }
            if (code == QLatin1Char('P')) {
                out += QString::number(pages);
                ++i;
                continue;
            }
            if (code == QLatin1Char('i')) {
                out += title;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QStringList ReportLayout::printedTexts(const QVector<ReportPage>& pages) const
{
    QStringList out;
    for (int p = 0; p < pages.size(); ++p)
        for (const PlacedItem& it : pages[p])
            if (!it.text.isEmpty())
                out << pageText(it.text, p + 1, pages.size());
    return out;
}

void ReportLayout::paint(QPainter& p, const ReportPage& page, int pageNo, int pages, double scale) const
{
    p.save();
    p.scale(scale, scale);
    for (const PlacedItem& it : page) {
        switch (it.kind) {
        case ControlKind::Line:
            p.setPen(QPen(it.foreColor, 15));
            p.drawLine(it.rect.topLeft(), QPointF(it.rect.left() + it.rect.width(), it.rect.top() + it.rect.height()));
            break;
        case ControlKind::Rectangle:
            if (it.rect.width() <= 60 || it.rect.height() <= 60) {
                p.fillRect(it.rect, it.foreColor);
            } else {
                p.setPen(QPen(it.foreColor, 15));
                p.setBrush(Qt::NoBrush);
                p.drawRect(it.rect);
            }
            break;
        case ControlKind::Circle:
            p.setPen(Qt::NoPen);
            p.setBrush(it.foreColor);
            p.drawEllipse(it.rect);
            p.setBrush(Qt::NoBrush);
            break;
        case ControlKind::Image:
            if (!it.picture.isNull()) {
                const QSizeF sz = QSizeF(it.picture.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(it.rect.topLeft(), sz), it.picture);
            }
            break;
        default: {
            if (it.backColor.isValid())
                p.fillRect(it.rect, it.backColor);
            const QString t = pageText(it.text, pageNo, pages);
            if (t.isEmpty())
                break;
            p.setFont(twipFont(it.font));
            p.setPen(it.foreColor);
            if (it.clip) {
                p.save();
                p.setClipRect(it.rect.adjusted(0, 0, 1, 1));
                p.drawText(it.rect, kTextFlags | it.align, t);
                p.restore();
            } else {
                p.drawText(it.rect, kTextFlags | it.align, t);
            }
        }
        }
    }
    p.restore();
}

void ReportLayout::render(QPagedPaintDevice& device) const
{
    const QVector<ReportPage> pages = layoutPages();
    QPainter p;
    if (!p.begin(&device))
        return;
    // The layout's margins are ours: draw from the paper's corner.
    const double scale = device.logicalDpiX() / 1440.0;
    const QRect full = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QPointF offset(full.left() - printable.left(), full.top() - printable.top());
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        p.save();
        p.translate(offset);
        paint(p, pages[i], i + 1, pages.size(), scale);
        p.restore();
    }
    p.end();
}

bool ReportLayout::renderToPdf(const QString& path) const
{
    QPdfWriter pdf(path);
    pdf.setResolution(1440);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(caption);
    render(pdf);
    return true;
}

namespace {

// The printed texts of a page as lines: items whose tops lie close together
// share a line, read from left to right.
QVector<QVector<const PlacedItem*>> textLines(const ReportPage& page)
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

} // namespace

QString ReportLayout::exportText() const
{
    const QVector<ReportPage> pages = layoutPages();
    QStringList out;
    for (int p = 0; p < pages.size(); ++p) {
        for (const auto& line : textLines(pages[p])) {
            QStringList parts;
            for (const PlacedItem* it : line) {
                const QString t = pageText(it->text, p + 1, pages.size()).trimmed();
                if (!t.isEmpty())
                    parts << t;
            }
            if (!parts.isEmpty())
                out << parts.join(QStringLiteral("  "));
        }
        out << QString();
    }
    return out.join(QStringLiteral("\r\n"));
}

QString ReportLayout::exportHtml() const
{
    const QVector<ReportPage> pages = layoutPages();
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n")
                       .arg(caption.toHtmlEscaped());
    for (int p = 0; p < pages.size(); ++p) {
        html += QStringLiteral("<div class=\"page\">\n");
        for (const auto& line : textLines(pages[p])) {
            QStringList parts;
            for (const PlacedItem* it : line) {
                QString t = pageText(it->text, p + 1, pages.size()).trimmed().toHtmlEscaped();
                if (t.isEmpty())
                    continue;
                t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
                if (it->font.bold())
                    t = QStringLiteral("<b>") + t + QStringLiteral("</b>");
                if (it->font.italic())
                    t = QStringLiteral("<i>") + t + QStringLiteral("</i>");
                parts << t;
            }
            if (!parts.isEmpty())
                html += QStringLiteral("<p>") + parts.join(QStringLiteral("&nbsp;&nbsp;")) + QStringLiteral("</p>\n");
        }
        html += QStringLiteral("</div>\n<hr>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}
