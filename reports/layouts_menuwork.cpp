// Working documents of a menu: costing, the client's bill, the shopping list
// by store section and the production sheets. Each menu ends with a page break.

#include "reports/layoutinit.h"
#include "reports/reportdesigns.h"

namespace {

// Builds the costing layout. The column captions in the menu header line up with the detail fields
// below them: Recipe near 216, Servings at 6552 (1005 wide) and Cost at 7632.
std::unique_ptr<ReportLayout> menuCost()
{
    auto l = std::make_unique<ReportLayout>("rptMenuCost", "Menu Costing", "MenuReportCost");
    l->levels = {"MenuReportCost", "MenuReportCostItems"};
    // The 9075 width plus the 720 left margin and 1440 right margin add up to 11235.
    setFrame(*l, 9075, 720, 1440, 720, 355, "9.75");
    addEmptyBands(*l, true);
    ReportSection& h = l->addSection("MenuReportCost_Header", SectionKind::GroupHeader, 0, 1320, true);
    h.label("Label5", "Menu cost for", 72, 216, 1515, 225);
    h.text("Text4", "FullName", 72, 432, 6768, 285, "12 b");
    h.label("Label6", "Service Date", 7488, 216, 1515, 225).right();
    h.text("Text5", "Date", 6912, 432, 2076, 285, "12 b").right();
    h.label("Label1", "Recipe", 216, 936, 3600, 288, "9.75 b");
    h.label("Label2", "Servings", 6552, 936, 1005, 285, "9.75 b").centre();
    h.label("Label3", "Cost", 7632, 936, 1005, 285, "9.75 b").right();
    h.rect("Shape2", 0, 1235, 9000, 15);
    // One row per costed recipe. The rule at 288 sits inside the 315-tall band, so each row is
    // underlined.
    ReportSection& d = l->addSection("MenuReportCostItems_Detail", SectionKind::Detail, 1, 315);
    d.text("Text1", "Title", 216, 0, 6264, 240).grow();
    d.text("Text2", "Servings", 6552, 0, 1005, 240).centre().number();
    d.text("Text3", "Cost", 7632, 0, 1020, 240).right().fmt("currency");
    d.line("Line1", 72, 288, 9000, 0);
    ReportSection& f = l->addSection("MenuReportCost_Footer", SectionKind::GroupFooter, 0, 651, true, true);
    f.rect("Shape1", 0, 0, 9000, 15);
    f.label("Label4", "Total Cost", 6552, 72, 1005, 285, "9.75 b").right();
    // A computed control. It takes the Cost field over the MenuReportCostItems level and sits at
    // 7632 in the footer, under the Cost column.
    f.function("Function1", "Cost", "MenuReportCostItems", 7632, 72, 1005, 285).right().fmt("currency");
    addEmptyBands(*l, false);
    return l;
}

// The billing layout names itself as its own data source. Its two levels are the bill and its
// billing lines.
std::unique_ptr<ReportLayout> menuBilling()
{
    auto l = std::make_unique<ReportLayout>("rptMenuBilling", "Menu Billing", "rptMenuBilling");
    l->levels = {"rptMenuBilling", "BillingDetails"};
    setFrame(*l, 9645, 1080, 0, 720, 720, "8.25");
    // Bills printed together are each numbered on their own.
    l->numberPagesPerGroup = true;
    addEmptyBands(*l, true);
    // A 3750-tall header. Line5 at 3744 sits on its bottom edge, so it meets the top of the first
    // billing row.
    ReportSection& h = l->addSection("rptMenuBilling_Header", SectionKind::GroupHeader, 0, 3750, true);
    // The letterhead is laid out here rather than through the shared helper. The labels are 6480
    // wide and the logo starts at 6480, so the block fits the narrower 9645 page.
    h.label("lblCompany", {}, 0, 0, 6480, 345, "14.25 b");
    h.label("lblChefName", {}, 0, 320, 6480, 285, "12 b i");
    h.label("lblChefInfo", "Chef information", 0, 615, 6336, 105).grow().contact();
    h.image("imageLogo", 6480, 0, 3165, 1290);
    h.label("Label5", "Bill To", 72, 1728, 1140, 285, "12 b");
    h.rect("Shape4", 0, 2025, 4200, 15);
    h.text("Text7", "FullName", 72, 2160, 4020, 285, "11.25");
    h.text("Text9", "Address", 72, 2457, 4020, 150).grow();
    h.text("Text10", "csz", 72, 2642, 4020, 135).grow();
    h.text("Text11", "phone", 72, 2808, 4020, 150).grow().phone();
    h.text("Text12", "email", 72, 2992, 4020, 150).grow().contact();
    h.rect("Shape3", 0, 3240, 4200, 15);
    h.label("Label6", "Service Date:", 6192, 1728, 1800, 285, "9.75").right();
    // Both dates in the one form the runtime prints today's date in.
    h.text("Text8", "ServiceDate", 7992, 1728, 1080, 285, "9.75").right();
    h.label("Label7", "Today's Date:", 6192, 2088, 1800, 285, "9.75").right();
    // The caption is "%d", passed through as given, with no data field bound.
    h.label("Label8", "%d", 7992, 2088, 1080, 285, "9.75").right();
    h.line("Line5", 0, 3744, 9075, 0);
    // Each billing row draws vertical lines at 0, 7056 and 9072, each 300 tall, the full band
    // height. Consecutive rows therefore join into unbroken column borders.
    ReportSection& d = l->addSection("BillingDetails_Detail", SectionKind::Detail, 1, 300);
    d.text("Text1", "ItemName", 288, 30, 6624, 270, "9.75");
    d.text("Text2", "ItemCharge", 7200, 30, 1728, 270, "9.75").right().fmt("currency");
    d.line("Line3", 0, 0, 0, 300);
    d.line("Line7", 7056, 0, 0, 300);
    d.line("Line1", 9072, 0, 0, 300);
    // The totals box spans 5904 to 9072. Horizontal rules at 288 and 864, plus a rectangle at 576,
    // split it into subtotal, tax and total rows.
    ReportSection& f = l->addSection("rptMenuBilling_Footer", SectionKind::GroupFooter, 0, 2020, true, true);
    f.line("Line4", 0, 0, 9072, 0);
    f.label("Label1", "SubTotal: ", 5904, 30, 1014, 270, "9.75").right();
    f.text("Text4", "SubTotal", 7200, 30, 1734, 270, "9.75").right().fmt("currency");
    f.label("Label2", "Tax: ", 5904, 318, 1014, 285, "9.75").right();
    f.text("Text5", "Tax", 7200, 318, 1734, 270, "9.75").right().fmt("currency");
    f.label("Label3", "Total: ", 5904, 596, 1014, 270, "11.25 b").right();
    f.text("Text6", "Total", 7344, 596, 1590, 270, "11.25 b").right().fmt("currency");
    // The outer sides are 870 tall, and the 855-tall inner divider at 7056 continues the detail
    // column line.
    f.line("Line8", 5904, 0, 0, 870);
    f.line("Line11", 7056, 0, 0, 855);
    f.line("Line9", 9072, 0, 0, 870);
    f.line("Line6", 5904, 288, 3180, 0);
    f.rect("Shape2", 5904, 576, 3180, 15);
    f.line("Line10", 5904, 864, 3180, 0);
    // A rectangle at 1440 separates the totals box from the billing notes, which grow below it at
    // 1584.
    f.rect("Shape1", 0, 1440, 9210, 15);
    f.text("Text3", "BillingNotes", 144, 1584, 8775, 300, "9.75").grow();
    // This layout adds its own page footer and report footer instead of calling addEmptyBands with
    // false. The order is kept: page footer first, then report footer.
    ReportSection& pf = l->addSection("PageFooter", SectionKind::PageFooter, 0, 386);
    pf.label("Label4", "%p/%P", 0, 144, 9216, 240).centre();
    l->addSection("ReportFooter", SectionKind::ReportFooter, 0, 0);
    // Runs after every section has been added.
    applyBillingHeading(*l);
    return l;
}

// Three levels: the menu, then each store section, then that section's items.
std::unique_ptr<ReportLayout> menuShopping()
{
    auto l = std::make_unique<ReportLayout>("rptMenuShopping", "Shopping List", "MenuReportShopping");
    l->levels = {"MenuReportShopping", "Section", "MenuReportShoppingItems"};
    setFrame(*l, 10887, 355, 0, 355, 355, "9.75");
    addEmptyBands(*l, true);
    // This header gets no final true argument, unlike the listing headers.
    ReportSection& h = l->addSection("MenuReportShopping_Header", SectionKind::GroupHeader, 0, 885);
    h.label("Label2", "Shopping List for", 72, 72, 1515, 225);
    h.text("Text2", "FullName", 72, 288, 8415, 285, "12 b");
    h.label("Label1", "Service Date", 9216, 72, 1515, 225).right();
    h.text("Text1", "Date", 8568, 288, 2175, 285, "12 b").right();
    h.rect("Shape1", 72, 586, 10650, 15);
    h.text("Text8", "shoppingnotes", 144, 648, 10512, 135).grow();
    ReportSection& s = l->addSection("Section_Header", SectionKind::GroupHeader, 1, 330);
    s.text("txtSectionName", "SectionName", 72, 72, 8355, 240, "9.75 b");
    // The rule at 314 sits under the section name, within the 330-tall band.
    s.line("Line1", 72, 314, 10600, 0);
    ReportSection& d = l->addSection("MenuReportShoppingItems_Detail", SectionKind::Detail, 2, 285);
    d.rect("Image1", 144, 10, 240, 240);   // an empty box to tick
    d.text("Text3", "ItemName", 648, 25, 2880, 210, "8.25");
    d.text("Text4", "howmuch", 3550, 25, 2930, 210, "8.25");
    // Shows the title of the recipe that uses the item. applyShoppingRecipeColumn is called with
    // the finished layout at the end.
    d.text("txtRecipe", "usedintitle", 6552, 25, 4104, 210, "8.25");
    l->addSection("Section_Footer", SectionKind::GroupFooter, 1, 30);
    // The menu footer passes false then true for the two trailing flags, and is only 75 tall.
    l->addSection("MenuReportShopping_Footer", SectionKind::GroupFooter, 0, 75, false, true);
    addEmptyBands(*l, false);
    applyShoppingRecipeColumn(*l);
    return l;
}

// Builds the production sheet: the menu, then each scaled recipe, then that recipe's ingredient
// lines.
std::unique_ptr<ReportLayout> menuProduction()
{
    auto l = std::make_unique<ReportLayout>("rptMenuProduction", "Menu Production Report", "MenuReportProduction");
    l->levels = {"MenuReportProduction", "MRPRecipes", "MRPIngredients"};
    setFrame(*l, 10743, 355, 0, 355, 355, "8.25");
    addEmptyBands(*l, true);
    ReportSection& h = l->addSection("MenuReportProduction_Header", SectionKind::GroupHeader, 0, 864);
    h.label("Label8", "Production Report for", 72, 72, 2370, 225);
    h.text("Text5", "FullName", 72, 288, 8415, 285, "12 b");
    h.label("Label6", "Service Date", 9216, 72, 1515, 225).right();
    h.text("Text4", "Date", 8568, 288, 2175, 285, "12 b").right();
    // A 150-tall rectangle filled black, used as a heavy bar under the heading.
    h.rect("Shape2", 72, 648, 10650, 150).back(Qt::black);
    ReportSection& r = l->addSection("MRPRecipes_Header", SectionKind::GroupHeader, 1, 1176);
    r.text("txtTitle", "Title", 144, 144, 9210, 360, "14.25 b").grow();
    r.text("Text6", "ParentRecipe", 144, 576, 9225, 75, "8.25 i").grow();
    r.rect("Shape1", 144, 720, 9360, 60);
    r.label("Label3", "Scaled Servings", 216, 864, 1380, 240).right();
    // newServings uses the format "0.##".
    r.text("Text3", "newServings", 1656, 864, 720, 240).fmt("0.##");
    r.label("Label5", "Originally", 2448, 864, 1365, 240).right();
    r.text("txtServings", "Servings", 3888, 864, 1440, 240).number();
    ReportSection& d = l->addSection("MRPIngredients_Detail", SectionKind::Detail, 2, 240);
    // The amount is right-aligned in a 720-wide column, so the ingredient text can start at 1022.
    d.text("txtTextAmount", "textamount", 192, 0, 720, 240, "8.25 b").right().amount();
    d.text("Text1", "theline", 1022, 0, 8190, 240, "8.25 b");
    ReportSection& f = l->addSection("MRPRecipes_Footer", SectionKind::GroupFooter, 1, 1395, false, true);
    f.label("Label7", "Directions:", 144, 144, 1140, 240, "9 b");
    f.text("txtDirections", "Directions", 216, 432, 8970, 240, "Times New Roman 9.75").grow();
    // A blank 90-tall label used as a gap between the directions and the reheating block.
    f.label("Label11", "  ", 144, 732, 420, 90);
    f.label("Label10", "Reheating Instructions:", 144, 864, 2445, 240, "9 b");
    f.text("Text2", "ReheatingInstr", 216, 1152, 8970, 240, "Times New Roman 9.75").grow();
    l->addSection("MenuReportProduction_Footer", SectionKind::GroupFooter, 0, 0, false, true);
    ReportSection& pf = l->addSection("PageFooter", SectionKind::PageFooter, 0, 501);
    // The page footer is built from three labels: "%p", the word "of" and "%P".
    pf.label("Label1", "%p", 8280, 216, 570, 240).right();
    pf.label("Label4", "of", 8856, 216, 285, 285).centre();
    pf.label("Label2", "%P", 9144, 216, 720, 240);
    l->addSection("ReportFooter", SectionKind::ReportFooter, 0, 0);
    return l;
}

} // namespace

// Picks the work layout by name. Any other name, rptMenuCost included, returns the costing layout.
std::unique_ptr<ReportLayout> makeMenuWorkLayout(const QString& name)
{
    if (name == QLatin1String("rptMenuBilling"))
        return menuBilling();
    if (name == QLatin1String("rptMenuShopping"))
        return menuShopping();
    if (name == QLatin1String("rptMenuProduction"))
        return menuProduction();
    return menuCost();
}
