// Menu nutrition layouts over MenuReportNutrition: a full panel per entree
// and side dish, or a short summary. Panel controls are named by block:
// "ns" nutrition summary, "ex" exchanges, "dp" diet points.

#include "reports/layoutinit.h"
#include "reports/reportdesigns.h"

#include <QHash>

namespace {

// Light grey for the thin rule under each side dish title.
const QColor kLightGrey(0xC0, 0xC0, 0xC0);

// S is built exactly like L by panel(). Only its empty caption and place in the table set it
// apart.
enum Kind { L, T, R, N, S };   // label, text box, rectangle, line, spacer label

// One control of the nutrition panel. left is relative: panel() adds the section's offset. right
// is read only for labels and spacers, and format only for text boxes.
struct Item {
    Kind kind;
    const char* name;
    const char* text;   // caption or field
    int left, top, width, height;
    const char* font;
    bool right;
    const char* format;
};

// Built in table order. The facts column runs from 432, with rows mostly 288 apart. The
// percentages column starts at 4464. The exchange rows sit at 5256, 5544, 5832 and 6120, and diet
// points at 6624.
const Item kPanel[] = {
    {L, "nsTitle1", "Nutrition Facts", 432, 504, 3165, 300, "Arial Black 12.75", false, ""},
    {L, "nsTitle2", "per serving", 432, 864, 3165, 210, "", false, ""},
    {R, "nsShape1", "", 432, 1092, 3885, 30, "", false, ""},
    {L, "nslbl1", "Calories", 504, 1152, 750, 210, "8.25 b", false, ""},
    {T, "nstxtCalories", "Calories", 1296, 1152, 870, 210, "8.25 b", false, ""},
    {R, "nsShape2", "", 432, 1422, 3885, 15, "", false, ""},
    {L, "nslblTotalFat", "Total Fat (g)", 504, 1512, 2310, 210, "8.25 b", false, ""},
    {T, "nstxtTotalFal", "totalfat", 3456, 1512, 720, 210, "8.25 b", false, ""},
    {N, "nsLine1", "", 432, 1728, 3900, 0, "", false, ""},
    {L, "nslblSatFat", "Saturated Fat (g)", 720, 1800, 2085, 210, "8.25", false, ""},
    {T, "nstxtsatfat5", "satfat", 3456, 1800, 720, 210, "8.25", false, ""},
    {N, "nsLine2", "", 432, 2016, 3900, 0, "", false, ""},
    {L, "nslblchol", "Cholesterol (mg)", 504, 2088, 2295, 210, "8.25 b", false, ""},
    {T, "nstxtchol", "Cholesterol", 3456, 2088, 720, 210, "8.25 b", false, ""},
    {N, "nsline3", "", 432, 2304, 3885, 0, "", false, ""},
    {L, "nslblsodium", "Sodium (mg)", 504, 2376, 2295, 210, "8.25 b", false, ""},
    {T, "nstxtSodium", "Sodium", 3456, 2376, 720, 210, "8.25 b", false, ""},
    {N, "nsline80", "", 432, 2592, 3885, 0, "", false, ""},
    {L, "nslblTC", "Total Carbohydrates (g)", 504, 2664, 2295, 210, "8.25 b", false, ""},
    {T, "nstxtCarbo", "carbo", 3456, 2664, 720, 210, "8.25 b", false, ""},
    {N, "nsline4", "", 432, 2880, 3885, 0, "", false, ""},
    {L, "nslblSugars", "Sugars (g)", 720, 2952, 2085, 210, "8.25", false, ""},
    {T, "nsTxtSugars", "sugars", 3456, 2952, 720, 210, "8.25", false, ""},
    {N, "nsline5", "", 432, 3168, 3885, 0, "", false, ""},
    {L, "nslblfiber", "Fiber (g)", 720, 3240, 2160, 210, "8.25", false, ""},
    {T, "nstxtFiber", "fiber", 3456, 3240, 720, 210, "8.25", false, ""},
    {N, "nsline6", "", 432, 3456, 3885, 0, "", false, ""},
    {L, "nslblPro", "Protein (g)", 504, 3528, 2295, 210, "8.25 b", false, ""},
    {T, "nsTxtPro", "protein", 3456, 3528, 720, 210, "8.25 b", false, ""},
    {N, "nsline7", "", 432, 3744, 3885, 0, "", false, ""},
    {L, "nslblAl", "Alcohol (g)", 504, 3816, 2310, 210, "8.25 b", false, ""},
    {T, "nstxtAl", "alcohol", 3456, 3816, 720, 210, "8.25 b", false, ""},
    {R, "nsShape3", "", 432, 4032, 3885, 15, "", false, ""},
    {L, "nsLblCal", "Calcium (mg)", 504, 4104, 1110, 210, "8.25", false, ""},
    {T, "nstxtCal", "Calcium", 1656, 4104, 570, 210, "8.25", false, ""},
    {L, "nslblIron", "Iron (mg)", 2304, 4104, 1005, 210, "8.25", true, ""},
    {T, "nsTxtIron", "Iron", 3456, 4104, 555, 210, "8.25", false, ""},
    {N, "nsline10", "", 432, 4320, 3885, 0, "", false, ""},
    {L, "nslblVA", "Vitamin A (IU)", 504, 4392, 1110, 210, "8.25", false, ""},
    {T, "nsTXTVA", "VitaminA", 1656, 4392, 570, 210, "8.25", false, ""},
    // Wide enough for its caption, still clear of the Vitamin A value.
    {L, "nsLblVC", "Vitamin C (mg)", 2238, 4392, 1161, 210, "8.25", true, ""},
    {T, "nsTxtVC", "VitaminC", 3456, 4392, 540, 210, "8.25", false, ""},
    {S, "nsSpacer", "", 504, 4608, 135, 210, "", false, ""},
    {L, "nsLblPercentages", "Nutritional Percentages", 4464, 864, 3450, 210, "8.25 b", false, ""},
    {R, "nsSHape4", "", 4464, 1080, 3900, 30, "", false, ""},
    {L, "nsLblpf", "Percentage Fat", 4464, 1152, 2010, 210, "8.25", true, ""},
    {T, "nsTxtpf", "percentfat", 6552, 1152, 585, 210, "8.25 b", false, ""},
    {L, "nslblpc", "Percentage Carbohydrates", 4464, 1512, 2010, 210, "8.25", true, ""},
    {T, "nsTxtPC", "percentcarbohydrate", 6552, 1512, 585, 210, "8.25 b", false, ""},
    {L, "nslblpp", "Percentage Protein", 4464, 1800, 2010, 210, "8.25", true, ""},
    {T, "nsTxtPP", "percetprotein", 6552, 1800, 585, 210, "8.25 b", false, ""},
    {L, "nslblpa", "Percentage Alcohol", 4464, 2088, 2010, 210, "8.25", true, ""},
    {T, "nsTXTPA", "percentalcohol", 6552, 2088, 585, 210, "8.25 b", false, ""},
    {L, "exLblExchangeTitle", "Diet Point & Exchanges", 504, 4968, 3885, 210, "8.25 b", false, ""},
    {R, "exShapeTitleBar", "", 504, 5184, 3885, 30, "", false, ""},
    {L, "exlblMeats", "Meats: ", 504, 5256, 960, 210, "8.25", true, ""},
    {T, "exTBMeats", "ExMeats", 1584, 5256, 495, 210, "8.25 b", false, "0.0"},
    {L, "exLBLStarches", "Starches: ", 504, 5544, 960, 210, "8.25", true, ""},
    {T, "exTBStarches", "ExStarches", 1584, 5544, 495, 210, "8.25 b", false, "0.0"},
    {L, "exLblVeg", "Vegetables:", 504, 5832, 960, 210, "8.25", true, ""},
    {T, "extxtVeg", "ExVegetables", 1584, 5832, 495, 210, "8.25 b", false, "0.0"},
    {L, "exLblFruits", "Fruits:", 504, 6120, 960, 210, "8.25", true, ""},
    {T, "exTBFruits", "ExFruits", 1584, 6120, 495, 210, "8.25 b", false, "0.0"},
    {L, "exLblNFM", "Non-Fat Milks:", 2160, 5256, 1665, 210, "8.25", true, ""},
    {T, "exTBNFM", "ExNFMilk", 3888, 5256, 495, 210, "8.25 b", false, "0.0"},
    {L, "exlblFats", "Fats: ", 2160, 5544, 1665, 210, "8.25", true, ""},
    {T, "exTBFats", "ExFats", 3888, 5544, 495, 210, "8.25 b", false, "0.0"},
    {L, "exLblOC", "Other Carbohydrates: ", 2160, 5832, 1665, 210, "8.25", true, ""},
    {T, "exTBOC", "ExOtherCarbs", 3888, 5832, 495, 210, "8.25 b", false, "0.0"},
    {S, "exSpacer", "", 792, 6408, 285, 210, "", false, ""},
    {L, "dpLblDietPoints", "Diet Points: ", 504, 6624, 960, 210, "8.25 b", true, ""},
    {T, "dpTBDietPoints", "DietPoints", 1584, 6624, 555, 210, "8.25 b", false, "0"},
};

// The nutrients a percentage is computed from, none for a stored value.
QStringList madeOf(const QString& field)
{
    // Each percentage field maps to the nutrient it is a share of.
    static const QHash<QString, QString> share = {{QStringLiteral("percentfat"), QStringLiteral("TotalFat")},
                                                  {QStringLiteral("percentcarbohydrate"), QStringLiteral("Carbo")},
                                                  {QStringLiteral("percetprotein"), QStringLiteral("Protein")},
                                                  {QStringLiteral("percentalcohol"), QStringLiteral("Alcohol")}};
    const auto it = share.constFind(field);
    // For example, "percentfat" gives {"Calories", "TotalFat"}. "Calories" or any field not in the
    // table gives an empty list.
    return it == share.constEnd() ? QStringList() : QStringList{QStringLiteral("Calories"), *it};
}

// The panel of an entree (dx 0) or a side dish (dx 1008, names "nss", "exs").
void panel(ReportSection& s, int dx, bool side)
{
    // Each table row becomes one control in s. For a side dish, "ns" and "ex" names get an 's'
    // after the prefix: "nsTitle1" becomes "nssTitle1" and "exTBMeats" becomes "exsTBMeats". The
    // "dp" names keep the same spelling in both panels.
    for (const Item& it : kPanel) {
        QString name = QLatin1String(it.name);
        if (side && (name.startsWith(QLatin1String("ns")) || name.startsWith(QLatin1String("ex"))))
            name.insert(2, QLatin1Char('s'));
        // For a side dish, dx is 1008, so nsTitle1 lands at 432 + 1008 = 1440.
        const int left = it.left + dx;
        switch (it.kind) {
        case L:
        case S: {
            ReportControl& c = s.label(name, QLatin1String(it.text), left, it.top, it.width, it.height, QLatin1String(it.font));
            if (it.right)
                c.right();
            break;
        }
        case T: {
            ReportControl& c = s.text(name, QLatin1String(it.text), left, it.top, it.width, it.height, QLatin1String(it.font));
            // Every text box gets a format, even an empty one, and is marked numeric. It also gets
            // the source list from madeOf, which is empty unless the field is a percentage.
            c.fmt(QLatin1String(it.format)).number().from(madeOf(it.text));
            break;
        }
        case R:
            // In a side panel the percentages bar (renamed nssSHape4) is 3700 wide instead of
            // 3900. Its right edge is 4464 + 1008 + 3700 = 9172.
            s.rect(name, left, it.top, side && name == QLatin1String("nssSHape4") ? 3700 : it.width, it.height);
            break;
        case N:
            s.line(name, left, it.top, it.width, 0);
            break;
        }
    }
}

// The same letterhead as the menu listing, except that in the summary the chef name sits at 360
// instead of 320. The menu title and date rows follow below it.
void heading(ReportSection& h, bool summary)
{
    h.label("lblCompany", {}, 0, 0, 7485, 345, "14.25 b");
    h.label("lblChefName", {}, 0, summary ? 360 : 320, 7485, 285, "12 b i");
    h.label("lblChefPhone", {}, 0, 648, 7485, 345, "12 b").grow().contact();
    h.label("lblChefEmail", {}, 0, 968, 7485, 285, "9.75 b").grow().contact();
    h.image("imageLogo", 7560, 0, 3165, 1290);
    if (summary)
        h.label("Label2", "Nutritional Summary for", 72, 1728, 2304, 225);
    else
        h.label("Label2", "Nutrition for", 72, 1728, 1515, 225);
    h.label("Label1", "Service Date", 9216, 1728, 1515, 225).right();
    h.text("Text2", "FullName", 72, 1944, 8415, 285, "12 b");
    h.text("Text1", "Date", 8568, 1944, 2175, 285, "12 b").right();
    h.rect("Shape1", 72, 2242, 10650, 15);
    if (summary)
        h.label("nsLblPerServing", "All nutrition is displayed per serving", 216, 2304, 3165, 210, "8.25 b");
}

// Adds four nutrient rows 216 apart from firstTop, with the Calories row in bold. For example, a
// firstTop of 432 gives rows at 432, 648, 864 and 1080. Three percentage rows follow from
// pctFirstTop at the fixed lefts 3744 and 5832, whatever labelLeft is.
void summaryRows(ReportSection& s, int labelLeft, int labelWidth, int valueLeft, int firstTop, int pctFirstTop)
{
    const char* labels[] = {"Calories", "Fat (g)", "Carbohydrates (g)", "Protein (g)"};
    const char* fields[] = {"Calories", "totalfat", "carbo", "protein"};
    for (int i = 0; i < 4; ++i) {
        const int top = firstTop + 216 * i;
        const char* font = i == 0 ? "8.25 b" : "8.25";
        // Names are numbered from 1 (lblSum1 to lblSum4), and the entree and side sections reuse
        // the same names.
        s.label(QStringLiteral("lblSum%1").arg(i + 1), labels[i], labelLeft, top, labelWidth, 210, font).right();
        // The protein box is 855 wide and the others 870.
        s.text(QStringLiteral("txtSum%1").arg(i + 1), fields[i], valueLeft, top, i == 3 ? 855 : 870, 210, font).number();
    }
    const char* pl[] = {"Percentage Fat", "Percentage Carbohydrates", "Percentage Protein"};
    const char* pf[] = {"percentfat", "percentcarbohydrate", "percetprotein"};
    for (int i = 0; i < 3; ++i) {
        const int top = pctFirstTop + 216 * i;
        s.label(QStringLiteral("lblPct%1").arg(i + 1), pl[i], 3744, top, 2010, 210, "8.25").right();
        s.text(QStringLiteral("txtPct%1").arg(i + 1), pf[i], 5832, top, 585, 210, "8.25").number().from(madeOf(pf[i]));
    }
}

} // namespace

std::unique_ptr<ReportLayout> makeNutritionLayout(const QString& name)
{
    // Only rptMenuNutrition2 gives the summary. Any other name builds the full per-serving panel.
    const bool summary = name == QLatin1String("rptMenuNutrition2");
    auto l = std::make_unique<ReportLayout>(name, summary ? "Menu Nutrition Summary" : "Menu Nutrition",
                                            "MenuReportNutrition");
    // A title is set only for the summary layout.
    if (summary)
        l->title = "NutritionSummary";
    l->levels = {"MenuReportNutrition", "MenuReportNutritionItems", "MenuReportNutritionItemsSides"};
    setFrame(*l, 10743, 355, 0, 355, 355, "9.75");
    addEmptyBands(*l, true);
    // A menu's heading, letterhead and all, never parts between pages.
    ReportSection& h = l->addSection("MenuReportNutrition_Header", SectionKind::GroupHeader, 0, summary ? 2715 : 2730,
                                     true);
    heading(h, summary);

    // In the full layout the entree band is 6930 tall to hold the whole panel. Its lowest control,
    // the diet points, ends at 6624 + 210 = 6834.
    ReportSection& e = l->addSection("MenuReportNutritionItems_Header", SectionKind::GroupHeader, 1,
                                     summary ? 1290 : 6930, true);
    e.circle("Shape2", 168, 144, 90, 90);
    e.text("Text3", "Title", 432, 72, 8280, 285, "12 b").grow();
    e.line("Line2", 360, summary ? 360 : 370, 10155, 0);
    // A side dish's panel, like an entree's, prints whole.
    ReportSection& d = l->addSection("MenuReportNutritionItemsSides_Detail", SectionKind::Detail, 2, summary ? 1365 : 6906,
                                     true);
    d.text("Text6", "Title", 1224, 144, 7980, 285, "11.25 b i").grow();
    d.line("Line1", 1224, 442, 7995, 0).colour(kLightGrey);
    if (summary) {
        // Entree summary labels start at 360, and side dish labels are indented to 1152. Both
        // start below the title rule.
        summaryRows(e, 360, 1425, 1872, 432, 648);
        summaryRows(d, 1152, 1440, 2664, 504, 720);
    } else {
        // The side panel is shifted 1008 right and its names are altered, so its controls stay
        // apart from the entree's.
        panel(e, 0, false);
        panel(d, 1008, true);
    }
    l->addSection("MenuReportNutritionItems_Footer", SectionKind::GroupFooter, 1, 360, true);
    ReportSection& f = l->addSection("MenuReportNutrition_Footer", SectionKind::GroupFooter, 0, 315, true);
    f.label("lblBottom", {}, 0, 144, 10725, 135, "9").centre().grow().contact();
    addEmptyBands(*l, false);

    applyChefHeading(*l, "MenuReportNutrition_Header", "MenuReportNutrition_Footer");
    // Only the full panel layout receives applyNutritionOptions, after applyChefHeading.
    if (!summary)
        applyNutritionOptions(*l);
    return l;
}
