#pragma once
// A command's shape limited to one parent row, so that an editor reads the
// row it shows, with its child rows, by the command's own texts: the parent
// gains `column = ?` and each child its first relation column `= ?`, all
// bound to the same first parameter.

#include "data/recordset.h"

ShapeSpec limitedToOneRow(const ShapeSpec& shape, const QString& column);

// The same with the condition on the parent query alone: the child queries
// keep their texts and read the rows related to the one parent row.
ShapeSpec limitedParentToOneRow(const ShapeSpec& shape, const QString& column);
// The parent query with `condition` added (the children follow its rows).
ShapeSpec withParentCondition(const ShapeSpec& shape, const QString& condition);
// The same condition added to the parent query and to every child query,
// for shapes whose children relate on more than a number.
ShapeSpec withConditionAtEveryLevel(const ShapeSpec& shape, const QString& condition);
