/*
 * Builds banded report layouts and turns laid-out pages into paper, PDF, text and HTML. Section
 * builders append controls whose fonts come from a short text spec parsed by reportFont, falling
 * back to the default font the layout copies into each section as it is added. Sections and
 * controls are found by case-insensitive name, the first match winning. Painting scales page items
 * from twips to device units and draws text line by line as it was broken at layout time. Every
 * render and export path starts from the pages layoutPages returns.
 */
#include "reports/reportlayout.h"

#include "reports/reportformat.h"
#include "reports/reporttext.h"
#include "reports/textexport.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

QFont reportFont(const QString& spec, const QFont& fallback)
{
    if (spec.trimmed().isEmpty())
        return fallback;
    // Style flags are read from the end only: in "Arial 10 b i" the loop takes i, then b, and
    // stops at "10"; a flag before the size, as in "Arial b 10", stays in the family name "Arial
    // b".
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
    // Without a readable size the fallback's point size is kept; only the last remaining word is
    // tried, so "8.25" alone gives Arial at 8.25 points.
    double size = fallback.pointSizeF();
    bool ok = false;
    if (!words.isEmpty()) {
        const double v = words.last().toDouble(&ok);
        if (ok) {
            size = v;
            words.removeLast();
        }
    }
    // Once every word is consumed the family is Arial, not the fallback's family.
    const QString family = words.isEmpty() ? QStringLiteral("Arial") : words.join(QLatin1Char(' '));
    QFont f(family);
    f.setPointSizeF(size);
    // Flags are set outright, so a bold fallback turns plain when a non-blank spec omits "b".
    f.setBold(b);
    f.setItalic(i);
    f.setUnderline(u);
    // A heavy face ("Arial Black") where it is installed, else the Black weight
    // of a family that has one, never the regular face.
    if (family.endsWith(QLatin1String(" Black"), Qt::CaseInsensitive)) {
        // chopped(6) drops " Black", so "Arial Black" tries that face, then Lato, then Arial, each
        // at the Black weight.
        f.setFamilies({family, QStringLiteral("Lato"), family.chopped(6)});
        f.setWeight(QFont::Black);
    }
    return f;
}

ReportControl* ReportSection::control(const QString& n)
{
    // With duplicate names the first control in design order is returned; the pointer is into the
    // controls vector, which a later append may reallocate.
    for (ReportControl& c : controls)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {
ReportControl& addControl(ReportSection& s, ControlKind kind, const QString& name, int l, int t, int w, int h,
                          const QString& font)
{
    // Shared by every builder: copies the geometry, resolves the font against the section's
    // default, and returns the stored copy, so chained setters must run before the next builder
    // call on the same section.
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
    // Only builder-made labels expand runtime codes; fill() turns this off for text from the
    // preferences or the data.
    c.codes = true;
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
    // Shapes take no font spec, so their font is the section's default.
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
    // Arial 8.25 points; sections copy it when added, so a later change to defaultFont reaches
    // only sections added afterwards.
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
    // The section takes the layout's current default font; the reference returned stays valid
    // while more sections are added, since a deque grown at the back keeps its elements in place.
    sections.push_back(s);
    return sections.back();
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
    // The caller must pass 1 to the section count: sectionAt(1) is sections[0].
    return sections[position - 1];
}

ReportControl* ReportLayout::control(const QString& sec, const QString& ctl)
{
    ReportSection* s = section(sec);
    // Null when either the section or the control is absent.
    return s ? s->control(ctl) : nullptr;
}

QString ReportLayout::captionText(const QString& text, int page, int pages) const
{
    // Text without '%' comes back unchanged, skipping the copy.
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // A '%' that ends the text or precedes an unknown code is copied as is, so "100%" and "%x"
        // print unchanged; "Page %p of %P" on page 2 of 5 gives "Page 2 of 5".
        if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar code = text[i + 1];
            if (code == QLatin1Char('d')) {
                // printDate when set, else today, in the four-digit-year short date form.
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
    for (const ReportPage& page : pages)
        for (const PlacedItem& it : page)
            if (!it.text.isEmpty())
                out << it.text;
    return out;
}

void ReportLayout::paint(QPainter& p, const ReportPage& page, double scale) const
{
    p.save();
    // Page items are in twips; render passes logical dpi / 1440, e.g. 0.05 at 72 dpi, so the
    // 15-unit pens below are 15 twips wide.
    p.scale(scale, scale);
    for (const PlacedItem& it : page) {
        switch (it.kind) {
        case ControlKind::Line:
            p.setPen(QPen(it.foreColor, 15));
            // The end point is the top-left plus the size, so a zero height gives a horizontal
            // line and a zero width a vertical one.
            p.drawLine(it.rect.topLeft(), QPointF(it.rect.left() + it.rect.width(), it.rect.top() + it.rect.height()));
            break;
        case ControlKind::Rectangle:
            if (it.backColor.isValid())
                p.fillRect(it.rect, it.backColor);
            // A box 60 twips or thinner either way is filled solid in the fore colour rather than
            // outlined, so 5000 x 30 prints as a horizontal rule.
            if (it.rect.width() <= 60 || it.rect.height() <= 60) {
                p.fillRect(it.rect, it.foreColor);   // a rule
            } else {
                p.setPen(QPen(it.foreColor, 15));
                p.setBrush(Qt::NoBrush);
                p.drawRect(it.rect);
            }
            break;
        case ControlKind::Circle:
            p.setPen(Qt::NoPen);
            // Circles have no outline; the back colour fills them when valid, else the fore
            // colour.
            p.setBrush(it.backColor.isValid() ? it.backColor : it.foreColor);
            p.drawEllipse(it.rect);
            p.setBrush(Qt::NoBrush);
            break;
        case ControlKind::Image:
            if (!it.picture.isNull()) {
                // The picture is scaled to fit the box with its aspect ratio kept and anchored at
                // the top-left, leaving spare space to the right or below.
                const QSizeF sz = QSizeF(it.picture.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(it.rect.topLeft(), sz), it.picture);
            }
            break;
        default: {
            if (it.backColor.isValid())
                p.fillRect(it.rect, it.backColor);
            // Items of other kinds without lines stop after their background.
            if (!it.isText())
                break;
            p.setFont(twipFont(it.font));
            p.setPen(it.foreColor);
            // Line by line, as the runtime broke them, so paper shows what was laid out.
            for (int i = 0; i < it.lines.size(); ++i) {
                const QRectF line(it.rect.left(), it.rect.top() + i * it.lineHeight, it.rect.width(), it.lineHeight);
                // Only the horizontal part of the alignment is used; each line's vertical place
                // comes from its index times lineHeight.
                p.drawText(line, Qt::AlignTop | Qt::TextSingleLine | (it.align & Qt::AlignHorizontal_Mask), it.lines[i]);
            }
        }
        }
    }
    p.restore();
}

bool ReportLayout::render(QPagedPaintDevice& device) const
{
    // Lays the pages out anew on every call.
    return render(device, layoutPages());
}

bool ReportLayout::render(QPagedPaintDevice& device, const QVector<ReportPage>& pages) const
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    // The layout's margins are ours: draw from the paper's corner.
    const double scale = device.logicalDpiX() / 1440.0;
    const QRect full = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // The painter's origin is the printable area's corner; translating by full minus printable
    // moves drawing back to the paper's corner, so the device's margins are not added to the
    // layout's own.
    const QPointF offset(full.left() - printable.left(), full.top() - printable.top());
    for (int i = 0; i < pages.size(); ++i) {
        // A new page comes before every page but the first.
        if (i > 0)
            device.newPage();
        p.save();
        p.translate(offset);
        paint(p, pages[i], scale);
        p.restore();
    }
    return p.end();
}

bool ReportLayout::renderToPdf(const QString& path) const
{
    QFile file(path);
    // A path that cannot be opened returns false without rendering.
    return file.open(QIODevice::WriteOnly) && renderToPdf(file);
}

bool ReportLayout::renderToPdf(QIODevice& out) const
{
    QPdfWriter pdf(&out);
    // At 1440 dpi one device pixel is one twip, and Letter with zero margins matches kPageWidth x
    // kPageHeight (12240 x 15840 twips, 8.5 x 11 inches).
    pdf.setResolution(1440);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(caption);
    return render(pdf);
}

QString ReportLayout::exportText() const
{
    QStringList out;
    for (const ReportPage& page : layoutPages()) {
        // Each page becomes text offset by the left margin, then an empty entry, so pages are
        // separated by a blank line once joined with CRLF.
        out << pageAsText(page, leftMargin);
        out << QString();
    }
    return out.join(QStringLiteral("\r\n"));
}

QString ReportLayout::exportHtml() const
{
    // Pages are laid out once and shared by the loop.
    const QVector<ReportPage> pages = layoutPages();
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n")
                       .arg(caption.toHtmlEscaped());
    for (int p = 0; p < pages.size(); ++p) {
        html += QStringLiteral("<div class=\"page\">\n");
        for (const auto& line : paperLines(pages[p])) {
            QStringList parts;
            for (const PlacedItem* it : line) {
                // Text is escaped before "<br>" is inserted, so only the inserted tags are markup;
                // blank items are dropped and the rest of a line are joined by two non-breaking
                // spaces.
                QString t = it->wholeText().trimmed().toHtmlEscaped();
                if (t.isEmpty())
                    continue;
                t.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
                // Bold wraps first, so a bold italic item becomes <i><b>…</b></i>.
                if (it->font.bold())
                    t = QStringLiteral("<b>") + t + QStringLiteral("</b>");
                if (it->font.italic())
                    t = QStringLiteral("<i>") + t + QStringLiteral("</i>");
                parts << t;
            }
            // A line with no printable text produces no paragraph.
            if (!parts.isEmpty())
                html += QStringLiteral("<p>") + parts.join(QStringLiteral("&nbsp;&nbsp;")) + QStringLiteral("</p>\n");
        }
        // Every page, the last included, ends with a rule.
        html += QStringLiteral("</div>\n<hr>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}
