#pragma once
// Which recipes use which as sub-recipes, for the exporter (every depth,
// no cycles), the importer (sub-recipes written before their users) and the
// nutrition batches (users recomputed after the sub-recipes they use).

#include <QHash>
#include <QList>

// Recipe id -> the ids of the recipes its lines use as sub-recipes.
using SubRecipeGraph = QHash<qint64, QList<qint64>>;

// A cycle reachable from `roots`: the recipes along it, each once, in the
// order they use each other (the last uses the first); empty when none.
QList<qint64> findSubRecipeCycle(const SubRecipeGraph& uses, const QList<qint64>& roots);
// The recipes reachable from `roots`, each after the sub-recipes it uses
// (a cycle, if any, is cut where it closes).
QList<qint64> subRecipesFirst(const SubRecipeGraph& uses, const QList<qint64>& roots);
