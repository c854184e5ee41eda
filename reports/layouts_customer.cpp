// Customer layouts: the contact list, the detail sheet with favourite
// recipes, and the menu and recipe histories over a date range.

#include "reports/layoutinit.h"
#include "reports/reportdesigns.h"

namespace {

// Background of the customer list's column headings.
const QColor kHeadGrey(0xE0, 0xE0, 0xE0);

// One detail block per customer: name and address down the left, with phones and e-mail across,
// framed by vertical rules drawn in both the page header and the detail.
std::unique_ptr<ReportLayout> customerList()
{
    auto l = std::make_unique<ReportLayout>("rptCustList", "Customer List", "CustomerReportGeneric");
    l->title = "Customer List";
    l->levels = {"CustomerReportGeneric"};
    setFrame(*l, 10080, 570, 0, 1440, 1440, "8.25");
    l->addSection("ReportHeader", SectionKind::ReportHeader, 0, 0);
    ReportSection& ph = l->addSection("PageHeader", SectionKind::PageHeader, 0, 747);
    ph.label("Label1", "%i", 0, 0, 4320, 240, "12 b");
    ph.label("Label9", "Date:", 7776, 0, 1290, 285, "9.75").right();
    ph.label("Label2", "%d", 9072, 0, 999, 240, "9.75").right();
    ph.line("Line1", 0, 288, 10080, 0);
    const char* heads[] = {"Name & Address", "Home Phone", "Work Phone", "Other Phone", "Email"};
    // Heading lefts and widths pair by index with the heading texts; the Email heading runs from
    // 7776 to 9933.
    const int lefts[] = {144, 3024, 4608, 6192, 7776};
    const int widths[] = {2880, 1584, 1584, 1584, 2157};
    for (int i = 0; i < 5; ++i)
        ph.label(QStringLiteral("Label%1").arg(i + 3), heads[i], lefts[i], 432, widths[i], 300, "9.75 b")
            .centre()
            .back(kHeadGrey);
    // Six vertical rules sit at each heading's left edge plus a right edge at 9936, each 315 tall
    // from the heading top at 432. The detail section reuses these positions for its own rules,
    // 1152 tall.
    const int borders[] = {144, 3024, 4608, 6192, 7776, 9936};
    for (int i = 0; i < 6; ++i)
        ph.line(QStringLiteral("Line%1").arg(i + 2), borders[i], 432, 0, 315);

    ReportSection& d = l->addSection("CustList_Detail", SectionKind::Detail, 0, 1155, true);
    // Every line of the name and address grows and pushes the lines under
    // it down; the borders stretch with the block.
    d.text("txtFullName", "FullName", 288, 0, 2592, 240, "9.75 b").grow();
    // Address lines stack 288 apart (0, 288, 576, 864), one 240-high box each, and grow downward.
    d.text("txtAddress", "Address", 288, 288, 2592, 240, "9.75").grow();
    d.text("txtCityName", "CityName", 288, 576, 2592, 240, "9.75").grow();
    d.text("txtCSZ", "CSZ", 288, 864, 2595, 240, "9.75").grow();
    // Each value sits 144 inside its heading's left edge: 3024 + 144 = 3168 for Home Phone, and
    // likewise for the other phones and e-mail.
    d.text("txtHomePhone", "HomePhone", 3168, 0, 1296, 240, "9.75").grow().phone();
    d.text("txtWorkPhone", "WorkPhone", 4752, 0, 1296, 240, "9.75").grow().phone();
    d.text("txtOtherPhone", "OtherPhone", 6336, 0, 1299, 240, "9.75").grow().phone();
    d.text("txtE_mail", "E_mail", 7920, 0, 1875, 240, "9.75").grow().contact();
    // Rule names pair with the border positions by index; Line9 is drawn separately as the bottom
    // rule from 144 to 9924.
    const char* lines[] = {"Line8", "Line10", "Line11", "Line12", "Line13", "Line14"};
    for (int i = 0; i < 6; ++i)
        d.line(lines[i], borders[i], 0, 0, 1152);
    d.line("Line9", 144, 1152, 9780, 0);
    ReportSection& pf = l->addSection("PageFooter", SectionKind::PageFooter, 0, 390);
    pf.label("Label8", "%p", 8496, 144, 1440, 240).right();
    l->addSection("ReportFooter", SectionKind::ReportFooter, 0, 0);
    return l;
}

// Two levels: the customer's fields fill the group header and footer, and each favourite recipe
// prints one detail line at level 1 between them.
std::unique_ptr<ReportLayout> customerDetail()
{
    auto l = std::make_unique<ReportLayout>("rptCustDetail", "Customer Detail", "CustomerReportDetail");
    l->title = "Customer List";
    l->levels = {"CustomerReportDetail", "csFavorites"};
    setFrame(*l, 7488, 570, 0, 1440, 1440, "8.25");
    addEmptyBands(*l, true);
    // The header's 3240 height ends just below the rule at 3168 that closes it.
    ReportSection& h = l->addSection("rptCustDetail_Header", SectionKind::GroupHeader, 0, 3240);
    // Name, address, phones and e-mail grow rather than cut; each caption
    // moves with its value.
    h.text("txtFullName", "FullName", 0, 0, 7200, 288, "12 b").grow();
    h.rect("Shape1", 0, 288, 7488, 25);
    h.label("lblAddress", "Address:", 0, 432, 1296, 288, "9.75").right();
    h.text("txtAddress", "Address", 1375, 432, 6045, 255, "9.75 b").grow();
    h.text("txtCityName", "CityName", 1375, 695, 6045, 270, "9.75 b").grow();
    h.text("txtCSZ", "CSZ", 1375, 962, 6045, 270, "9.75 b").grow();
    // Captions, fields and tops pair by index, and control names come from the field, as
    // lblHomePhone and txtHomePhone. Rows step about 250 down from 1310.
    const char* labels[] = {"Home Phone:", "Work Phone:", "Mobile Phone:", "Other Phone:"};
    const char* fields[] = {"HomePhone", "WorkPhone", "MobilePhone", "OtherPhone"};
    const int tops[] = {1310, 1560, 1820, 2070};
    for (int i = 0; i < 4; ++i) {
        h.label(QStringLiteral("lbl%1").arg(fields[i]), labels[i], 0, tops[i], 1296, 250, "9.75").right();
        h.text(QStringLiteral("txt%1").arg(fields[i]), fields[i], 1375, tops[i], 3315, 255, "9.75 b").grow().phone();
    }
    h.label("lblEmail", "E-Mail:", 0, 2448, 1296, 285, "9.75").right();
    h.text("txtE_mail", "E_mail", 1375, 2448, 5610, 300, "9.75 b").grow().contact();
    h.label("lblFavorites", "Favorite Recipes:", 60, 2880, 1590, 255, "9.75");
    h.rect("Shape2", 0, 3168, 6336, 15);
    // Level 1 detail: one line per favourite, with titles growing rather than being cut.
    ReportSection& d = l->addSection("csFavorites_Detail", SectionKind::Detail, 1, 225);
    d.text("txtTitle", "Title", 144, 0, 6048, 220, "9.75 b").grow();
    // Notes follow the favourites in the footer, their box growing downward from 380.
    ReportSection& f = l->addSection("rptCustDetail_Footer", SectionKind::GroupFooter, 0, 965, false, true);
    f.label("lblNotes", "Notes:", 0, 144, 720, 225, "9.75");
    f.text("txtNotes", "Notes", 0, 380, 7344, 585, "9.75").grow();
    addEmptyBands(*l, false);
    return l;
}

// Groups menus by customer. The heading holds the name and the column captions, each menu prints
// one detail line at level 1, and the footer shows computed Cost and Charge under a Totals
// caption.
std::unique_ptr<ReportLayout> menuHistory()
{
    auto l = std::make_unique<ReportLayout>("rptCustMenuHistory", "Customer Menu History",
                                            "CustomerReportMenuHistory_Grouping");
    l->levels = {"CustomerReportMenuHistory_Grouping", "CustomerReportMenuHistory"};
    // A menu under its customer's heading is named by its date.
    l->recordNamedBy.insert(QStringLiteral("CustomerReportMenuHistory"), {QStringLiteral("Service Date")});
    setFrame(*l, 9213, 1440, 1440, 1440, 1440, "8.25");
    l->addSection("ReportHeader", SectionKind::ReportHeader, 0, 0);
    l->addSection("PageHeader", SectionKind::PageHeader, 0, 15);
    ReportSection& h = l->addSection("Section1", SectionKind::GroupHeader, 0, 1023);
    h.text("txtFULLNAME", "FULLNAME", 144, 0, 5760, 285, "12 b");
    // Placeholder text that applyDateRangeCaption replaces at the end; it is found by section
    // Section1 and name lblDateRange, so renaming either leaves the placeholder printed.
    h.label("lblDateRange", "Date Range", 6048, 55, 3015, 225).right();
    h.rect("Shape1", 0, 288, 9210, 45);
    h.label("lblMenuID", "Menu ID", 288, 576, 720, 285, "9 b").centre();
    h.label("lblServiceDate", "Service Date", 1152, 576, 1305, 285, "9 b").centre();
    h.label("lblCost", "Cost", 3168, 576, 1005, 300, "9 b").right();
    h.label("lblCharge", "Charge", 4752, 576, 1005, 300, "9 b").right();
    h.rect("Shape2", 144, 864, 8925, 15);
    ReportSection& d = l->addSection("rptCustMenuHistory_Detail", SectionKind::Detail, 1, 288);
    // Detail columns line up under their captions: Menu ID at 288, Service Date at 1152, Cost at
    // 3168 and Charge at 4752.
    d.text("txtID", "ID", 288, 0, 720, 288, "9").centre().number();
    d.text("txtServiceDate", "Service Date", 1152, 0, 1296, 288, "9").centre();
    d.text("txtCost", "Cost", 3168, 0, 1008, 288, "9").right().fmt("currency");
    d.text("txtCharge", "Charge", 4752, 0, 1005, 285, "9").right().fmt("currency");
    ReportSection& f = l->addSection("Section2", SectionKind::GroupFooter, 0, 579, false, true);
    f.rect("Shape3", 144, 80, 8925, 15);
    f.label("lblTotals", "Totals:", 432, 144, 1590, 285, "9 b");
    // The functions read the Cost and Charge fields over the CustomerReportMenuHistory level and
    // print in currency format.
    f.function("Function1", "Cost", "CustomerReportMenuHistory", 3024, 144, 1155, 300, "9.75 b").right().fmt("currency");
    f.function("Function2", "Charge", "CustomerReportMenuHistory", 4608, 144, 1140, 300, "9.75 b").right().fmt("currency");
    addEmptyBands(*l, false);
    applyDateRangeCaption(*l, "Section1");
    return l;
}

// Same shape as the menu history, one line per recipe with name, times served and last served
// date; the footer holds only a closing rule, with no totals.
std::unique_ptr<ReportLayout> recipeHistory()
{
    auto l = std::make_unique<ReportLayout>("rptCustRecipeHistory", "Customer Recipe History",
                                            "CustomerReportRecipeHistory_Grouping");
    l->levels = {"CustomerReportRecipeHistory_Grouping", "CustomerReportRecipeHistory"};
    setFrame(*l, 9360, 1440, 1440, 1440, 1440, "8.25");
    addEmptyBands(*l, true);
    ReportSection& h = l->addSection("Customer", SectionKind::GroupHeader, 0, 1095);
    h.text("txtfullname", "fullname", 144, 144, 6045, 285, "12 b");
    h.label("lblDateRange", "Date Range", 6192, 199, 3015, 225).right();
    h.rect("Shape1", 144, 432, 9210, 45);
    h.label("lblRecipeName", "Recipe Name", 432, 720, 1440, 285, "9 b");
    h.label("lblTimesServed", "Times Served", 6192, 720, 1290, 300, "9 b").centre();
    h.label("lblLastServed", "Last Served", 7632, 720, 1440, 300, "9 b").centre();
    h.rect("Shape2", 288, 1008, 8925, 15);
    ReportSection& d = l->addSection("rptCustRecipeHistory_Detail", SectionKind::Detail, 1, 288);
    d.text("txtRecipeName", "Recipe Name", 288, 0, 5616, 288, "9").grow();
    // Times Served is formatted as a number and centred under its caption.
    d.text("txtTimesServed", "Times Served", 6048, 0, 1293, 285, "9").centre().number();
    d.text("txtLastServed", "Last Served", 7488, 0, 1437, 285, "9").centre();
    ReportSection& f = l->addSection("Section2", SectionKind::GroupFooter, 0, 162, false, true);
    f.rect("Shape3", 288, 144, 8925, 15);
    addEmptyBands(*l, false);
    // The section passed must match the header's name, Customer, for the caption to be set.
    applyDateRangeCaption(*l, "Customer");
    return l;
}

} // namespace

// Names are compared exactly; any other name, rptCustList or not, gives the customer list.
std::unique_ptr<ReportLayout> makeCustomerLayout(const QString& name)
{
    if (name == QLatin1String("rptCustDetail"))
        return customerDetail();
    if (name == QLatin1String("rptCustMenuHistory"))
        return menuHistory();
    if (name == QLatin1String("rptCustRecipeHistory"))
        return recipeHistory();
    return customerList();
}
