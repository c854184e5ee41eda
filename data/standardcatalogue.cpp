/*
 * Seeds a database with a fixed starter catalogue: 87 ingredients with nutrients per 100 g and
 * piece weights, 10 recipes, and their ingredient lines. insertStandardCatalogue writes them
 * inside one savepoint, ingredients first, then recipes, then lines. A failed prepare, bind, step,
 * name lookup or amount check throws std::runtime_error and undoes the whole savepoint. Recipe
 * nutrition is written as zeros. updateStandardCatalogueNutrition recomputes it afterwards, recipe
 * by recipe in table order, so each sub-recipe is done before the recipes that use it.
 */
#include "data/standardcatalogue.h"

#include "data/amounts.h"
#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/nutrition.h"
#include "data/vederid.h"

#include <QHash>
#include <QString>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace {

// One stamp written into the WhenUpdated column of every seeded ingredient and recipe. Changing it
// changes what all of them carry.
const char* const kWhenUpdated = "202612010000";

// Typical values per 100 g. Piece weights are grams of one small, medium and
// large piece; 0 where the ingredient is not bought or measured by the piece
// (or by the cup, for Cup_1).
struct CatalogueIngredient {
    // Written as IngredientID exactly as given, so each entry needs its own id. None here is 0,
    // which insertLines reads as "not found".
    int id;
    // Key the lines use to find the ingredient. insertLines throws if a line names one that is not
    // here. Two entries with the same name would leave only the later id in its lookup.
    const char* name;
    const char* plural;
    // Written to UnitQuantity. Every entry here uses 100, to match the per 100 g nutrients.
    double unitQuantity;
    // Calories, TotalFat, SatFat, Cholesterol, Carbo, Fiber, Sugars, Sodium,
    // Protein, VitaminA, VitaminC, Calcium, Iron, Alcohol
    double nutrients[kNutrientCount];
    // Written in this order to Cup_1, Small, Whole1GMet and Large, after the nutrients. For
    // example, onion has 160 g to the cup and 70, 110 and 150 g for a small, middle and large
    // piece.
    double cup1, small, whole1GMet, large;
    // A Section value, written to Grouping as a plain integer.
    int grouping;   // store section
};

// Store sections the ingredients are shelved in.
enum Section {
    // These numbers are written to Grouping as they stand. The gaps are numbers no seeded
    // ingredient uses.
    Fruit = 1, Vegetables = 2, FreshHerbs = 3, Meat = 4, Poultry = 5, Seafood = 6, Dairy = 9,
    Eggs = 11, Cheese = 12, Bread = 16, Breakfast = 17, PastaRice = 18, CannedVegetables = 19,
    CannedMeatFish = 21, SoupsBroths = 22, Condiments = 24, OilsVinegars = 26, Spices = 27,
    Baking = 28, Sweeteners = 29, Flour = 30, Nuts = 31, Beans = 33, International = 34,
    WineBeerSpirits = 39,
};

// Each row's nutrients follow the column order in insertIngredients, so a value in the wrong slot
// lands silently in the wrong column. For example, onion's eighth value, 4, goes to Sodium. A
// weight of 0 means the ingredient has no cup or piece measure, as with spaghetti's four zeros.
const CatalogueIngredient kIngredients[] = {
    // produce
    {1, "onion", "onions", 100, {40, 0.1, 0.04, 0, 9.3, 1.7, 4.2, 4, 1.1, 2, 7.4, 23, 0.2, 0}, 160, 70, 110, 150, Vegetables},
    {2, "garlic clove", "garlic cloves", 100, {149, 0.5, 0.09, 0, 33.1, 2.1, 1, 17, 6.4, 9, 31.2, 181, 1.7, 0}, 136, 2, 3, 5, Vegetables},
    {3, "carrot", "carrots", 100, {41, 0.24, 0.04, 0, 9.6, 2.8, 4.7, 69, 0.9, 16706, 5.9, 33, 0.3, 0}, 128, 50, 61, 72, Vegetables},
    {4, "celery rib", "celery ribs", 100, {16, 0.17, 0.04, 0, 3, 1.6, 1.3, 80, 0.7, 449, 3.1, 40, 0.2, 0}, 101, 17, 40, 64, Vegetables},
    {5, "potato", "potatoes", 100, {77, 0.1, 0.03, 0, 17.5, 2.1, 0.8, 6, 2, 2, 19.7, 12, 0.8, 0}, 150, 170, 213, 369, Vegetables},
    {6, "sweet potato", "sweet potatoes", 100, {86, 0.05, 0.02, 0, 20.1, 3, 4.2, 55, 1.6, 14187, 2.4, 30, 0.6, 0}, 133, 60, 130, 180, Vegetables},
    {7, "tomato", "tomatoes", 100, {18, 0.2, 0.03, 0, 3.9, 1.2, 2.6, 5, 0.9, 833, 13.7, 10, 0.3, 0}, 180, 91, 123, 182, Vegetables},
    {8, "red bell pepper", "red bell peppers", 100, {31, 0.3, 0.03, 0, 6, 2.1, 4.2, 4, 1, 3131, 127.7, 7, 0.4, 0}, 149, 74, 119, 164, Vegetables},
    {9, "green beans", "green beans", 100, {31, 0.22, 0.05, 0, 7, 2.7, 3.3, 6, 1.8, 690, 12.2, 37, 1, 0}, 110, 0, 0, 0, Vegetables},
    {10, "broccoli", "broccoli", 100, {34, 0.37, 0.04, 0, 6.6, 2.6, 1.7, 33, 2.8, 623, 89.2, 47, 0.7, 0}, 91, 0, 148, 0, Vegetables},
    {11, "spinach", "spinach", 100, {23, 0.39, 0.06, 0, 3.6, 2.2, 0.4, 79, 2.9, 9377, 28.1, 99, 2.7, 0}, 30, 0, 0, 0, Vegetables},
    {12, "romaine lettuce", "romaine lettuce", 100, {17, 0.3, 0.04, 0, 3.3, 2.1, 1.2, 8, 1.2, 8710, 4, 33, 1, 0}, 47, 0, 626, 0, Vegetables},
    {13, "cucumber", "cucumbers", 100, {15, 0.11, 0.04, 0, 3.6, 0.5, 1.7, 2, 0.65, 105, 2.8, 16, 0.3, 0}, 104, 158, 201, 301, Vegetables},
    {14, "zucchini", "zucchini", 100, {17, 0.32, 0.08, 0, 3.1, 1, 2.5, 8, 1.2, 200, 17.9, 16, 0.4, 0}, 124, 118, 196, 323, Vegetables},
    {15, "mushroom", "mushrooms", 100, {22, 0.34, 0.05, 0, 3.3, 1, 2, 5, 3.1, 0, 2.1, 3, 0.5, 0}, 70, 10, 18, 23, Vegetables},
    {16, "green onion", "green onions", 100, {32, 0.19, 0.03, 0, 7.3, 2.6, 2.3, 16, 1.8, 997, 18.8, 72, 1.5, 0}, 100, 5, 15, 25, Vegetables},
    {17, "lemon", "lemons", 100, {29, 0.3, 0.04, 0, 9.3, 2.8, 2.5, 2, 1.1, 22, 53, 26, 0.6, 0}, 212, 48, 58, 84, Fruit},
    {18, "lemon juice", "lemon juice", 100, {22, 0.24, 0.04, 0, 6.9, 0.3, 2.5, 1, 0.35, 6, 38.7, 6, 0.08, 0}, 244, 0, 0, 0, Fruit},
    {19, "apple", "apples", 100, {52, 0.17, 0.03, 0, 13.8, 2.4, 10.4, 1, 0.26, 54, 4.6, 6, 0.1, 0}, 110, 149, 182, 223, Fruit},
    {20, "banana", "bananas", 100, {89, 0.33, 0.11, 0, 22.8, 2.6, 12.2, 1, 1.1, 64, 8.7, 5, 0.3, 0}, 150, 101, 118, 136, Fruit},
    {21, "strawberry", "strawberries", 100, {32, 0.3, 0.02, 0, 7.7, 2, 4.9, 1, 0.67, 12, 58.8, 16, 0.4, 0}, 152, 7, 12, 18, Fruit},
    {22, "blueberries", "blueberries", 100, {57, 0.33, 0.03, 0, 14.5, 2.4, 10, 1, 0.74, 54, 9.7, 6, 0.3, 0}, 148, 0, 0, 0, Fruit},
    {23, "avocado", "avocados", 100, {160, 14.7, 2.1, 0, 8.5, 6.7, 0.7, 7, 2, 146, 10, 12, 0.6, 0}, 150, 120, 150, 201, Fruit},
    {24, "fresh parsley", "fresh parsley", 100, {36, 0.79, 0.13, 0, 6.3, 3.3, 0.9, 56, 3, 8424, 133, 138, 6.2, 0}, 60, 0, 0, 0, FreshHerbs},
    {25, "fresh basil", "fresh basil", 100, {23, 0.64, 0.04, 0, 2.7, 1.6, 0.3, 4, 3.2, 5275, 18, 177, 3.2, 0}, 24, 0, 0, 0, FreshHerbs},
    {26, "fresh cilantro", "fresh cilantro", 100, {23, 0.52, 0.01, 0, 3.7, 2.8, 0.9, 46, 2.1, 6748, 27, 67, 1.8, 0}, 16, 0, 0, 0, FreshHerbs},
    // meat, poultry, fish
    {27, "boneless chicken breast", "boneless chicken breasts", 100, {120, 2.6, 0.56, 73, 0, 0, 0, 45, 22.5, 30, 0, 5, 0.4, 0}, 140, 118, 174, 230, Poultry},
    {28, "ground beef", "ground beef", 100, {215, 15, 5.9, 68, 0, 0, 0, 66, 18.6, 0, 0, 12, 2, 0}, 225, 0, 0, 0, Meat},
    {29, "beef stew meat", "beef stew meat", 100, {196, 12.6, 5, 70, 0, 0, 0, 72, 19.4, 0, 0, 11, 2.1, 0}, 150, 0, 0, 0, Meat},
    {30, "pork tenderloin", "pork tenderloins", 100, {120, 3.5, 1.2, 65, 0, 0, 0, 52, 21, 6, 0, 5, 1, 0}, 140, 340, 450, 680, Meat},
    {31, "bacon slice", "bacon slices", 100, {417, 40, 13.3, 66, 1.3, 0, 0, 833, 13, 37, 0, 6, 0.4, 0}, 0, 20, 28, 34, Meat},
    {32, "Italian sausage", "Italian sausages", 100, {346, 31, 10.6, 76, 0.7, 0, 0, 731, 14.3, 0, 2, 18, 1.2, 0}, 0, 56, 83, 113, Meat},
    {33, "salmon fillet", "salmon fillets", 100, {208, 13.4, 3.1, 55, 0, 0, 0, 59, 20.4, 193, 3.9, 9, 0.3, 0}, 0, 113, 170, 227, Seafood},
    {34, "cod fillet", "cod fillets", 100, {82, 0.67, 0.13, 43, 0, 0, 0, 54, 17.8, 40, 1, 16, 0.4, 0}, 0, 113, 170, 227, Seafood},
    {35, "shrimp", "shrimp", 100, {85, 0.5, 0.1, 161, 0, 0, 0, 119, 20.1, 180, 2, 64, 0.5, 0}, 145, 4, 6, 8, Seafood},
    {36, "tuna, canned in water", "tuna, canned in water", 100, {116, 0.82, 0.23, 30, 0, 0, 0, 338, 25.5, 56, 0, 11, 1.5, 0}, 154, 0, 0, 0, CannedMeatFish},
    // dairy and eggs
    {37, "egg", "eggs", 100, {143, 9.5, 3.1, 372, 0.72, 0, 0.37, 142, 12.6, 540, 0, 56, 1.75, 0}, 243, 38, 44, 50, Eggs},
    {38, "milk", "milk", 100, {61, 3.3, 1.9, 10, 4.8, 0, 5.1, 43, 3.2, 162, 0, 113, 0.03, 0}, 244, 0, 0, 0, Dairy},
    {39, "butter", "butter", 100, {717, 81.1, 51.4, 215, 0.06, 0, 0.06, 643, 0.85, 2499, 0, 24, 0.02, 0}, 227, 0, 0, 0, Dairy},
    {40, "heavy cream", "heavy cream", 100, {340, 36.1, 23, 113, 2.8, 0, 2.9, 27, 2.8, 1470, 0.6, 66, 0.03, 0}, 238, 0, 0, 0, Dairy},
    {41, "sour cream", "sour cream", 100, {198, 19.4, 10.1, 59, 4.6, 0, 3.4, 31, 2.4, 447, 0.9, 101, 0.07, 0}, 230, 0, 0, 0, Dairy},
    {42, "plain yogurt", "plain yogurt", 100, {61, 3.3, 2.1, 13, 4.7, 0, 4.7, 46, 3.5, 99, 0.5, 121, 0.05, 0}, 245, 0, 0, 0, Dairy},
    {43, "cream cheese", "cream cheese", 100, {342, 34.2, 19.3, 110, 4.1, 0, 3.2, 321, 5.9, 1343, 0, 98, 0.38, 0}, 232, 0, 0, 0, Dairy},
    {44, "cheddar cheese", "cheddar cheese", 100, {403, 33.1, 21.1, 105, 1.3, 0, 0.5, 621, 24.9, 1002, 0, 721, 0.68, 0}, 113, 0, 0, 0, Cheese},
    {45, "Parmesan cheese", "Parmesan cheese", 100, {392, 25.8, 16.4, 68, 3.2, 0, 0.8, 1376, 35.8, 781, 0, 1184, 0.82, 0}, 100, 0, 0, 0, Cheese},
    {46, "mozzarella cheese", "mozzarella cheese", 100, {254, 15.9, 10.1, 64, 2.8, 0, 1.1, 619, 24.3, 481, 0, 782, 0.22, 0}, 112, 0, 0, 0, Cheese},
    {47, "feta cheese", "feta cheese", 100, {264, 21.3, 14.9, 89, 4.1, 0, 4.1, 1116, 14.2, 422, 0, 493, 0.65, 0}, 150, 0, 0, 0, Cheese},
    // grains, pasta, bread
    {48, "long-grain white rice", "long-grain white rice", 100, {365, 0.66, 0.18, 0, 80, 1.3, 0.12, 5, 7.1, 0, 0, 28, 4.3, 0}, 185, 0, 0, 0, PastaRice},
    {49, "brown rice", "brown rice", 100, {370, 2.9, 0.58, 0, 77.2, 3.5, 0.85, 7, 7.9, 0, 0, 23, 1.5, 0}, 185, 0, 0, 0, PastaRice},
    {50, "spaghetti", "spaghetti", 100, {371, 1.5, 0.28, 0, 74.7, 3.2, 2.7, 6, 13, 0, 0, 21, 3.3, 0}, 0, 0, 0, 0, PastaRice},
    {51, "egg noodles", "egg noodles", 100, {384, 4.4, 0.9, 79, 71.3, 3.3, 1.9, 21, 14.2, 60, 0, 31, 4.5, 0}, 38, 0, 0, 0, PastaRice},
    {52, "rolled oats", "rolled oats", 100, {379, 6.5, 1.1, 0, 67.7, 10.1, 1, 6, 13.2, 0, 0, 52, 4.3, 0}, 81, 0, 0, 0, Breakfast},
    {53, "dry bread crumbs", "dry bread crumbs", 100, {395, 5.3, 1.2, 0, 71.9, 4.5, 6.2, 732, 13.4, 0, 0, 183, 4.8, 0}, 108, 0, 0, 0, Bread},
    {54, "white bread slice", "white bread slices", 100, {266, 3.3, 0.7, 0, 49.4, 2.7, 5.7, 491, 7.6, 0, 0, 151, 3.6, 0}, 30, 25, 29, 32, Bread},
    {55, "flour tortilla", "flour tortillas", 100, {306, 8, 2, 0, 50.6, 3.5, 2, 736, 8.2, 0, 0, 146, 3.6, 0}, 0, 32, 45, 72, Bread},
    // baking
    {56, "all-purpose flour", "all-purpose flour", 100, {364, 0.98, 0.16, 0, 76.3, 2.7, 0.27, 2, 10.3, 0, 0, 15, 4.6, 0}, 125, 0, 0, 0, Flour},
    {57, "granulated sugar", "granulated sugar", 100, {387, 0, 0, 0, 100, 0, 99.8, 1, 0, 0, 0, 1, 0.05, 0}, 200, 0, 0, 0, Sweeteners},
    {58, "brown sugar", "brown sugar", 100, {380, 0, 0, 0, 98.1, 0, 97, 28, 0.12, 0, 0, 83, 0.71, 0}, 220, 0, 0, 0, Sweeteners},
    {59, "honey", "honey", 100, {304, 0, 0, 0, 82.4, 0.2, 82.1, 4, 0.3, 0, 0.5, 6, 0.42, 0}, 339, 0, 0, 0, Sweeteners},
    {60, "baking powder", "baking powder", 100, {53, 0, 0, 0, 27.7, 0.2, 0, 10600, 0, 0, 0, 5876, 11, 0}, 230, 0, 0, 0, Baking},
    {61, "baking soda", "baking soda", 100, {0, 0, 0, 0, 0, 0, 0, 27360, 0, 0, 0, 0, 0, 0}, 230, 0, 0, 0, Baking},
    {62, "vanilla extract", "vanilla extract", 100, {288, 0.06, 0.01, 0, 12.7, 0, 12.7, 9, 0.06, 0, 0, 11, 0.12, 34.4}, 208, 0, 0, 0, Baking},
    {63, "semisweet chocolate chips", "semisweet chocolate chips", 100, {480, 30, 17.8, 0, 63.1, 5.9, 54.5, 11, 4.2, 21, 0, 32, 3.1, 0}, 168, 0, 0, 0, Baking},
    // oils, vinegars, condiments
    {64, "olive oil", "olive oil", 100, {884, 100, 13.8, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0.56, 0}, 216, 0, 0, 0, OilsVinegars},
    {65, "vegetable oil", "vegetable oil", 100, {884, 100, 7.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 218, 0, 0, 0, OilsVinegars},
    {66, "balsamic vinegar", "balsamic vinegar", 100, {88, 0, 0, 0, 17, 0, 15, 23, 0.49, 0, 0, 27, 0.72, 0}, 255, 0, 0, 0, OilsVinegars},
    {67, "soy sauce", "soy sauce", 100, {53, 0.57, 0.07, 0, 4.9, 0.8, 0.4, 5493, 8.1, 0, 0, 33, 1.45, 0}, 255, 0, 0, 0, International},
    {68, "Dijon mustard", "Dijon mustard", 100, {66, 4, 0.2, 0, 5.3, 3.3, 0.9, 1135, 4.4, 71, 0.3, 58, 1.6, 0}, 250, 0, 0, 0, Condiments},
    {69, "mayonnaise", "mayonnaise", 100, {680, 74.9, 11.7, 42, 0.57, 0, 0.57, 635, 0.96, 65, 0, 8, 0.21, 0}, 220, 0, 0, 0, Condiments},
    // canned goods and broths
    {70, "chicken broth", "chicken broth", 100, {6, 0.2, 0.06, 1, 0.4, 0, 0.3, 343, 0.6, 0, 0, 6, 0.2, 0}, 240, 0, 0, 0, SoupsBroths},
    {71, "beef broth", "beef broth", 100, {7, 0.2, 0.1, 0, 0.1, 0, 0, 372, 1.1, 0, 0, 4, 0.2, 0}, 240, 0, 0, 0, SoupsBroths},
    {72, "crushed tomatoes, canned", "crushed tomatoes, canned", 100, {32, 0.28, 0.04, 0, 7.3, 1.9, 4.4, 132, 1.6, 306, 9.2, 34, 1.3, 0}, 242, 0, 0, 0, CannedVegetables},
    {73, "tomato paste", "tomato paste", 100, {82, 0.47, 0.1, 0, 18.9, 4.1, 12.2, 59, 4.3, 1525, 21.9, 36, 3, 0}, 262, 0, 0, 0, CannedVegetables},
    {74, "black beans, canned", "black beans, canned", 100, {91, 0.29, 0.07, 0, 16.6, 6.9, 0.3, 384, 6, 0, 0, 35, 1.9, 0}, 172, 0, 0, 0, Beans},
    {75, "chickpeas, canned", "chickpeas, canned", 100, {139, 2.6, 0.27, 0, 22.5, 7.6, 0, 246, 7, 16, 0.1, 45, 1.2, 0}, 152, 0, 0, 0, Beans},
    // spices and seasonings
    {76, "salt", "salt", 100, {0, 0, 0, 0, 0, 0, 0, 38758, 0, 0, 0, 24, 0.33, 0}, 292, 0, 0, 0, Spices},
    {77, "black pepper", "black pepper", 100, {251, 3.3, 1.4, 0, 64, 25.3, 0.64, 20, 10.4, 547, 0, 443, 9.7, 0}, 115, 0, 0, 0, Spices},
    {78, "ground cinnamon", "ground cinnamon", 100, {247, 1.2, 0.35, 0, 80.6, 53.1, 2.2, 10, 4, 295, 3.8, 1002, 8.3, 0}, 130, 0, 0, 0, Spices},
    {79, "ground cumin", "ground cumin", 100, {375, 22.3, 1.5, 0, 44.2, 10.5, 2.25, 168, 17.8, 1270, 7.7, 931, 66.4, 0}, 105, 0, 0, 0, Spices},
    {80, "chili powder", "chili powder", 100, {282, 14.3, 2.5, 0, 49.7, 34.8, 7.2, 1010, 13.5, 29650, 0.7, 330, 17.3, 0}, 135, 0, 0, 0, Spices},
    {81, "dried oregano", "dried oregano", 100, {265, 4.3, 1.6, 0, 68.9, 42.5, 4.1, 25, 9, 1701, 2.3, 1597, 36.8, 0}, 50, 0, 0, 0, Spices},
    {82, "dried thyme", "dried thyme", 100, {276, 7.4, 2.7, 0, 63.9, 37, 1.7, 55, 9.1, 3800, 50, 1890, 123.6, 0}, 50, 0, 0, 0, Spices},
    {83, "paprika", "paprika", 100, {282, 12.9, 2.1, 0, 54, 34.9, 10.3, 68, 14.1, 49254, 0.9, 229, 21.1, 0}, 115, 0, 0, 0, Spices},
    // nuts and wine
    {84, "walnuts", "walnuts", 100, {654, 65.2, 6.1, 0, 13.7, 6.7, 2.6, 2, 15.2, 20, 1.3, 98, 2.9, 0}, 117, 0, 0, 0, Nuts},
    {85, "almonds", "almonds", 100, {579, 49.9, 3.8, 0, 21.6, 12.5, 4.4, 1, 21.2, 2, 0, 269, 3.7, 0}, 143, 0, 0, 0, Nuts},
    {86, "dry white wine", "dry white wine", 100, {82, 0, 0, 0, 2.6, 0, 0.96, 5, 0.07, 0, 0, 9, 0.27, 10.3}, 235, 0, 0, 0, WineBeerSpirits},
    {87, "dry red wine", "dry red wine", 100, {85, 0, 0, 0, 2.6, 0, 0.62, 4, 0.07, 0, 0, 8, 0.46, 10.6}, 235, 0, 0, 0, WineBeerSpirits},
};

struct CatalogueRecipe {
    // Written as RecipeID. kLines gives both its owning recipe and its sub-recipe references by
    // these ids.
    int id;
    const char* title;
    int categoryId;   // 1 entree, 2 side, 3 soup, 4 salad, 5 dessert, 6 accompaniment
    int storageId;    // 1 freezer, 2 refrigerator, 3 fresh serve
    int servings;
    // Bound as a double to Cost.
    double cost;
    // Each keyword sits between two semicolons, including the first and the last.
    const char* keywords;
    const char* description;
    // An empty string where there is no packing note, as on recipes 6 and 7. It is bound as text,
    // never as NULL.
    const char* package;
    // Paragraphs are separated by one blank line, that is, two newlines.
    const char* directions;
    // Written to ReheatingInstr.
    const char* reheating;
};

// Sub-recipes stand before the recipes that use them: nutrition is computed in
// this order and a recipe takes its sub-recipes' stored values.
const CatalogueRecipe kRecipes[] = {
    {1, "Marinara Sauce", 6, 1, 8, 4.50, ";Low Fat;Vegetarian;Gluten Free;Freezes Well;",
     "A simple, bright tomato sauce for pasta, chicken or pizza.",
     "Pack in 1-cup containers.",
     "Heat the olive oil in a large saucepan over medium heat. Add the onion and cook until soft "
     "and golden, about 8 minutes. Add the garlic and cook 1 minute more.\n\n"
     "Stir in the crushed tomatoes, tomato paste, oregano, sugar, salt and pepper. Bring to a "
     "simmer, lower the heat and cook uncovered for 30 minutes, stirring now and then, until "
     "thickened.\n\n"
     "Stir in the basil and taste for seasoning. Cool completely before packing.",
     "Thaw overnight in the refrigerator. Warm in a saucepan over medium-low heat, stirring, "
     "until hot."},
    {2, "Balsamic Vinaigrette", 6, 2, 8, 3.25, ";Vegetarian;Quick and Easy;Gluten Free;",
     "Classic balsamic dressing for green salads and roasted vegetables.",
     "Pack in a small jar with a tight lid.",
     "Whisk the vinegar, mustard, garlic, honey, salt and pepper in a bowl. Whisk in the olive "
     "oil in a slow stream until the dressing thickens.\n\n"
     "Store in a covered jar.",
     "Keep refrigerated. Let stand at room temperature 15 minutes and shake well before serving."},
    {3, "Spaghetti Marinara", 1, 3, 4, 6.75, ";Vegetarian;Kid Friendly;Quick and Easy;",
     "Spaghetti tossed with homemade marinara sauce, Parmesan and fresh basil.",
     "Serve with Garden Salad with Balsamic Vinaigrette and crusty bread.",
     "Bring a large pot of water to a boil and add the salt. Cook the spaghetti until al dente, "
     "about 10 minutes. Reserve 1/2 cup of the cooking water and drain.\n\n"
     "Warm the marinara sauce in a large skillet. Add the spaghetti and toss, adding a little "
     "cooking water if the sauce is too thick.\n\n"
     "Serve topped with the Parmesan and basil.",
     "Microwave covered on high 2 to 3 minutes, stirring once, until hot. Sprinkle with the "
     "Parmesan before serving."},
    {4, "Lemon Herb Chicken Breasts", 1, 2, 4, 9.50, ";Low Carb;Heart Healthy;Gluten Free;",
     "Boneless chicken breasts marinated in lemon, garlic and thyme and roasted until juicy.",
     "Serve with Garlic Mashed Potatoes and Honey Glazed Carrots.",
     "Heat the oven to 425 degrees F. Mix the olive oil, lemon juice, garlic, thyme, paprika, "
     "salt and pepper in a shallow dish. Add the chicken and turn to coat; let stand 15 "
     "minutes.\n\n"
     "Arrange the chicken in a baking dish and roast until the thickest part reaches 165 degrees "
     "F, 20 to 25 minutes. Let rest 5 minutes and sprinkle with the parsley.",
     "Cover and microwave on medium 2 to 3 minutes, or warm in a 350 degree F oven for 15 "
     "minutes, until heated through."},
    {5, "Lemon Garlic Salmon", 1, 3, 4, 18.00,
     ";Quick and Easy;Low Carb;Heart Healthy;Gluten Free;",
     "Salmon fillets baked with garlic butter and lemon slices.",
     "Serve with rice and steamed green beans.",
     "Heat the oven to 400 degrees F. Place the salmon skin side down in an oiled baking dish "
     "and season with the salt and pepper.\n\n"
     "Stir the garlic into the melted butter and olive oil and spoon over the fillets. Top with "
     "the lemon slices.\n\n"
     "Bake until the salmon flakes easily, 12 to 15 minutes. Sprinkle with the parsley.",
     "Best served fresh. To reheat, cover and warm in a 275 degree F oven for about 15 minutes."},
    {6, "Garlic Mashed Potatoes", 2, 2, 6, 3.50, ";Vegetarian;Kid Friendly;Gluten Free;Holiday;",
     "Creamy mashed potatoes cooked with whole garlic cloves.",
     "",
     "Put the potatoes and garlic in a large pot, cover with cold salted water and bring to a "
     "boil. Simmer until the potatoes are very tender, about 20 minutes. Drain well.\n\n"
     "Mash the potatoes and garlic with the butter. Stir in the warm milk and sour cream and "
     "season with the salt and pepper.",
     "Microwave covered on high 3 to 4 minutes, stirring halfway, until hot. Stir in a splash of "
     "milk if dry."},
    {7, "Honey Glazed Carrots", 2, 2, 4, 2.25, ";Vegetarian;Gluten Free;Kid Friendly;Quick and Easy;",
     "Tender carrots in a buttery honey glaze.",
     "",
     "Cook the carrots in boiling salted water until just tender, 6 to 8 minutes. Drain.\n\n"
     "Melt the butter with the honey in the same pan. Add the carrots and salt and cook, "
     "stirring, until glazed, 2 to 3 minutes. Sprinkle with the parsley.",
     "Microwave covered on high 1 to 2 minutes until hot."},
    {8, "Chicken Noodle Soup", 3, 1, 6, 8.00, ";Low Fat;Kid Friendly;Freezes Well;",
     "Homestyle soup with chicken, vegetables and egg noodles.",
     "Pack in 2-cup containers.",
     "Heat the olive oil in a soup pot over medium heat. Add the onion, carrots and celery and "
     "cook until softened, about 6 minutes. Add the garlic and cook 1 minute.\n\n"
     "Add the broth, chicken and thyme and bring to a boil. Simmer until the chicken is cooked "
     "through, about 15 minutes. Lift out the chicken, shred it and return it to the pot.\n\n"
     "Add the noodles and simmer until tender, 6 to 8 minutes. Season with the salt and pepper "
     "and stir in the parsley.",
     "Thaw overnight in the refrigerator. Heat in a saucepan over medium heat until simmering, "
     "or microwave covered 3 to 4 minutes, stirring once."},
    {9, "Garden Salad with Balsamic Vinaigrette", 4, 3, 4, 5.50,
     ";Vegetarian;Low Carb;Gluten Free;Quick and Easy;",
     "Crisp romaine with tomato, cucumber, carrot and red pepper.",
     "Pack the dressing separately.",
     "Combine the lettuce, tomatoes, cucumber, carrot and bell pepper in a large bowl.\n\n"
     "Toss with the vinaigrette just before serving.",
     "Keep refrigerated. Toss with the dressing just before serving."},
    {10, "Chocolate Chip Cookies", 5, 1, 36, 7.50, ";Kid Friendly;Freezes Well;Holiday;",
     "Chewy cookies loaded with chocolate chips and walnuts.",
     "Pack a dozen to a bag.",
     "Heat the oven to 375 degrees F. Beat the butter with both sugars until creamy. Beat in the "
     "eggs and vanilla.\n\n"
     "Whisk the flour, baking soda and salt together and stir into the butter mixture. Stir in "
     "the chocolate chips and walnuts.\n\n"
     "Drop by rounded tablespoons onto ungreased baking sheets. Bake until golden, 9 to 11 "
     "minutes. Cool 2 minutes on the sheets, then on racks.",
     "Thaw at room temperature 30 minutes. Warm in a 300 degree F oven for 3 to 4 minutes for a "
     "fresh-baked taste."},
};

// Standard units the lines use.
enum Unit {
    // Ids written to UnitID as they stand. Only the units these lines use are named.
    Can28Oz = 38, Cup = 42, Large = 46, Medium = 47, Pound = 52, Tablespoon = 55, Teaspoon = 56,
    // Marks a line whose amount is a portion of another recipe rather than of an ingredient.
    RecipeUnit = kRecipeUnitId,
};

// One line: an ingredient by name, or a sub-recipe by id (unit RecipeUnit).
struct CatalogueLine {
    // The lines of one recipe must be adjacent. insertLines restarts OrderID whenever this
    // changes, so a recipe split into two runs would get two sequences, each starting at 1.
    int recipeId;
    // Null on a sub-recipe line. IngredientID is then written as 0.
    const char* ingredient;
    // 0 on an ingredient line. It is written to IngrRecipeID.
    int subRecipeId;
    // A whole number, fraction or mixed number such as "2 1/4". It must pass isValidAmountText,
    // and it is stored both parsed and as written.
    const char* textAmount;
    int unitId;
    // An empty string where there is no preparation.
    const char* preparation;
};

// Recipe 3 takes 1/2 of recipe 1, and recipe 9 takes 1/2 of recipe 2. Both sub-recipes stand
// earlier in kRecipes, which the nutrition pass relies on.
const CatalogueLine kLines[] = {
    {1, "olive oil", 0, "2", Tablespoon, ""},
    {1, "onion", 0, "1", Medium, "finely chopped"},
    {1, "garlic clove", 0, "4", Medium, "minced"},
    {1, "crushed tomatoes, canned", 0, "1", Can28Oz, ""},
    {1, "tomato paste", 0, "2", Tablespoon, ""},
    {1, "dried oregano", 0, "1", Teaspoon, ""},
    {1, "granulated sugar", 0, "1", Teaspoon, ""},
    {1, "salt", 0, "1/2", Teaspoon, ""},
    {1, "black pepper", 0, "1/4", Teaspoon, "freshly ground"},
    {1, "fresh basil", 0, "1/4", Cup, "chopped"},

    {2, "balsamic vinegar", 0, "1/4", Cup, ""},
    {2, "Dijon mustard", 0, "1", Teaspoon, ""},
    {2, "garlic clove", 0, "1", Medium, "minced"},
    {2, "honey", 0, "1", Teaspoon, ""},
    {2, "salt", 0, "1/4", Teaspoon, ""},
    {2, "black pepper", 0, "1/8", Teaspoon, ""},
    {2, "olive oil", 0, "3/4", Cup, ""},

    {3, "spaghetti", 0, "1", Pound, ""},
    {3, "salt", 0, "1", Teaspoon, "for the pasta water"},
    {3, nullptr, 1, "1/2", RecipeUnit, "warmed"},
    {3, "Parmesan cheese", 0, "1/2", Cup, "grated"},
    {3, "fresh basil", 0, "2", Tablespoon, "torn"},

    {4, "boneless chicken breast", 0, "4", Medium, ""},
    {4, "olive oil", 0, "2", Tablespoon, ""},
    {4, "lemon juice", 0, "2", Tablespoon, "fresh"},
    {4, "garlic clove", 0, "2", Medium, "minced"},
    {4, "dried thyme", 0, "1", Teaspoon, ""},
    {4, "paprika", 0, "1/2", Teaspoon, ""},
    {4, "salt", 0, "3/4", Teaspoon, ""},
    {4, "black pepper", 0, "1/2", Teaspoon, ""},
    {4, "fresh parsley", 0, "2", Tablespoon, "chopped"},

    {5, "salmon fillet", 0, "4", Medium, ""},
    {5, "butter", 0, "2", Tablespoon, "melted"},
    {5, "olive oil", 0, "1", Tablespoon, ""},
    {5, "garlic clove", 0, "2", Medium, "minced"},
    {5, "lemon", 0, "1", Medium, "thinly sliced"},
    {5, "salt", 0, "1/2", Teaspoon, ""},
    {5, "black pepper", 0, "1/4", Teaspoon, ""},
    {5, "fresh parsley", 0, "1", Tablespoon, "chopped"},

    {6, "potato", 0, "2 1/2", Pound, "peeled and cut in chunks"},
    {6, "garlic clove", 0, "4", Medium, "peeled"},
    {6, "butter", 0, "4", Tablespoon, ""},
    {6, "milk", 0, "1/2", Cup, "warmed"},
    {6, "sour cream", 0, "1/4", Cup, ""},
    {6, "salt", 0, "1", Teaspoon, ""},
    {6, "black pepper", 0, "1/4", Teaspoon, ""},

    {7, "carrot", 0, "1", Pound, "peeled and sliced on the diagonal"},
    {7, "butter", 0, "2", Tablespoon, ""},
    {7, "honey", 0, "2", Tablespoon, ""},
    {7, "salt", 0, "1/4", Teaspoon, ""},
    {7, "fresh parsley", 0, "1", Tablespoon, "chopped"},

    {8, "olive oil", 0, "1", Tablespoon, ""},
    {8, "onion", 0, "1", Medium, "chopped"},
    {8, "carrot", 0, "2", Medium, "sliced"},
    {8, "celery rib", 0, "2", Medium, "sliced"},
    {8, "garlic clove", 0, "2", Medium, "minced"},
    {8, "chicken broth", 0, "8", Cup, ""},
    {8, "boneless chicken breast", 0, "2", Medium, ""},
    {8, "dried thyme", 0, "1/2", Teaspoon, ""},
    {8, "egg noodles", 0, "2", Cup, "uncooked"},
    {8, "salt", 0, "1/2", Teaspoon, ""},
    {8, "black pepper", 0, "1/4", Teaspoon, ""},
    {8, "fresh parsley", 0, "2", Tablespoon, "chopped"},

    {9, "romaine lettuce", 0, "6", Cup, "chopped"},
    {9, "tomato", 0, "2", Medium, "cut in wedges"},
    {9, "cucumber", 0, "1", Medium, "sliced"},
    {9, "carrot", 0, "1", Medium, "shredded"},
    {9, "red bell pepper", 0, "1/2", Medium, "cut in strips"},
    {9, nullptr, 2, "1/2", RecipeUnit, "on the side"},

    {10, "butter", 0, "1", Cup, "softened"},
    {10, "granulated sugar", 0, "3/4", Cup, ""},
    {10, "brown sugar", 0, "3/4", Cup, "packed"},
    {10, "egg", 0, "2", Large, ""},
    {10, "vanilla extract", 0, "1", Teaspoon, ""},
    {10, "all-purpose flour", 0, "2 1/4", Cup, ""},
    {10, "baking soda", 0, "1", Teaspoon, ""},
    {10, "salt", 0, "1", Teaspoon, ""},
    {10, "semisweet chocolate chips", 0, "2", Cup, ""},
    {10, "walnuts", 0, "1", Cup, "chopped"},
};

// Appends SQLite's current message for db, so it must run before anything else uses the connection
// and replaces that message.
[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

// Runs SQL that returns no rows. On failure, the SQL text itself starts the thrown message.
void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, sql);
}

// One prepared INSERT, bound column by column and run once per row.
class Insert {
public:
    // A statement that fails to prepare throws from here, so no Insert exists without a prepared
    // statement to run.
    Insert(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            fail(db, std::string("Preparing ") + sql);
    }
    // Finalizing releases the statement whether or not the last run succeeded, including while an
    // exception from run() unwinds.
    ~Insert() { sqlite3_finalize(m_st); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Each add binds the next parameter, counting m_col up from 1. The calls must therefore follow
    // the order of the "?" marks in the SQL. A bind past the last parameter fails in check.
    Insert& add(int v) { return check(sqlite3_bind_int(m_st, ++m_col, v)); }
    Insert& add(double v) { return check(sqlite3_bind_double(m_st, ++m_col, v)); }
    // Text is bound SQLITE_STATIC, so the string must stay alive until the row is run. The
    // catalogue's string literals do.
    Insert& add(const char* v) { return check(sqlite3_bind_text(m_st, ++m_col, v, -1, SQLITE_STATIC)); }

    // Any result other than SQLITE_DONE throws, and the statement's SQL goes into the message to
    // show which table failed.
    void run()
    {
        if (sqlite3_step(m_st) != SQLITE_DONE)
            fail(m_db, std::string("Inserting the standard catalogue (") + sqlite3_sql(m_st) + ")");
        // A statement must be reset before it can be stepped again for the next row.
        sqlite3_reset(m_st);
        // Clearing means a row that binds fewer values gets NULL in the rest, never the previous
        // row's values.
        sqlite3_clear_bindings(m_st);
        // The next row's first add binds parameter 1 again.
        m_col = 0;
    }

private:
    // Turns a failed bind into an exception, so a chain of add calls stops at the first bad value.
    Insert& check(int rc)
    {
        if (rc != SQLITE_OK)
            fail(m_db, "Binding a standard catalogue value");
        return *this;
    }
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
    // Index of the last bound parameter. It is 0 between rows.
    int m_col = 0;
};

void insertIngredients(sqlite3* db)
{
    // ToUpload is written as 0 in the SQL rather than bound. Every other column takes one bound
    // value, in the order of the add calls below: id, names, unit quantity, nutrients, weights,
    // grouping and the stamp.
    Insert ins(db, "INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, "
                   "Calories, TotalFat, SatFat, Cholesterol, Carbo, Fiber, Sugars, Sodium, "
                   "Protein, VitaminA, VitaminC, Calcium, Iron, Alcohol, Cup_1, Small, "
                   "Whole1GMet, Large, Grouping, WhenUpdated, ToUpload) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0)");
    for (const CatalogueIngredient& i : kIngredients) {
        ins.add(i.id).add(i.name).add(i.plural).add(i.unitQuantity);
        // The nutrients bind in array order, which must match the columns Calories through
        // Alcohol.
        for (double n : i.nutrients)
            ins.add(n);
        // grouping binds as an integer and the stamp as text.
        ins.add(i.cup1).add(i.small).add(i.whole1GMet).add(i.large).add(i.grouping).add(kWhenUpdated);
        ins.run();
    }
}

// Nutrition starts at 0 and is computed once the lines are in; exchanges and
// diet points are 0 as on every recipe the program has not calculated.
void insertRecipes(sqlite3* db)
{
    // Source, ContainerID, the nutrients, exchanges and DietPoints are literals in the SQL ('' or
    // 0). Only twelve values are bound, and they follow this column list, not the struct's field
    // order.
    Insert ins(db, "INSERT INTO Recipes (RecipeID, Title, Description, Directions, Source, "
                   "Package, ReheatingInstr, CategoryID, StorageID, ContainerID, Servings, "
                   "Keywords, Cost, Calories, TotalFat, SatFat, Cholesterol, Carbo, Fiber, "
                   "Sugars, Sodium, Protein, VitaminA, VitaminC, Calcium, Iron, Alcohol, "
                   "ExMeats, ExStarches, ExVegetables, ExFruits, ExNFMilk, ExFats, ExOtherCarbs, "
                   "DietPoints, WhenUpdated, ToUpload) "
                   "VALUES (?,?,?,?,'',?,?,?,?,0,?,?,?,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                   "0,0,0,0,0,0,0,0,?,0)");
    for (const CatalogueRecipe& r : kRecipes) {
        // description binds before directions, and servings before keywords and cost, to match the
        // column list.
        ins.add(r.id).add(r.title).add(r.description).add(r.directions).add(r.package)
            .add(r.reheating).add(r.categoryId).add(r.storageId).add(r.servings)
            .add(r.keywords).add(r.cost).add(kWhenUpdated);
        ins.run();
    }
}

void insertLines(sqlite3* db)
{
    // Maps ingredient names to ids, built from the table in memory rather than read back from the
    // database. A name that is not here gives 0.
    QHash<QString, int> ingredientIds;
    for (const CatalogueIngredient& i : kIngredients)
        ingredientIds.insert(QString::fromUtf8(i.name), i.id);

    Insert ins(db, "INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, "
                   "TextAmount, UnitID, Preparation, OrderID) VALUES (?,?,?,?,?,?,?,?)");
    // No line has recipe 0, so the first line starts a new count.
    int recipeId = 0;
    int order = 0;
    for (const CatalogueLine& l : kLines) {
        // OrderID restarts for each recipe. For example, recipe 2's balsamic vinegar gets 1 and
        // its olive oil gets 7.
        if (l.recipeId != recipeId) {
            recipeId = l.recipeId;
            order = 0;
        }
        int ingredientId = 0;
        // Sub-recipe lines carry no name and keep ingredient id 0.
        if (l.ingredient) {
            ingredientId = ingredientIds.value(QString::fromUtf8(l.ingredient));
            // A misspelt name stops the whole insert, and insertStandardCatalogue rolls everything
            // back.
            if (ingredientId == 0)
                throw std::runtime_error(std::string("No standard ingredient ") + l.ingredient);
        }
        const QString text = QString::fromUtf8(l.textAmount);
        // Checked first, so parseFraction only ever sees text that passed isValidAmountText.
        if (!isValidAmountText(text))
            throw std::runtime_error(std::string("Bad standard amount ") + l.textAmount);
        // The amount goes in twice: parsed by parseFraction into Amount, and as the original text
        // into TextAmount. The pre-increment gives a recipe's first line OrderID 1.
        ins.add(l.recipeId).add(ingredientId).add(l.subRecipeId).add(parseFraction(text))
            .add(l.textAmount).add(l.unitId).add(l.preparation).add(++order);
        ins.run();
    }
}

} // namespace

// A savepoint works whether or not the caller already has a transaction open. The three inserts
// run in this order so that the lines follow the recipes and ingredients they refer to.
void insertStandardCatalogue(sqlite3* db)
{
    exec(db, "SAVEPOINT standard_catalogue");
    try {
        insertIngredients(db);
        insertRecipes(db);
        insertLines(db);
    } catch (...) {
        // The rollback's own result is ignored, so the exception rethrown is the one that caused
        // it. RELEASE then removes the savepoint.
        sqlite3_exec(db, "ROLLBACK TO standard_catalogue; RELEASE standard_catalogue",
                     nullptr, nullptr, nullptr);
        throw;
    }
    // RELEASE commits when no outer transaction is open. Otherwise the work becomes part of the
    // outer transaction.
    exec(db, "RELEASE standard_catalogue");
}

// Recomputes each seeded recipe in kRecipes order inside one Transaction, committed only after
// every recipe has been updated. Recipe 1 is done before recipe 3, which uses it, and recipe 2
// before recipe 9.
void updateStandardCatalogueNutrition()
{
    Transaction tx(VederID().deVidur());
    for (const CatalogueRecipe& r : kRecipes)
        updateRecipeNutrition(r.id);
    tx.commit();
}
