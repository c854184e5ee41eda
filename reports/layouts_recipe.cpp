// Recipe layouts: the list by category, the full sheet with nutrition facts,
// the brief sheet, the scaled recipe, the costing worksheet and the plain
// layout meant for export.

#include "data/schema.h"
#include "reports/layoutinit.h"
#include "reports/reportdesigns.h"

namespace {

struct Row {
    const char* label;
    int labelLeft, top, labelWidth;
    const char* field;
    int valueLeft, valueWidth;
    bool bold;
};

// A unit column's text never wraps a unit of the program's own.
int longestUnitName()
{
    int longest = 0;
    for (const StandardUnit& u : standardUnits())
        longest = qMax(longest, int(QString::fromUtf8(u.name).size()));
    return longest;
}

void titleBlock(ReportSection& s)
{
    s.text("txtTitle", "Title", 0, 0, 9210, 400, "14.25 b").grow();
    s.rect("Shape1", 0, 432, 9360, 60);
}

void ingredientDetail(ReportLayout& l, const QString& section, int level)
{
    ReportSection& d = l.addSection(section, SectionKind::Detail, level, 240);
    d.text("txtTextAmount", "textamount", 120, 0, 720, 240, "8.25 b").right().amount();
    d.text("Text1", "theline", 950, 0, 8192, 240, "8.25 b");
}

// Directions and reheating instructions, the footer of the brief and scaled sheets.
void briefFooter(ReportLayout& l, const QString& section)
{
    ReportSection& f = l.addSection(section, SectionKind::GroupFooter, 0, 1425, false, true);
    f.label("Label7", "Directions:", 144, 144, 1140, 240, "9 b");
    f.text("txtDirections", "Directions", 240, 372, 8976, 240, "Times New Roman 9.75").grow();
    f.label("Label11", "  ", 144, 660, 420, 90);
    f.label("Label10", "Reheating Instructions:", 144, 864, 2445, 240, "9 b");
    f.text("Text2", "ReheatingInstr", 240, 1094, 8976, 240, "Times New Roman 9.75").grow();
}

void detailFooter(ReportLayout& l)
{
    ReportSection& f = l.addSection("RecipeReportDetail_Footer", SectionKind::GroupFooter, 0, 8070, false, true);
    f.label("lblDirections", "Directions:", 144, 144, 2000, 228, "9 b");
    f.text("txtDirections", "Directions", 240, 372, 8976, 240, "Times New Roman 9.75").grow();
    f.label("lblSpacer1", "  ", 144, 660, 420, 90);
    f.label("lblReheating", "Reheating Instructions:", 144, 864, 2445, 228, "9 b");
    f.text("txtReheatingInstr", "ReheatingInstr", 240, 1094, 8976, 240, "Times New Roman 9.75").grow();
    f.label("lblSpacer2", "  ", 144, 1400, 420, 90);
    f.label("lblPackage", "Serving Suggestions:", 144, 1584, 2445, 228, "9 b");
    f.text("txtPackage", "Package", 240, 1812, 8976, 204).grow();
    f.label("lblSpacer3", "  ", 144, 2016, 420, 90);
    f.label("lblSource", "Source:", 144, 2160, 2000, 228, "9 b");
    f.text("txtSource", "Source", 240, 2388, 8970, 240).grow();
    f.label("lblSpacer4", "  ", 144, 2664, 420, 90);

    // Remembers how many controls the footer holds before the nutrition panel starts. The loop
    // after Diet Points marks only the controls from this index on with keep("nutrition"), so
    // every control added between here and there is part of the panel.
    const qsizetype panel = f.controls.size();
    f.label("lblNutritionFacts", "Nutrition Facts", 504, 2880, 3165, 300, "Arial Black 12.75");
    f.label("lblPerServing", "per serving", 504, 3240, 3165, 210, "8.25");
    f.rect("shpHeavy1", 504, 3468, 3885, 30);
    f.label("lblCalories", "Calories", 576, 3528, 750, 210, "8.25 b");
    f.text("txtCalories", "Calories", 1368, 3528, 870, 210, "8.25 b").number();
    f.rect("shpRule1", 504, 3798, 3885, 15);
    // Nine rows, each 288 below the last (3888 to 6192). Sub-items (saturated fat, sugars, fiber)
    // are indented to 792 and set in the regular font; headline nutrients start at 576 in bold.
    // All values share the column at 3528.
    const Row rows[] = {
        {"Total Fat (g)", 576, 3888, 2310, "totalfat", 3528, 720, true},
        {"Saturated Fat (g)", 792, 4176, 2085, "satfat", 3528, 720, false},
        {"Cholesterol (mg)", 576, 4464, 2295, "Cholesterol", 3528, 720, true},
        {"Sodium (mg)", 576, 4752, 2295, "Sodium", 3528, 720, true},
        {"Total Carbohydrates (g)", 576, 5040, 2295, "carbo", 3528, 720, true},
        {"Sugars (g)", 792, 5328, 2085, "sugars", 3528, 720, false},
        {"Fiber (g)", 792, 5616, 2160, "fiber", 3528, 720, false},
        {"Protein (g)", 576, 5904, 2295, "protein", 3528, 720, true},
        {"Alcohol (g)", 576, 6192, 2310, "alcohol", 3528, 720, true},
    };
    // Numbers the control names in table order, giving lblNut1/txtNut1 to lblNut9/txtNut9, so
    // reordering the table also renames the controls.
    int n = 0;
    for (const Row& r : rows) {
        ++n;
        const QString font = r.bold ? "8.25 b" : "8.25";
        f.label(QStringLiteral("lblNut%1").arg(n), r.label, r.labelLeft, r.top, r.labelWidth, 210, font);
        f.text(QStringLiteral("txtNut%1").arg(n), r.field, r.valueLeft, r.top, r.valueWidth, 210, font).number();
    }
    f.rect("shpRule2", 504, 6408, 3885, 15);
    f.label("lblCalcium", "Calcium (mg)", 576, 6480, 1110, 210, "8.25");
    f.text("txtCalcium", "Calcium", 1728, 6480, 570, 210, "8.25").number();
    f.label("lblIron", "Iron (mg)", 2376, 6480, 1005, 210, "8.25").right();
    f.text("txtIron", "Iron", 3528, 6480, 555, 210, "8.25").number();
    f.label("lblVitaminA", "Vitamin A (IU)", 576, 6768, 1110, 210, "8.25");
    f.text("txtVitaminA", "VitaminA", 1728, 6768, 570, 210, "8.25").number();
    // Wide enough for its caption, still clear of the Vitamin A value.
    f.label("lblVitaminC", "Vitamin C (mg)", 2310, 6768, 1161, 210, "8.25").right();
    f.text("txtVitaminC", "VitaminC", 3528, 6768, 540, 210, "8.25").number();
    int k = 0;
    // Each rule sits 216 below a row's top, between rows: 3888+216 gives 4104, 5904+216 gives
    // 6120, and 6480+216 gives 6696 between Calcium/Iron and Vitamin A/C. No rule follows Alcohol
    // because shpRule2 at 6408 takes that place. ++k names them lineNut1 to lineNut9.
    for (int top : {4104, 4392, 4680, 4968, 5256, 5544, 5832, 6120, 6696})
        f.line(QStringLiteral("lineNut%1").arg(++k), 504, top, 3885, 0);

    f.label("lblPercentages", "Nutritional Percentages", 4968, 3240, 3450, 210, "8.25 b");
    f.rect("shpHeavy2", 4968, 3456, 3900, 30);
    // The four arrays are parallel and read with the same index, so each must keep four entries in
    // matching order for the loop bound of 4. The field names are used as they stand.
    const char* pLabels[] = {"Percentage Fat", "Percentage Carbohydrates", "Percentage Protein", "Percentage Alcohol"};
    const char* pFields[] = {"percentfat", "percentcarbohydrate", "percetprotein", "percentalcohol"};
    const char* pMadeOf[] = {"TotalFat", "Carbo", "Protein", "Alcohol"};
    const int pTops[] = {3528, 3888, 4176, 4464};
    for (int i = 0; i < 4; ++i) {
        f.label(QStringLiteral("lblPct%1").arg(i + 1), pLabels[i], 4968, pTops[i], 2010, 210, "8.25").right();
        // Each percentage is a number, and from() is given Calories and its own nutrient. For
        // example, i = 0 gives percentfat with {Calories, TotalFat}.
        f.text(QStringLiteral("txtPct%1").arg(i + 1), pFields[i], 7056, pTops[i], 585, 210, "8.25 b")
            .number()
            .from({QStringLiteral("Calories"), QLatin1String(pMadeOf[i])});
    }
    f.label("lblExchanges", "Diet Point & Exchanges", 4968, 5040, 4140, 210, "8.25 b");
    f.rect("shpHeavy3", 4968, 5256, 3900, 30);
    const char* eLabels[] = {"Meats: ", "Starches: ", "Vegetables:", "Fruits:", "Non-Fat Milks:", "Fats: ",
                             "Other Carbohydrates: "};
    const char* eFields[] = {"ExMeats", "ExStarches", "ExVegetables", "ExFruits", "ExNFMilk", "ExFats", "ExOtherCarbs"};
    // The seven exchange rows step 288 from 5328, so the last (i = 6) sits at 7056. Diet Points
    // then comes at 7560. Exchanges print with one decimal and Diet Points as a whole number.
    for (int i = 0; i < 7; ++i) {
        const int top = 5328 + 288 * i;
        f.label(QStringLiteral("lblEx%1").arg(i + 1), eLabels[i], 4968, top, 1740, 210, "8.25").right();
        f.text(QStringLiteral("txtEx%1").arg(i + 1), eFields[i], 6768, top, 435, 210, "8.25 b").fmt("0.0");
    }
    f.label("lblDietPoints", "Diet Points: ", 4968, 7560, 1740, 210, "8.25 b").right();
    f.text("txtDietPoints", "DietPoints", 6768, 7560, 855, 210, "8.25 b").fmt("0");
    // The panel, from "Nutrition Facts" to "Diet Points", prints on one page.
    for (qsizetype i = panel; i < f.controls.size(); ++i)
        f.controls[i].keep(QStringLiteral("nutrition"));
}

std::unique_ptr<ReportLayout> recipeList()
{
    // The list groups by the grouping level and lists recipes one level down. The chef and company
    // labels are created with no text, and applyChefHeading is then given the section names
    // "ReportHeader" and "ReportFooter", which must match the sections added here.
    auto l = std::make_unique<ReportLayout>("rptRecipeList", "Recipe List", "RecipeReportList_Grouping");
    l->title = "RecipeList";
    l->levels = {"RecipeReportList_Grouping", "RecipeReportList"};
    setFrame(*l, 10725, 355, 0, 355, 355, "8.25");
    ReportSection& rh = l->addSection("ReportHeader", SectionKind::ReportHeader, 0, 1362);
    rh.label("lblCompany", {}, 0, 0, 7485, 345, "14.25 b");
    rh.label("lblChefName", {}, 0, 320, 7485, 285, "12 b i");
    rh.label("lblChefPhone", {}, 0, 648, 7485, 345, "12 b").grow().contact();
    rh.label("lblChefEmail", {}, 0, 968, 7485, 285, "9.75 b").grow().contact();
    // The logo starts at 7560 and is 3165 wide, so it ends at 10725, the width passed to setFrame
    // and used by the bottom label.
    rh.image("imageLogo", 7560, 0, 3165, 1290);
    l->addSection("PageHeader", SectionKind::PageHeader, 0, 3);
    ReportSection& g = l->addSection("RecipeReportList_Grouping_Header", SectionKind::GroupHeader, 0, 555);
    g.text("Text2", "name", 216, 72, 10080, 285, "12 b");
    g.rect("Shape1", 144, 432, 10296, 15);
    // Each detail row prints a small circle as a bullet, then the title and a growing italic
    // description below it.
    ReportSection& d = l->addSection("RecipeReportList_Detail", SectionKind::Detail, 1, 750);
    d.circle("Shape2", 400, 120, 50, 50);
    d.text("Text1", "title", 576, 0, 9792, 285, "12");
    d.text("Text3", "description", 720, 360, 9432, 75, "9.75 i").grow();
    d.label("Label3", {}, 720, 432, 150, 288);
    l->addSection("RecipeReportList_Grouping_Footer", SectionKind::GroupFooter, 0, 225);
    ReportSection& pf = l->addSection("PageFooter", SectionKind::PageFooter, 0, 450);
    // The three footer labels read "%p of %P", with the page placeholders left as text for the
    // renderer.
    pf.label("Label1", "%p", 9000, 72, 570, 240).right();
    pf.label("Label4", "of", 9576, 72, 285, 285).centre();
    pf.label("Label2", "%P", 9864, 72, 720, 240);
    ReportSection& rf = l->addSection("ReportFooter", SectionKind::ReportFooter, 0, 300);
    rf.label("lblBottom", {}, 0, 72, 10725, 135, "9").centre().grow().contact();
    applyChefHeading(*l, "ReportHeader", "ReportFooter");
    return l;
}

std::unique_ptr<ReportLayout> recipeSheet(const QString& name)
{
    // Only the exact name rptRecipeBrief gives the brief sheet. Every other name reaching here,
    // including any unknown name from makeRecipeLayout, builds the full "Recipe Detail" sheet.
    const bool brief = name == QLatin1String("rptRecipeBrief");
    auto l = std::make_unique<ReportLayout>(name, brief ? "Recipe Brief" : "Recipe Detail", "RecipeReportDetail");
    l->levels = {"RecipeReportDetail", "RecipeReportDetailIngredients"};
    // 9360 matches the title rule in titleBlock and the detail header's Line1, so these span the
    // printable width.
    setFrame(*l, 9360, 1440, 1440, 1440, 1440, "8.25");
    // Called with true before the group sections and with false after them, the same bracket used
    // by the scaled sheet and the worksheet.
    addEmptyBands(*l, true);
    // The brief header only needs the title and a Servings row (885). The detail header stacks
    // four rows at 864, 1152, 1440 and 1728 and closes with a rule at 2016, so it needs 2100.
    ReportSection& h = l->addSection("RecipeReportDetail_Header", SectionKind::GroupHeader, 0, brief ? 885 : 2100);
    titleBlock(h);
    if (brief) {
        h.label("lblServings", "Servings:", 288, 576, 855, 240).right();
        h.text("txtServings", "Servings", 1296, 576, 1440, 240).number();
    } else {
        h.text("txtDescription", "Description", 144, 576, 9060, 240, "9.75 i").grow();
        const char* labels[] = {"Servings:", "Type:", "Storage:", "Keywords:"};
        const char* fields[] = {"Servings", "TypeName", "StorageName", "Keywords"};
        for (int i = 0; i < 4; ++i) {
            const int top = 864 + 288 * i;
            // Control names come from the field names, such as lblTypeName/txtTypeName. Only
            // Servings (i = 0) is numeric, and only Keywords (i = 3) gets the wide 7920 box.
            h.label(QStringLiteral("lbl%1").arg(fields[i]), labels[i], 288, top, 855, 240).right();
            ReportControl& value = h.text(QStringLiteral("txt%1").arg(fields[i]), fields[i], 1296, top, i == 3 ? 7920 : 1440, 240);
            if (i == 0)
                value.number();
        }
        h.line("Line1", 0, 2016, 9360, 0);
    }
    // The ingredient detail sits at level 1, the second entry in levels, under the recipe group.
    ingredientDetail(*l, "RecipeReportDetailIngredients_Detail", 1);
    if (brief)
        briefFooter(*l, "RecipeReportDetail_Footer");
    else
        detailFooter(*l);
    addEmptyBands(*l, false);
    return l;
}

std::unique_ptr<ReportLayout> recipeScale()
{
    auto l = std::make_unique<ReportLayout>("rptRecipeScale", "Scaled Recipe", "RecipeReportScaled");
    l->levels = {"RecipeReportScaled", "RecipeReportScaledIngredients"};
    setFrame(*l, 9360, 1440, 1440, 1440, 1440, "8.25");
    addEmptyBands(*l, true);
    ReportSection& h = l->addSection("RecipeReportScaled_Header", SectionKind::GroupHeader, 0, 888);
    titleBlock(h);
    h.label("lblScaled", "Scaled Servings", 72, 576, 1368, 240).right();
    h.text("txtScaled", "sservings", 1512, 576, 720, 240).number();
    h.label("lblOriginally", "Originally", 2304, 576, 1365, 240).right();
    h.text("txtServings", "Servings", 3744, 576, 1440, 240).number();
    ingredientDetail(*l, "RecipeReportScaledIngredients_Detail", 1);
    briefFooter(*l, "RecipeReportScaled_Footer");
    addEmptyBands(*l, false);
    return l;
}

std::unique_ptr<ReportLayout> recipeWorksheet()
{
    auto l = std::make_unique<ReportLayout>("rptRecipeWorksheet", "Costing Worksheet", "RecipeReport");
    l->levels = {"RecipeReport", "rptRecipeIngredients"};
    setFrame(*l, 9226, 1440, 1440, 1440, 1440, "8.25");
    addEmptyBands(*l, true);
    // The x positions of the column rules, drawn identically in the header and in every detail row
    // so the grid lines up. Because k starts at 1 and is incremented first, they are named Line2
    // to Line7, with Line1 kept for the horizontal rule.
    const int columns[] = {0, 3312, 5760, 6624, 7920, 9216};
    ReportSection& h = l->addSection("rptRecipe_Header", SectionKind::GroupHeader, 0, 1023, true);
    h.text("txtTitle", "Title", 0, 0, 8640, 288, "12 b").grow();
    h.label("lblServings", "Servings:", 144, 288, 855, 240).right();
    h.text("txtServings", "Servings", 1152, 288, 1440, 240).number();
    h.label("lblItem", "Item", 144, 740, 1155, 255, "9.75 b");
    h.label("lblPrep", "Prep", 3362, 740, 1155, 255, "9.75 b");
    h.label("lblAmt", "Amt", 5760, 740, 855, 255, "9.75 b").centre();
    h.label("lblUnit", "Unit", 6624, 740, 1305, 255, "9.75 b").centre();
    h.label("lblCost", "Cost", 7920, 740, 1290, 255, "9.75 b").centre();
    h.line("Line1", 0, 720, 9210, 0);
    int k = 1;
    for (int x : columns)
        h.line(QStringLiteral("Line%1").arg(++k), x, 720, 0, 285);
    h.rect("Shape1", 0, 1008, 9216, 15);
    ReportSection& d = l->addSection("rptRecipeIngredients_Detail", SectionKind::Detail, 1, 288);
    d.text("txtIngrName", "IngrName", 144, 0, 3165, 240, "9");
    // IngrName and Title both fill the Item column at the same x, so a line shows either the
    // ingredient or the sub-recipe text in that column.
    d.text("txtTitle", "Title", 144, 40, 3165, 240, "9");
    d.text("txtPreparation", "Preparation", 3362, 40, 2395, 240, "9");
    d.text("txtTextAmount", "TextAmount", 5760, 40, 855, 225, "9").centre().amount();
    // The unit column never shrinks below the longest built-in unit name, as longestUnitName
    // measures it.
    d.text("txtUnitName", "UnitName", 6624, 40, 1290, 225, "9").centre().atLeast(longestUnitName());
    d.line("Line1", 0, 288, 9216, 0);
    k = 1;
    for (int x : columns)
        d.line(QStringLiteral("Line%1").arg(++k), x, 0, 0, 285);
    // The footer draws a box around the cost column: Shape2 on the left at 7920, Shape3 on the
    // right ending at 9226 (the frame width), and Shape4 along the bottom at 432.
    ReportSection& f = l->addSection("rptRecipe_Footer", SectionKind::GroupFooter, 0, 894, false, true);
    f.line("Line1", 0, 0, 9216, 0);
    f.rect("Shape1", 0, 0, 9216, 15);
    f.label("lblTotalCost", "Total Cost: ", 5760, 100, 2010, 285, "11.25 b").right();
    f.rect("Shape2", 7920, 0, 15, 435);
    f.rect("Shape3", 9196, 0, 30, 435);
    f.rect("Shape4", 7920, 432, 1305, 15);
    addEmptyBands(*l, false);
    return l;
}

std::unique_ptr<ReportLayout> recipeExport()
{
    auto l = std::make_unique<ReportLayout>("rptRecipeExport", "Recipe Export", "RecipeReport");
    l->levels = {"RecipeReport", "rptRecipeIngredients"};
    // The export frame passes zeros where the printed sheets pass 1440. The report header and
    // footer are added with height 0 and the page footer with height 6, so almost nothing but the
    // recipe itself prints.
    setFrame(*l, 9360, 0, 1440, 0, 1440, "8.25");
    l->addSection("ReportHeader", SectionKind::ReportHeader, 0, 0);
    ReportSection& h = l->addSection("RecipeReport_Header", SectionKind::GroupHeader, 0, 1575);
    h.text("txtTitle", "Title", 0, 0, 9360, 288, "12 b").grow();
    h.text("txtDescription", "Description", 0, 288, 9360, 288, "9.75 i").grow();
    h.label("lblType", "Type:", 0, 576, 864, 288);
    h.text("txtTypeName", "TypeName", 864, 576, 1440, 300);
    h.label("lblStorage", "Storage:", 0, 864, 864, 288);
    h.text("txtStorageName", "StorageName", 864, 864, 1440, 285);
    h.label("lblServings", "Servings:", 0, 1152, 855, 288);
    h.text("txtServings", "Servings", 864, 1152, 1440, 288).number();
    ReportSection& d = l->addSection("rptRecipeIngredients_Detail", SectionKind::Detail, 1, 240);
    d.text("txtTextAmount", "TextAmount", 0, 0, 1290, 240).amount();
    // IngrName and Title again share one column (2448, width 2880), as in the worksheet.
    d.text("txtUnitName", "UnitName", 1296, 0, 1140, 240).atLeast(longestUnitName());
    d.text("txtIngrName", "IngrName", 2448, 0, 2880, 240);
    d.text("txtTitle", "Title", 2448, 0, 2880, 240);
    d.text("txtPreparation", "Preparation", 5328, 0, 4032, 240).grow();
    ReportSection& f = l->addSection("RecipeReport_Footer", SectionKind::GroupFooter, 0, 4185);
    f.text("txtDirections", "Directions", 0, 144, 9360, 240, "Times New Roman 9.75").grow();
    const char* labels[] = {"Source:", "Serving Suggestions:", "Client Instructions:", "Categories:"};
    const char* fields[] = {"Source", "Package", "ReheatingInstr", "Keywords"};
    for (int i = 0; i < 4; ++i) {
        // The four captioned blocks sit 864 apart (720, 1584, 2448, 3312), each text 288 below its
        // caption. The last text ends at 3840, inside the 4185 footer. The captions differ from
        // the field names: Client Instructions prints ReheatingInstr and Categories prints
        // Keywords.
        const int top = 720 + 864 * i;
        f.label(QStringLiteral("lbl%1").arg(fields[i]), labels[i], 0, top, 9360, 285, "8.25 b");
        f.text(QStringLiteral("txt%1").arg(fields[i]), fields[i], 0, top + 288, 9360, 240, "Times New Roman 9.75").grow();
    }
    l->addSection("PageFooter", SectionKind::PageFooter, 0, 6);
    l->addSection("ReportFooter", SectionKind::ReportFooter, 0, 0);
    return l;
}

} // namespace

// Dispatches on the exact layout name and gives the caller ownership of a freshly built layout.
// Names matching none of the four tests fall through to recipeSheet, which builds the brief sheet
// for rptRecipeBrief and the detail sheet for anything else.
std::unique_ptr<ReportLayout> makeRecipeLayout(const QString& name)
{
    if (name == QLatin1String("rptRecipeList"))
        return recipeList();
    if (name == QLatin1String("rptRecipeScale"))
        return recipeScale();
    if (name == QLatin1String("rptRecipeWorksheet"))
        return recipeWorksheet();
    if (name == QLatin1String("rptRecipeExport"))
        return recipeExport();
    return recipeSheet(name);
}
