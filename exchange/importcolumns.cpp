#include "exchange/importcolumns.h"

#include "data/amounts.h"
#include "data/localenumber.h"
#include "data/nutrition.h"
#include "data/valuerules.h"
#include "data/vederid.h"
#include "exchange/exportformat.h"

#include <charconv>
#include <cmath>
#include <string>
#include <sqlite3.h>

namespace {

bool isOneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// What each exchanged column can hold, as the editor of its table takes it.
void setKind(const QString& table, ImportColumn& c)
{
    using Kind = ImportColumn::Kind;
    const bool recipes = table.compare(QLatin1String("Recipes"), Qt::CaseInsensitive) == 0;
    const bool ingredients = table.compare(QLatin1String("Ingredients"), Qt::CaseInsensitive) == 0;
    const bool lines = table.compare(QLatin1String("RecipeIngredients"), Qt::CaseInsensitive) == 0;
    for (const NutrientColumn& n : kNutrients)
        if (c.name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0 && (recipes || ingredients)) {
            c.kind = recipes ? Kind::PerServing : Kind::Figure;
            c.decimals = n.decimals;
            return;
        }
    if (recipes) {
        if (isOneOf(c.name, {"Title"}))
            c.kind = Kind::Name;
        else if (isOneOf(c.name, {"RecipeID", "CategoryID", "StorageID", "ContainerID"}))
            c.kind = Kind::Id;
        else if (isOneOf(c.name, {"Cost"}))
            c.kind = Kind::Cost;
        else if (isOneOf(c.name, {"ExMeats", "ExStarches", "ExVegetables", "ExFruits", "ExNFMilk", "ExFats",
                                  "ExOtherCarbs"}))
            c.kind = Kind::Exchange;
        else if (isOneOf(c.name, {"DietPoints"}))
            c.kind = Kind::DietPoints;
    } else if (ingredients) {
        if (isOneOf(c.name, {"Name"}))
            c.kind = Kind::Name;
        else if (isOneOf(c.name, {"IngredientID", "Grouping"}))
            c.kind = Kind::Id;
        else if (isOneOf(c.name, {"UnitQuantity", "Cup_1", "Small", "Whole1GMet", "Large"}))
            c.kind = Kind::Figure;
    } else if (lines) {
        if (isOneOf(c.name, {"ID", "RecipeID", "IngredientID", "IngrRecipeID", "UnitID"}))
            c.kind = Kind::Id;
    }
}

} // namespace

QHash<QString, ImportColumn> importColumns(const QString& table)
{
    QHash<QString, ImportColumn> out;
    sqlite3* db = VederID().deVidur().handle();
    sqlite3_stmt* st = nullptr;
    // `table` is one of the program's own table names, never file text.
    const QByteArray sql = "PRAGMA table_info(\"" + table.toUtf8() + "\")";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
    while (sqlite3_step(st) == SQLITE_ROW) {
        ImportColumn c;
        c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).toUpper();
        c.integer = type.contains(QLatin1String("INT"));
        c.numeric = c.integer || type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
                    || type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM"));
        c.amountText = table.compare(QLatin1String("RecipeIngredients"), Qt::CaseInsensitive) == 0
                       && c.name.compare(QLatin1String("TextAmount"), Qt::CaseInsensitive) == 0;
        c.servings = table.compare(QLatin1String("Recipes"), Qt::CaseInsensitive) == 0
                     && c.name.compare(QLatin1String("Servings"), Qt::CaseInsensitive) == 0;
        c.yesNo = isYesNoColumn(c.name);
        setKind(table, c);
        out.insert(c.name.toLower(), c);
    }
    sqlite3_finalize(st);
    return out;
}

namespace {

// Servings are counted in 32 bits wherever recipes are read.
constexpr double kMostServings = 2147483647;

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Why a text that is not sign, digits and one decimal point is refused.
NumberFault faultOfOther(QStringView t)
{
    QStringView rest = t;
    if (!rest.isEmpty() && (rest[0] == u'+' || rest[0] == u'-'))
        rest = rest.sliced(1);
    if (rest.compare(QLatin1String("inf"), Qt::CaseInsensitive) == 0
        || rest.compare(QLatin1String("infinity"), Qt::CaseInsensitive) == 0
        || rest.compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0)
        return NumberFault::NotFinite;
    // Mantissa, "e", optional sign, digits.
    const qsizetype e = rest.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (e <= 0 || e + 1 >= rest.size())
        return NumberFault::NotANumber;
    bool digit = false, point = false;
    for (QChar c : rest.first(e)) {
        if (isDigit(c.unicode()))
            digit = true;
        else if ((c == u'.' || c == u',') && !point)
            point = true;
        else
            return NumberFault::NotANumber;
    }
    QStringView exponent = rest.sliced(e + 1);
    if (exponent[0] == u'+' || exponent[0] == u'-')
        exponent = exponent.sliced(1);
    if (!digit || exponent.isEmpty())
        return NumberFault::NotANumber;
    for (QChar c : exponent)
        if (!isDigit(c.unicode()))
            return NumberFault::NotANumber;
    return NumberFault::Exponent;
}

// The reason a number column refuses a text, or an empty text.
QString numberReason(NumberFault fault)
{
    switch (fault) {
    case NumberFault::Exponent:
        return QStringLiteral("a number in an export file is written without an exponent");
    case NumberFault::NotFinite:
        return QStringLiteral("it is no finite number");
    case NumberFault::TooLarge:
        return QStringLiteral("it is too large");
    default:
        return {};
    }
}

} // namespace

NumberFault readExchangeNumber(QStringView text, double* value)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) {
        negative = t[0] == u'-';
        i = 1;
    }
    std::string digits;
    digits.reserve(size_t(t.size()));
    bool digit = false, point = false;
    qsizetype wholeDigits = 0;   // significant digits before the point
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (isDigit(c)) {
            digit = true;
            if (!point && (wholeDigits > 0 || c != u'0'))
                ++wholeDigits;
            digits.push_back(char(c));
        } else if ((c == u'.' || c == u',') && !point) {
            // Files never group digits: a comma is the decimal point of a
            // computer that writes one, so "2,125" and "2.125" are the same.
            point = true;
            digits.push_back('.');
        } else {
            return faultOfOther(t);
        }
    }
    if (!digit)
        return faultOfOther(t);
    double v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest double is 0; above the largest is no figure.
        if (wholeDigits > 0)
            return NumberFault::TooLarge;
        v = 0;
    } else if (ec != std::errc() || end != digits.data() + digits.size()) {
        return NumberFault::NotANumber;
    }
    if (!std::isfinite(v))
        return NumberFault::TooLarge;
    *value = negative ? -v : v;
    return NumberFault::None;
}

namespace {

// A Title or a Name is one when it holds more than blanks (tabs and line
// breaks included): a list would show the row as nothing.
bool nameIsEmpty(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool isFileId(QStringView text)
{
    return valuerule::readPlainId(text.trimmed());
}

// A file's number read with "." as its decimal point, whichever sign it
// wrote; a copy only when it wrote ",".
template <class Read>
bool readPointed(QStringView text, Read read)
{
    const QStringView t = text.trimmed();
    if (!t.contains(u','))
        return read(t);
    QString pointed = t.toString();
    pointed.replace(u',', u'.');
    return read(QStringView(pointed));
}

// A figure as the file writes it, its decimal point either sign.
bool isFileFigure(QStringView text)
{
    return readPointed(text, [](QStringView t) { return valuerule::readPlainFigure(t); });
}

bool isFileDietPoints(QStringView text)
{
    return readPointed(text, [](QStringView t) { return valuerule::readPlainDietPoints(t); });
}

// An exchange or diet points box takes as many characters as a nutrient's;
// the value, written as the export writes it, must fit in them.
bool fitsWrittenBox(double d)
{
    if (!std::isfinite(d) || std::fabs(d) >= 1e8)
        return false;
    // Eight digits at most: no text to write.
    if (d == std::floor(d))
        return true;
    return exportValueText(d, QString()).size() <= kFigureBoxLength;
}

// Whether a number the file holds is one its column's kind can be.
bool kindTakes(const ImportColumn& column, const QString& text, double d)
{
    using Kind = ImportColumn::Kind;
    switch (column.kind) {
    case Kind::Figure:
        return isFileFigure(text);
    case Kind::PerServing:
        return isFileFigure(text) && fitsFigureBox(d, column.decimals);
    case Kind::Exchange:
        return isFileFigure(text) && fitsWrittenBox(d);
    case Kind::DietPoints:
        return isFileDietPoints(text) && fitsWrittenBox(d);
    case Kind::Cost:
        return valuerule::isCost(d);
    default:
        return true;
    }
}

} // namespace

bool importValue(const ImportColumn& column, const QString& text, QVariant* value)
{
    // The grid's own rule: a line whose amount the grid refuses would count
    // as something no cook typed.
    if (column.amountText && !isValidLineAmount(text))
        return false;
    if (column.servings && text.isEmpty())
        return false;
    if (column.kind == ImportColumn::Kind::Name && nameIsEmpty(text))
        return false;
    // ".5" would be made whole into another row's id.
    if (column.kind == ImportColumn::Kind::Id && !isFileId(text))
        return false;
    if (!column.numeric) {
        *value = text;
        return true;
    }
    double d = 0;
    if (column.yesNo && text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        d = -1;
    else if (column.yesNo && text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        d = 0;
    else if (readExchangeNumber(text, &d) != NumberFault::None)
        return false;
    // A count of servings, as the recipes that use it read it.
    if (column.servings && (d < 1 || d > kMostServings || d != std::floor(d)))
        return false;
    if (!kindTakes(column, text, d))
        return false;
    if (column.integer) {
        // Whole-number columns round half to even, as the data file's engine did.
        const double r = std::nearbyint(d);
        if (std::fabs(r) > 9.0e15)
            return false;
        *value = qlonglong(r);
    } else {
        *value = d;
    }
    return true;
}

QString refusedValueText(const ImportColumn& column, QStringView text)
{
    const QString shown = quotedValue(text);
    if (column.amountText)
        return QStringLiteral("\"%1\" is not an amount for %2.").arg(shown, column.name);
    double d = 0;
    NumberFault fault = column.numeric ? readExchangeNumber(text, &d) : NumberFault::None;
    if (column.integer && fault == NumberFault::None && std::fabs(std::nearbyint(d)) > 9.0e15)
        fault = NumberFault::TooLarge;
    if (column.servings) {
        if (text.isEmpty())
            return QStringLiteral("No %1 are given.").arg(column.name);
        if (fault == NumberFault::NotANumber)
            return QStringLiteral("\"%1\" is not a number of %2.").arg(shown, column.name);
        else if (fault != NumberFault::None && fault != NumberFault::TooLarge)
            return QStringLiteral("\"%1\" is not a number of %2: %3.").arg(shown, column.name, numberReason(fault));
        if (fault == NumberFault::TooLarge || d > kMostServings)
            return QStringLiteral("%1 \"%2\" are more than %3.").arg(column.name, shown).arg(qint64(kMostServings));
        if (d < 1)
            return QStringLiteral("%1 \"%2\" are fewer than 1.").arg(column.name, shown);
        return QStringLiteral("%1 \"%2\" are not a whole number.").arg(column.name, shown);
    }
    using Kind = ImportColumn::Kind;
    if (column.kind == Kind::Name || (column.kind == Kind::Cost && text.trimmed().isEmpty()))
        return QStringLiteral("No %1 is given.").arg(column.name);
    QString reason = numberReason(fault);
    if (column.kind == Kind::Id && reason.isEmpty())
        reason = QStringLiteral("an id is a whole number written in digits alone");
    if (reason.isEmpty() && fault == NumberFault::None) {
        if (column.kind == Kind::Cost)
            reason = QStringLiteral("a cost is from %1 to %2").arg(formatMoney(0), formatMoney(valuerule::kMaxCost));
        else if (column.kind == Kind::DietPoints && isFileFigure(text) && d != std::floor(d))
            reason = QStringLiteral("diet points are a whole number");
        else if ((column.kind == Kind::PerServing || column.kind == Kind::Exchange || column.kind == Kind::DietPoints)
                 && isFileFigure(text))
            reason = QStringLiteral("it does not fit its box of %1 characters").arg(kFigureBoxLength);
        else if (column.kind != Kind::Any)
            reason = QStringLiteral("a figure is written without a sign and is never below 0");
    }
    if (!reason.isEmpty())
        return QStringLiteral("\"%1\" is not a value for %2: %3.").arg(shown, column.name, reason);
    return QStringLiteral("\"%1\" is not a value for %2.").arg(shown, column.name);
}

bool importNumber(QStringView text, qint64* value)
{
    double d = 0;
    if (readExchangeNumber(text, &d) != NumberFault::None || std::fabs(d) > 9.0e15)
        return false;
    *value = qint64(std::nearbyint(d));
    return true;
}

QString quotedValue(QStringView text)
{
    constexpr qsizetype kLongest = 20;
    if (text.size() <= kLongest)
        return text.toString();
    // Never half a surrogate pair.
    const qsizetype cut = text[kLongest - 1].isHighSurrogate() ? kLongest - 1 : kLongest;
    return text.first(cut).toString() + QChar(0x2026);
}

std::optional<double> amountWithoutText(QStringView amount)
{
    if (amount.trimmed().isEmpty())
        return 0.0;
    double d = 0;
    if (readExchangeNumber(amount, &d) != NumberFault::None || d < 0 || d > kLargestAmount)
        return std::nullopt;
    return d == 0 ? 0.0 : d;   // "-0" is 0
}

QString refusedAmountText(QStringView amount)
{
    return QStringLiteral("The Amount \"%1\" of a line without an amount text is not from 0 to %2.")
        .arg(quotedValue(amount))
        .arg(qint64(kLargestAmount));
}
