/*
 * Orders recipes by their sub-recipe links with one iterative depth-first walk, shared by the
 * cycle search and by the order that puts sub-recipes before their users.
 */
#include "data/recipegraph.h"

#include <vector>

namespace {

// Depth-first walk without recursion: chains of sub-recipes can be long.
// Appends each recipe to `finished` once all it uses are finished; stops at
// the first cycle when `cycle` is given.
void walk(const SubRecipeGraph& uses, const QList<qint64>& roots, QList<qint64>* finished, QList<qint64>* cycle)
{
    // Open marks a recipe on the current stack path, so meeting an Open one again closes a cycle;
    // Done means it is already finished.
    enum : char { Unseen = 0, Open, Done };
    struct Frame {
        qint64 recipe;
        // Index of the next sub-recipe to visit in this recipe's list.
        qsizetype next;
    };
    QHash<qint64, char> state;
    std::vector<Frame> stack;
    for (qint64 root : roots) {
        if (state.value(root) != Unseen)
            continue;
        state.insert(root, Open);
        stack.push_back({root, 0});
        while (!stack.empty()) {
            const qint64 recipe = stack.back().recipe;
            const auto subs = uses.constFind(recipe);
            // A recipe with no entry in the graph, or whose sub-recipes are all visited, is
            // finished.
            if (subs != uses.cend() && stack.back().next < subs->size()) {
                const qint64 sub = subs->at(stack.back().next++);
                const char s = state.value(sub);
                if (s == Unseen) {
                    state.insert(sub, Open);
                    stack.push_back({sub, 0});
                } else if (s == Open && cycle) {
                    // The cycle runs from the frame holding `sub` to the top of the stack: with
                    // stack A, B, C and C using B, it is B, C.
                    bool on = false;
                    for (const Frame& f : stack) {
                        on = on || f.recipe == sub;
                        if (on)
                            cycle->append(f.recipe);
                    }
                    return;
                }
                // A Done sub-recipe, or an Open one when no cycle is sought, is skipped; that skip
                // is where a cycle is cut.
                continue;
            }
            state.insert(recipe, Done);
            if (finished)
                finished->append(recipe);
            stack.pop_back();
        }
    }
}

} // namespace

QList<qint64> findSubRecipeCycle(const SubRecipeGraph& uses, const QList<qint64>& roots)
{
    QList<qint64> cycle;
    walk(uses, roots, nullptr, &cycle);
    return cycle;
}

QList<qint64> subRecipesFirst(const SubRecipeGraph& uses, const QList<qint64>& roots)
{
    QList<qint64> order;
    walk(uses, roots, &order, nullptr);
    return order;
}
