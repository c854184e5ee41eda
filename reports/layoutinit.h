#pragma once
// The steps that adapt a layout to the preferences when it is created.

#include <QString>

class ReportLayout;

// Points added to the chef information's design sizes: "Small" -1,
// "Large" +1, "Larger" +2, anything else 0 (compared exactly).
int chefInfoSizeStep(const QString& size);

// Letterhead (logo, company, chef, e-mail, phone) and, with the style
// "Top and Bottom", the footer block with the whole chef information.
void applyChefHeading(ReportLayout& layout, const QString& headerSection, const QString& footerSection);
// The billing statement's own letterhead with its contact block.
void applyBillingHeading(ReportLayout& layout);
// Hides the menu nutrition blocks switched off in the preferences and closes up.
void applyNutritionOptions(ReportLayout& layout);
// Company names of the style-3 storage labels in the chef information font.
void applyLabelCompanyFont(ReportLayout& layout);
// "Date Range: <from> to <to>" on a history report.
void applyDateRangeCaption(ReportLayout& layout, const QString& section);
// The shopping list's recipe column, shown only when the preference asks.
void applyShoppingRecipeColumn(ReportLayout& layout);
