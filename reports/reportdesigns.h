#pragma once
// The designs of the report layouts, each with its initialisation step.

#include "reports/reportlayout.h"

#include <memory>

// Page frame: report width, margins left, right, top, bottom, default font.
void setFrame(ReportLayout& l, int width, int left, int right, int top, int bottom, const QString& font);
// The empty page and report bands every layout has.
void addEmptyBands(ReportLayout& l, bool header);

std::unique_ptr<ReportLayout> makeMenuListing(const QString& name);
std::unique_ptr<ReportLayout> makeRecipeLayout(const QString& name);
std::unique_ptr<ReportLayout> makeCustomerLayout(const QString& name);
std::unique_ptr<ReportLayout> makeLabelLayout(const QString& name);
std::unique_ptr<ReportLayout> makeNutritionLayout(const QString& name);
std::unique_ptr<ReportLayout> makeMenuWorkLayout(const QString& name);
