#pragma once
// A banded report layout over a hierarchical record set of the data
// environment: report header, page header, one group header per level (outer
// first), the detail of the innermost level, group footers (inner first), page
// footer and report footer. Lengths are twips (1440 to the inch).

#include <QColor>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <deque>

class QIODevice;
class QPainter;
class QPagedPaintDevice;
class QWidget;
class RecordSet;

enum class ControlKind { Label, TextBox, Function, Line, Rectangle, Circle, Image };
enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct ReportControl {
    QString name;
    ControlKind kind = ControlKind::Label;
    int left = 0, top = 0, width = 0, height = 0;
    QString caption;      // label text
    // A caption the layout itself holds: its runtime codes ("%d" date of
    // printing, "%p" page, "%P" pages, "%i" report title) are replaced. A
    // caption filled from the preferences or the data is text as typed.
    bool codes = false;
    QString field;        // text box and function column
    QString dataMember;   // record set of the field; empty = the section's own
    QString format;       // display format of a text box or function
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    bool canGrow = false;
    bool visible = true;
    // Phones and e-mail addresses: lines break at blanks, and after "@" and
    // "." in a word too long for its line, never inside a number; a piece
    // still too long prints smaller, then breaks after "-", then anywhere.
    bool breakAtMarks = false;
    // A phone number: prints on one line like a figure (smaller down to 7
    // points, then into the free space beside its box); only a number too
    // long for that wraps, at blanks as a contact does.
    bool phoneNumber = false;
    // Above 0: a line too long for the box first shrinks its font down to
    // this size (points), then wraps.
    double minPointSize = 0;
    // A number column: read through the one reader of stored numbers, so a
    // value another program wrote as text prints empty, never as 0 or as
    // that text. A display format of numbers ("currency", "0", "0.0",
    // "0.##") makes a field one as well.
    bool numeric = false;
    // A figure (a number, an amount): one word on one line, never wrapped.
    // Too wide for its box it shrinks down to 7 points, then reaches into
    // the space beside its box where nothing else prints. Numbers and sums
    // are figures.
    bool figure = false;
    // The number columns a computed value was made of: where one of them
    // cannot be read, the value prints empty, not as the guess the query made.
    QStringList madeOf;
    // In a text export: the least width of its column in characters, the
    // longest value the program itself puts there (a unit's name); 0 for
    // the width of its box.
    int leastCharacters = 0;
    // In a label: stays where it was designed however the text above it
    // grows; that text is cut above it instead.
    bool pinned = false;
    // In a label: the text that loses its last lines first when the label's
    // lines do not fit, so the lines under it print whole.
    bool givesWay = false;
    QColor foreColor = Qt::black;
    QColor backColor;     // invalid = transparent
    QImage picture;
    // Controls of one named block print on one page: a page break that would
    // pass through the block comes above it.
    QString keptBlock;

    ReportControl& right() { align = Qt::AlignRight; return *this; }
    ReportControl& centre() { align = Qt::AlignHCenter; return *this; }
    ReportControl& grow() { canGrow = true; return *this; }
    ReportControl& contact() { breakAtMarks = true; return *this; }
    ReportControl& phone() { breakAtMarks = phoneNumber = true; return *this; }
    ReportControl& shrinkTo(double points) { minPointSize = points; return *this; }
    ReportControl& number() { numeric = figure = true; return *this; }
    ReportControl& amount() { figure = true; return *this; }
    ReportControl& from(const QStringList& columns) { madeOf = columns; return *this; }
    ReportControl& pin() { pinned = true; return *this; }
    ReportControl& giveWay() { givesWay = true; return *this; }
    ReportControl& fmt(const QString& f) { format = f; return *this; }
    ReportControl& of(const QString& member) { dataMember = member; return *this; }
    ReportControl& colour(const QColor& c) { foreColor = c; return *this; }
    ReportControl& back(const QColor& c) { backColor = c; return *this; }
    ReportControl& keep(const QString& block) { keptBlock = block; return *this; }
    ReportControl& atLeast(int characters) { leastCharacters = characters; return *this; }
    // A caption filled from the preferences or the data: printed as it stands.
    void fill(const QString& text)
    {
        caption = text;
        codes = false;
    }
};

struct ReportSection {
    QString name;
    SectionKind kind = SectionKind::Detail;
    int level = 0;        // record set level of group and detail sections
    int height = 0;
    bool keepTogether = false;
    bool pageBreakAfter = false;
    bool visible = true;
    // A row of a label sheet: its text grows into the space under it, the
    // row itself never grows and never parts between pages.
    bool fixedHeight = false;
    // The labels of such a row, each a world of its own: its lines move
    // only each other, close up under a grown one, and end at its bottom
    // edge. They shrink together, unless the row cuts its text.
    QVector<QRect> labels;
    // Fixed boxes (the storage labels): a text longer than its box is cut
    // and ends with "…"; a text that shrinks does so alone, to fit its own
    // box. Anywhere else such a text grows.
    bool cutsText = false;
    QVector<ReportControl> controls;

    ReportControl* control(const QString& name);   // nullptr when absent

    // Builders; a font text is "[family] size [b] [i] [u]" (family Arial), or
    // empty for the layout's default font.
    ReportControl& label(const QString& name, const QString& caption, int l, int t, int w, int h,
                         const QString& font = {});
    ReportControl& text(const QString& name, const QString& field, int l, int t, int w, int h,
                        const QString& font = {});
    ReportControl& function(const QString& name, const QString& field, const QString& member, int l, int t,
                            int w, int h, const QString& font = {});
    ReportControl& line(const QString& name, int l, int t, int w, int h);
    ReportControl& rect(const QString& name, int l, int t, int w, int h);
    ReportControl& circle(const QString& name, int l, int t, int w, int h);
    ReportControl& image(const QString& name, int l, int t, int w, int h);

    QFont defaultFont;    // set by the layout when the section is added
};

// One item laid out on a page, in page coordinates (twips).
struct PlacedItem {
    ControlKind kind = ControlKind::Label;
    QString section, control;
    QRectF rect;
    QString text;         // the printed lines joined by LF
    QStringList lines;    // text items: the lines as printed, top to bottom
    QVector<double> lineWidths;
    QStringList joins;         // what joined each line to the next in the text (TextLines::joins)
    double lineHeight = 0;
    bool splittable = false;   // can-grow text: may break between lines across pages
    int hiddenLines = 0;       // lines a fixed box could not hold (its last line then ends with "…")
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    QColor foreColor, backColor;
    QImage picture;
    QString keptBlock;
    // The least width of its column in a text export: its control's, or as
    // wide as a text the program words itself (a figure, a date, a caption
    // of the layout), so that it is never broken there.
    int leastCharacters = 0;
    // A caption of the layout holding "%p" or "%P", as designed: its lines
    // are broken again on the page's numbers once the pages are counted.
    QString pageCodes;

    bool isText() const { return !lines.isEmpty(); }
    // The printed lines joined as the text had them: a field wrapped to fit
    // its box reads whole again, its own line breaks kept.
    QString wholeText() const;
    // What the item covers on paper: a text's printed lines, a shape's box.
    QRectF inkRect() const;
};
// The items of one page, with its page number and count as "%p" and "%P" print them.
struct ReportPage : QVector<PlacedItem> {
    int number = 1;
    int pageCount = 1;
};

QFont reportFont(const QString& spec, const QFont& fallback);

class ReportLayout {
public:
    ReportLayout(const QString& name, const QString& caption, const QString& command);
    virtual ~ReportLayout() = default;

    QString name() const { return m_name; }
    QString caption;               // title of the preview window
    QString title;                 // printed where a label of the layout holds "%i"
    QString command;               // data member: the command's record set
    QStringList levels;            // record set names, outermost first
    int reportWidth = 0;
    double leftMargin = 1440, rightMargin = 1440, topMargin = 1440, bottomMargin = 1440;
    QFont defaultFont;
    // The preview window's geometry in twips (set by the chooser before show).
    double windowHeight = 0, windowTop = 0, windowWidth = 0;

    // The columns that name a row of a level (by its record set's name)
    // where a report names a value it could not read; a level not listed is
    // named by its Title, ItemName or "Recipe Name", else by FullName and
    // the row's date.
    QHash<QString, QStringList> recordNamedBy;

    // %p and %P count the pages of each record of the outermost level (one
    // menu's bill), not those of the whole run.
    bool numberPagesPerGroup = false;

    // Design order. A deque: a layout keeps the reference addSection gave
    // while it adds the next sections.
    std::deque<ReportSection> sections;
    ReportSection& addSection(const QString& name, SectionKind kind, int level, int height,
                              bool keepTogether = false, bool pageBreakAfter = false);
    ReportSection* section(const QString& name);   // nullptr when absent
    ReportSection& sectionAt(int position);        // counted from 1
    ReportControl* control(const QString& section, const QString& control);

    // Lays the record set of `command` out on letter-size pages.
    QVector<ReportPage> layoutPages() const;
    // The page inside the four margins, where every item must lie.
    QRectF printableArea() const;
    // A caption of the layout's own with its runtime codes replaced for
    // page `page` of `pages`; only such a caption holds codes.
    QString captionText(const QString& caption, int page, int pages) const;
    // Every text printed, in page order.
    QStringList printedTexts(const QVector<ReportPage>& pages) const;
    void paint(QPainter& p, const ReportPage& page, double scale) const;
    // False when the device cannot be painted on (a printer that cannot be opened).
    bool render(QPagedPaintDevice& device) const;
    bool render(QPagedPaintDevice& device, const QVector<ReportPage>& pages) const;
    bool renderToPdf(const QString& path) const;
    bool renderToPdf(QIODevice& out) const;
    QString exportText() const;
    QString exportHtml() const;

    // What the report chooser asks of a layout.
    void show(QWidget* owner);                     // modal preview
    bool printReport(bool showDialog, QWidget* owner = nullptr);
    QStringList exportFormats() const;             // 1-based index in exportReport
    bool exportReport(int format, const QString& fileName, bool overwrite, bool showDialog,
                      QWidget* owner = nullptr);
    int asyncCount() const { return 0; }           // printing and export finish before returning

    QDate printDate;               // "%d"; today when not set
    static constexpr int kPageWidth = 12240;
    static constexpr int kPageHeight = 15840;

private:
    QString m_name;
};
