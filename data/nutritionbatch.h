#pragma once
// The recomputations of stored recipe nutrition that reach many recipes: after
// an ingredient changed, and after a recipe's own stored values changed. Each
// recipe is recomputed by NutritionStatements (data/nutrition.h) from its saved lines
// and the stored values of its direct sub-recipes. Every recipe that uses a
// recomputed one as a sub-recipe, at any depth, is recomputed too, each after
// every recomputed recipe it uses, so that it reads their new values; a cycle
// of sub-recipes is cut where it closes.

#include "data/nutrition.h"

#include <QList>
#include <QObject>
#include <functional>

// Tells, once the work is on file, which recipes a recomputation below
// rewrote, so that a window showing one of them can show its new values.
class StoredNutritionNews : public QObject {
    Q_OBJECT
signals:
    void rewritten(const QList<qint32>& recipeIds);
};
StoredNutritionNews& storedNutritionNews();

// Called before each recipe is recomputed, with its position (from 1) and the
// count of recipes the work recomputes.
using NutritionProgress = std::function<void(int position, int count)>;

// After an ingredient's nutrients or weights changed: every recipe that
// contains it, and every recipe that uses one of those as a sub-recipe, at
// any depth. Runs in one transaction: a failure leaves every recipe as it was
// and is thrown as DataError. Returns what it could not read, and the
// nutrients it left as stored for that reason, for the caller to say.
UnreadNutrition recomputeRecipesUsingIngredient(qint32 ingredientId, const NutritionProgress& progress = {});

// After a recipe's row was written (its save): when what its users read of
// it differs from what they read before, every recipe that uses it as a
// sub-recipe, at any depth, is recomputed; the recipe itself is not. Made
// before the write, it keeps what the users read, its statements prepared
// once; recompute() after the write runs inside the caller's transaction (a
// failure is thrown as DataError and the caller's transaction rolls back).
class SubRecipeUsers {
public:
    explicit SubRecipeUsers(qint32 recipeId);
    // What it could not read, as recomputeRecipesUsingIngredient.
    UnreadNutrition recompute(const NutritionProgress& progress = {});

private:
    qint32 m_recipeId;
    NutritionStatements m_statements;
    StoredNutrition m_before;
};
