/*
 * Adapts a newly built ReportLayout to the global preferences. It covers the letterhead logo, chef
 * information captions and fonts, the menu nutrition blocks, the label company font, the date
 * range caption and the shopping list's recipe column. Controls are looked up by section and name,
 * and each step skips a control the layout lacks, so a layout gets whichever parts it has. The
 * letterhead steps load the logo first, then set fonts and captions.
 */
#include "reports/layoutinit.h"

#include "data/globals.h"
#include "platform/files.h"
#include "reports/reportglobals.h"
#include "reports/reportlayout.h"

#include <QDir>
#include <QImageReader>

namespace {

// The logo of the program folder; a missing or unreadable file leaves the
// design picture, so the report still prints.
void loadLogo(ReportLayout& layout, const QString& section)
{
    // Changes the process's working directory to the program folder, and it stays changed after
    // return.
    QDir::setCurrent(gsAppPath);
    ReportControl* image = layout.control(section, QStringLiteral("imageLogo"));
    if (!image)
        return;
    QImageReader reader(resolveFile(gsAppPath, QStringLiteral("logo.jpg")));
    // Turns the picture by its stored orientation before use.
    reader.setAutoTransform(true);
    const QImage logo = reader.read();
    if (!logo.isNull())
        image->picture = logo;
}

void setChefFont(ReportControl* c, int step)
{
    if (!c)
        return;
    if (!gsChefInfoFont.isEmpty())
        c->font.setFamily(gsChefInfoFont);
    // The step is added in points to the design size: 9.75 with "Large" becomes 10.75. The family
    // changes only when a chef font is set.
    c->font.setPointSizeF(c->font.pointSizeF() + step);
}

// Preferences and date texts are data: a "%" in them prints as typed.
void setCaption(ReportControl* c, const QString& text)
{
    if (c)
        c->fill(text);
}

// Hides the controls of a block in the entree and side-dish sections, moves
// the blocks below it up and shortens the sections.
void dropBlock(ReportLayout& layout, const QString& hide, const QStringList& move, int by, int shorten)
{
    // Only sections 4 and 5 are changed; every other section keeps its controls and height.
    for (int position : {4, 5}) {
        ReportSection& s = layout.sectionAt(position);
        for (ReportControl& c : s.controls) {
            // Prefixes compare case-sensitively; hidden controls are also moved to the section's
            // top.
            if (c.name.startsWith(hide, Qt::CaseSensitive)) {
                c.visible = false;
                c.top = 0;
            }
        }
        // A control matching several prefixes moves once per prefix.
        for (ReportControl& c : s.controls)
            for (const QString& prefix : move)
                if (c.name.startsWith(prefix, Qt::CaseSensitive))
                    c.top -= by;
        s.height -= shorten;
    }
}

} // namespace

int chefInfoSizeStep(const QString& size)
{
    // Compared exactly, case included: "small" gives 0.
    if (size == QLatin1String("Small"))
        return -1;
    if (size == QLatin1String("Large"))
        return 1;
    if (size == QLatin1String("Larger"))
        return 2;
    return 0;
}

void applyChefHeading(ReportLayout& layout, const QString& header, const QString& footer)
{
    loadLogo(layout, header);
    const int step = chefInfoSizeStep(gsChefInfoSize);
    ReportControl* company = layout.control(header, QStringLiteral("lblCompany"));
    ReportControl* name = layout.control(header, QStringLiteral("lblChefName"));
    ReportControl* email = layout.control(header, QStringLiteral("lblChefEmail"));
    ReportControl* phone = layout.control(header, QStringLiteral("lblChefPhone"));
    ReportControl* bottom = layout.control(footer, QStringLiteral("lblBottom"));
    // Fonts are set on all five controls, including the footer's, whatever the style; a missing
    // control is skipped.
    for (ReportControl* c : {company, name, email, phone, bottom})
        setChefFont(c, step);
    setCaption(company, gsChefCompany);
    setCaption(name, gsChefName);
    setCaption(email, gsChefEmail);
    setCaption(phone, gsChefPhone);
    // The footer block is the company followed by each nonempty item on its own line with CR LF
    // breaks: company X and name Y alone give X, a break, then Y. It is built only when the footer
    // has lblBottom.
    if (gsChefInfoStyle == QLatin1String("Top and Bottom") && bottom) {
        QString block = gsChefCompany;
        for (const QString& v : {gsChefName, gsChefAddress1, gsChefAddress2, gsChefAddress3, gsChefPhone, gsChefEmail,
                                 gsChefWebAddress})
            if (!v.isEmpty())
                block += QStringLiteral("\r\n") + v;
        bottom->fill(block);
    }
}

void applyBillingHeading(ReportLayout& layout)
{
    const QString header = QStringLiteral("rptMenuBilling_Header");
    loadLogo(layout, header);
    ReportControl* company = layout.control(header, QStringLiteral("lblCompany"));
    ReportControl* name = layout.control(header, QStringLiteral("lblChefName"));
    setCaption(company, gsChefCompany);
    setCaption(name, gsChefName);
    const int step = chefInfoSizeStep(gsChefInfoSize);
    setChefFont(company, step);
    setChefFont(name, step);
    if (ReportControl* info = layout.control(header, QStringLiteral("lblChefInfo"))) {
        QString block;
        // The block starts with a line break before its first item and stays empty when every item
        // is empty.
        for (const QString& v : {gsChefAddress1, gsChefAddress2, gsChefAddress3, gsChefPhone, gsChefEmail, gsChefWebAddress})
            if (!v.isEmpty())
                block += QStringLiteral("\r\n") + v;
        info->fill(block);
    }
}

void applyNutritionOptions(ReportLayout& layout)
{
    // Order matters: hiding the summary moves the diet points and exchange blocks up 4386, and
    // hiding the exchanges then moves diet points up 1650 more. With all three off, diet points
    // rise 6036 and each section shortens by 6266.
    if (!gbMenuNutritionSummary)
        dropBlock(layout, QStringLiteral("ns"), {QStringLiteral("dp"), QStringLiteral("ex")}, 4386, 4386);
    if (!gbMenuNutritionExchange)
        dropBlock(layout, QStringLiteral("ex"), {QStringLiteral("dp")}, 1650, 1650);
    if (!gbMenuNutritionDietPoints)
        dropBlock(layout, QStringLiteral("dp"), {}, 0, 230);
}

void applyLabelCompanyFont(ReportLayout& layout)
{
    // Only the family changes; the design sizes stay.
    for (const char* name : {"txtCompanyName1", "txtCompanyName2"})
        if (ReportControl* c = layout.control(QStringLiteral("MenuLabels_Detail"), QLatin1String(name)))
            if (!gsChefInfoFont.isEmpty())
                c->font.setFamily(gsChefInfoFont);
}

void applyDateRangeCaption(ReportLayout& layout, const QString& section)
{
    // Both dates go in as stored; when both are empty the caption prints "Date Range:  to ".
    setCaption(layout.control(section, QStringLiteral("lblDateRange")),
               QStringLiteral("Date Range: ") + gsReportDateFrom + QStringLiteral(" to ") + gsReportDateTo);
}

void applyShoppingRecipeColumn(ReportLayout& layout)
{
    // Visibility follows the preference both ways.
    if (ReportControl* c = layout.control(QStringLiteral("MenuReportShoppingItems_Detail"), QStringLiteral("txtRecipe")))
        c->visible = gbShoppingShowRecipe;
}
