#pragma once
// The reports by the number the chooser lists them under (table Reports).
// Numbers not named here have no layout or were retired.

namespace ReportNumber {
enum : int {
    MenuListing = 2,
    MenuClientInstructions = 3,
    MenuNutrition = 4,
    RecipeDetail = 6,
    MenuLabels = 7,
    CustomerList = 8,
    CustomerLabels = 9,
    ProductionList = 10,
    MenuListingLargeFonts = 12,
    MenuExport = 14,
    RecipeExport = 15,
    MenuListingNoNotes = 16,
    MenuCost = 17,
    ScaledRecipe = 18,
    CustomerDetail = 19,
    MenuBilling = 20,
    MenuHistory = 22,
    RecipeHistory = 23,
    RecipeLabels = 24,
    CostingWorksheet = 27,
    RecipeBrief = 28,
    ShoppingList = 29,
    MenuNutritionSummary = 30,
    RecipeList = 31,
};
}
