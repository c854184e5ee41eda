// Menu listings and the client instructions over MenuReport: each menu a
// block of entrees with their sides, starting on a page of its own.

#include "reports/layoutinit.h"
#include "reports/reportdesigns.h"

namespace {

// Light grey for the thin rule under each side dish title in the detail band, so it reads softer
// than the entree rule, which sets no colour.
const QColor kLightGrey(0xC0, 0xC0, 0xC0);

// Stacks the company, chef name, phone and email labels down the left, each 7485 wide, and puts
// the logo at 7560 so a 75-unit gap keeps them apart. Captions are left empty here. Phone and
// email grow, so a long entry pushes later controls down. The only caller keeps the default
// chef-name top of 320.
void letterhead(ReportSection& s, int chefNameTop = 320)
{
    s.label("lblCompany", {}, 0, 0, 7485, 345, "14.25 b");
    s.label("lblChefName", {}, 0, chefNameTop, 7485, 285, "12 b i");
    s.label("lblChefPhone", {}, 0, 648, 7485, 345, "12 b").grow().contact();
    s.label("lblChefEmail", {}, 0, 968, 7485, 285, "9.75 b").grow().contact();
    s.image("imageLogo", 7560, 0, 3165, 1290);
}

} // namespace

// Copies the page width and the four margins onto the layout. The font string is resolved by
// reportFont, which is also given the layout's current default font.
void setFrame(ReportLayout& l, int width, int left, int right, int top, int bottom, const QString& font)
{
    l.reportWidth = width;
    l.leftMargin = left;
    l.rightMargin = right;
    l.topMargin = top;
    l.bottomMargin = bottom;
    l.defaultFont = reportFont(font, l.defaultFont);
}

// Adds the zero-height report and page headers when header is true, otherwise the page and report
// footers. Each layout calls it with true before its group sections and with false after them, so
// the bands are added in that order.
void addEmptyBands(ReportLayout& l, bool header)
{
    if (header) {
        l.addSection("ReportHeader", SectionKind::ReportHeader, 0, 0);
        l.addSection("PageHeader", SectionKind::PageHeader, 0, 0);
    } else {
        l.addSection("PageFooter", SectionKind::PageFooter, 0, 0);
        l.addSection("ReportFooter", SectionKind::ReportFooter, 0, 0);
    }
}

// The layout name picks the variant. Any name that is none of the four checked below,
// rptMenuListing3 included, gets the caption "Menu Listing". Only rptMenuListing3 takes the plain
// branch.
std::unique_ptr<ReportLayout> makeMenuListing(const QString& name)
{
    const bool large = name == QLatin1String("rptMenuListing2");
    const bool plain = name == QLatin1String("rptMenuListing3");
    const bool noNotes = name == QLatin1String("rptMenuListing4");
    const bool instructions = name == QLatin1String("rptMenuInstructions");
    const char* caption = large ? "Menu Listing (large fonts)"
                          : noNotes ? "Menu Listing (no notes)"
                          : instructions ? "Menu Client Instructions"
                                         : "Menu Listing";
    auto l = std::make_unique<ReportLayout>(name, QLatin1String(caption), QStringLiteral("MenuReport"));
    // Three nesting levels: menu, entree and side dish. They match the level numbers 0, 1 and 2
    // passed to addSection.
    l->levels = {"MenuReport", "MenuReportItems", "MenuReportItemsSides"};
    setFrame(*l, 10797, 355, 0, 355, 355, "9.75");
    addEmptyBands(*l, true);

    // The plain variant has no letterhead, logo or bottom label. It returns before
    // applyChefHeading, so that step never runs for it.
    if (plain) {
        ReportSection& h = l->addSection("MenuReport_Header", SectionKind::GroupHeader, 0, 1635, true);
        h.label("Label2", "Menu for", 0, 0, 1515, 288);
        h.text("Text2", "FullName", 0, 288, 10728, 288, "12 b");
        h.label("Label1", "Service Date", 0, 576, 1515, 216);
        h.text("Text1", "Date", 0, 792, 2175, 285, "12 b");
        h.text("Text8", "Note", 0, 1080, 10728, 135).grow();
        ReportSection& e = l->addSection("MenuReportItems_Header", SectionKind::GroupHeader, 1, 1221, true);
        e.text("Text3", "Title", 0, 0, 10728, 285, "12 b").grow();
        e.text("Text4", "Description", 0, 288, 10728, 285, "9.75 i").grow();
        e.label("Label3", "Servings:", 0, 648, 825, 285, "9.75 i");
        // The value starts at 840, 15 past the caption's right edge (0 + 825).
        e.text("Text5", "Servings", 840, 648, 1104, 285, "9.75 i").number();   // clear of the caption
        e.text("Text9", "storage", 0, 936, 1944, 285, "9.75 i");
        ReportSection& d = l->addSection("MenuReportItemsSides_Detail", SectionKind::Detail, 2, 720, true);
        d.text("Text6", "Title", 288, 72, 10155, 285, "11.25 b i").grow();
        d.text("Text7", "Description", 288, 360, 10155, 285, "9 i").grow();
        l->addSection("MenuReportItems_Footer", SectionKind::GroupFooter, 1, 339, true);
        l->addSection("MenuReport_Footer", SectionKind::GroupFooter, 0, 0, true, true);
        addEmptyBands(*l, false);
        return l;
    }

    // The menu header height depends on the variant. For example, the no-notes header is 2715: its
    // rule ends at 2242 + 15 = 2257, and no notes box follows it.
    const int headerHeight = large ? 2880 : noNotes ? 2715 : instructions ? 2700 : 2880;
    ReportSection& h = l->addSection("MenuReport_Header", SectionKind::GroupHeader, 0, headerHeight, true);
    letterhead(h);
    if (large) {
        h.label("Label2", "Menu for", 72, 1656, 1515, 288, "12");
        h.label("Label1", "Service Date", 8568, 1656, 2163, 288, "14.25").right();
        h.text("Text2", "FullName", 72, 1944, 8415, 360, "14.25 b");
        h.text("Text1", "Date", 8568, 1944, 2175, 360, "14.25 b").right();
        h.rect("Shape1", 72, 2314, 10650, 15);
        h.text("Text8", "Note", 144, 2376, 10500, 135, "12").grow();
    } else {
        // The instructions caption is 3096 wide, about twice the 1515 of "Menu for".
        if (instructions)
            h.label("Label2", "Cooking/Reheating Instructions for", 72, 1728, 3096, 225);
        else
            h.label("Label2", "Menu for", 72, 1728, 1515, 225);
        h.label("Label1", "Service Date", 9216, 1728, 1515, 225).right();
        h.text("Text2", "FullName", 72, 1944, 8415, 285, "12 b");
        h.text("Text1", "Date", 8568, 1944, 2175, 285, "12 b").right();
        // The no-notes and instructions variants place the rule 10 lower (2242). They also have no
        // notes box; the other variants keep the box at 2304, just under the rule.
        h.rect("Shape1", 72, noNotes || instructions ? 2242 : 2232, 10650, 15);
        if (!noNotes && !instructions)
            h.text("Text8", "Note", 144, 2304, 10512, 135).grow();
    }

    // The entree band is 870 tall in the large variant so its 360-tall rows fit. The instructions
    // variant gets 735, and the rest get 720.
    const int entreeHeight = large ? 870 : instructions ? 735 : 720;
    ReportSection& e = l->addSection("MenuReportItems_Header", SectionKind::GroupHeader, 1, entreeHeight, true);
    // A 100-square circle drawn as a bullet beside each entree title.
    e.circle("Shape2", 240, 144, 100, 100);
    // The instructions variant shows the reheating text where the others show the description. It
    // has no servings, storage or divider line.
    if (instructions) {
        e.text("Text3", "Title", 504, 72, 8280, 288, "12 b").grow();
        e.text("Text4", "ReheatingInstr", 576, 360, 8070, 285, "9.75 i").grow();
    } else if (large) {
        e.text("Text3", "Title", 504, 72, 8280, 360, "14.25 b").grow();
        e.label("Label3", "Servings:", 8856, 72, 1080, 360, "12 i");
        e.text("Text5", "Servings", 10008, 72, 567, 360, "12 i").number();
        e.line("Line2", 432, 442, 10155, 0);
        e.text("Text4", "Description", 576, 504, 8070, 360, "12 i").grow();
        e.text("Text9", "storage", 8856, 504, 1728, 360, "12 i");
    } else {
        e.text("Text3", "Title", 504, 72, 8280, 288, "12 b").grow();
        e.label("Label3", "Servings:", 9288, 72, 825, 285, "9.75 i");
        e.text("Text5", "Servings", 10128, 72, 495, 285, "9.75 i").number();   // clear of the caption
        e.line("Line2", 432, 370, noNotes ? 10152 : 10155, 0);
        e.text("Text4", "Description", 576, 432, 8064, 285, "9.75 i").grow();
        e.text("Text9", "storage", 9288, 432, 1308, 285, "9.75 i");
    }

    // One detail band per side dish, indented to 1080 so it sits under its entree.
    ReportSection& d = l->addSection("MenuReportItemsSides_Detail", SectionKind::Detail, 2, 720, true);
    if (instructions) {
        d.text("Text6", "Title", 1080, 72, 7980, 285, "11.25 b i").grow();
        d.text("Text7", "ReheatingInstr", 1152, 360, 7770, 285, "9 i").grow();
    } else {
        d.text("Text6", "Title", 1080, 72, 7980, 285, large ? "12.75 b i" : "11.25 b i").grow();
        d.line("Line1", 1080, 370, 7995, 0).colour(kLightGrey);
        d.text("Text7", "Description", 1152, 432, 7770, 285, large ? "11.25 i" : "9 i").grow();
    }

    // The instructions variant leaves less space after each entree's sides: 345 against 510.
    l->addSection("MenuReportItems_Footer", SectionKind::GroupFooter, 1, instructions ? 345 : 510, true);
    ReportSection& f = l->addSection("MenuReport_Footer", SectionKind::GroupFooter, 0, 225, true, true);
    // The bottom label has no caption here. It is centred across almost the full width and grows
    // with its text.
    f.label("lblBottom", {}, 0, 72, 10725, 135, large ? "11.25" : "9").centre().grow().contact();
    addEmptyBands(*l, false);

    // Called only after every section exists. It is given the names of the menu header and footer
    // sections.
    applyChefHeading(*l, QStringLiteral("MenuReport_Header"), QStringLiteral("MenuReport_Footer"));
    return l;
}
