#pragma once
// The nutrients a customer's nutritional parameter can name (the Name texts
// of table NutritionalParameters) and the Recipes column each one tests.

#include <QString>

// The Recipes column of a parameter name ("gram(s) of Fat" -> "TotalFat");
// empty for a name that is none of the ten.
QString nutrientColumn(const QString& parameterName);
