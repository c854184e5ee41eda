// Label sheets: three styles of storage labels, two across, and customer
// mailing labels, three across. One detail section prints one row of labels.

#include "reports/layoutinit.h"
#include "reports/reportdesigns.h"
#include "reports/reportformat.h"

namespace {

std::unique_ptr<ReportLayout> storageLabels(const QString& name)
{
    const int style = name == QLatin1String("rptMenuLabels2") ? 2 : name == QLatin1String("rptMenuLabels3") ? 3 : 1;
    const char* caption = style == 2 ? "Menu Labels (large fonts)"
                          : style == 3 ? "Menu Labels with Company Name"
                                       : "Menu Labels";
    auto l = std::make_unique<ReportLayout>(name, QLatin1String(caption), QStringLiteral("MenuLabels"));
    l->levels = {"MenuLabels"};
    setFrame(*l, style == 1 ? 11101 : style == 2 ? 11100 : 11088, 0, 0, 500, 720,
             style == 3 ? "Arial Black 14.25" : "8.25");
    l->addSection("ReportHeader", SectionKind::ReportHeader, 0, 0);
    l->addSection("PageHeader", SectionKind::PageHeader, 0, 150);
    ReportSection& d = l->addSection("MenuLabels_Detail", SectionKind::Detail, 0, 2880);
    d.fixedHeight = true;
    // Instructions longer than their box are cut. A title too long for its
    // box shrinks, then wraps and pushes them down; the date and servings
    // line stays put, and text is cut above it.
    d.cutsText = true;
    // The right label starts where its text boxes do.
    d.labels = {QRect(0, 0, 5904, d.height), QRect(5904, 0, l->reportWidth - 5904, d.height)};
    if (style == 1) {
        d.text("txtRecipeName1", "RecipeName1", 144, 144, 5040, 240, "9.75 b u").shrinkTo(7).grow();
        d.text("txtRecipeName2", "RecipeName2", 6050, 144, 5040, 240, "9.75 b u").shrinkTo(7).grow();
        d.text("txtClientInstructions1", "ClientInstructions1", 144, 500, 5040, 1804);
        d.text("txtClientInstructions2", "ClientInstructions2", 6050, 500, 5040, 1804);
        d.text("txtServiceDate", "ServiceDate", 144, 2448, 1440, 240).pin();
        d.text("Text1", "servicedate2", 6048, 2448, 1440, 240).pin();
        d.text("Text2", "servings1", 2592, 2448, 2595, 240).right().pin();
        d.text("Text3", "servings2", 8496, 2448, 2595, 240).right().pin();
    } else if (style == 2) {
        d.text("txtRecipeName1", "RecipeName1", 144, 144, 5040, 1584, "Times New Roman 15.75 b").centre().shrinkTo(7).grow();
        d.text("txtRecipeName2", "RecipeName2", 6048, 144, 5040, 1584, "Times New Roman 15.75 b").centre().shrinkTo(7).grow();
        d.text("txtServiceDate", "ServiceDate", 144, 2304, 2600, 429, "9.75 b").fmt(longDateFormat()).pin();
        d.text("Text1", "servicedate2", 6048, 2304, 2600, 429, "9.75 b").fmt(longDateFormat()).pin();
        d.text("Text2", "servings1", 2880, 2304, 2322, 429, "9.75").right().pin();
        d.text("Text3", "servings2", 8784, 2304, 2310, 435, "9.75").right().pin();
    } else {
        d.text("txtCompanyName1", "CompanyName1", 144, 144, 5040, 285, "Arial 12 b").shrinkTo(7);
        d.text("txtCompanyName2", "CompanyName2", 6048, 144, 5040, 285, "Arial 12 b").shrinkTo(7);
        d.text("txtRecipeName1", "RecipeName1", 144, 576, 5040, 240, "Arial 9.75 b u").shrinkTo(7).grow();
        d.text("txtRecipeName2", "RecipeName2", 6050, 576, 5038, 240, "Arial 9.75 b u").shrinkTo(7).grow();
        d.text("txtClientInstructions1", "ClientInstructions1", 144, 940, 5040, 1400, "Times New Roman 8.25");
        d.text("txtClientInstructions2", "ClientInstructions2", 6048, 940, 5040, 1400, "Times New Roman 8.25");
        d.text("txtServiceDate", "ServiceDate", 144, 2448, 1440, 240, "Arial 8.25").pin();
        d.text("Text1", "servicedate2", 6048, 2448, 1440, 240, "Arial 8.25").pin();
        d.text("Text2", "servings1", 2880, 2448, 2304, 240, "Arial 8.25").right().pin();
        d.text("Text3", "servings2", 8784, 2448, 2295, 240, "Arial 8.25").right().pin();
    }
    l->addSection("PageFooter", SectionKind::PageFooter, 0, 150);
    l->addSection("ReportFooter", SectionKind::ReportFooter, 0, 0);
    if (style == 3)
        applyLabelCompanyFont(*l);
    return l;
}

// The standard 30-label letter sheet: three across and ten down, each label
// 2 5/8 by 1 inch, 3/16 inch from the left edge and 1/2 inch from the top,
// 2 3/4 inch from one label's left edge to the next. A label whose lines do
// not fit prints them all smaller, down to 7 points, then wraps them inside
// the label; the address gives way, so the name, the city and the state and
// zip the letter needs print whole.
std::unique_ptr<ReportLayout> customerLabels()
{
    constexpr int kLabelWidth = 3780, kPitch = 3960, kInset = 144;
    auto l = std::make_unique<ReportLayout>("rptCustLabels", "Customer Labels", "CustLabels");
    l->levels = {"CustLabels"};
    setFrame(*l, 3 * kPitch, 270, 0, 720, 720, "8.25");
    addEmptyBands(*l, true);
    ReportSection& d = l->addSection("CustLabels_Detail", SectionKind::Detail, 0, 1440);
    d.fixedHeight = true;
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        d.labels << QRect(i * kPitch, 0, kLabelWidth, d.height);
        const int left = i * kPitch + kInset;
        const int w = kLabelWidth - 2 * kInset;
        d.text("txtName" + n, "Name" + n, left, 144, w, 240, "9.75 b").shrinkTo(7);
        d.text("txtAddr" + n, "Addr" + n, left, 432, w, 240, "9.75").shrinkTo(7).giveWay();
        d.text("txtCity" + n, "City" + n, left, 720, w, 240, "9.75").shrinkTo(7);
        d.text("txtCSZ" + n, "CSZ" + n, left, 1008, w, 240, "9.75").shrinkTo(7);
    }
    addEmptyBands(*l, false);
    return l;
}

} // namespace

std::unique_ptr<ReportLayout> makeLabelLayout(const QString& name)
{
    if (name == QLatin1String("rptCustLabels"))
        return customerLabels();
    return storageLabels(name);
}
